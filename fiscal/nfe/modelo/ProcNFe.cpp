#include "fiscal/nfe/modelo/ProcNFe.h"

#include "fiscal/common/leitura/LeitorArquivo.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/nfe/modelo/ProtocoloDFe.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::ConverterEntidadesXml;

namespace {

constexpr const char* kArquivoNaoEncontrado = "Arquivo não encontrado";
constexpr const char* kNenhumValor = "Nenhum valor informado";

}  // namespace

void TProcNFe::Assign(const TProcNFe& Source) {
    static_cast<TCamposProcNFe&>(*this) = Source;
    TimeZoneConf = Source.TimeZoneConf;
}

bool TProcNFe::GerarXML() {
    // nfeProc opens with attributes and never leaves the group path: a wrapper
    // written again and again starts each writing afresh, or every alert line
    // would carry the paths of all the writings before. A failed writing
    // leaves the last output as it was.
    std::string anterior = std::move(Gerador.ArquivoFormatoXML);
    Gerador.NovoDocumento();
    if (XML_NFe.empty() && XML_prot.empty()) ReunirTextos();

    // Without one of the texts there is nothing to wrap: that is a failure to
    // report, not a success with an empty output.
    if (Gerador.ListaDeAlertas.empty() && XML_NFe.empty()) Gerador.wAlerta("XR04", "NFE", "NFE", kNenhumValor);
    if (Gerador.ListaDeAlertas.empty() && XML_prot.empty())
        Gerador.wAlerta("XR01", "PROTOCOLO/NFe", "Numero do protocolo", kNenhumValor);

    const std::string documento = DocumentoParaJuntar(XML_NFe, "NFe");
    if (Gerador.ListaDeAlertas.empty() && documento.empty()) Gerador.wAlerta("XR04", "NFE", "NFE", "Conteúdo inválido");
    if (!Gerador.ListaDeAlertas.empty()) {
        Gerador.ArquivoFormatoXML = std::move(anterior);
        return false;
    }

    Gerador.wGrupo("?xml version=\"1.0\" encoding=\"UTF-8\"?", "", false);
    Gerador.wGrupo("nfeProc versao=\"" + ConverterEntidadesXml(Versao) +
                   "\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    Gerador.wTexto(documento);
    Gerador.wTexto(XML_prot);
    Gerador.wGrupo("/nfeProc");
    return true;
}

void TProcNFe::ReunirTextos() {
    std::string textoNFe;
    if (ArquivoExiste(PathNFe)) textoNFe = common::LerArquivoXmlLinhas(PathNFe);
    else Gerador.wAlerta("XR04", "NFE", "NFE", kArquivoNaoEncontrado);
    chNFe = ChaveDoDocumento(textoNFe, "NFe");
    if (platform::Trim(chNFe).empty()) Gerador.wAlerta("XR01", "ID/NFE", "Numero da chave da NFe", kNenhumValor);

    const bool semRespostas = PathRetConsReciNFe.empty() && PathRetConsSitNFe.empty();
    const bool dosCampos = semRespostas && (!chNFe.empty() || !nProt.empty());
    if (semRespostas && !dosCampos)
        Gerador.wAlerta("XR06", "RECIBO/SITUAÇÃO", "RECIBO/SITUAÇÃO", kArquivoNaoEncontrado);

    std::string protocolo;
    if (!PathRetConsReciNFe.empty() && PathRetConsSitNFe.empty()) protocolo = ProtocoloDoRecibo();
    else if (!PathRetConsSitNFe.empty() && PathRetConsReciNFe.empty()) protocolo = ProtocoloDaSituacao();
    else if (dosCampos) protocolo = ProtocoloDosCampos();

    XML_NFe = textoNFe;
    XML_prot = protocolo;
}

std::string TProcNFe::ProtocoloDoRecibo() {
    if (!ArquivoExiste(PathRetConsReciNFe)) {
        Gerador.wAlerta("XR06", "PROTOCOLO", "PROTOCOLO", kArquivoNaoEncontrado);
        return {};
    }
    // Only the group of this NF-e's key may be joined to it, whatever nProt held.
    int recusados = 0;
    const std::string grupo =
        nfe::ProtocoloDoRecibo(common::LerArquivoXmlLinhas(PathRetConsReciNFe), "NFe", chNFe, nProt, recusados);
    if (grupo.empty())
        for (int i = 0; i < recusados; ++i)
            Gerador.wAlerta("XR01", "PROTOCOLO/NFe", "Numero do protocolo", kNenhumValor);
    return grupo;
}

std::string TProcNFe::ProtocoloDaSituacao() {
    if (!ArquivoExiste(PathRetConsSitNFe)) {
        Gerador.wAlerta("XR06", "SITUAÇÃO", "SITUAÇÃO", kArquivoNaoEncontrado);
        return {};
    }
    return nfe::ProtocoloDaSituacao(common::LerArquivoXmlLinhas(PathRetConsSitNFe), Versao, "NFe", chNFe);
}

std::string TProcNFe::ProtocoloDosCampos() const {
    const TCamposProtocolo campos{tpAmb, verAplic, chNFe, dhRecbto, nProt,       digVal,
                                  cStat, xMotivo,  cMsg,  xMsg,     FusoDhRecbto};
    return nfe::ProtocoloDosCampos(campos, Versao, "NFe", Versao >= "3.10", platform::TimeZoneConfOr(TimeZoneConf));
}

}  // namespace quorlen::nfe
