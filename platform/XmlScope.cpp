/*
 * Keeps the namespace bindings and xml: attributes of the open elements on two stacks tagged with
 * depth, which Enter pushes, Leave pops and lookups search from the innermost outwards.
 */
#include "platform/XmlScope.h"

#include <algorithm>

namespace quorlen::platform {

void XmlScope::Clear() {
    bindings_.clear();
    xmlAttributes_.clear();
    depth_ = 0;
}

void XmlScope::Enter(const XmlEventElement& element) {
    ++depth_;
    for (const XmlEventNamespace& ns : element.namespaces) bindings_.push_back({ns.prefix, ns.uri, depth_});
    // The value is copied because its view lasts only for the handler's call, unlike names and
    // URIs.
    for (const XmlEventAttribute& attribute : element.attributes)
        if (attribute.name.uri == kXmlNamespace)
            xmlAttributes_.push_back({attribute.name.local, std::string(attribute.value), depth_});
}

// This element's entries all sit at the back; each call must pair with an earlier Enter.
void XmlScope::Leave() {
    while (!bindings_.empty() && bindings_.back().depth == depth_) bindings_.pop_back();
    while (!xmlAttributes_.empty() && xmlAttributes_.back().depth == depth_) xmlAttributes_.pop_back();
    --depth_;
}

const XmlScope::Binding* XmlScope::Find(std::string_view prefix, size_t depth) const {
    // With a prefix bound at depths 1 and 3, asking for depth 2 returns the outer binding.
    for (auto b = bindings_.rbegin(); b != bindings_.rend(); ++b)
        if (b->depth <= depth && b->prefix == prefix) return &*b;
    return nullptr;
}

void XmlScope::InScope(std::vector<const Binding*>& out) const {
    // The pointers lead into bindings_, so use them before the scope next changes.
    out.clear();
    for (auto b = bindings_.rbegin(); b != bindings_.rend(); ++b)
        if (std::none_of(out.begin(), out.end(), [&](const Binding* o) { return o->prefix == b->prefix; }))
            out.push_back(&*b);
}

void XmlScope::XmlAttributes(size_t depth, std::vector<const XmlAttribute*>& out) const {
    out.clear();
    for (auto a = xmlAttributes_.rbegin(); a != xmlAttributes_.rend(); ++a)
        if (a->depth <= depth &&
            std::none_of(out.begin(), out.end(), [&](const XmlAttribute* o) { return o->name == a->name; }))
            out.push_back(&*a);
}

}  // namespace quorlen::platform
