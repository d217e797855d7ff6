/*
 * Finds where XML markup ends by scanning characters, with no parser: comments, CDATA and
 * processing instructions run to their first closing mark, while tags and declarations share a
 * scan that passes over quoted values.
 */
#include "platform/XmlMarkup.h"

namespace quorlen::platform {
namespace {

constexpr size_t npos = std::string_view::npos;

size_t After(std::string_view xml, size_t from, std::string_view marker) {
    const size_t found = xml.find(marker, from);
    // Adding the marker's size to npos would wrap round to a small offset that looks like a real
    // end.
    return found == npos ? npos : found + marker.size();
}

// The first position from `from` on, outside quoted values, at which stop
// holds; npos when there is none.
template <class Stop>
size_t FindOutsideQuotes(std::string_view xml, size_t from, Stop stop) {
    char quote = 0;
    for (size_t i = from; i < xml.size(); ++i) {
        const char c = xml[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (stop(c)) {
            return i;
        }
    }
    return npos;
}

// A document type declaration may hold an internal subset in brackets.
size_t DoctypeEnd(std::string_view xml, size_t from) {
    // In "<!DOCTYPE a [<!ELEMENT b ANY>]>" the inner ">" comes at depth 1 and is passed over; the
    // last, at depth 0, ends it.
    int depth = 0;
    const size_t end = FindOutsideQuotes(xml, from, [&depth](char c) {
        if (c == '[') ++depth;
        if (c == ']') --depth;
        return c == '>' && depth == 0;
    });
    return end == npos ? npos : end + 1;
}

}  // namespace

size_t TagEnd(std::string_view xml, size_t from) {
    return FindOutsideQuotes(xml, from, [](char c) { return c == '>'; });
}

std::optional<OpaqueMarkup> OpaqueMarkupAt(std::string_view xml, size_t at) {
    const std::string_view rest = xml.substr(at);
    // The search starts past the opening mark, so the dashes of "<!-->" do not also close it.
    if (rest.starts_with("<!--")) return OpaqueMarkup{OpaqueKind::Comment, After(xml, at + 4, "-->")};
    if (rest.starts_with("<![CDATA[")) return OpaqueMarkup{OpaqueKind::CData, After(xml, at + 9, "]]>")};
    if (rest.starts_with("<?")) return OpaqueMarkup{OpaqueKind::ProcessingInstruction, After(xml, at + 2, "?>")};
    // Tested last, since comments and CDATA sections also start with "<!".
    if (rest.starts_with("<!")) return OpaqueMarkup{OpaqueKind::Declaration, DoctypeEnd(xml, at + 2)};
    return std::nullopt;
}

}  // namespace quorlen::platform
