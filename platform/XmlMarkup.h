#pragma once
// Byte positions of the elements of an XML text, found by a scan of its markup
// (comments, CDATA, processing instructions and the document type are
// skipped). A signer uses them to splice an element into the text while every
// other byte stays as it was.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace quorlen::platform {

struct ElementSpan {
    std::string_view name;  // qualified name, as written
    size_t start = 0;       // the "<" of the start tag
    size_t contentEnd = 0;  // the "<" of the end tag (of "/>" for an empty element)
    size_t end = 0;         // just after the end tag
};

// The markup that holds no element: what lies inside it is never a tag, as a
// parser and the canonical form see the text.
enum class OpaqueKind { Comment, CData, ProcessingInstruction, Declaration };

struct OpaqueMarkup {
    OpaqueKind kind = OpaqueKind::Comment;
    size_t end = 0;  // just after its closing mark; npos when it never closes
};

// What the "<" at xml[at] opens when it is a comment, a CDATA section, a
// processing instruction or a declaration (a DOCTYPE, with its internal
// subset, or another "<!"); nothing for a tag. The one recognition of these
// constructs: the element scan below and the field reader's tag index both
// stand on it.
std::optional<OpaqueMarkup> OpaqueMarkupAt(std::string_view xml, size_t at);

// The ">" that ends the tag read from `from` on (inside the tag), a ">" in a
// quoted attribute value passed over; npos when the tag never closes.
size_t TagEnd(std::string_view xml, size_t from);

// Every element in document order (the order of their start tags, as a tree
// walk visits them). Raises Exception when a tag or a construct does not close.
std::vector<ElementSpan> ElementSpans(std::string_view xml);
// The same into `spans`, which is cleared first and keeps its capacity, for a
// caller that scans many texts.
void ElementSpans(std::string_view xml, std::vector<ElementSpan>& spans);

}  // namespace quorlen::platform
