#pragma once
// The markup of an XML text that holds no element (comments, CDATA,
// processing instructions, declarations), and where a tag ends: the one
// recognition of these constructs that the structure of a text
// (XmlStructure.h) and the parser's door stand on.
#include <cstddef>
#include <optional>
#include <string_view>

namespace quorlen::platform {

// The markup that holds no element: what lies inside it is never a tag, as a
// parser and the canonical form see the text.
enum class OpaqueKind { Comment, CData, ProcessingInstruction, Declaration };

struct OpaqueMarkup {
    OpaqueKind kind = OpaqueKind::Comment;
    size_t end = 0;  // just after its closing mark; npos when it never closes
};

// What the "<" at xml[at] opens when it is a comment, a CDATA section, a
// processing instruction or a declaration (a DOCTYPE, with its internal
// subset, or another "<!"); nothing for a tag.
std::optional<OpaqueMarkup> OpaqueMarkupAt(std::string_view xml, size_t at);

// The ">" that ends the tag read from `from` on (inside the tag), a ">" in a
// quoted attribute value passed over; npos when the tag never closes.
size_t TagEnd(std::string_view xml, size_t from);

}  // namespace quorlen::platform
