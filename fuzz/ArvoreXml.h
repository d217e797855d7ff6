#pragma once
// What the differential target takes from libxml2's tree of a text: an
// element's qualified name, its text and attributes as a parser gives them,
// and the steps the readers take by name (the child of a name, the first
// element of a name), made over the tree.
#include <libxml/tree.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace quorlen::fuzz {

// The name as its tag writes it: the prefix, when there is one, and the
// local name; of an element or an attribute.
inline std::string Qualificado(const xmlChar* local, const xmlNs* ns) {
    std::string nome = reinterpret_cast<const char*>(local);
    if (ns != nullptr && ns->prefix != nullptr)
        nome.insert(0, std::string(reinterpret_cast<const char*>(ns->prefix)) + ":");
    return nome;
}
inline std::string NomeQualificado(const xmlNode* no) { return Qualificado(no->name, no->ns); }
inline std::string NomeQualificado(const xmlAttr* atributo) { return Qualificado(atributo->name, atributo->ns); }

// The text of an element or an attribute as a parser gives it: references
// and CDATA sections are the characters they stand for, comments and PIs
// are no text, the text of the elements inside joined in.
inline std::string TextoDoNo(const xmlNode* no) {
    xmlChar* conteudo = xmlNodeGetContent(no);
    std::string texto = conteudo != nullptr ? reinterpret_cast<const char*>(conteudo) : "";
    xmlFree(conteudo);
    return texto;
}

// The value of the element's attribute of that qualified name; nothing
// when the element has none.
inline std::optional<std::string> Atributo(const xmlNode* no, std::string_view nome) {
    for (const xmlAttr* atributo = no->properties; atributo != nullptr; atributo = atributo->next)
        if (NomeQualificado(atributo) == nome) return TextoDoNo(reinterpret_cast<const xmlNode*>(atributo));
    return std::nullopt;
}

inline bool TemElementos(const xmlNode* no) {
    for (const xmlNode* filho = no->children; filho != nullptr; filho = filho->next)
        if (filho->type == XML_ELEMENT_NODE) return true;
    return false;
}

// The first element named exactly `nome` from `no` on among its siblings.
inline const xmlNode* IrmaoNomeado(const xmlNode* no, std::string_view nome) {
    for (; no != nullptr; no = no->next)
        if (no->type == XML_ELEMENT_NODE && NomeQualificado(no) == nome) return no;
    return nullptr;
}

inline const xmlNode* FilhoNomeado(const xmlNode* pai, std::string_view nome) {
    return IrmaoNomeado(pai->children, nome);
}

// The element itself or the first of its descendants, in document order,
// named `nome` whatever the case of its ASCII letters (how a field is
// found in its group); null when none is.
inline const xmlNode* CampoNomeado(const xmlNode* no, std::string_view nome) {
    if (platform::UpperCaseAscii(NomeQualificado(no)) == platform::UpperCaseAscii(nome)) return no;
    for (const xmlNode* filho = no->children; filho != nullptr; filho = filho->next) {
        if (filho->type != XML_ELEMENT_NODE) continue;
        if (const xmlNode* achado = CampoNomeado(filho, nome)) return achado;
    }
    return nullptr;
}

// The first element of the document named exactly `nome`, in document order.
inline const xmlNode* PrimeiroNomeado(const xmlNode* no, std::string_view nome) {
    for (; no != nullptr; no = no->next) {
        if (no->type != XML_ELEMENT_NODE) continue;
        if (NomeQualificado(no) == nome) return no;
        if (const xmlNode* achado = PrimeiroNomeado(no->children, nome)) return achado;
    }
    return nullptr;
}

}  // namespace quorlen::fuzz
