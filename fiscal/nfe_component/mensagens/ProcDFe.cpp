/*
 * Wraps a fiscal document and its authorisation protocol into one group. GerarXML uses XML_DFe and
 * XML_prot as they stand when either is set; with both empty, ReunirTextos reads the document from
 * PathDFe and takes the protocol from a saved reply or from the object's own fields. Both texts
 * stay in the object, so later calls wrap the same pair without looking at the paths again.
 */
#include "fiscal/nfe_component/mensagens/ProcDFe.h"

#include "fiscal/common/leitura/LeitorArquivo.h"
#include "fiscal/nfe/modelo/ProtocoloDFe.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

namespace {

void ExigirArquivo(const std::string& caminho) {
    if (!nfe::ArquivoExiste(caminho)) throw platform::Exception("Arquivo não encontrado");
}

}  // namespace

TProcDFe::TProcDFe(const std::string& AVersao, const std::string& ANameSpace, const std::string& AtagGrupo,
                   const std::string& AtagDFe)
    : FVersao(AVersao), FNameSpace(ANameSpace), FtagGrupo(AtagGrupo), FtagDFe(AtagDFe) {}

void TProcDFe::Assign(const TProcDFe& Source) {
    // Copy construction and assignment are deleted, so this list is the only way to copy; a
    // property added to the class has to be added here too.
    PathDFe = Source.PathDFe;
    PathRetConsReciDFe = Source.PathRetConsReciDFe;
    PathRetConsSitDFe = Source.PathRetConsSitDFe;
    Id = Source.Id;
    tpAmb = Source.tpAmb;
    verAplic = Source.verAplic;
    chDFe = Source.chDFe;
    dhRecbto = Source.dhRecbto;
    FusoDhRecbto = Source.FusoDhRecbto;
    nProt = Source.nProt;
    digVal = Source.digVal;
    cStat = Source.cStat;
    xMotivo = Source.xMotivo;
    cMsg = Source.cMsg;
    xMsg = Source.xMsg;
    XML_DFe = Source.XML_DFe;
    XML_prot = Source.XML_prot;
    TimeZoneConf = Source.TimeZoneConf;
}

std::string TProcDFe::GerarXML() {
    if (XML_DFe.empty() && XML_prot.empty()) ReunirTextos();
    if (XML_DFe.empty() || XML_prot.empty()) return {};

    // Without the document element there is nothing to wrap.
    const std::string documento = nfe::DocumentoParaJuntar(XML_DFe, FtagDFe);
    if (documento.empty()) return {};

    return "<" + FtagGrupo + " " + FNameSpace + " versao=\"" + FVersao + "\">" + documento + XML_prot + "</" +
           FtagGrupo + ">";
}

void TProcDFe::ReunirTextos() {
    // The member itself is reduced to its digits, and this is the form used both for the search in
    // the receipt and for a protocol built from the fields.
    nProt = platform::OnlyNumber(nProt);
    ExigirArquivo(PathDFe);
    const std::string textoDFe = common::LerArquivoXmlLinhas(PathDFe);
    // The key always comes from the document and replaces a chDFe set by the caller, so the
    // protocol is looked up or built for the document being wrapped.
    chDFe = nfe::ChaveDoDocumento(textoDFe, FtagDFe);
    if (platform::Trim(chDFe).empty()) throw platform::Exception("Numero da chave da DFe:Nenhum valor informado");

    std::string protocolo;
    // The paths choose the source: neither set means the object's fields, one set means that file.
    // With both set no branch runs, protocolo stays empty and GerarXML returns "".
    if (PathRetConsReciDFe.empty() && PathRetConsSitDFe.empty()) {
        nfe::TCamposProtocolo campos;
        // The protocol builder takes the other environment enum; a value other than taHomologacao
        // goes over as production.
        campos.tpAmb = tpAmb == common::TDAZoTipoAmbiente::taHomologacao ? common::TpcnTipoAmbiente::taHomologacao
                                                                         : common::TpcnTipoAmbiente::taProducao;
        campos.verAplic = verAplic;
        campos.chave = chDFe;
        campos.dhRecbto = dhRecbto;
        campos.nProt = nProt;
        campos.digVal = digVal;
        campos.cStat = cStat;
        campos.xMotivo = xMotivo;
        campos.cMsg = cMsg;
        campos.xMsg = xMsg;
        campos.fusoRecbto = FusoDhRecbto;
        protocolo = nfe::ProtocoloDosCampos(campos, FVersao, FtagDFe, true, platform::TimeZoneConfOr(TimeZoneConf));
    } else if (PathRetConsSitDFe.empty()) {
        ExigirArquivo(PathRetConsReciDFe);
        int recusados = 0;
        protocolo =
            nfe::ProtocoloDoRecibo(common::LerArquivoXmlLinhas(PathRetConsReciDFe), FtagDFe, chDFe, nProt, recusados);
    } else if (PathRetConsReciDFe.empty()) {
        ExigirArquivo(PathRetConsSitDFe);
        protocolo = nfe::ProtocoloDaSituacao(common::LerArquivoXmlLinhas(PathRetConsSitDFe), FVersao, FtagDFe, chDFe);
    }

    // Stored only at the end, so an exception above leaves both members empty and the next
    // GerarXML starts over. Once they are set, clear both to build from other paths.
    XML_DFe = textoDFe;
    XML_prot = protocolo;
}

}  // namespace quorlen::nfecomp
