/*
 * Turns a saved reply or loose fields into the protocol text that is joined to a fiscal document,
 * and finds the document element and its key in an XML text. The signed element, "inf" + tagDFe,
 * is the anchor for both the key and the element to wrap, so the two come from the same document.
 * A protocol is either cut whole from a receipt reply or written anew between Abertura and
 * Fechamento. Nothing is kept between calls, and an empty string is how a caller learns that no
 * usable protocol, document or key was found.
 */
#include "fiscal/nfe/modelo/ProtocoloDFe.h"

#include <filesystem>
#include <string_view>

#include "fiscal/common/leitura/LeitorElementos.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/common/xml/XmlTextoElemento.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/TimeZone.h"

namespace quorlen::nfe {

using common::ConverterEntidadesXml;
using common::ElementoFilho;
using common::TTextoLeitor;

namespace {

// An element of the reply as it stands there, under its plain name (written
// even when absent, then empty).
std::string ElementoDaResposta(const TTextoLeitor& elemento, const std::string& nome) {
    // The content is copied as markup and not escaped: an "&amp;" in the reply would otherwise
    // come out as "&amp;amp;".
    return "<" + nome + ">" + std::string(common::ConteudoComoEscrito(elemento)) + "</" + nome + ">";
}

// An element built from a field: the value is escaped.
std::string ElementoDoCampo(const std::string& nome, const std::string& valor) {
    return "<" + nome + ">" + ConverterEntidadesXml(valor) + "</" + nome + ">";
}

// versao is escaped here but idEscrito goes in as given, so the caller has to escape it first. Two
// elements are left open, which Fechamento closes in reverse order.
std::string Abertura(const std::string& versao, const std::string& tagDFe, const std::string& idEscrito) {
    return "<prot" + tagDFe + " versao=\"" + ConverterEntidadesXml(versao) + "\"><infProt Id=\"" + idEscrito + "\">";
}

std::string Fechamento(const std::string& tagDFe) { return "</infProt></prot" + tagDFe + ">"; }

// The text's first "inf" + tagDFe: the element the signature covers and the
// readers read.
TTextoLeitor ElementoAssinado(const TTextoLeitor& documento, const std::string& tagDFe) {
    return common::PrimeiroElemento(documento, "inf" + tagDFe);
}

}  // namespace

bool ArquivoExiste(const std::string& caminho) {
    std::error_code erro;
    // The error_code overload answers false instead of throwing when the lookup fails, so erro
    // needs no check.
    return !caminho.empty() && std::filesystem::is_regular_file(caminho, erro);
}

TTextoLeitor ElementoDoDocumento(const TTextoLeitor& texto, const std::string& tagDFe) {
    // The search goes up from the signed element rather than down from the root, so a wrapper such
    // as nfeProc makes no difference. A parent of another name means that the signed element
    // stands outside a tagDFe element, and nothing is returned.
    const TTextoLeitor dfe = common::ElementoPai(texto, ElementoAssinado(texto, tagDFe));
    return common::NomeDoElemento(dfe) == tagDFe ? dfe : TTextoLeitor();
}

std::string DocumentoParaJuntar(const std::string& texto, const std::string& tagDFe) {
    const TTextoLeitor dfe = ElementoDoDocumento(TTextoLeitor(texto), tagDFe);
    if (dfe.empty()) return {};
    const platform::XmlStructure& estrutura = dfe.Estrutura();
    const uint32_t e = dfe.Elemento();
    // An element the text's markup never closes ends nowhere.
    if (!estrutura.HasAttribute(e, "xmlns") || estrutura[e].end == estrutura[e].contentEnd) return {};
    return std::string(dfe.Texto());
}

std::string ChaveDoDocumento(const std::string& texto, const std::string& tagDFe) {
    const TTextoLeitor documento(texto);
    const TTextoLeitor inf = ElementoAssinado(documento, tagDFe);
    if (inf.empty()) return {};
    const std::string id = inf.Estrutura().AttributeValue(inf.Elemento(), "Id");
    // With tagDFe "NFe", the Id "NFe3524" gives "3524". An Id without the prefix gives "", which
    // ProtocoloDoRecibo takes as no key and so refuses every group.
    return id.starts_with(tagDFe) ? id.substr(tagDFe.size()) : std::string();
}

std::string ProtocoloDoRecibo(const std::string& resposta, const std::string& tagDFe, const std::string& chave,
                              std::string& nProt, int& Recusados) {
    Recusados = 0;
    const TTextoLeitor documento(resposta);
    const TTextoLeitor recibo = common::PrimeiroElemento(documento, "retConsReci" + tagDFe);
    // Without this test a group whose key element is empty would equal an empty chave and be
    // accepted.
    const bool temChave = !platform::Trim(chave).empty();
    for (const TTextoLeitor& grupo : common::FilhosDoDocumento(recibo, "prot" + tagDFe, recibo)) {
        const TTextoLeitor infProt = ElementoFilho(grupo, "infProt");
        if (temChave && common::TextoDoElemento(ElementoFilho(infProt, "ch" + tagDFe)) == chave) {
            // nProt is overwritten as soon as the key matches, even with an empty number; such a
            // group still counts as refused and the search goes on. If the first of three groups
            // has another key and the second matches with a number, the second is returned with
            // Recusados at 1.
            nProt = common::TextoDoElemento(ElementoFilho(infProt, "nProt"));
            if (!nProt.empty()) return std::string(grupo.Texto());
        }
        ++Recusados;
    }
    return {};
}

std::string ProtocoloDaSituacao(const std::string& resposta, const std::string& versao, const std::string& tagDFe,
                                const std::string& chave) {
    const TTextoLeitor documento(resposta);
    const TTextoLeitor raiz = common::RaizDoDocumento(documento);
    const TTextoLeitor infProt = ElementoFilho(common::FilhoDoDocumento(raiz, "prot" + tagDFe, raiz), "infProt");
    // The layout puts infCanc inside retCancNFe; a bare one is read too.
    TTextoLeitor infCanc = ElementoFilho(raiz, "infCanc");
    if (infCanc.empty()) infCanc = ElementoFilho(ElementoFilho(raiz, "retCanc" + tagDFe), "infCanc");
    // The reply's own element, else its protocol's (digVal, cMsg and xMsg are
    // the protocol's alone).
    const auto daResposta = [&](const std::string& nome) {
        // An element that is present in the root wins over the protocol's.
        const TTextoLeitor proprio = ElementoFilho(raiz, nome);
        return proprio.empty() ? ElementoFilho(infProt, nome) : proprio;
    };

    const std::string situacao = common::TextoDoElemento(daResposta("cStat"));
    // A cancelled document carries the cancellation's receipt time and protocol.
    const bool cancelada = situacao == "101" || situacao == "151" || situacao == "155";
    // parte supplies the receipt time, the number and the Id, so those three come from one event
    // and are not mixed between authorisation and cancellation.
    const TTextoLeitor& parte = cancelada ? infCanc : infProt;
    const std::string chaveDaParte = common::TextoDoElemento(ElementoFilho(parte, "ch" + tagDFe));
    // The reply must carry exactly this key, while the chosen group may leave its key out and is
    // refused only when it names a different one.
    if (common::TextoDoElemento(daResposta("ch" + tagDFe)) != chave || (!chaveDaParte.empty() && chaveDaParte != chave))
        return {};

    std::string protocolo =
        Abertura(versao, tagDFe, "ID" + ConverterEntidadesXml(common::TextoDoElemento(ElementoFilho(parte, "nProt"))));
    // The three loops keep the element order that ProtocoloDosCampos also writes. dhRecbto and
    // nProt have a loop of their own because they are read from parte and not through daResposta.
    for (const std::string& nome : {std::string("tpAmb"), std::string("verAplic"), "ch" + tagDFe})
        protocolo += ElementoDaResposta(daResposta(nome), nome);
    for (const char* nome : {"dhRecbto", "nProt"}) protocolo += ElementoDaResposta(ElementoFilho(parte, nome), nome);
    for (const char* nome : {"digVal", "cStat", "xMotivo", "cMsg", "xMsg"})
        protocolo += ElementoDaResposta(daResposta(nome), nome);
    return protocolo + Fechamento(tagDFe);
}

std::string ProtocoloDosCampos(const TCamposProtocolo& campos, const std::string& versao, const std::string& tagDFe,
                               bool comFuso, const platform::TTimeZoneConf& zona) {
    std::string recebimento = platform::FormatDateTime("yyyy-mm-dd'T'hh:nn:ss", campos.dhRecbto);
    // An offset read with the receipt wins over one worked out from zona, so the time keeps the
    // offset it was issued with. Without comFuso the text ends at the seconds, which is what
    // TProcNFe asks for when Versao sorts below "3.10".
    if (comFuso && !campos.fusoRecbto.empty()) {
        recebimento += campos.fusoRecbto;
    } else if (comFuso) {
        // "SV…" names a contingency authority, not a state: the key's state rules.
        recebimento += campos.verAplic.rfind("SV", 0) == 0
                           ? platform::ObterFusoHorario(
                                 zona, platform::StrToIntDef(platform::Copy(campos.chave, 1, 2), 0), campos.dhRecbto)
                           : platform::ObterFusoHorario(zona, platform::Copy(campos.verAplic, 1, 2), campos.dhRecbto);
    }
    // A number that already contains "ID" is used as it is, so the prefix is not doubled: "135"
    // and "ID135" both give the Id "ID135". The nProt element below takes the field unchanged.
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
    // Numeric fields have no empty state: a cMsg or cStat left at its default is written as "0".
    protocolo += ElementoDoCampo("cMsg", std::to_string(campos.cMsg));
    protocolo += ElementoDoCampo("xMsg", campos.xMsg);
    return protocolo + Fechamento(tagDFe);
}

std::string ProtocoloDeOutraChave(const std::string& tagDFe, const std::string& chaveProtocolo,
                                  const std::string& chave, const std::string& documento) {
    // The comparison is exact, so an empty chaveProtocolo beside a real key also yields the
    // sentence.
    if (chaveProtocolo == chave) return {};
    return "O protocolo de autorização (prot" + tagDFe + ") é da chave \"" + chaveProtocolo + "\", não da chave " +
           documento + " (" + chave + ")";
}

}  // namespace quorlen::nfe
