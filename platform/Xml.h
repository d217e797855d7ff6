#pragma once
// A thin RAII layer over libxml2: the document object model that the fiscal
// readers walk and the object-model writers build.
//
// Outside text is parsed through ParseOutsideXml (platform/XmlParse.h):
// network access off, no entity expanded, no DTD loaded and a document that
// declares a DOCTYPE refused, so a document can never make us fetch or read
// anything nor grow when a field is read; libxml2's default size limits stay
// in force.
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;
struct _xmlAttr;
struct _xmlDoc;

namespace quorlen::platform {

class XmlAttribute {
public:
    XmlAttribute() = default;
    explicit XmlAttribute(_xmlAttr* attr) : attr_(attr) {}

    explicit operator bool() const { return attr_ != nullptr; }
    std::string Name() const;
    // The attribute's value with entities decoded; "" for a null attribute.
    std::string Text() const;

private:
    _xmlAttr* attr_ = nullptr;
};

// A handle on an element; it does not own it (the document does). A lookup that
// finds nothing gives a null handle.
class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(_xmlNode* node) : node_(node) {}

    explicit operator bool() const { return node_ != nullptr; }
    _xmlNode* Handle() const { return node_; }

    // The name without its namespace prefix.
    std::string LocalName() const;
    // The name as written, prefix and colon included.
    std::string Name() const;
    // The URI of the element's namespace; "" for an element in none.
    std::string NamespaceUri() const;
    // The text of the element and its descendants, entities decoded.
    std::string Text() const;
    // The element written out as XML text (UTF-8).
    std::string OuterXml() const;
    // The flag of the owning document: decimals as digits with implied places.
    bool FloatIsIntString() const;

    // Element children, in document order.
    std::vector<XmlNode> Children() const;
    // The first element child whose local name is exactly localName.
    XmlNode FindAnyNs(std::string_view localName) const;
    // Every element child whose local name is exactly localName, in order.
    std::vector<XmlNode> FindAll(std::string_view localName) const;
    // The attribute of that name in no namespace, as an unprefixed name means
    // it: a prefixed attribute of the same local name is another one.
    XmlAttribute Attribute(std::string_view name) const;

    // Replaces the element's content by the text (escaped when serialised).
    void SetText(std::string_view text);
    void SetAttribute(std::string_view name, std::string_view value);
    // Moves child (made by the same document) to the end of this element.
    void AppendChild(XmlNode child);

private:
    _xmlNode* node_ = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Replaces the document by the parsed text; raises Exception for a text
    // that is not well formed, has no root element, declares a DOCTYPE
    // (XmlDoctypeRefused), holds a NUL (XmlNulRefused) or crowds an element
    // with attributes (XmlTooManyAttributes); the document is then empty.
    void LoadFromXml(std::string_view text);
    // An empty document without root; elements made before are freed.
    void Clear();

    XmlNode Root() const;
    // Makes element (made by this document) the root, freeing any former root.
    void SetRoot(XmlNode element);

    // A new element not attached to any parent; when nsUri is not empty the
    // namespace (with prefix, when given) is declared on the element and the
    // element is put in it.
    XmlNode CreateElement(std::string_view name, std::string_view nsUri = {}, std::string_view prefix = {});

    // UTF-8 without XML declaration and without formatting; an empty element
    // is written as a start tag and an end tag.
    std::string Xml() const;

    bool FloatIsIntString() const { return floatIsIntString_; }
    void SetFloatIsIntString(bool value) { floatIsIntString_ = value; }

private:
    void Reset();

    _xmlDoc* doc_ = nullptr;
    // Elements not yet attached live under this holder, outside the tree, so
    // that the document frees them whatever the caller does with them.
    _xmlNode* holder_ = nullptr;
    bool floatIsIntString_ = false;
};

}  // namespace quorlen::platform
