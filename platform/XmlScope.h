#pragma once
// The namespaces and xml: attributes in scope at the current element of a
// text read as events (XmlEvents.h): what the canonical form of an element
// inherits from its ancestors.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/XmlEvents.h"

namespace quorlen::platform {

class XmlScope {
public:
    struct Binding {
        std::string_view prefix;  // empty for the default namespace
        std::string_view uri;
        size_t depth;
    };
    struct XmlAttribute {
        std::string_view name;  // without "xml:"
        std::string value;
        size_t depth;
    };

    void Clear();
    // The element's declarations and xml: attributes join the scope; the
    // root is at depth 1.
    void Enter(const XmlEventElement& element);
    void Leave();
    size_t Depth() const { return depth_; }

    // The binding of prefix held by the nearest element at depth at most
    // `depth`; nullptr when there is none.
    const Binding* Find(std::string_view prefix, size_t depth) const;
    // Each prefix's nearest binding at the current element, in no order.
    void InScope(std::vector<const Binding*>& out) const;
    // Each xml: attribute's nearest value at depth at most `depth`, in no
    // order.
    void XmlAttributes(size_t depth, std::vector<const XmlAttribute*>& out) const;

private:
    std::vector<Binding> bindings_;
    std::vector<XmlAttribute> xmlAttributes_;
    size_t depth_ = 0;
};

// The namespace of the xml: prefix.
inline constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

}  // namespace quorlen::platform
