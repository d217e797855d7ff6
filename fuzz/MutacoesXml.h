#pragma once
// Changes of a text's markup that leave its canonical form, and so a
// signature over it, as it was, or change it only where a parser gives the
// same elements and texts: blanks inside tags (after the name, before ">",
// around "="), a wrapper holding an element of its own name
// (<y><y></y>...</y>) before an element or around it, decimal and
// hexadecimal character references in texts and attributes, a text split
// into CDATA sections (Ve<![CDATA[nd]]>a), line ends in a text or an
// attribute's value (CR LF, a lone CR, a CR written as a reference), and the
// whole text in another encoding its declaration names (ISO-8859-1,
// Windows-1252, UTF-16 with its mark, UTF-8 with its mark). Each change of
// markup is made where the text's structure puts an element; a text without
// one is left alone.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"
#include "platform/XmlStructure.h"
#include "tests/support/Reencoded.h"

namespace quorlen::fuzz {

using Sorte = std::minstd_rand;

namespace mutacoes {

using platform::XmlStructure;

inline size_t Sorteio(Sorte& sorte, size_t quantos) { return static_cast<size_t>(sorte()) % quantos; }

// The start tag as written, closed by ">" even for an empty element's tag.
inline std::string Abertura(const XmlStructure& vista, uint32_t e) {
    const XmlStructure::Element& elemento = vista[e];
    if (vista.IsEmptyElementTag(e))
        return std::string(vista.Text().substr(elemento.start, elemento.contentEnd - elemento.start)) + ">";
    return std::string(vista.Text().substr(elemento.start, elemento.contentStart - elemento.start));
}

// A blank after the name, before the start tag's end, before the end tag's
// ">", or beside an attribute's "=".
inline bool BrancoNaTag(std::string& texto, const XmlStructure& vista, uint32_t e, Sorte& sorte) {
    static constexpr std::string_view kBrancos[] = {" ", "  ", "\t", "\n", "\r\n"};
    const XmlStructure::Element& elemento = vista[e];
    const bool vazio = vista.IsEmptyElementTag(e);
    size_t onde = 0;
    switch (Sorteio(sorte, 4)) {
        case 0:
            onde = elemento.start + 1 + elemento.nameLength;
            break;
        case 1:
            onde = vazio ? elemento.contentEnd : elemento.contentStart - 1;
            break;
        case 2:
            if (vazio) return false;
            onde = elemento.end - 1;
            break;
        default: {
            const auto atributos = vista.Attributes(e);
            if (atributos.empty()) return false;
            const std::string_view valor = atributos[Sorteio(sorte, atributos.size())].raw;
            // The "=" lies before the opening quote, blanks perhaps between.
            onde = static_cast<size_t>(valor.data() - vista.Text().data()) - 1;
            while (onde > elemento.start && texto[onde] != '=') --onde;
            onde += Sorteio(sorte, 2);
            break;
        }
    }
    if (onde > texto.size()) return false;
    texto.insert(onde, kBrancos[Sorteio(sorte, std::size(kBrancos))]);
    return true;
}

// A wrapper of the element's own name and attributes holding an empty
// element of that name, before the element (a copy of it inside, or none)
// or around it.
inline bool Envoltorio(std::string& texto, const XmlStructure& vista, uint32_t e, Sorte& sorte) {
    const std::string nome(vista.Name(e));
    const std::string vazio = "<" + nome + "></" + nome + ">";
    const std::string fecha = "</" + nome + ">";
    const std::string markup(vista.Markup(e));
    const size_t inicio = vista[e].start;
    if (vista.Parent(e) == XmlStructure::kNone || Sorteio(sorte, 2) == 0) {
        texto.replace(inicio, markup.size(), Abertura(vista, e) + vazio + markup + fecha);
    } else {
        texto.insert(inicio, Abertura(vista, e) + vazio + (Sorteio(sorte, 2) == 0 ? markup : "") + fecha);
    }
    return true;
}

// The positions of [de, ate) that hold a character a reference may stand
// for: ASCII, outside the references already there.
inline std::vector<size_t> Referenciaveis(std::string_view texto, size_t de, size_t ate) {
    std::vector<size_t> posicoes;
    for (size_t p = de; p < ate; ++p) {
        if (texto[p] == '&') {
            while (p < ate && texto[p] != ';') ++p;
            continue;
        }
        if (static_cast<unsigned char>(texto[p]) < 0x80 && texto[p] != '<') posicoes.push_back(p);
    }
    return posicoes;
}

inline bool Referencia(std::string& texto, size_t de, size_t ate, Sorte& sorte) {
    const std::vector<size_t> posicoes = Referenciaveis(texto, de, ate);
    if (posicoes.empty()) return false;
    const size_t p = posicoes[Sorteio(sorte, posicoes.size())];
    const auto c = static_cast<unsigned char>(texto[p]);
    char referencia[16];
    const int n = std::snprintf(referencia, sizeof referencia, Sorteio(sorte, 2) == 0 ? "&#%u;" : "&#x%X;", c);
    texto.replace(p, 1, referencia, static_cast<size_t>(n));
    return true;
}

// A reference in the text of an element that holds text alone.
inline bool ReferenciaNoTexto(std::string& texto, const XmlStructure& vista, uint32_t e, Sorte& sorte) {
    if (vista.FirstChild(e) != XmlStructure::kNone || vista.RawContent(e).find('<') != std::string_view::npos)
        return false;
    return Referencia(texto, vista[e].contentStart, vista[e].contentEnd, sorte);
}

// A reference in the value of one of the element's attributes.
inline bool ReferenciaNoAtributo(std::string& texto, const XmlStructure& vista, uint32_t e, Sorte& sorte) {
    const auto atributos = vista.Attributes(e);
    if (atributos.empty()) return false;
    const std::string_view valor = atributos[Sorteio(sorte, atributos.size())].raw;
    const auto de = static_cast<size_t>(valor.data() - vista.Text().data());
    return Referencia(texto, de, de + valor.size(), sorte);
}

// A stretch of a text of characters alone put into a CDATA section, and
// perhaps a second after it: Ve<![CDATA[nd]]>a, <![CDATA[Ve]]><![CDATA[nda]]>.
inline bool CDATAPartido(std::string& texto, const XmlStructure& vista, uint32_t e, Sorte& sorte) {
    const std::string_view conteudo = vista.RawContent(e);
    if (conteudo.empty() || conteudo.find_first_of("<&") != std::string_view::npos) return false;
    const size_t de = vista[e].contentStart;
    size_t corte = Sorteio(sorte, conteudo.size());
    size_t fim = corte + 1 + Sorteio(sorte, conteudo.size() - corte);
    std::string partido(conteudo.substr(0, corte));
    partido += "<![CDATA[" + std::string(conteudo.substr(corte, fim - corte)) + "]]>";
    if (fim < conteudo.size() && Sorteio(sorte, 2) == 0) {
        partido += "<![CDATA[" + std::string(conteudo.substr(fim)) + "]]>";
        fim = conteudo.size();
    }
    partido += conteudo.substr(fim);
    texto.replace(de, conteudo.size(), partido);
    return true;
}

// A line end written as a parser reads it as LF (CR LF, a lone CR), or a CR
// written as a reference, alone or before a line end.
inline void QuebraDeLinha(std::string& texto, size_t onde, Sorte& sorte) {
    static constexpr std::string_view kQuebras[] = {"\r\n", "\r", "\r\r\n", "&#13;", "&#xD;\n", "&#13;&#10;"};
    texto.insert(onde, kQuebras[Sorteio(sorte, std::size(kQuebras))]);
}

// A line end before a character of [de, ate) that holds no markup, or at
// its end.
inline bool QuebraEntre(std::string& texto, size_t de, size_t ate, Sorte& sorte) {
    std::vector<size_t> posicoes = Referenciaveis(texto, de, ate);
    posicoes.push_back(ate);
    QuebraDeLinha(texto, posicoes[Sorteio(sorte, posicoes.size())], sorte);
    return true;
}

// A line end in the text of an element that holds text alone, or right
// after the start tag of any other.
inline bool QuebraNoTexto(std::string& texto, const XmlStructure& vista, uint32_t e, Sorte& sorte) {
    if (vista.IsEmptyElementTag(e)) return false;
    if (vista.FirstChild(e) != XmlStructure::kNone || vista.RawContent(e).find('<') != std::string_view::npos) {
        QuebraDeLinha(texto, vista[e].contentStart, sorte);
        return true;
    }
    return QuebraEntre(texto, vista[e].contentStart, vista[e].contentEnd, sorte);
}

// A line end in the value of one of the element's attributes.
inline bool QuebraNoAtributo(std::string& texto, const XmlStructure& vista, uint32_t e, Sorte& sorte) {
    const auto atributos = vista.Attributes(e);
    if (atributos.empty()) return false;
    const std::string_view valor = atributos[Sorteio(sorte, atributos.size())].raw;
    const auto de = static_cast<size_t>(valor.data() - vista.Text().data());
    return QuebraEntre(texto, de, de + valor.size(), sorte);
}

// The whole UTF-8 text in another encoding, which its declaration names.
inline bool Recodificar(std::string& texto, Sorte& sorte) {
    using test::DeclaringEncoding;
    if (!platform::IsValidUtf8(texto)) return false;
    switch (Sorteio(sorte, 5)) {
        case 0: {
            const std::optional<std::string> bytes = test::InLatin1(DeclaringEncoding(texto, "ISO-8859-1"));
            if (!bytes) return false;
            texto = *bytes;
            return true;
        }
        case 1:
            if (!platform::FitsWindows1252(texto)) return false;
            texto = platform::Utf8ToWindows1252(DeclaringEncoding(texto, "windows-1252"));
            return true;
        case 2:
            texto = test::InUtf16(DeclaringEncoding(texto, "UTF-16"), false);
            return true;
        case 3:
            texto = test::InUtf16(DeclaringEncoding(texto, "UTF-16"), true);
            return true;
        default:
            texto = "\xEF\xBB\xBF" + DeclaringEncoding(texto, "UTF-8");
            return true;
    }
}

}  // namespace mutacoes

// One change of the text's markup at an element drawn, or of its encoding;
// false when the text has no element or the change drawn did not fit.
inline bool MudarMarcacao(std::string& texto, Sorte& sorte) {
    using namespace mutacoes;
    const std::string original = texto;
    const XmlStructure vista(original);
    if (vista.size() == 0) return false;
    const uint32_t e = static_cast<uint32_t>(Sorteio(sorte, vista.size()));
    switch (Sorteio(sorte, 8)) {
        case 0:
            return BrancoNaTag(texto, vista, e, sorte);
        case 1:
            return Envoltorio(texto, vista, e, sorte);
        case 2:
            return ReferenciaNoTexto(texto, vista, e, sorte);
        case 3:
            return ReferenciaNoAtributo(texto, vista, e, sorte);
        case 4:
            return QuebraNoTexto(texto, vista, e, sorte);
        case 5:
            return QuebraNoAtributo(texto, vista, e, sorte);
        case 6:
            return Recodificar(texto, sorte);
        default:
            return CDATAPartido(texto, vista, e, sorte);
    }
}

}  // namespace quorlen::fuzz
