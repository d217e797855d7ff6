/*
 * Canonicalises one element by running xmlC14NExecute over its whole document while one callback
 * hides what lies outside the element or inside the excluded subtree. Output comes back through a
 * second callback that appends to the caller's string.
 */
#include "platform/XmlC14N.h"

#include <libxml/c14n.h>
#include <libxml/tree.h>

#include "platform/Exception.h"

namespace quorlen::platform {
namespace {

struct Subtree {
    const xmlNode* apex;
    const xmlNode* excluded;
};

// Climbs from the node towards the root; the first of excluded or apex met decides. excluded is
// tested first, so an element passed as both yields nothing.
int IsVisible(void* data, xmlNodePtr node, xmlNodePtr parent) {
    const auto* subtree = static_cast<const Subtree*>(data);
    // Namespace and attribute nodes belong where their element is.
    const xmlNode* n = (node->type == XML_NAMESPACE_DECL || node->type == XML_ATTRIBUTE_NODE) ? parent : node;
    for (; n != nullptr; n = n->parent) {
        if (n == subtree->excluded) return 0;
        if (n == subtree->apex) return 1;
    }
    return 0;
}

int Append(void* context, const char* buffer, int len) {
    static_cast<std::string*>(context)->append(buffer, static_cast<size_t>(len));
    return len;
}

}  // namespace

std::string CanonicalizeElement(const _xmlNode* element, const _xmlNode* excluded) {
    std::string out;
    CanonicalizeElement(element, excluded, out);
    return out;
}

void CanonicalizeElement(const _xmlNode* element, const _xmlNode* excluded, std::string& out) {
    if (element == nullptr || element->doc == nullptr) throw Exception("Elemento a canonicalizar não informado");
    out.clear();
    xmlOutputBufferPtr buffer = xmlOutputBufferCreateIO(Append, nullptr, &out, nullptr);
    if (buffer == nullptr) throw Exception("Falha ao criar o buffer da canonicalização");
    Subtree subtree{element, excluded};
    const int written = xmlC14NExecute(element->doc, IsVisible, &subtree, XML_C14N_1_0, nullptr, 0, buffer);
    // Closing flushes the bytes still buffered into out, and comes before the check so that the
    // buffer is freed on failure too.
    xmlOutputBufferClose(buffer);
    if (written < 0) throw Exception("Falha na canonicalização do XML");
}

}  // namespace quorlen::platform
