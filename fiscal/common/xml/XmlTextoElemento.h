#pragma once
// One element of a document as its structure gives it
// (platform/XmlStructure.h), for the code that steps to the element through
// that structure: a service reading a reply or moving a document it holds.
#include <string>
#include <string_view>

#include "fiscal/common/leitura/LeitorTexto.h"

namespace quorlen::common {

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
