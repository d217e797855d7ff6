#include "fiscal/nfe/modelo/ProcNFe.h"

#include <filesystem>

#include "fiscal/common/Leitor.h"
#include "fiscal/common/LeitorArquivo.h"
#include "fiscal/common/XmlTexto.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/TimeZone.h"

namespace quorlen::nfe {

using common::ConverterEntidadesXml;

namespace {

constexpr const char* kArquivoNaoEncontrado = "Arquivo não encontrado";
constexpr const char* kNenhumValor = "Nenhum valor informado";

// A path the system cannot even look up (too long, say) names no file either.
bool ArquivoExiste(const std::string& caminho) {
    std::error_code erro;
    return !caminho.empty() && std::filesystem::is_regular_file(caminho, erro);
}

// The text after the first `abre` up to the next `fecha`; "" when either is absent.
std::string Entre(const std::string& texto, const std::string& abre, const std::string& fecha) {
    const size_t inicio = texto.find(abre);
    if (inicio == std::string::npos) return {};
    const size_t fim = texto.find(fecha, inicio + abre.size());
    if (fim == std::string::npos) return {};
    return texto.substr(inicio + abre.size(), fim - inicio - abre.size());
}

// The element of that name as it stands in the reply (written even when empty).
std::string ElementoDaResposta(const std::string& texto, const std::string& nome) {
    return "<" + nome + ">" + Entre(texto, "<" + nome + ">", "</" + nome + ">") + "</" + nome + ">";
}

// An element built from a field: the value is escaped.
std::string ElementoDoCampo(const std::string& nome, const std::string& valor) {
    return "<" + nome + ">" + ConverterEntidadesXml(valor) + "</" + nome + ">";
}

}  // namespace

void TProcNFe::Assign(const TProcNFe& Source) { static_cast<TCamposProcNFe&>(*this) = Source; }

bool TProcNFe::GerarXML() {
    Gerador.ListaDeAlertas.clear();
    if (XML_NFe.empty() && XML_prot.empty()) ReunirTextos();

    // Without one of the texts there is nothing to wrap: that is a failure to
    // report, not a success with an empty output.
    if (Gerador.ListaDeAlertas.empty() && XML_NFe.empty()) Gerador.wAlerta("XR04", "NFE", "NFE", kNenhumValor);
    if (Gerador.ListaDeAlertas.empty() && XML_prot.empty())
        Gerador.wAlerta("XR01", "PROTOCOLO/NFe", "Numero do protocolo", kNenhumValor);

    const std::string abre = "<NFe xmlns";
    const size_t inicio = XML_NFe.find(abre);
    const size_t fim = inicio == std::string::npos ? inicio : XML_NFe.find("</NFe>", inicio + abre.size());
    if (Gerador.ListaDeAlertas.empty() && fim == std::string::npos)
        Gerador.wAlerta("XR04", "NFE", "NFE", "Conteúdo inválido");
    if (!Gerador.ListaDeAlertas.empty()) return false;

    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo("?xml version=\"1.0\" encoding=\"UTF-8\"?", "", false);
    Gerador.wGrupo("nfeProc versao=\"" + ConverterEntidadesXml(Versao) +
                   "\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    Gerador.wTexto(XML_NFe.substr(inicio, fim - inicio) + "</NFe>");
    Gerador.wTexto(XML_prot);
    Gerador.wGrupo("/nfeProc");
    return true;
}

void TProcNFe::ReunirTextos() {
    std::string textoNFe;
    if (ArquivoExiste(PathNFe)) textoNFe = common::LerArquivoTextoLinhas(PathNFe);
    else Gerador.wAlerta("XR04", "NFE", "NFE", kArquivoNaoEncontrado);
    chNFe = Entre(textoNFe, "Id=\"NFe", "\"");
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
    common::TLeitor leitor;
    leitor.CarregarArquivo(PathRetConsReciNFe);
    // Only the group of this NF-e's key may be joined to it, whatever nProt held.
    const bool temChave = !platform::Trim(chNFe).empty();
    for (int n = 1;; ++n) {
        const std::string grupo = leitor.rExtrai(1, "protNFe", "", n);
        if (grupo.empty()) return {};
        if (temChave && leitor.rCampo(common::TpcnTipoCampo::tcStr, "chNFe").AsString() == chNFe) {
            nProt = leitor.rCampo(common::TpcnTipoCampo::tcStr, "nProt").AsString();
            if (!platform::Trim(nProt).empty()) {
                Gerador.ListaDeAlertas.clear();
                return grupo;
            }
        }
        Gerador.wAlerta("XR01", "PROTOCOLO/NFe", "Numero do protocolo", kNenhumValor);
    }
}

std::string TProcNFe::ProtocoloDaSituacao() {
    if (!ArquivoExiste(PathRetConsSitNFe)) {
        Gerador.wAlerta("XR06", "SITUAÇÃO", "SITUAÇÃO", kArquivoNaoEncontrado);
        return {};
    }
    const std::string resposta = common::LerArquivoTextoLinhas(PathRetConsSitNFe);
    const std::string situacao = platform::Trim(Entre(resposta, "<cStat>", "</cStat>"));
    // A cancelled NF-e carries the cancellation's receipt time and protocol.
    const bool cancelada = situacao == "101" || situacao == "151" || situacao == "155";
    const std::string parte =
        cancelada ? Entre(resposta, "<infCanc", "</infCanc>") : Entre(resposta, "<infProt", "</infProt>");

    std::string protocolo = "<protNFe versao=\"" + ConverterEntidadesXml(Versao) + "\">";
    protocolo += "<infProt Id=\"ID" + Entre(parte, "<nProt>", "</nProt>") + "\">";
    for (const char* nome : {"tpAmb", "verAplic", "chNFe"}) protocolo += ElementoDaResposta(resposta, nome);
    for (const char* nome : {"dhRecbto", "nProt"}) protocolo += ElementoDaResposta(parte, nome);
    for (const char* nome : {"digVal", "cStat", "xMotivo", "cMsg", "xMsg"})
        protocolo += ElementoDaResposta(resposta, nome);
    return protocolo + "</infProt></protNFe>";
}

std::string TProcNFe::ProtocoloDosCampos() const {
    std::string recebimento = platform::FormatDateTime("yyyy-mm-dd'T'hh:nn:ss", dhRecbto);
    if (Versao >= "3.10") {
        recebimento += verAplic.rfind("SV", 0) == 0
                           ? platform::ObterFusoHorario(platform::StrToIntDef(platform::Copy(chNFe, 1, 2), 0), dhRecbto)
                           : platform::ObterFusoHorario(platform::Copy(verAplic, 1, 2), dhRecbto);
    }
    const std::string id = platform::Pos("ID", nProt) > 0 ? nProt : "ID" + nProt;
    std::string protocolo = "<protNFe versao=\"" + ConverterEntidadesXml(Versao) + "\">";
    protocolo += "<infProt Id=\"" + ConverterEntidadesXml(id) + "\">";
    protocolo += ElementoDoCampo("tpAmb", common::TipoAmbienteParaTexto(tpAmb));
    protocolo += ElementoDoCampo("verAplic", verAplic);
    protocolo += ElementoDoCampo("chNFe", chNFe);
    protocolo += ElementoDoCampo("dhRecbto", recebimento);
    protocolo += ElementoDoCampo("nProt", nProt);
    protocolo += ElementoDoCampo("digVal", digVal);
    protocolo += ElementoDoCampo("cStat", std::to_string(cStat));
    protocolo += ElementoDoCampo("xMotivo", xMotivo);
    protocolo += ElementoDoCampo("cMsg", std::to_string(cMsg));
    protocolo += ElementoDoCampo("xMsg", xMsg);
    return protocolo + "</infProt></protNFe>";
}

}  // namespace quorlen::nfe
