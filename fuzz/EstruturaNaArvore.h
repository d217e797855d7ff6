#pragma once
// The structure every reader steps through (platform::XmlStructure) against
// libxml2's tree of the same text: the same elements in the same order, each
// with the same qualified name, parent, namespace, attributes and text. What
// differs here makes every reader over the structure read another document
// than the one a signature covers.
#include <libxml/tree.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz/Alvo.h"
#include "fuzz/ArvoreXml.h"
#include "platform/XmlStructure.h"

namespace quorlen::fuzz {

namespace estrutura {

inline bool DeclaraNamespace(std::string_view nome) { return nome == "xmlns" || nome.starts_with("xmlns:"); }

[[noreturn]] inline void Diferenca(const char* oQue, uint32_t e, std::string_view naArvore,
                                   std::string_view naEstrutura) {
    std::fprintf(stderr, "fuzz: element %u: %s: the tree gives \"%.*s\", the structure \"%.*s\"\n", e, oQue,
                 static_cast<int>(naArvore.size()), naArvore.data(), static_cast<int>(naEstrutura.size()),
                 naEstrutura.data());
    Falhar("the structure holds the elements, names, attributes and texts the tree holds");
}

inline void CompararAtributos(const platform::XmlStructure& vista, uint32_t e, const xmlNode* no) {
    const xmlAttr* atributo = no->properties;
    for (const platform::XmlStructure::Attribute& escrito : vista.Attributes(e)) {
        if (DeclaraNamespace(escrito.name)) continue;
        if (atributo == nullptr) Diferenca("an attribute", e, "", escrito.name);
        const std::string nome = NomeQualificado(atributo);
        if (nome != escrito.name) Diferenca("an attribute's name", e, nome, escrito.name);
        const std::string valor = TextoDoNo(reinterpret_cast<const xmlNode*>(atributo));
        if (vista.AttributeValue(e, escrito.name) != valor)
            Diferenca("an attribute's value", e, valor, vista.AttributeValue(e, escrito.name));
        atributo = atributo->next;
    }
    if (atributo != nullptr) Diferenca("an attribute", e, NomeQualificado(atributo), "");
}

// The elements from `no` on, among its siblings, against the structure's
// from `e` on, children of `pai`; e ends past the last one compared.
inline void CompararElementos(const platform::XmlStructure& vista, const xmlNode* no, uint32_t pai, uint32_t& e) {
    std::string sala;
    for (; no != nullptr; no = no->next) {
        if (no->type != XML_ELEMENT_NODE) continue;
        const std::string nome = NomeQualificado(no);
        if (e >= vista.size()) Diferenca("an element", e, nome, "");
        if (vista.Name(e) != nome) Diferenca("the name", e, nome, vista.Name(e));
        if (vista.Parent(e) != pai) Diferenca("the parent", e, nome, vista.Name(e));
        const std::string uri = no->ns != nullptr ? reinterpret_cast<const char*>(no->ns->href) : "";
        if (vista.NamespaceUri(e) != uri) Diferenca("the namespace", e, uri, vista.NamespaceUri(e));
        CompararAtributos(vista, e, no);
        std::string_view texto;
        if (!vista.Text(e, sala, texto)) Diferenca("a text the parser took", e, TextoDoNo(no), texto);
        if (texto != TextoDoNo(no)) Diferenca("the text", e, TextoDoNo(no), texto);
        const uint32_t este = e++;
        CompararElementos(vista, no->children, este, e);
        if (vista[este].after != e) Diferenca("where the element's descendants end", este, nome, vista.Name(este));
    }
}

}  // namespace estrutura

// The structure of a text libxml2 parsed into `documento`.
inline void CompararEstrutura(std::string_view texto, const xmlDoc* documento) {
    const platform::XmlStructure vista(texto);
    if (!vista.WellFormed()) estrutura::Diferenca("whether the text is well formed", 0, "yes", "no");
    uint32_t e = 0;
    estrutura::CompararElementos(vista, documento->children, platform::XmlStructure::kNone, e);
    if (e != vista.size()) estrutura::Diferenca("an element", e, "", vista.Name(e));
}

}  // namespace quorlen::fuzz
