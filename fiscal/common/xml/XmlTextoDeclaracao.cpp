/*
 * Recognises, adds or removes the declaration at the head of a text. XmlDeclaraUTF8 decides
 * whether there is anything to do, and DeclaracaoNoInicio then gives the range to cut.
 */
#include "fiscal/common/xml/XmlTextoDeclaracao.h"

#include "platform/Text.h"
#include "platform/XmlEncoding.h"

namespace quorlen::common {

namespace {

constexpr std::string_view kBrancos = " \t\r\n";

// Where the declaration at the head of the text starts and ends (just past
// its "?>"); an empty range when the text opens with none.
struct TTrecho {
    size_t inicio = 0;
    size_t fim = 0;
};

TTrecho DeclaracaoNoInicio(std::string_view xml) {
    const size_t inicio = xml.find_first_not_of(kBrancos);
    if (inicio == std::string_view::npos || xml.substr(inicio, 5) != "<?xml") return {};
    const size_t fecha = xml.find("?>", inicio);
    // A declaration that never closes counts as none, so the callers cut nothing.
    if (fecha == std::string_view::npos) return {};
    return {inicio, fecha + 2};
}

}  // namespace

bool XmlDeclaraUTF8(std::string_view xml) {
    const platform::XmlDeclaredEncoding declarada = platform::DeclaredEncoding(xml);
    return declarada.size > 0 && platform::SameText(xml.substr(declarada.at, declarada.size), "UTF-8");
}

std::string DeclararUTF8(std::string_view xml) {
    if (XmlDeclaraUTF8(xml)) return std::string(xml);
    const TTrecho d = DeclaracaoNoInicio(xml);
    std::string resultado(kDeclaracaoUTF8);
    // Without a declaration fim is 0 and the whole text follows. With one, the blanks before it go
    // too, since XML allows nothing ahead of a declaration.
    resultado.append(xml.substr(d.fim));
    return resultado;
}

std::string RetirarDeclaracaoUTF8(std::string_view xml) {
    if (!XmlDeclaraUTF8(xml)) return std::string(xml);
    const TTrecho d = DeclaracaoNoInicio(xml);
    // Here the blanks before the declaration are kept.
    std::string resultado(xml.substr(0, d.inicio));
    resultado.append(xml.substr(d.fim));
    return resultado;
}

}  // namespace quorlen::common
