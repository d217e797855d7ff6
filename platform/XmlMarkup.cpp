#include "platform/XmlMarkup.h"

#include "platform/Exception.h"

namespace quorlen::platform {
namespace {

[[noreturn]] void Unclosed() { throw Exception("XML mal formado: marcação não fechada"); }

size_t After(std::string_view xml, size_t from, std::string_view marker) {
    const size_t found = xml.find(marker, from);
    if (found == std::string_view::npos) Unclosed();
    return found + marker.size();
}

// The end of a tag, skipping ">" inside quoted attribute values.
size_t TagEnd(std::string_view xml, size_t from) {
    char quote = 0;
    for (size_t i = from; i < xml.size(); ++i) {
        const char c = xml[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    Unclosed();
}

// A document type declaration may hold an internal subset in brackets.
size_t DoctypeEnd(std::string_view xml, size_t from) {
    int depth = 0;
    char quote = 0;
    for (size_t i = from; i < xml.size(); ++i) {
        const char c = xml[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            --depth;
        } else if (c == '>' && depth == 0) {
            return i + 1;
        }
    }
    Unclosed();
}

bool IsNameEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>'; }

}  // namespace

std::vector<ElementSpan> ElementSpans(std::string_view xml) {
    std::vector<ElementSpan> spans;
    ElementSpans(xml, spans);
    return spans;
}

void ElementSpans(std::string_view xml, std::vector<ElementSpan>& spans) {
    spans.clear();
    std::vector<size_t> open;
    size_t i = 0;
    while ((i = xml.find('<', i)) != std::string_view::npos) {
        const std::string_view rest = xml.substr(i);
        if (rest.starts_with("<!--")) {
            i = After(xml, i + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            i = After(xml, i + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            i = After(xml, i + 2, "?>");
        } else if (rest.starts_with("<!")) {
            i = DoctypeEnd(xml, i + 2);
        } else if (rest.starts_with("</")) {
            if (open.empty()) throw Exception("XML mal formado: fechamento sem abertura");
            ElementSpan& span = spans[open.back()];
            open.pop_back();
            span.contentEnd = i;
            span.end = TagEnd(xml, i) + 1;
            i = span.end;
        } else {
            size_t nameEnd = i + 1;
            while (nameEnd < xml.size() && !IsNameEnd(xml[nameEnd])) ++nameEnd;
            const size_t close = TagEnd(xml, nameEnd);
            ElementSpan span{xml.substr(i + 1, nameEnd - i - 1), i, 0, 0};
            if (xml[close - 1] == '/') {
                span.contentEnd = close - 1;
                span.end = close + 1;
            } else {
                open.push_back(spans.size());
            }
            spans.push_back(span);
            i = close + 1;
        }
    }
    if (!open.empty()) Unclosed();
}

}  // namespace quorlen::platform
