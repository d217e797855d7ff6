#pragma once
// What the differential target takes from libxml2's tree of a text: the
// elements that are fields, their text, and the reader's text made
// comparable with it.
#include <libxml/tree.h>

#include <string>
#include <string_view>

#include "platform/Text.h"

namespace quorlen::fuzz {

// An element of text alone: no child element and no entity left unexpanded.
inline bool SoTexto(const xmlNode* no) {
    for (const xmlNode* filho = no->children; filho != nullptr; filho = filho->next)
        if (filho->type == XML_ELEMENT_NODE || filho->type == XML_ENTITY_REF_NODE) return false;
    return true;
}

// The element's text as a parser gives it: references and CDATA sections
// are the characters they stand for, comments and PIs are no text.
inline std::string TextoDoElemento(const xmlNode* no) {
    xmlChar* conteudo = xmlNodeGetContent(no);
    std::string texto = conteudo != nullptr ? reinterpret_cast<const char*>(conteudo) : "";
    xmlFree(conteudo);
    return texto;
}

// A text as the tree has it: line ends made LF, as a parser makes them.
inline std::string ComoArvore(std::string_view texto) {
    return platform::ReplaceAll(platform::ReplaceAll(texto, "\r\n", "\n"), "\r", "\n");
}

}  // namespace quorlen::fuzz
