#include "fiscal/common/xml/XmlTexto.h"

#include <algorithm>
#include <array>
#include <vector>

#include "fiscal/common/DFeException.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "platform/XmlStructure.h"

namespace quorlen::common {

using platform::Pos;

namespace {

bool TemFlag(TReplaceFlags flags, TReplaceFlag flag) {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

bool DigitoHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The code point of a character reference's body ("233" or "xE9"); false
// when it names none.
bool CodigoDeReferencia(std::string_view corpo, char32_t& cp) {
    const bool hex = !corpo.empty() && (corpo[0] == 'x' || corpo[0] == 'X');
    const std::string_view digitos = hex ? corpo.substr(1) : corpo;
    if (digitos.empty() || digitos.size() > 8) return false;
    const auto digito = hex ? DigitoHex : platform::IsDigit;
    if (!std::all_of(digitos.begin(), digitos.end(), digito)) return false;
    const unsigned long valor = std::stoul(std::string(digitos), nullptr, hex ? 16 : 10);
    if (valor == 0 || valor > 0x10FFFF || (valor >= 0xD800 && valor <= 0xDFFF)) return false;
    cp = static_cast<char32_t>(valor);
    return true;
}

// The character of a hexadecimal reference's digits, or the digits themselves
// when they are not a code point.
std::string CaractereDeReferencia(std::string_view digitos) {
    if (digitos.empty() || !std::all_of(digitos.begin(), digitos.end(), DigitoHex)) return std::string(digitos);
    const auto semZeros = digitos.find_first_not_of('0');
    if (semZeros == std::string_view::npos) return std::string(digitos);
    if (digitos.size() - semZeros > 6) return std::string(digitos);
    const auto cp = static_cast<char32_t>(std::stoul(std::string(digitos), nullptr, 16));
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::string(digitos);
    std::string out;
    platform::AppendUtf8(out, cp);
    return out;
}

// Every reference is decoded once, left to right: it runs from "&#x" to the
// next ";" (or to the end of the text when there is none). A character it
// gives is never read again as the start of another reference.
std::string DecodificarReferenciasHex(std::string_view texto) {
    constexpr std::string_view kAbre = "&#x";
    std::string out;
    out.reserve(texto.size());
    size_t de = 0;
    for (size_t inicio = texto.find(kAbre); inicio != std::string_view::npos; inicio = texto.find(kAbre, de)) {
        out.append(texto.substr(de, inicio - de));
        const size_t fim = texto.find(';', inicio + kAbre.size());
        const size_t fimDigitos = fim == std::string_view::npos ? texto.size() : fim;
        out += CaractereDeReferencia(texto.substr(inicio + kAbre.size(), fimDigitos - inicio - kAbre.size()));
        de = fim == std::string_view::npos ? texto.size() : fim + 1;
    }
    out.append(texto.substr(de));
    return out;
}

// Appends the text with runs of blanks collapsed to one (colapsar) and every
// CR LF, lone CR and lone LF turned into quebraLinha (trocar), in one pass:
// the breaks are those of the collapsed text, which keeps every CR and LF.
void AnexarPassado(std::string& out, std::string_view texto, bool colapsar, bool trocar, std::string_view quebraLinha) {
    char anterior = '\0';
    for (size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (colapsar && c == ' ' && anterior == ' ') continue;
        anterior = c;
        if (trocar && c == '\r') {
            if (i + 1 < texto.size() && texto[i + 1] == '\n') anterior = texto[++i];
            out += quebraLinha;
        } else if (trocar && c == '\n') {
            out += quebraLinha;
        } else {
            out += c;
        }
    }
}

bool SoAscii(std::string_view texto) {
    return std::all_of(texto.begin(), texto.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The normalised text, unescaped and trimmed, as a stretch of rascunho. Only
// a text with accents to remove allocates.
std::string_view Normalizar(std::string& rascunho, bool retirarEspacos, std::string_view texto, bool retirarAcentos,
                            std::string_view quebraLinha, bool trocarQuebraLinha) {
    std::string semAcentos;
    if (retirarAcentos && !SoAscii(texto)) {
        semAcentos = platform::RemoveAccents(texto);
        texto = semAcentos;
    }
    rascunho.clear();
    AnexarPassado(rascunho, texto, retirarEspacos, trocarQuebraLinha, quebraLinha);
    return platform::TrimView(rascunho);
}

// Bytes a normalised, escaped text may hold unchanged anywhere: printable
// ASCII but the five XML specials. The blank is handled apart: it is trimmed
// at the ends and collapsed in runs.
constexpr std::array<bool, 256> kByteLimpo = [] {
    std::array<bool, 256> limpo{};
    for (int c = 0x21; c < 0x7F; ++c) limpo[static_cast<size_t>(c)] = true;
    for (const char especial : std::string_view("&<>\"'")) limpo[static_cast<unsigned char>(especial)] = false;
    return limpo;
}();

// True when normalising and escaping leave the text as it is: no accent,
// control character, line break or special to change, no blank at either
// end, and no run of blanks when runs are collapsed.
bool TextoLimpo(std::string_view texto, bool colapsar) {
    if (texto.empty()) return true;
    if (texto.front() == ' ' || texto.back() == ' ') return false;
    char anterior = '\0';
    for (const char c : texto) {
        if (c == ' ') {
            if (colapsar && anterior == ' ') return false;
        } else if (!kByteLimpo[static_cast<unsigned char>(c)]) {
            return false;
        }
        anterior = c;
    }
    return true;
}

// Upper case that keeps every byte position, so that positions found in the
// upper-cased text hold in the original.
std::string MaiusculasMesmasPosicoes(std::string_view texto) {
    std::string upper = platform::UpperCaseText(texto);
    return upper.size() == texto.size() ? upper : platform::UpperCaseAscii(texto);
}

// The first "<?" ... "?>" declaration of the text, or "".
std::string ObterDeclaracaoXml(std::string_view xml) {
    const int inicio = Pos("<?", xml);
    if (inicio == 0) return {};
    const int fim = Pos("?>", xml, inicio);
    if (fim == 0) return {};
    return platform::Copy(xml, inicio, fim - inicio + 2);
}

}  // namespace

std::string TrocarQuebraLinha(std::string_view texto, std::string_view quebraLinha) {
    std::string out;
    out.reserve(texto.size());
    AnexarPassado(out, texto, false, true, quebraLinha);
    return out;
}

// One pass over the bytes: every text field of a document goes through
// here, and a search for any of five characters costs a search of the
// five per byte.
void AnexarEntidadesXml(std::string& out, std::string_view texto) {
    size_t de = 0;
    for (size_t p = 0; p < texto.size(); ++p) {
        std::string_view entidade;
        switch (texto[p]) {
            case '&':
                entidade = "&amp;";
                break;
            case '<':
                entidade = "&lt;";
                break;
            case '>':
                entidade = "&gt;";
                break;
            case '"':
                entidade = "&quot;";
                break;
            case '\'':
                entidade = "&#39;";
                break;
            default:
                continue;
        }
        out.append(texto.substr(de, p - de));
        out.append(entidade);
        de = p + 1;
    }
    out.append(texto.substr(de));
}

std::string ConverterEntidadesXml(std::string_view texto) {
    std::string out;
    out.reserve(texto.size());
    AnexarEntidadesXml(out, texto);
    return out;
}

std::string NormalizarTextoXmlDOM(bool retirarEspacos, std::string_view texto, bool retirarAcentos,
                                  std::string_view quebraLinha, bool trocarQuebraLinha) {
    std::string rascunho;
    return std::string(Normalizar(rascunho, retirarEspacos, texto, retirarAcentos, quebraLinha, trocarQuebraLinha));
}

// Escaping adds no blank and no line break, so it may follow the rest. A
// clean text, which most fields are (numbers, codes, plain names), comes out
// as it stands and is appended at once.
void AnexarTextoXmlNormalizado(std::string& destino, std::string& rascunho, bool retirarEspacos, std::string_view texto,
                               bool retirarAcentos, bool trocarQuebraLinha, std::string_view quebraLinha) {
    if (TextoLimpo(texto, retirarEspacos)) {
        destino.append(texto);
        return;
    }
    AnexarEntidadesXml(destino,
                       Normalizar(rascunho, retirarEspacos, texto, retirarAcentos, quebraLinha, trocarQuebraLinha));
}

std::string NormalizarTextoXml(bool retirarEspacos, std::string_view texto, bool retirarAcentos, bool trocarQuebraLinha,
                               std::string_view quebraLinha) {
    std::string out;
    std::string rascunho;
    AnexarTextoXmlNormalizado(out, rascunho, retirarEspacos, texto, retirarAcentos, trocarQuebraLinha, quebraLinha);
    return out;
}

std::string DecodificarTextoXml(std::string_view texto) {
    std::string out(texto);
    if (Pos("<![CDATA[", out) > 0) {
        out.erase(out.find("<![CDATA["), 9);
        const size_t fim = out.find("]]>");
        if (fim != std::string::npos) out.erase(fim, 3);
        return platform::Trim(out);
    }
    static constexpr std::string_view kEntidades[][2] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}};
    for (const auto& [entidade, caractere] : kEntidades) out = platform::ReplaceAll(out, entidade, caractere);
    return platform::Trim(DecodificarReferenciasHex(out));
}

namespace {

// DecodificarTextoXmlExato's pass; *falhou, when given, is set when an "&"
// opens no reference or a CDATA section never closes.
std::string DecodificarComoParser(std::string_view texto, bool* falhou) {
    static constexpr std::string_view kEntidades[][2] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
    static constexpr std::string_view kAbreCDATA = "<![CDATA[";
    std::string out;
    out.reserve(texto.size());
    // Where the next "&" and "<" lie, each found again once passed: the text
    // between marks is copied whole, however many marks it holds.
    size_t proximoE = texto.find('&');
    size_t proximoMenor = texto.find('<');
    size_t i = 0;
    while (i < texto.size()) {
        if (proximoE < i) proximoE = texto.find('&', i);
        if (proximoMenor < i) proximoMenor = texto.find('<', i);
        const size_t marca = std::min({proximoE, proximoMenor, texto.size()});
        out.append(texto.substr(i, marca - i));
        i = marca;
        if (i == texto.size()) break;
        const std::string_view resto = texto.substr(i);
        if (resto.starts_with(kAbreCDATA)) {
            const size_t fim = resto.find("]]>");
            if (fim == std::string_view::npos && falhou != nullptr) *falhou = true;
            out.append(resto.substr(kAbreCDATA.size(), fim == std::string_view::npos ? fim : fim - kAbreCDATA.size()));
            i += fim == std::string_view::npos ? resto.size() : fim + 3;
            continue;
        }
        if (resto[0] == '&') {
            const auto entidade = std::find_if(std::begin(kEntidades), std::end(kEntidades),
                                               [&](const auto& e) { return resto.starts_with(e[0]); });
            if (entidade != std::end(kEntidades)) {
                out.append((*entidade)[1]);
                i += (*entidade)[0].size();
                continue;
            }
            // A reference's body is at most "x" and eight digits, so its ";"
            // is looked for no further: a run of "&" is read in one pass.
            const size_t fim = resto.substr(0, 2 + 9 + 1).find(';');
            char32_t cp = 0;
            if (resto.starts_with("&#") && fim != std::string_view::npos &&
                CodigoDeReferencia(resto.substr(2, fim - 2), cp)) {
                platform::AppendUtf8(out, cp);
                i += fim + 1;
                continue;
            }
            if (falhou != nullptr) *falhou = true;
        }
        out += resto[0];
        ++i;
    }
    return out;
}

}  // namespace

std::string DecodificarTextoXmlExato(std::string_view texto) { return DecodificarComoParser(texto, nullptr); }

bool DecodificarTextoXmlCanonico(std::string_view texto, std::string& saida) {
    bool falhou = false;
    saida = DecodificarComoParser(texto, &falhou);
    return !falhou;
}

std::string SubstituirTextoRapido(std::string_view source, std::string_view pattern, std::string_view replacement,
                                  TReplaceFlags flags) {
    if (source.empty()) return {};
    std::string fonteBusca;
    std::string padraoBusca;
    std::string_view onde = source;
    std::string_view oque = pattern;
    if (TemFlag(flags, TReplaceFlag::rfIgnoreCase) &&
        MaiusculasMesmasPosicoes(pattern) != platform::LowerCaseAscii(pattern)) {
        fonteBusca = MaiusculasMesmasPosicoes(source);
        padraoBusca = MaiusculasMesmasPosicoes(pattern);
        onde = fonteBusca;
        oque = padraoBusca;
    }
    std::vector<size_t> posicoes;
    posicoes.reserve(32);
    if (!oque.empty()) {
        for (size_t p = onde.find(oque); p != std::string_view::npos; p = onde.find(oque, p + oque.size())) {
            posicoes.push_back(p);
            if (!TemFlag(flags, TReplaceFlag::rfReplaceAll)) break;
        }
    }
    if (posicoes.empty()) return std::string(source);
    std::string out;
    out.reserve(source.size() + posicoes.size() * replacement.size());
    size_t anterior = 0;
    for (size_t p : posicoes) {
        out.append(source.substr(anterior, p - anterior));
        out.append(replacement);
        anterior = p + pattern.size();
    }
    out.append(source.substr(anterior));
    return out;
}

bool XmlTemAssinatura(std::string_view xml) {
    // An element, never a text: "<Signature" in a comment, a CDATA section or
    // a field signs nothing.
    const platform::XmlStructure estrutura(xml);
    for (uint32_t e = 0; e < estrutura.size(); ++e)
        if (platform::StartsText("signature", estrutura.Name(e))) return true;
    return false;
}

std::string EnvolverComNamespace(std::string_view xml, std::string_view tag, std::string_view ns) {
    const platform::XmlStructure estrutura(xml);
    uint32_t e = 0;
    while (e < estrutura.size() && !estrutura.NameIsIgnoringCase(e, tag)) ++e;
    if (e == estrutura.size()) return {};
    std::string resultado;
    if (estrutura.NameIs(e, tag) && estrutura.HasAttribute(e, "xmlns")) {
        resultado = estrutura.Markup(e);
    } else if (!estrutura.RawContent(e).empty()) {
        resultado = "<" + std::string(tag) + " xmlns=\"" + std::string(ns) + "\">" +
                    std::string(estrutura.RawContent(e)) + "</" + std::string(tag) + ">";
    }
    return resultado.empty() ? resultado : ObterDeclaracaoXml(xml) + resultado;
}

std::string ExtrairAtributoURI(std::string_view xml, std::string_view element, std::string_view attribute) {
    const std::string atributo = attribute.empty() ? std::string("Id") : std::string(attribute);
    const int inicio = element.empty() ? 1 : Pos("<" + std::string(element), xml);
    if (inicio == 0) return {};
    const int p = Pos(atributo + "=", xml, inicio);
    if (p == 0) return {};
    // A value in single quotes is as much XML as one in double quotes: the
    // quote that opens it is the one that closes it.
    const size_t aposIgual = static_cast<size_t>(p - 1) + atributo.size() + 1;
    const size_t abre = xml.find_first_of("\"'", aposIgual);
    if (abre == std::string_view::npos) throw EDAZoDFeException("Não encontrei inicio do URI: aspas inicial");
    const size_t fecha = xml.find(xml[abre], abre + 1);
    if (fecha == std::string_view::npos) throw EDAZoDFeException("Não encontrei inicio do URI: aspas final");
    return std::string(xml.substr(abre + 1, fecha - abre - 1));
}

}  // namespace quorlen::common
