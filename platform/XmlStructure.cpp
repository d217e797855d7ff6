#include "platform/XmlStructure.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Text.h"
#include "platform/XmlMarkup.h"

namespace quorlen::platform {

namespace {

constexpr size_t npos = std::string_view::npos;

// Where a tag's name stops: white space, "/", ">" or another "<".
constexpr std::array<bool, 256> kNameEnds = [] {
    std::array<bool, 256> ends{};
    for (const char c : {' ', '\t', '\r', '\n', '/', '>', '<'}) ends[static_cast<unsigned char>(c)] = true;
    return ends;
}();

bool NameEnds(char c) { return kNameEnds[static_cast<unsigned char>(c)]; }

size_t SkipSpaces(std::string_view text, size_t i) {
    while (i < text.size() && IsXmlSpace(text[i])) ++i;
    return i;
}

// Whether the code point is a character XML admits.
bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The reference that starts with the "&" at text[i], decoded into out; the
// position after it, or npos (nothing appended) when it is none XML admits.
size_t AppendReference(std::string_view text, size_t i, std::string& out) {
    static constexpr std::string_view kEntities[][2] = {
        {"amp;", "&"}, {"lt;", "<"}, {"gt;", ">"}, {"quot;", "\""}, {"apos;", "'"}};
    const std::string_view rest = text.substr(i + 1);
    if (rest.empty()) return npos;
    if (rest[0] != '#') {
        for (const auto& [name, character] : kEntities) {
            if (rest.starts_with(name)) {
                out += character;
                return i + 1 + name.size();
            }
        }
        return npos;
    }
    const bool hex = rest.size() > 1 && rest[1] == 'x';
    size_t k = hex ? 2 : 1;
    char32_t value = 0;
    const size_t first = k;
    for (; k < rest.size() && rest[k] != ';'; ++k) {
        const char c = rest[k];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return npos;
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        // Past any code point: its later digits cannot bring it back.
        if (value > 0x10FFFF) return npos;
    }
    if (k == first || k >= rest.size() || !IsXmlChar(value)) return npos;
    AppendUtf8(out, value);
    return i + 1 + k + 1;
}

// The next "<" or "&" of the text from i on; the text's size when none.
size_t NextMark(std::string_view text, size_t i) {
    const size_t lt = text.find('<', i);
    const size_t amp = text.find('&', i);
    return std::min({lt, amp, text.size()});
}

}  // namespace

bool AppendXmlText(std::string_view raw, std::string& out) {
    bool ok = true;
    size_t i = 0;
    while (i < raw.size()) {
        const size_t mark = NextMark(raw, i);
        out.append(raw.substr(i, mark - i));
        i = mark;
        if (i == raw.size()) break;
        if (raw[i] == '&') {
            const size_t after = AppendReference(raw, i, out);
            if (after == npos) {
                ok = false;
                out += '&';
                ++i;
            } else {
                i = after;
            }
            continue;
        }
        if (const auto opaque = OpaqueMarkupAt(raw, i)) {
            if (opaque->end == npos) {
                if (opaque->kind == OpaqueKind::CData) out.append(raw.substr(i + 9));
                return false;
            }
            if (opaque->kind == OpaqueKind::CData) out.append(raw.substr(i + 9, opaque->end - 3 - (i + 9)));
            else if (opaque->kind == OpaqueKind::Declaration) ok = false;
            i = opaque->end;
            continue;
        }
        const size_t end = TagEnd(raw, i + 1);
        if (end == npos) return false;
        i = end + 1;
    }
    return ok;
}

bool AppendXmlAttributeValue(std::string_view raw, std::string& out) {
    bool ok = true;
    for (size_t i = 0; i < raw.size();) {
        const char c = raw[i];
        if (c == '&') {
            const size_t after = AppendReference(raw, i, out);
            if (after != npos) {
                i = after;
                continue;
            }
            ok = false;
        }
        if (c == '<') ok = false;
        if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
        out += IsXmlSpace(c) ? ' ' : c;
        ++i;
    }
    return ok;
}

uint16_t XmlStructure::HashOfName(std::string_view name) {
    const size_t n = name.size();
    uint64_t first = 0;
    uint64_t last = 0;
    std::memcpy(&first, name.data(), std::min<size_t>(n, 8));
    if (n > 8) std::memcpy(&last, name.data() + n - 8, 8);
    // The case bit of every byte dropped; other bytes may then share a hash,
    // which costs a comparison, nothing more.
    const uint64_t word = ((first ^ std::rotl(last, 32)) & 0xDFDFDFDFDFDFDFDFull) ^ (uint64_t{n} << 56);
    __extension__ using Product = unsigned __int128;
    const Product product = Product{word} * 0x9E3779B97F4A7C15ull;
    return static_cast<uint16_t>(static_cast<uint64_t>(product >> 64) ^ static_cast<uint64_t>(product));
}

void XmlStructure::Scan(std::string_view text) {
    if (text.size() >= kNone)
        throw Exception("XML grande demais para ser lido: " + std::to_string(text.size()) + " bytes");
    text_ = text;
    elements_.clear();
    wellFormed_ = true;
    doctype_ = false;
    // A document has a tag every dozen characters or so, an element for two.
    elements_.reserve(text.size() / 24 + 4);
    std::vector<uint32_t> open;
    open.reserve(32);
    const char* const d = text.data();
    const size_t n = text.size();
    const auto close = [&](uint32_t e, size_t contentEnd, size_t end) {
        Element& element = elements_[e];
        element.contentEnd = static_cast<uint32_t>(contentEnd);
        element.end = static_cast<uint32_t>(end);
        element.after = size();
    };
    size_t i = 0;
    while (i < n) {
        const void* found = std::memchr(d + i, '<', n - i);
        if (found == nullptr) break;
        const size_t p = static_cast<size_t>(static_cast<const char*>(found) - d);
        if (p + 1 >= n) {
            wellFormed_ = false;
            break;
        }
        const char c = d[p + 1];
        if (c == '/') {
            const size_t nameStart = p + 2;
            // Nearly every end tag closes the element opened last, in its
            // very letters.
            if (!open.empty()) {
                const Element& top = elements_[open.back()];
                const size_t after = nameStart + top.nameLength;
                if (after < n && std::memcmp(d + nameStart, d + top.start + 1, top.nameLength) == 0) {
                    const size_t gt = d[after] == '>' ? after : SkipSpaces(text, after);
                    if (gt < n && d[gt] == '>' && (gt == after || IsXmlSpace(d[after]))) {
                        close(open.back(), p, gt + 1);
                        open.pop_back();
                        i = gt + 1;
                        continue;
                    }
                }
            }
            wellFormed_ = false;
            size_t nameEnd = nameStart;
            while (nameEnd < n && !NameEnds(d[nameEnd])) ++nameEnd;
            const size_t gt = TagEnd(text, nameEnd);
            if (gt == npos) break;
            // An end tag of an element opened further up closes the ones
            // opened since, as a recovering parser does; one of no open
            // element is passed over.
            const std::string_view name = text.substr(nameStart, nameEnd - nameStart);
            for (size_t k = open.size(); k-- > 0;) {
                if (Name(open[k]) != name) continue;
                for (size_t j = open.size(); --j > k;) close(open[j], p, p);
                close(open[k], p, gt + 1);
                open.resize(k);
                break;
            }
            i = gt + 1;
            continue;
        }
        if (c == '!' || c == '?') {
            const OpaqueMarkup opaque = *OpaqueMarkupAt(text, p);
            if (opaque.kind == OpaqueKind::Declaration && text.compare(p, 9, "<!DOCTYPE") == 0) doctype_ = true;
            if (opaque.end == npos) {
                wellFormed_ = false;
                break;
            }
            i = opaque.end;
            continue;
        }
        size_t nameEnd = p + 1;
        while (nameEnd < n && !NameEnds(d[nameEnd])) ++nameEnd;
        const size_t nameLength = nameEnd - p - 1;
        const size_t gt = nameEnd < n && d[nameEnd] == '>' ? nameEnd : TagEnd(text, nameEnd);
        if (gt == npos) {
            wellFormed_ = false;
            break;
        }
        if (nameLength == 0 || nameLength > 0xFFFF || d[nameEnd] == '<') {
            // No tag a parser reads: its "<" is a fault of the text.
            wellFormed_ = false;
            i = p + 1;
            continue;
        }
        if (open.empty() && !elements_.empty()) wellFormed_ = false;
        Element element;
        element.start = static_cast<uint32_t>(p);
        element.parent = open.empty() ? kNone : open.back();
        element.nameLength = static_cast<uint16_t>(nameLength);
        element.nameHash = HashOfName(text.substr(p + 1, nameLength));
        const auto index = size();
        if (d[gt - 1] == '/') {
            element.contentStart = element.contentEnd = static_cast<uint32_t>(gt - 1);
            element.end = static_cast<uint32_t>(gt + 1);
            element.after = index + 1;
            elements_.push_back(element);
        } else {
            element.contentStart = static_cast<uint32_t>(gt + 1);
            elements_.push_back(element);
            open.push_back(index);
        }
        i = gt + 1;
    }
    if (!open.empty()) wellFormed_ = false;
    while (!open.empty()) {
        close(open.back(), n, n);
        open.pop_back();
    }
}

std::string_view XmlStructure::Prefix(uint32_t e) const {
    const std::string_view name = Name(e);
    const size_t colon = name.find(':');
    return colon == npos ? std::string_view() : name.substr(0, colon);
}

std::string_view XmlStructure::LocalName(uint32_t e) const {
    const std::string_view name = Name(e);
    const size_t colon = name.find(':');
    return colon == npos ? name : name.substr(colon + 1);
}

std::string XmlStructure::NamespaceUri(uint32_t e) const {
    const std::string_view prefix = Prefix(e);
    if (prefix == "xml") return "http://www.w3.org/XML/1998/namespace";
    const std::string declaration = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    for (uint32_t a = e; a != kNone; a = elements_[a].parent)
        if (HasAttribute(a, declaration)) return AttributeValue(a, declaration);
    return {};
}

bool XmlStructure::NameIsIgnoringCase(uint32_t e, std::string_view name) const {
    return elements_[e].nameLength == name.size() && SameText(Name(e), name);
}

uint32_t XmlStructure::FirstNamed(uint32_t first, uint32_t end, std::string_view name) const {
    for (uint32_t e = first; e < end && e < size(); ++e)
        if (NameIs(e, name)) return e;
    return kNone;
}

uint32_t XmlStructure::ChildNamed(uint32_t parent, std::string_view name) const {
    const uint32_t child = FirstChild(parent);
    return child == kNone || NameIs(child, name) ? child : NextSiblingNamed(child, name);
}

uint32_t XmlStructure::NextSiblingNamed(uint32_t e, std::string_view name) const {
    for (uint32_t sibling = NextSibling(e); sibling != kNone; sibling = NextSibling(sibling))
        if (NameIs(sibling, name)) return sibling;
    return kNone;
}

uint32_t XmlStructure::FirstFrom(size_t position) const {
    const auto found = std::lower_bound(elements_.begin(), elements_.end(), position,
                                        [](const Element& element, size_t p) { return element.start < p; });
    return static_cast<uint32_t>(found - elements_.begin());
}

uint32_t XmlStructure::ElementAt(size_t position) const {
    const uint32_t e = FirstFrom(position);
    return e < size() && elements_[e].start == position ? e : kNone;
}

std::vector<XmlStructure::Attribute> XmlStructure::Attributes(uint32_t e) const {
    std::vector<Attribute> attributes;
    const Element& element = elements_[e];
    const size_t end = IsEmptyElementTag(e) ? element.contentEnd : element.contentStart - 1;
    size_t i = element.start + 1 + element.nameLength;
    while (true) {
        i = SkipSpaces(text_, i);
        if (i >= end) break;
        const size_t nameStart = i;
        while (i < end && text_[i] != '=' && !IsXmlSpace(text_[i])) ++i;
        const std::string_view name = text_.substr(nameStart, i - nameStart);
        i = SkipSpaces(text_, i);
        if (i >= end || text_[i] != '=' || name.empty()) break;
        i = SkipSpaces(text_, i + 1);
        if (i >= end || (text_[i] != '"' && text_[i] != '\'')) break;
        const size_t close = text_.find(text_[i], i + 1);
        if (close == npos || close >= end) break;
        attributes.push_back({name, text_.substr(i + 1, close - i - 1)});
        i = close + 1;
    }
    return attributes;
}

bool XmlStructure::HasAttribute(uint32_t e, std::string_view name) const {
    for (const Attribute& attribute : Attributes(e))
        if (attribute.name == name) return true;
    return false;
}

std::string XmlStructure::AttributeValue(uint32_t e, std::string_view name) const {
    std::string value;
    for (const Attribute& attribute : Attributes(e)) {
        if (attribute.name != name) continue;
        AppendXmlAttributeValue(attribute.raw, value);
        break;
    }
    return value;
}

bool XmlStructure::Text(uint32_t e, std::string& room, std::string_view& text) const {
    const std::string_view raw = RawContent(e);
    if (elements_[e].after == e + 1 && raw.find_first_of("<&") == npos) {
        text = raw;
        return true;
    }
    room.clear();
    const bool ok = AppendXmlText(raw, room);
    text = room;
    return ok;
}

}  // namespace quorlen::platform
