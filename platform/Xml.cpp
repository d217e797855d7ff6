/*
 * Wraps a libxml2 tree in light handles. XmlNode and XmlAttribute hold bare pointers into a tree
 * that XmlDocument frees, so resetting, loading or destroying the document leaves earlier handles
 * dangling. Reads through an empty handle give empty results, which lets lookups be chained, while
 * changes through one raise Exception. A new element is parked under holder_, a node outside the
 * document, until AppendChild or SetRoot moves it into place.
 */
#include "platform/Xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <memory>

#include "platform/Exception.h"
#include "platform/Text.h"
#include "platform/XmlParse.h"

namespace quorlen::platform {
namespace {

// libxml2 wants text ended by a zero byte, which a string_view does not promise, so callers copy
// into a std::string first. The pointer lasts only as long as that string.
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

// Takes over a string that libxml2 allocated and releases it with xmlFree, so s must not be used
// afterwards or point into a node. Null becomes "".
std::string TakeString(xmlChar* s) {
    if (s == nullptr) return {};
    std::string result(reinterpret_cast<const char*>(s));
    xmlFree(s);
    return result;
}

bool NameIs(const xmlChar* name, std::string_view expected) {
    return name != nullptr && std::string_view(reinterpret_cast<const char*>(name)) == expected;
}

// Serialises a node (or a whole document) without declaration, writing empty
// elements as a start and an end tag.
std::string Save(xmlNode* node, xmlDoc* doc) {
    // A text the program set may hold bytes the encoder refuses.
    QuietLibxml();
    std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), xmlBufferFree);
    // The context writes into buffer, so buffer has to outlive it.
    xmlSaveCtxtPtr ctxt = xmlSaveToBuffer(buffer.get(), "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY);
    if (ctxt == nullptr) throw Exception("Falha ao criar o gravador de XML");
    // A non-null node selects that subtree and doc is then not used; null selects the whole
    // document.
    if (node != nullptr) {
        xmlSaveTree(ctxt, node);
    } else {
        xmlSaveDoc(ctxt, doc);
    }
    // Closing flushes what the writer still holds, so the buffer is read only after it; reading
    // earlier could give cut text.
    xmlSaveClose(ctxt);
    std::string out(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                    static_cast<std::size_t>(xmlBufferLength(buffer.get())));
    // A whole document ends with the line break libxml2 puts after the root.
    while (node == nullptr && !out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

}  // namespace

std::string XmlAttribute::Name() const { return attr_ == nullptr ? std::string() : reinterpret_cast<const char*>(attr_->name); }

std::string XmlAttribute::Text() const {
    if (attr_ == nullptr) return {};
    // The 1 asks for entity references to be replaced by their content. A missing attribute and an
    // empty one both read as "".
    return TakeString(xmlNodeListGetString(attr_->doc, attr_->children, 1));
}

std::string XmlNode::LocalName() const { return node_ == nullptr ? std::string() : reinterpret_cast<const char*>(node_->name); }

std::string XmlNode::Name() const {
    if (node_ == nullptr) return {};
    std::string local = LocalName();
    // A default namespace has no prefix, so such an element gives its local name alone.
    if (node_->ns != nullptr && node_->ns->prefix != nullptr) {
        return std::string(reinterpret_cast<const char*>(node_->ns->prefix)) + ":" + local;
    }
    return local;
}

std::string XmlNode::NamespaceUri() const {
    return node_ == nullptr || node_->ns == nullptr || node_->ns->href == nullptr
               ? std::string()
               : reinterpret_cast<const char*>(node_->ns->href);
}

// Gathers the text of all descendants too: for <a>x<b>y</b></a> the result is "xy".
std::string XmlNode::Text() const { return node_ == nullptr ? std::string() : TakeString(xmlNodeGetContent(node_)); }

// Namespace declarations that stand on an ancestor are not part of the subtree's text.
std::string XmlNode::OuterXml() const { return node_ == nullptr ? std::string() : Save(node_, node_->doc); }

bool XmlNode::FloatIsIntString() const {
    if (node_ == nullptr || node_->doc == nullptr || node_->doc->_private == nullptr) return false;
    // _private holds the owning XmlDocument, set by Reset and LoadFromXml. The cast relies on
    // nothing else being stored there and on the owner keeping its address.
    return static_cast<const XmlDocument*>(node_->doc->_private)->FloatIsIntString();
}

std::vector<XmlNode> XmlNode::Children() const {
    std::vector<XmlNode> result;
    if (node_ == nullptr) return result;
    for (xmlNode* c = node_->children; c != nullptr; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) result.emplace_back(c);
    }
    return result;
}

// Looks at direct children only and stops at the first match, whatever its namespace.
XmlNode XmlNode::FindAnyNs(std::string_view localName) const {
    if (node_ == nullptr) return XmlNode();
    for (xmlNode* c = node_->children; c != nullptr; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && NameIs(c->name, localName)) return XmlNode(c);
    }
    return XmlNode();
}

std::vector<XmlNode> XmlNode::FindAll(std::string_view localName) const {
    std::vector<XmlNode> result;
    for (const XmlNode& c : Children()) {
        // Children yields no empty handles, so node_ can be dereferenced without a test.
        if (NameIs(c.node_->name, localName)) result.push_back(c);
    }
    return result;
}

XmlAttribute XmlNode::Attribute(std::string_view name) const {
    if (node_ == nullptr) return XmlAttribute();
    for (xmlAttr* a = node_->properties; a != nullptr; a = a->next) {
        // Attributes in a namespace are passed over: "lang" does not find xml:lang.
        if (a->ns == nullptr && NameIs(a->name, name)) return XmlAttribute(a);
    }
    return XmlAttribute();
}

void XmlNode::SetText(std::string_view text) {
    if (node_ == nullptr) throw Exception("Elemento XML inexistente");
    // Drops the whole former content, child elements included, so handles to those children become
    // invalid.
    xmlNodeSetContent(node_, nullptr);
    // A text node takes the characters as they are: no entity is interpreted.
    xmlNode* textNode = xmlNewDocTextLen(node_->doc, reinterpret_cast<const xmlChar*>(text.data()),
                                         static_cast<int>(text.size()));
    if (textNode == nullptr || xmlAddChild(node_, textNode) == nullptr) throw Exception("Falha ao definir o texto do elemento XML");
}

void XmlNode::SetAttribute(std::string_view name, std::string_view value) {
    if (node_ == nullptr) throw Exception("Elemento XML inexistente");
    const std::string n(name), v(value);
    // An attribute that already has this name gets the new value instead of a duplicate.
    if (xmlSetProp(node_, X(n), X(v)) == nullptr) throw Exception("Atributo XML inválido: " + n);
}

void XmlNode::AppendChild(XmlNode child) {
    if (node_ == nullptr || child.node_ == nullptr) throw Exception("Elemento XML inexistente");
    // The child may still hang under holder_ or another parent; unlinking it first makes this a
    // move and leaves no old sibling pointing at it. It must not be an ancestor of this element,
    // as that would close the tree into a loop.
    xmlUnlinkNode(child.node_);
    if (xmlAddChild(node_, child.node_) == nullptr) throw Exception("Falha ao anexar o elemento XML");
}

// Reset frees before it builds, so both pointers have to be null at this point.
XmlDocument::XmlDocument() { Reset(); }

XmlDocument::~XmlDocument() {
    // holder_ is not linked into the document, so xmlFreeDoc would not reach it. It goes first
    // because freeing its nodes still consults the document they belong to.
    xmlFreeNode(holder_);
    xmlFreeDoc(doc_);
}

void XmlDocument::Reset() {
    xmlFreeNode(holder_);
    xmlFreeDoc(doc_);
    // If a creation below fails, the destructor then finds null here instead of a pointer already
    // freed.
    holder_ = nullptr;
    doc_ = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (doc_ == nullptr) throw Exception("Falha ao criar o documento XML");
    doc_->_private = this;
    holder_ = xmlNewDocNode(doc_, nullptr, reinterpret_cast<const xmlChar*>("holder"), nullptr);
    if (holder_ == nullptr) throw Exception("Falha ao criar o documento XML");
}

void XmlDocument::Clear() { Reset(); }

void XmlDocument::LoadFromXml(std::string_view text) {
    // Emptying first means that when the parser raises, the document is left empty and usable
    // rather than with its former content.
    Reset();
    XmlDocPtr parsed = ParseOutsideXml(text);
    xmlFreeNode(holder_);
    xmlFreeDoc(doc_);
    doc_ = parsed.release();
    doc_->_private = this;
    holder_ = xmlNewDocNode(doc_, nullptr, reinterpret_cast<const xmlChar*>("holder"), nullptr);
    if (holder_ == nullptr) throw Exception("Falha ao criar o documento XML");
}

XmlNode XmlDocument::Root() const { return XmlNode(xmlDocGetRootElement(doc_)); }

void XmlDocument::SetRoot(XmlNode element) {
    xmlNode* node = element.Handle();
    if (node == nullptr || node->doc != doc_) throw Exception("Elemento XML de outro documento");
    // Must precede the replacement: if the element lies inside the old root, freeing that root
    // below would otherwise free the element too.
    xmlUnlinkNode(node);
    xmlNode* old = xmlDocSetRootElement(doc_, node);
    if (old != nullptr && old != node) xmlFreeNode(old);
}

XmlNode XmlDocument::CreateElement(std::string_view name, std::string_view nsUri, std::string_view prefix) {
    std::string n(name), pre(prefix);
    // In a namespace a qualified name gives its prefix to the namespace; the
    // element keeps only its local name, so the prefix is not written twice.
    const std::size_t colon = n.find(':');
    // With a namespace, "ds:Signature" splits into prefix "ds" and name "Signature"; a prefix
    // passed by the caller wins over the one in the name. Without a namespace the name stays whole
    // and prefix is not used.
    if (!nsUri.empty() && colon != std::string::npos) {
        if (pre.empty()) pre = n.substr(0, colon);
        n.erase(0, colon + 1);
    }
    xmlNode* node = xmlNewDocNode(doc_, nullptr, X(n), nullptr);
    if (node == nullptr) throw Exception("Nome de elemento XML inválido: " + n);
    // From here holder_ owns the element, so it is freed with the document if it is never placed
    // or if a namespace step below raises.
    xmlAddChild(holder_, node);
    if (!nsUri.empty()) {
        const std::string uri(nsUri);
        // The declaration is put on the element itself, so it travels along when the element
        // leaves holder_. An empty prefix declares a default namespace.
        xmlNs* ns = xmlNewNs(node, X(uri), pre.empty() ? nullptr : X(pre));
        if (ns == nullptr) throw Exception("Namespace XML inválido: " + uri);
        xmlSetNs(node, ns);
    }
    return XmlNode(node);
}

std::string XmlDocument::Xml() const {
    // A document without a root gives "", and elements still parked under holder_ do not appear in
    // the text.
    if (xmlDocGetRootElement(doc_) == nullptr) return {};
    return Save(nullptr, doc_);
}

}  // namespace quorlen::platform
