#pragma once
// One element cut out of an XML text without parsing it, where the program
// moves a piece of a text it wrote or has already checked as it stands (a
// group into a signed document, a signed part into its envelope). An element
// is found by its whole name: the name ends at ">", "/" or a blank, so looking
// for "evento" never lands on "<eventoXYZ>". Names are compared as written,
// unprefixed; an element nested in another of the same name is not looked for.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "fiscal/common/leitura/LeitorTexto.h"

namespace quorlen::common {

// True for the characters that end a tag name: ">", "/" and the blanks.
bool FimDeNomeTag(char c);

// Byte offsets, from 0, of an element in its text: the start tag begins at
// Inicio, the content runs from InicioConteudo up to FimConteudo (where the
// end tag begins), and the element ends just before Fim. A self-closed
// element has an empty content ending at Fim.
struct TLocalElemento {
    size_t Inicio = 0;
    size_t InicioConteudo = 0;
    size_t FimConteudo = 0;
    size_t Fim = 0;
};

// The first element named tag; nullopt when there is none, or when the first
// one has no end of its start tag or no "</tag>" after it.
std::optional<TLocalElemento> LocalizarElemento(std::string_view xml, std::string_view tag);

// That element, from "<tag" to "</tag>" included; "" when absent.
std::string ElementoXml(std::string_view xml, std::string_view tag);
// Its content, between its start and end tags; "" when absent or empty.
std::string ConteudoElementoXml(std::string_view xml, std::string_view tag);

// The same element as a document's structure gives it (platform/XmlStructure.h),
// for the code that steps to it through that structure.

// The document's root element (its first element at the top level); empty
// for a text without elements.
TTextoLeitor RaizDoDocumento(const TTextoLeitor& documento);

// The element's text as canonical XML means it (CDATA sections as their
// characters, references decoded, comments dropped), trimmed; "" for no
// element, and for a text no parser reads, so that no character of a broken
// reference joins a value.
std::string TextoDoElemento(const TTextoLeitor& elemento);

// The first child of pai whose local name is nome and whose namespace is ns
// ("" for none), whatever its prefix; empty when there is none. An element of
// another namespace is another document's, whatever its name.
TTextoLeitor FilhoNoNamespace(const TTextoLeitor& pai, std::string_view nome, std::string_view ns);

// What lies between the element's start and end tags, as written; empty for
// no element and for an empty one.
std::string_view ConteudoComoEscrito(const TTextoLeitor& elemento);

}  // namespace quorlen::common
