#pragma once
// Byte positions of the elements of an XML text, found by a scan of its markup
// (comments, CDATA, processing instructions and the document type are
// skipped). A signer uses them to splice an element into the text while every
// other byte stays as it was.
#include <cstddef>
#include <string_view>
#include <vector>

namespace quorlen::platform {

struct ElementSpan {
    std::string_view name;  // qualified name, as written
    size_t start = 0;       // the "<" of the start tag
    size_t contentEnd = 0;  // the "<" of the end tag (of "/>" for an empty element)
    size_t end = 0;         // just after the end tag
};

// Every element in document order (the order of their start tags, as a tree
// walk visits them). Raises Exception when a tag or a construct does not close.
std::vector<ElementSpan> ElementSpans(std::string_view xml);
// The same into `spans`, which is cleared first and keeps its capacity, for a
// caller that scans many texts.
void ElementSpans(std::string_view xml, std::vector<ElementSpan>& spans);

}  // namespace quorlen::platform
