#include "platform/crypto/SignedElement.h"

#include <libxml/tree.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/Exception.h"
#include "platform/XmlEncoding.h"
#include "platform/XmlParse.h"

namespace quorlen::platform::crypto {
namespace {

struct Count {
    int named = 0;
    int withId = 0;
    // The parents of the named elements counted, once each.
    std::vector<const xmlNode*> parents;
};

std::string_view ParentName(const xmlNode* n) {
    const xmlNode* parent = n->parent;
    return parent != nullptr && parent->type == XML_ELEMENT_NODE ? reinterpret_cast<const char*>(parent->name) : "";
}

// One walk over the elements in document order; first is the first element
// of that name, when asked for. Given a parent's name, only elements under a
// parent of that name are counted: a stored event's reply repeats infEvento
// under retEvento, which no reader takes for the event's own.
void Walk(const xmlNode* from, std::string_view localName, std::optional<std::string_view> parentName,
          std::string_view idAttribute, std::string_view id, Count& count, const xmlNode** first) {
    for (const xmlNode* n = from; n != nullptr; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (localName == reinterpret_cast<const char*>(n->name)) {
            if (first != nullptr && *first == nullptr) *first = n;
            if (!parentName || ParentName(n) == *parentName) {
                ++count.named;
                if (std::find(count.parents.begin(), count.parents.end(), n->parent) == count.parents.end())
                    count.parents.push_back(n->parent);
            }
        }
        if (!id.empty()) {
            for (const xmlAttr* a = n->properties; a != nullptr; a = a->next) {
                if (idAttribute != reinterpret_cast<const char*>(a->name)) continue;
                if (XmlAttribute(const_cast<xmlAttr*>(a)).Text() == id) ++count.withId;
            }
        }
        Walk(n->children, localName, parentName, idAttribute, id, count, first);
    }
}

// Whether the named elements are each the only one of a document, the
// documents siblings of one name in one envelope: a batch.
bool IsBatch(const Count& count) {
    if (count.parents.size() != static_cast<size_t>(count.named)) return false;
    const xmlNode* first = count.parents.front();
    return std::all_of(count.parents.begin(), count.parents.end(), [first](const xmlNode* p) {
        return p->parent == first->parent && xmlStrEqual(p->name, first->name);
    });
}

std::string Reason(const Count& count, std::string_view localName, std::string_view idAttribute, std::string_view id) {
    const std::string which = ": não há como saber qual deles a assinatura cobre";
    // A batch is no document of its own: each of its documents is checked apart.
    if (count.named > 1 && IsBatch(count))
        return "O XML é um lote de " + std::to_string(count.named) + " documentos, cada um com seu elemento <" +
               std::string(localName) + ">: a assinatura de cada documento é verificada em separado";
    if (count.named > 1) return "O XML traz mais de um elemento <" + std::string(localName) + ">" + which;
    if (count.withId > 1)
        return "O " + std::string(idAttribute) + " \"" + std::string(id) + "\" aparece em mais de um elemento" + which;
    return {};
}

}  // namespace

std::string AmbiguousSignedElement(const XmlNode& root, const XmlNode& signedElement, std::string_view idAttribute) {
    const std::string localName = signedElement.LocalName();
    const std::string id = signedElement.Attribute(idAttribute).Text();
    Count count;
    Walk(root.Handle(), localName, ParentName(signedElement.Handle()), idAttribute, id, count, nullptr);
    return Reason(count, localName, idAttribute, id);
}

std::string AmbiguousSignedElement(std::string_view xml, std::string_view localName, std::string_view idAttribute) {
    XmlDocPtr doc;
    try {
        std::string decoded;
        doc = ParseOutsideXml(DecodeXml(xml, decoded), "UTF-8");
    } catch (const Exception& e) {
        return e.what();
    }
    const xmlNode* first = nullptr;
    Count names;
    Walk(xmlDocGetRootElement(doc.get()), localName, std::nullopt, idAttribute, {}, names, &first);
    if (first == nullptr) return {};
    // The part checked is cut from the text, not found by the reference: any
    // other element of that name, wherever it stands, could be the one read.
    Count count;
    const std::string id = XmlNode(const_cast<xmlNode*>(first)).Attribute(idAttribute).Text();
    Walk(xmlDocGetRootElement(doc.get()), localName, std::nullopt, idAttribute, id, count, nullptr);
    return Reason(count, localName, idAttribute, id);
}

}  // namespace quorlen::platform::crypto
