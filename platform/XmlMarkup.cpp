#include "platform/XmlMarkup.h"

#include "platform/Exception.h"

namespace quorlen::platform {
namespace {

constexpr size_t npos = std::string_view::npos;

[[noreturn]] void Unclosed() { throw Exception("XML mal formado: marcação não fechada"); }

size_t After(std::string_view xml, size_t from, std::string_view marker) {
    const size_t found = xml.find(marker, from);
    return found == npos ? npos : found + marker.size();
}

size_t ClosedTagEnd(std::string_view xml, size_t from) {
    const size_t end = TagEnd(xml, from);
    if (end == npos) Unclosed();
    return end;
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
    int depth = 0;
    const size_t end = FindOutsideQuotes(xml, from, [&depth](char c) {
        if (c == '[') ++depth;
        if (c == ']') --depth;
        return c == '>' && depth == 0;
    });
    return end == npos ? npos : end + 1;
}

bool IsNameEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>'; }

}  // namespace

size_t TagEnd(std::string_view xml, size_t from) {
    return FindOutsideQuotes(xml, from, [](char c) { return c == '>'; });
}

std::optional<OpaqueMarkup> OpaqueMarkupAt(std::string_view xml, size_t at) {
    const std::string_view rest = xml.substr(at);
    if (rest.starts_with("<!--")) return OpaqueMarkup{OpaqueKind::Comment, After(xml, at + 4, "-->")};
    if (rest.starts_with("<![CDATA[")) return OpaqueMarkup{OpaqueKind::CData, After(xml, at + 9, "]]>")};
    if (rest.starts_with("<?")) return OpaqueMarkup{OpaqueKind::ProcessingInstruction, After(xml, at + 2, "?>")};
    if (rest.starts_with("<!")) return OpaqueMarkup{OpaqueKind::Declaration, DoctypeEnd(xml, at + 2)};
    return std::nullopt;
}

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
        if (const auto opaque = OpaqueMarkupAt(xml, i)) {
            if (opaque->end == npos) Unclosed();
            i = opaque->end;
        } else if (xml.substr(i).starts_with("</")) {
            if (open.empty()) throw Exception("XML mal formado: fechamento sem abertura");
            ElementSpan& span = spans[open.back()];
            open.pop_back();
            span.contentEnd = i;
            span.end = ClosedTagEnd(xml, i) + 1;
            i = span.end;
        } else {
            size_t nameEnd = i + 1;
            while (nameEnd < xml.size() && !IsNameEnd(xml[nameEnd])) ++nameEnd;
            const size_t close = ClosedTagEnd(xml, nameEnd);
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
