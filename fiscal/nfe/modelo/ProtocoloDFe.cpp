#include "fiscal/nfe/modelo/ProtocoloDFe.h"

#include <filesystem>

#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/TimeZone.h"

namespace quorlen::nfe {

using common::ConverterEntidadesXml;
using common::TextoEntre;

namespace {

// The element of that name as it stands in the reply (written even when empty).
std::string ElementoDaResposta(const std::string& texto, const std::string& nome) {
    return "<" + nome + ">" + TextoEntre(texto, "<" + nome + ">", "</" + nome + ">") + "</" + nome + ">";
}

// An element built from a field: the value is escaped.
std::string ElementoDoCampo(const std::string& nome, const std::string& valor) {
    return "<" + nome + ">" + ConverterEntidadesXml(valor) + "</" + nome + ">";
}

std::string Abertura(const std::string& versao, const std::string& tagDFe, const std::string& idEscrito) {
    return "<prot" + tagDFe + " versao=\"" + ConverterEntidadesXml(versao) + "\"><infProt Id=\"" + idEscrito + "\">";
}

std::string Fechamento(const std::string& tagDFe) { return "</infProt></prot" + tagDFe + ">"; }

}  // namespace

bool ArquivoExiste(const std::string& caminho) {
    std::error_code erro;
    return !caminho.empty() && std::filesystem::is_regular_file(caminho, erro);
}

std::string ProtocoloDoRecibo(const std::string& resposta, const std::string& tagDFe, const std::string& chave,
                              std::string& nProt, int& Recusados) {
    Recusados = 0;
    common::TLeitor leitor;
    leitor.SetArquivo(resposta);
    const bool temChave = !platform::Trim(chave).empty();
    for (int n = 1;; ++n) {
        const std::string grupo = leitor.rExtrai(1, "prot" + tagDFe, "", n);
        if (grupo.empty()) return {};
        if (temChave && leitor.rCampo(common::TpcnTipoCampo::tcStr, "ch" + tagDFe).AsString() == chave) {
            nProt = leitor.rCampo(common::TpcnTipoCampo::tcStr, "nProt").AsString();
            if (!platform::Trim(nProt).empty()) return grupo;
        }
        ++Recusados;
    }
}

std::string ProtocoloDaSituacao(const std::string& resposta, const std::string& versao, const std::string& tagDFe,
                                const std::string& chave) {
    const std::string situacao = platform::Trim(TextoEntre(resposta, "<cStat>", "</cStat>"));
    // A cancelled document carries the cancellation's receipt time and protocol.
    const bool cancelada = situacao == "101" || situacao == "151" || situacao == "155";
    const std::string parte =
        cancelada ? TextoEntre(resposta, "<infCanc", "</infCanc>") : TextoEntre(resposta, "<infProt", "</infProt>");
    const std::string abreChave = "<ch" + tagDFe + ">";
    const std::string fechaChave = "</ch" + tagDFe + ">";
    const std::string chaveDaParte = TextoEntre(parte, abreChave, fechaChave);
    if (TextoEntre(resposta, abreChave, fechaChave) != chave || (!chaveDaParte.empty() && chaveDaParte != chave))
        return {};

    std::string protocolo = Abertura(versao, tagDFe, "ID" + TextoEntre(parte, "<nProt>", "</nProt>"));
    for (const std::string& nome : {std::string("tpAmb"), std::string("verAplic"), "ch" + tagDFe})
        protocolo += ElementoDaResposta(resposta, nome);
    for (const char* nome : {"dhRecbto", "nProt"}) protocolo += ElementoDaResposta(parte, nome);
    for (const char* nome : {"digVal", "cStat", "xMotivo", "cMsg", "xMsg"})
        protocolo += ElementoDaResposta(resposta, nome);
    return protocolo + Fechamento(tagDFe);
}

std::string ProtocoloDosCampos(const TCamposProtocolo& campos, const std::string& versao, const std::string& tagDFe,
                               bool comFuso, const platform::TTimeZoneConf& zona) {
    std::string recebimento = platform::FormatDateTime("yyyy-mm-dd'T'hh:nn:ss", campos.dhRecbto);
    if (comFuso && !campos.fusoRecbto.empty()) {
        recebimento += campos.fusoRecbto;
    } else if (comFuso) {
        // "SV…" names a contingency authority, not a state: the key's state rules.
        recebimento += campos.verAplic.rfind("SV", 0) == 0
                           ? platform::ObterFusoHorario(
                                 zona, platform::StrToIntDef(platform::Copy(campos.chave, 1, 2), 0), campos.dhRecbto)
                           : platform::ObterFusoHorario(zona, platform::Copy(campos.verAplic, 1, 2), campos.dhRecbto);
    }
    const std::string id = platform::Pos("ID", campos.nProt) > 0 ? campos.nProt : "ID" + campos.nProt;
    std::string protocolo = Abertura(versao, tagDFe, ConverterEntidadesXml(id));
    protocolo += ElementoDoCampo("tpAmb", common::TipoAmbienteParaTexto(campos.tpAmb));
    protocolo += ElementoDoCampo("verAplic", campos.verAplic);
    protocolo += ElementoDoCampo("ch" + tagDFe, campos.chave);
    protocolo += ElementoDoCampo("dhRecbto", recebimento);
    protocolo += ElementoDoCampo("nProt", campos.nProt);
    protocolo += ElementoDoCampo("digVal", campos.digVal);
    protocolo += ElementoDoCampo("cStat", std::to_string(campos.cStat));
    protocolo += ElementoDoCampo("xMotivo", campos.xMotivo);
    protocolo += ElementoDoCampo("cMsg", std::to_string(campos.cMsg));
    protocolo += ElementoDoCampo("xMsg", campos.xMsg);
    return protocolo + Fechamento(tagDFe);
}

std::string ProtocoloDeOutraChave(const std::string& tagDFe, const std::string& chaveProtocolo,
                                  const std::string& chave, const std::string& documento) {
    if (chaveProtocolo == chave) return {};
    return "O protocolo de autorização (prot" + tagDFe + ") é da chave \"" + chaveProtocolo + "\", não da chave " +
           documento + " (" + chave + ")";
}

}  // namespace quorlen::nfe
