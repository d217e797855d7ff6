#pragma once
// Canonical XML 1.0 (inclusive, without comments) of one element of a text,
// written while the text is read as events (XmlEvents.h), with no tree: the
// namespaces and xml: attributes in scope from the element's ancestors are
// rendered on it, as an XML signature's reference needs. The bytes are those
// libxml2's canonicalisation of the same element in a tree of the same text
// gives (XmlC14N.h), which the tests hold it to.
#include <string>
#include <string_view>
#include <vector>

#include "platform/XmlEvents.h"
#include "platform/XmlScope.h"

namespace quorlen::platform {

class XmlCanonicalHandler : public XmlEventHandler {
public:
    // Reads text (as XmlEventReader::Read does) and writes into out (emptied
    // first, its capacity reused) the canonical form of the element Choose
    // picks; out stays empty when none is picked. Raises and returns what
    // XmlEventReader::Read raises and returns.
    bool Canonicalize(XmlEventReader& reader, std::string_view text, std::string& out);

    // The canonical form refuses the text, as libxml2's does: an element
    // anywhere in it declares a namespace by a relative URI, or by one that
    // does not parse.
    bool NamespaceRefused() const { return namespaceRefused_; }

protected:
    struct Choice {
        bool apex = false;      // the element whose canonical form is written (the first one counts)
        bool excluded = false;  // left out with its subtree, as the enveloped-signature transform does
    };
    // Called at every start tag in document order, the element already in
    // the scope (Scope().Depth() is its depth).
    virtual Choice Choose(const XmlEventElement& element) = 0;
    // Called at every end tag, while the element is still in the scope.
    virtual void Closing() {}
    const XmlScope& Scope() const { return scope_; }

    ~XmlCanonicalHandler() = default;

private:
    struct Attribute {
        std::string_view prefix, local, uri, value;
    };

    void StartElement(const XmlEventElement& element) final;
    void EndElement() final;
    void Text(std::string_view text) final;
    void ProcessingInstruction(std::string_view target, std::string_view data) final;

    bool Writing() const { return apexDepth_ != 0 && excludedDepth_ == 0; }
    void CheckNamespaces(const XmlEventElement& element);
    void WriteStart(const XmlEventElement& element, bool apex);
    void WriteNamespaces(const XmlEventElement& element, bool apex);
    void WriteAttributes(const XmlEventElement& element, bool apex);
    void WriteName(const XmlEventName& name);

    std::string* out_ = nullptr;
    XmlScope scope_;
    size_t apexDepth_ = 0;
    size_t excludedDepth_ = 0;
    bool apexDone_ = false;
    bool namespaceRefused_ = false;
    std::vector<XmlEventName> open_;
    std::vector<const XmlScope::Binding*> inScope_;
    std::vector<XmlEventNamespace> namespaces_;
    std::vector<const XmlScope::XmlAttribute*> inherited_;
    std::vector<Attribute> attributes_;
    std::string uri_;
};

// value written as an attribute value in double quotes, as the canonical form
// writes it: a parser reads it back as value.
void AppendCanonicalAttributeValue(std::string& out, std::string_view value);

}  // namespace quorlen::platform
