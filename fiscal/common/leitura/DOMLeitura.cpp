/*
 * Turns nodes and attributes of a parsed XML tree into typed values. ConteudoNo is the centre: it
 * trims the text, offers it to the ConversaoConteudoNo hook and otherwise converts it by kind,
 * passing dates to TextoParaDataHoraFlexivel, clock times to LerHora and decimals to LerDecimal.
 * The CNPJ/CPF, signature and time-zone readers go through ConteudoNo, so an installed hook
 * reaches them too. The namespace lookups compare URIs rather than prefixes and answer a miss with
 * a null node, which ConteudoNo accepts.
 */
#include "fiscal/common/leitura/DOMLeitura.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "fiscal/common/Signature.h"
#include "fiscal/common/conversao/ConversaoEngine.h"
#include "fiscal/common/leitura/LeitorConversao.h"
#include "fiscal/common/leitura/NamespaceDoDocumento.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::common {

// Read without a lock by each ConteudoNo call, so it has to be set before other threads start
// reading.
TConversaoConteudoNo ConversaoConteudoNo;

namespace {

using platform::TDateTime;

enum class OrdemData { AnoMesDia, DiaMesAno, MesDiaAno };

// Both directions of the conversion use this one table, so its texts and values have to stay
// unique.
constexpr std::array<TLinhaConversao<TDAZoTipoAmbiente>, 2> kTipoAmbiente{{
    {"1", TDAZoTipoAmbiente::taProducao},
    {"2", TDAZoTipoAmbiente::taHomologacao},
}};

// Tests only the first count characters and lets anything follow them, so "20240115T10" passes for
// 8. A shorter text fails before s[i] could run past its end.
bool Digitos(std::string_view s, std::size_t count) {
    if (s.size() < count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!platform::IsDigit(s[i])) return false;
    return true;
}

// from_chars leaves value at 0 when nothing can be read or the number overflows. The callers pass
// one to four characters already checked as digits, so neither case arises.
int Numero(std::string_view s) {
    int value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

// The lenient date-time reading of the documents: a date in the given order
// with "-" or "/" between its parts, or YYYYMMDD; then optionally "T" or a
// blank and hh:nn[:ss]. What follows the clock time (a fraction, "Z", an
// offset) is ignored, so the value is the clock time as written. A year 0000,
// an empty or unreadable text give 0.
TDateTime TextoParaDataHoraFlexivel(std::string_view x, OrdemData ordem) {
    if (x.empty()) return 0;
    platform::DateParts p;
    std::size_t pos = 0;
    // Eight leading digits are taken as year, month and day whatever ordem says: "20240115" gives
    // 2024, 1 and 15 even for tdDatVcto.
    if (Digitos(x, 8)) {
        p.year = Numero(x.substr(0, 4));
        p.month = Numero(x.substr(4, 2));
        p.day = Numero(x.substr(6, 2));
        pos = 8;
    } else {
        int parts[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            std::size_t end = pos;
            while (end < x.size() && platform::IsDigit(x[end])) ++end;
            // A part needs one to four digits: the empty middle part of "2024--15" gives 0, and
            // the upper bound keeps Numero from overflowing.
            if (end == pos || end - pos > 4) return 0;
            parts[i] = Numero(x.substr(pos, end - pos));
            pos = end;
            // Only the first two parts need a separator after them. After the third, pos stays on
            // whatever follows the date, where the clock test looks.
            if (i < 2) {
                if (pos >= x.size() || (x[pos] != '-' && x[pos] != '/')) return 0;
                ++pos;
            }
        }
        // Where year, month and day stand among the three parts.
        const int ano = ordem == OrdemData::AnoMesDia ? 0 : 2;
        const int mes = ordem == OrdemData::MesDiaAno ? 0 : 1;
        // The positions 0, 1 and 2 add up to 3, so the day takes the one left over: MesDiaAno has
        // the year at 2 and the month at 0, hence the day at 3 - 2 - 0 = 1.
        const int dia = 3 - ano - mes;
        p.year = parts[ano];
        p.month = parts[mes];
        p.day = parts[dia];
    }
    if (p.year == 0) return 0;
    // "2024-01-15T10:30:45-03:00" arrives here with pos 10, so t is "10:30:45-03:00" and gives 10,
    // 30 and 45. A malformed clock part leaves the date standing instead of discarding it.
    if (pos < x.size() && (x[pos] == 'T' || x[pos] == ' ')) {
        const std::string_view t = x.substr(pos + 1);
        if (Digitos(t, 2) && t.size() >= 5 && t[2] == ':' && Digitos(t.substr(3), 2)) {
            p.hour = Numero(t.substr(0, 2));
            p.minute = Numero(t.substr(3, 2));
            if (t.size() >= 8 && t[5] == ':' && Digitos(t.substr(6), 2)) p.second = Numero(t.substr(6, 2));
        }
    }
    TDateTime value;
    // Parts that TryEncodeDateTime refuses give 0 instead of an exception.
    return platform::TryEncodeDateTime(p, value) ? value : 0;
}

// Hour, minute and second at the given 0-based offsets; the hour and minute
// must be numbers, a missing or non-numeric second reads as 0.
TDateTime LerHora(const std::string& x, std::size_t minuto, std::size_t segundo) {
    const int h = platform::StrToInt(platform::Copy(x, 1, 2));
    // Copy counts from 1, hence the + 1: in "10:30:45" minuto 3 reads from position 4, which gives
    // "30".
    const int n = platform::StrToInt(platform::Copy(x, static_cast<int>(minuto) + 1, 2));
    const int s = platform::StrToIntDef(platform::Copy(x, static_cast<int>(segundo) + 1, 2), 0);
    return platform::EncodeTime(h, n, s);
}

}  // namespace

int CasasDecimais(TTipoCampoDOM tipo) {
    switch (tipo) {
        case TTipoCampoDOM::tdDe2:
            return 2;
        case TTipoCampoDOM::tdDe3:
            return 3;
        case TTipoCampoDOM::tdDe4:
            return 4;
        case TTipoCampoDOM::tdDe5:
            return 5;
        case TTipoCampoDOM::tdDe6:
            return 6;
        case TTipoCampoDOM::tdDe7:
            return 7;
        case TTipoCampoDOM::tdDe8:
            return 8;
        case TTipoCampoDOM::tdDe10:
            return 10;
        default:
            return 0;
    }
}

TValorDOM ConteudoNo(const platform::XmlNode& node, TTipoCampoDOM tipo) {
    const std::string conteudo = node ? platform::Trim(node.Text()) : std::string();
    const bool floatIsIntString = node && node.FloatIsIntString();

    // The hook runs before any conversion, for null nodes too, and its result is returned
    // unchecked, so it must hold the type that callers expect of the kind. When handled stays
    // false, whatever it put in result is dropped.
    if (ConversaoConteudoNo) {
        bool handled = false;
        TValorDOM result;
        ConversaoConteudoNo(node, tipo, conteudo, handled, result);
        if (handled) return result;
    }

    switch (tipo) {
        case TTipoCampoDOM::tdStr:
        case TTipoCampoDOM::tdEsp:
        case TTipoCampoDOM::tdStrOrig:
        case TTipoCampoDOM::tdNumStr:
            return conteudo;
        case TTipoCampoDOM::tdInt:
            return LerDigitos<int32_t>(conteudo);
        case TTipoCampoDOM::tdInt64:
            return LerDigitos<int64_t>(conteudo);
        case TTipoCampoDOM::tdDat:
        case TTipoCampoDOM::tdDatHor:
        case TTipoCampoDOM::tdDatCFe:
        case TTipoCampoDOM::tdDatISO:
            return TextoParaDataHoraFlexivel(conteudo, OrdemData::AnoMesDia);
        case TTipoCampoDOM::tdDatVcto:
            return TextoParaDataHoraFlexivel(conteudo, OrdemData::DiaMesAno);
        case TTipoCampoDOM::tdDatMesDia:
            return TextoParaDataHoraFlexivel(conteudo, OrdemData::MesDiaAno);
        case TTipoCampoDOM::tdHor:
            // Empty text is caught here because LerHora would raise on its missing hour. Offsets 3
            // and 6 fit "10:30:45".
            return conteudo.empty() ? 0.0 : LerHora(conteudo, 3, 6);
        case TTipoCampoDOM::tdHorCFe:
            // Without separators the parts move up: "103045" has its minute at 2 and its second at
            // 4.
            return conteudo.empty() ? 0.0 : LerHora(conteudo, 2, 4);
        case TTipoCampoDOM::tdDe2:
        case TTipoCampoDOM::tdDe3:
        case TTipoCampoDOM::tdDe4:
        case TTipoCampoDOM::tdDe5:
        case TTipoCampoDOM::tdDe6:
        case TTipoCampoDOM::tdDe7:
        case TTipoCampoDOM::tdDe8:
        case TTipoCampoDOM::tdDe10:
            // The node itself tells whether its decimals are implied; a null node has empty
            // content and so takes the 0.0.
            return conteudo.empty() ? 0.0 : LerDecimal(conteudo, CasasDecimais(tipo), floatIsIntString);
        case TTipoCampoDOM::tdBoolStr:
            // Only the word "true", whatever its case, counts as true: "1" gives false.
            return NormalizarTextoBooleano(conteudo) == "True";
    }
    // Each enumerator returns above, so only a value from outside the enum gets here.
    throw platform::Exception("Node <" + node.Name() + "> com conteúdo inválido. " + conteudo);
}

std::string FusoDoMomento(const platform::XmlNode& node, const platform::TTimeZoneConf& conf, int codigoUF) {
    // The raw text goes along because the value from ConteudoNo is the bare clock time, with any
    // written offset already dropped.
    return platform::OffsetOfReadDateTime(conf, codigoUF, node ? node.Text() : std::string(),
                                          ConteudoNo(node, TTipoCampoDOM::tdDatHor).AsDateTime());
}

std::string ConteudoAtributo(const platform::XmlAttribute& attribute) {
    return attribute ? platform::Trim(attribute.Text()) : std::string();
}

// Looked up by local name, like every other lookup of these readers, so that a
// document whose elements carry a namespace prefix reads like a plain one.
std::string ConteudoCNPJCPF(const platform::XmlNode& node) {
    // A missing child is a null node, which ConteudoNo reads as "", so an absent CNPJ falls
    // through to CPF just like a blank one. With neither, the result is "".
    std::string result = ConteudoNo(node.FindAnyNs("CNPJ"), TTipoCampoDOM::tdStr).AsString();
    // Trimmed again because a hook's result may be blanks rather than empty.
    if (platform::Trim(result).empty()) {
        result = ConteudoNo(node.FindAnyNs("CPF"), TTipoCampoDOM::tdStr).AsString();
    }
    return result;
}

std::vector<platform::XmlNode> FilhosNoNamespace(const platform::XmlNode& node, std::string_view nome,
                                                 std::string_view ns) {
    std::vector<platform::XmlNode> filhos;
    for (const platform::XmlNode& filho : node.FindAll(nome))
        if (filho.NamespaceUri() == ns) filhos.push_back(filho);
    return filhos;
}

platform::XmlNode FilhoNoNamespace(const platform::XmlNode& node, std::string_view nome, std::string_view ns) {
    for (const platform::XmlNode& filho : node.FindAll(nome))
        if (filho.NamespaceUri() == ns) return filho;
    return {};
}

platform::XmlNode FilhoDoDocumento(const platform::XmlNode& node, std::string_view nome,
                                   const platform::XmlNode& documento) {
    // The lambda only supplies each candidate's namespace; which ones qualify is left to the
    // shared rule, and the first it keeps is returned.
    const std::vector<platform::XmlNode> filhos =
        FilhosDoNamespaceDoDocumento(node.FindAll(nome), documento.NamespaceUri(),
                                     [](const platform::XmlNode& filho) { return filho.NamespaceUri(); });
    return filhos.empty() ? platform::XmlNode() : filhos.front();
}

platform::XmlNode FilhoDaAssinatura(const platform::XmlNode& node, std::string_view nome) {
    return FilhoNoNamespace(node, nome, kNamespaceAssinatura);
}

void LerAssinatura(const platform::XmlNode& node, TSignature& signature) {
    if (!node) return;
    const auto filho = FilhoDaAssinatura;
    // A missing parent is passed on as a null node, so the chained lookups count on FindAll and
    // Attribute accepting one. Only the first Reference is read.
    const platform::XmlNode reference = filho(filho(node, "SignedInfo"), "Reference");
    const auto texto = [](const platform::XmlNode& n) { return ConteudoNo(n, TTipoCampoDOM::tdStr).AsString(); };
    // The four fields are assigned whether or not their element exists, so a reused signature
    // object keeps no value from an earlier read.
    signature.URI = ConteudoAtributo(reference.Attribute("URI"));
    signature.DigestValue = texto(filho(reference, "DigestValue"));
    signature.SignatureValue = texto(filho(node, "SignatureValue"));
    signature.X509Certificate = texto(filho(filho(filho(node, "KeyInfo"), "X509Data"), "X509Certificate"));
}

std::string TipoAmbienteXmlParaTexto(TDAZoTipoAmbiente valor) { return EnumeradoParaTextoXml(valor, kTipoAmbiente); }

TDAZoTipoAmbiente TextoParaTipoAmbienteXml(bool& ok, std::string_view texto) {
    return TextoParaEnumeradoXml(ok, texto, kTipoAmbiente);
}

std::string NormalizarTextoBooleano(std::string_view texto) {
    // ConteudoNo compares with exactly "True", so changing this spelling would break tdBoolStr.
    // The text is not trimmed here: " true" gives "False".
    return platform::LowerCaseAscii(texto) == "true" ? "True" : "False";
}
}  // namespace quorlen::common
