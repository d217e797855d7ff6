#include "platform/XmlStructure.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Text.h"
#include "platform/XmlMarkup.h"

namespace quorlen::platform {

namespace {

constexpr size_t npos = std::string_view::npos;

using Element = XmlStructure::Element;

// The room of the largest structure a thread has let go, for its next one: a
// reader makes a structure per document, and room fresh from the system,
// once other work has handed memory back, costs more than the scan that
// fills it. A room past kLargestSpare goes back to the system, so that one
// huge document does not hold a thread's memory.
constexpr size_t kLargestSpare = (size_t{32} << 20) / sizeof(Element);
struct SpareRoom {
    std::unique_ptr<Element[]> elements;
    size_t capacity = 0;
    ~SpareRoom();
};
// Readable for the thread's whole life, unlike the room itself: a structure
// let go after the room has gone with its thread frees its own.
thread_local bool spareGone = false;
thread_local SpareRoom spare;
SpareRoom::~SpareRoom() { spareGone = true; }

void KeepAsSpare(std::unique_ptr<Element[]> elements, size_t capacity) {
    if (!elements || spareGone || capacity > kLargestSpare || capacity <= spare.capacity) return;
    spare.elements = std::move(elements);
    spare.capacity = capacity;
}

// Room for at least `room` elements in place of `elements`, the spare's when
// it is large enough.
void MakeRoom(std::unique_ptr<Element[]>& elements, size_t& capacity, size_t room) {
    if (!spareGone && spare.capacity >= room) {
        std::unique_ptr<Element[]> previous = std::exchange(elements, std::move(spare.elements));
        const size_t previousCapacity = std::exchange(capacity, std::exchange(spare.capacity, 0));
        KeepAsSpare(std::move(previous), previousCapacity);
        return;
    }
    elements.reset(new Element[room]);
    capacity = room;
}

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

// The next "<", "&" or CR of a text read from left to right: where each
// lies is found again only once passed, so that a text of many of one and
// few of the others is read in one pass.
class NextMark {
public:
    explicit NextMark(std::string_view text)
        : text_(text),
          lessThan_(std::min(text.find('<'), text.size())),
          ampersand_(std::min(text.find('&'), text.size())),
          carriageReturn_(std::min(text.find('\r'), text.size())) {}

    // The first of them at or after i; the text's size when none.
    size_t From(size_t i) {
        if (lessThan_ < i) lessThan_ = std::min(text_.find('<', i), text_.size());
        if (ampersand_ < i) ampersand_ = std::min(text_.find('&', i), text_.size());
        if (carriageReturn_ < i) carriageReturn_ = std::min(text_.find('\r', i), text_.size());
        return std::min({lessThan_, ampersand_, carriageReturn_});
    }

private:
    std::string_view text_;
    size_t lessThan_;
    size_t ampersand_;
    size_t carriageReturn_;
};

// A parser reads a line end as LF before anything else: CR LF and a lone CR
// alike. The position after the line end whose CR is at i, its LF appended.
size_t AppendLineEnd(std::string_view text, size_t i, std::string& out) {
    out += '\n';
    return i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
}

// Characters that hold no markup, with their line ends as a parser reads them.
void AppendCharacters(std::string_view text, std::string& out) {
    for (size_t i = 0; i < text.size();) {
        const size_t cr = std::min(text.find('\r', i), text.size());
        out.append(text.substr(i, cr - i));
        i = cr == text.size() ? cr : AppendLineEnd(text, cr, out);
    }
}

// The first eight characters of a name of n letters as one word (zeros past
// the name), read by one load when `readable` characters from p may be read.
inline uint64_t FirstWord(const char* p, size_t n, size_t readable) {
    uint64_t word = 0;
    if (readable >= 8) {
        std::memcpy(&word, p, 8);
        return n >= 8 ? word : word & ((uint64_t{1} << (8 * n)) - 1);
    }
    std::memcpy(&word, p, std::min<size_t>(n, 8));
    return word;
}

// The last eight characters of a name longer than eight; 0 otherwise.
inline uint64_t LastWord(const char* p, size_t n) {
    uint64_t word = 0;
    if (n > 8) std::memcpy(&word, p + n - 8, 8);
    return word;
}

// The case bit of every byte dropped, so that names that differ only in
// the case of their letters hash alike; other bytes may then share a hash,
// which costs a comparison, nothing more.
inline uint16_t HashOfWords(uint64_t first, uint64_t last, size_t n) {
    const uint64_t word = ((first ^ std::rotl(last, 32)) & 0xDFDFDFDFDFDFDFDFull) ^ (uint64_t{n} << 56);
    __extension__ using Product = unsigned __int128;
    const Product product = Product{word} * 0x9E3779B97F4A7C15ull;
    return static_cast<uint16_t>(static_cast<uint64_t>(product >> 64) ^ static_cast<uint64_t>(product));
}

inline uint64_t WordAt(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// Whether the n characters at a and b are the same, a word at a time: the
// names an end tag is held to are a few letters long, and a call to the
// library's comparison costs more than the comparison. With `readable`, the
// characters from a and from b that may be read, a name shorter than a word
// is one compare.
inline bool SameBytes(const char* a, const char* b, size_t n, size_t readable = 0) {
    const auto word = WordAt;
    if (n < 8 && readable >= 8) return ((word(a) ^ word(b)) & ((uint64_t{1} << (8 * n)) - 1)) == 0;
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            if (word(a + i) != word(b + i)) return false;
        return word(a + n - 8) == word(b + n - 8);
    }
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The next "<" from i on; the text's size when none. Text between tags is
// mostly a few characters: sixteen are told apart at once, and only a long
// run without markup (a signature, a long text) is left to the library.
inline size_t NextLessThan(const char* d, size_t i, size_t n) {
    // Tags written one against the other, as signed documents have them, put
    // the next "<" right after the last ">".
    if (i < n && d[i] == '<') return i;
#if defined(__SSE2__)
    const __m128i lessThan = _mm_set1_epi8('<');
    for (const size_t near = std::min(n, i + 64); i + 16 <= near; i += 16) {
        const auto hits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i)), lessThan)));
        if (hits != 0) return i + static_cast<size_t>(std::countr_zero(hits));
    }
#endif
    const void* found = i < n ? std::memchr(d + i, '<', n - i) : nullptr;
    return found == nullptr ? n : static_cast<size_t>(static_cast<const char*>(found) - d);
}

// Where a tag's name that starts at i ends (NameEnds), n when it runs to the
// text's end: sixteen characters told apart at once, as names are short.
inline size_t NameEnd(const char* d, size_t i, size_t n) {
#if defined(__SSE2__)
    if (i + 16 <= n) {
        const __m128i letters = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const auto is = [&](char c) { return _mm_cmpeq_epi8(letters, _mm_set1_epi8(c)); };
        const __m128i ends =
            _mm_or_si128(_mm_or_si128(_mm_or_si128(is(' '), is('\t')), _mm_or_si128(is('\r'), is('\n'))),
                         _mm_or_si128(_mm_or_si128(is('/'), is('>')), is('<')));
        if (const auto found = static_cast<unsigned>(_mm_movemask_epi8(ends)); found != 0)
            return i + static_cast<size_t>(std::countr_zero(found));
        i += 16;
    }
#endif
    while (i < n && !NameEnds(d[i])) ++i;
    return i;
}

// The ">" that ends a start tag whose attributes start at i, a ">" in a
// quoted value passed over; npos when the tag never closes.
inline size_t StartTagEnd(const char* d, size_t i, size_t n) {
    for (; i < n; ++i) {
        const char c = d[i];
        if (c == '>') return i;
        if (c == '"' || c == '\'') {
            const void* close = std::memchr(d + i + 1, c, n - i - 1);
            if (close == nullptr) return npos;
            i = static_cast<size_t>(static_cast<const char*>(close) - d);
        }
    }
    return npos;
}

}  // namespace

bool AppendXmlText(std::string_view raw, std::string& out) {
    bool ok = true;
    NextMark next(raw);
    size_t i = 0;
    while (i < raw.size()) {
        const size_t mark = next.From(i);
        out.append(raw.substr(i, mark - i));
        i = mark;
        if (i == raw.size()) break;
        if (raw[i] == '\r') {
            i = AppendLineEnd(raw, i, out);
            continue;
        }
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
                if (opaque->kind == OpaqueKind::CData) AppendCharacters(raw.substr(i + 9), out);
                return false;
            }
            if (opaque->kind == OpaqueKind::CData) AppendCharacters(raw.substr(i + 9, opaque->end - 3 - (i + 9)), out);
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
    // Nearly every value (a key, a version, an address) holds nothing to
    // decode or normalise: what comes before the first such character goes
    // in at once.
    static constexpr std::array<bool, 256> kToRead = [] {
        std::array<bool, 256> toRead{};
        for (const char c : {'&', '<', '\t', '\r', '\n'}) toRead[static_cast<unsigned char>(c)] = true;
        return toRead;
    }();
    size_t plain = 0;
    while (plain < raw.size() && !kToRead[static_cast<unsigned char>(raw[plain])]) ++plain;
    out.append(raw.substr(0, plain));
    bool ok = true;
    for (size_t i = plain; i < raw.size();) {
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
    return HashOfWords(FirstWord(name.data(), name.size(), name.size()), LastWord(name.data(), name.size()),
                       name.size());
}

XmlStructure::XmlStructure(XmlStructure&& other) noexcept
    : text_(std::exchange(other.text_, {})),
      elements_(std::move(other.elements_)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      open_(std::move(other.open_)),
      wellFormed_(std::exchange(other.wellFormed_, true)),
      doctype_(std::exchange(other.doctype_, false)) {}

XmlStructure& XmlStructure::operator=(XmlStructure&& other) noexcept {
    XmlStructure taken(std::move(other));
    std::swap(text_, taken.text_);
    std::swap(elements_, taken.elements_);
    std::swap(size_, taken.size_);
    std::swap(capacity_, taken.capacity_);
    std::swap(open_, taken.open_);
    std::swap(wellFormed_, taken.wellFormed_);
    std::swap(doctype_, taken.doctype_);
    return *this;
}

XmlStructure::~XmlStructure() { KeepAsSpare(std::move(elements_), capacity_); }

XmlStructure XmlStructure::OfElement(uint32_t e, size_t from, std::string_view stretch) const {
    XmlStructure part;
    part.text_ = stretch;
    const uint32_t count = elements_[e].after - e;
    MakeRoom(part.elements_, part.capacity_, count);
    const auto shift = static_cast<uint32_t>(from);
    for (uint32_t i = 0; i < count; ++i) {
        // Made in registers and stored once: adjusting the copy where it was
        // stored reads back what the copy has just written, which waits for it.
        Element element = elements_[e + i];
        element.start -= shift;
        element.contentStart -= shift;
        element.contentEnd -= shift;
        element.end -= shift;
        element.parent = i == 0 ? kNone : element.parent - e;
        element.after -= e;
        part.elements_[i] = element;
    }
    part.size_ = count;
    return part;
}

void XmlStructure::Scan(std::string_view text) {
    if (text.size() >= kNone)
        throw Exception("XML grande demais para ser lido: " + std::to_string(text.size()) + " bytes");
    text_ = text;
    size_ = 0;
    wellFormed_ = true;
    doctype_ = false;
    // Signed documents have an element every ten characters or so: room made
    // for one in eight is seldom grown, and what a document leaves unused is
    // never touched.
    if (const size_t room = text.size() / 8 + 64; room > capacity_) MakeRoom(elements_, capacity_, room);
    if (open_.size() < 64) open_.resize(64);
    Element* elements = elements_.get();
    uint32_t count = 0;
    uint32_t* open = open_.data();
    size_t depth = 0;
    const char* const d = text.data();
    const size_t n = text.size();
    const auto close = [&](uint32_t e, size_t contentEnd, size_t end) {
        Element& element = elements[e];
        element.contentEnd = static_cast<uint32_t>(contentEnd);
        element.end = static_cast<uint32_t>(end);
        element.after = count;
    };
    size_t i = 0;
    while ((i = NextLessThan(d, i, n)) < n) {
        const size_t p = i;
        if (p + 1 >= n) {
            wellFormed_ = false;
            break;
        }
        const char c = d[p + 1];
        if (c == '/') {
            const size_t nameStart = p + 2;
            // Nearly every end tag closes the element opened last, in its
            // very letters.
            if (depth > 0) {
                const Element& top = elements[open[depth - 1]];
                const size_t after = nameStart + top.nameLength;
                // The name opened last lies before this one: what can be read
                // after this name can be read after that one.
                if (after < n && SameBytes(d + nameStart, d + top.start + 1, top.nameLength, n - nameStart)) {
                    const size_t gt = d[after] == '>' ? after : SkipSpaces(text, after);
                    if (gt < n && d[gt] == '>' && (gt == after || IsXmlSpace(d[after]))) {
                        close(open[--depth], p, gt + 1);
                        i = gt + 1;
                        continue;
                    }
                }
            }
            wellFormed_ = false;
            size_t nameEnd = nameStart;
            while (nameEnd < n && !NameEnds(d[nameEnd])) ++nameEnd;
            if (nameEnd < n && d[nameEnd] == '<') {
                // No end tag a parser reads, and no end of one to look for.
                i = nameEnd;
                continue;
            }
            const size_t gt = TagEnd(text, nameEnd);
            if (gt == npos) break;
            // An end tag of an element opened further up closes the ones
            // opened since, as a recovering parser does; one of no open
            // element is passed over.
            const std::string_view name = text.substr(nameStart, nameEnd - nameStart);
            for (size_t k = depth; k-- > 0;) {
                const Element& opened = elements[open[k]];
                if (text.substr(opened.start + 1, opened.nameLength) != name) continue;
                for (size_t j = depth; --j > k;) close(open[j], p, p);
                close(open[k], p, gt + 1);
                depth = k;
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
        const size_t nameEnd = NameEnd(d, p + 1, n);
        const size_t nameLength = nameEnd - p - 1;
        if (nameLength == 0 || nameLength > 0xFFFF || (nameEnd < n && d[nameEnd] == '<')) {
            // No tag a parser reads: its "<" is a fault of the text, refused
            // before its end is looked for, so that a run of them costs one
            // pass.
            wellFormed_ = false;
            i = p + 1;
            continue;
        }
        const size_t gt = nameEnd < n && d[nameEnd] == '>' ? nameEnd : StartTagEnd(d, nameEnd, n);
        if (gt == npos) {
            wellFormed_ = false;
            break;
        }
        if (depth == 0 && count > 0) wellFormed_ = false;
        if (count == capacity_) {
            std::unique_ptr<Element[]> full = std::move(elements_);
            const size_t fullCapacity = capacity_;
            MakeRoom(elements_, capacity_, 2 * fullCapacity);
            std::memcpy(elements_.get(), elements, count * sizeof(Element));
            elements = elements_.get();
            KeepAsSpare(std::move(full), fullCapacity);
        }
        Element& element = elements[count];
        element.start = static_cast<uint32_t>(p);
        element.parent = depth == 0 ? kNone : open[depth - 1];
        element.nameLength = static_cast<uint16_t>(nameLength);
        // The ">" that follows the name can be read with it.
        element.nameHash =
            HashOfWords(FirstWord(d + p + 1, nameLength, n - p - 1), LastWord(d + p + 1, nameLength), nameLength);
        if (d[gt - 1] == '/') {
            element.contentStart = element.contentEnd = static_cast<uint32_t>(gt - 1);
            element.end = static_cast<uint32_t>(gt + 1);
            element.after = count + 1;
        } else {
            element.contentStart = static_cast<uint32_t>(gt + 1);
            if (depth == open_.size()) {
                open_.resize(2 * depth);
                open = open_.data();
            }
            open[depth++] = count;
        }
        ++count;
        i = gt + 1;
    }
    if (depth > 0) wellFormed_ = false;
    while (depth > 0) close(open[--depth], n, n);
    size_ = count;
}

namespace {

// Whether a local name may start with what follows a colon: a letter, "_",
// or a character past ASCII other than those that may only continue a name
// (U+00B7, U+0300 to U+036F, U+203F and U+2040).
bool StartsLocalName(std::string_view rest) {
    const auto byte = [&](size_t i) { return i < rest.size() ? static_cast<unsigned char>(rest[i]) : 0; };
    const unsigned char c = byte(0);
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    if (c == 0xC2) return byte(1) != 0xB7;
    if (c == 0xCC) return false;
    if (c == 0xCD) return byte(1) > 0xAF;
    if (c == 0xE2) return !((byte(1) == 0x80 && byte(2) == 0xBF) || (byte(1) == 0x81 && byte(2) == 0x80));
    return true;
}

// Where a qualified name splits into its prefix and local name, as the XML
// parser splits it: at its first colon, when a name starts on either side of
// it. A name the parser cannot split ("a:", ":a", "a:1b", "a::b") it keeps
// whole, unprefixed, in the default namespace, and so is it read here: else
// a reader would take another element's namespace than the signature did.
size_t PrefixColon(std::string_view name) {
    const size_t colon = name.find(':');
    if (colon == npos || colon == 0 || !StartsLocalName(name.substr(colon + 1))) return npos;
    return colon;
}

}  // namespace

std::string_view XmlStructure::Prefix(uint32_t e) const {
    const std::string_view name = Name(e);
    const size_t colon = PrefixColon(name);
    return colon == npos ? std::string_view() : name.substr(0, colon);
}

std::string_view XmlStructure::LocalName(uint32_t e) const {
    const std::string_view name = Name(e);
    const size_t colon = PrefixColon(name);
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

bool XmlStructure::NameIsIgnoringCase(uint32_t e, std::string_view name, size_t readable) const {
    if (elements_[e].nameLength != name.size()) return false;
    // Nearly always written in the very letters asked for.
    const std::string_view written = Name(e);
    const size_t readableHere = text_.size() - elements_[e].start - 1;
    return SameBytes(written.data(), name.data(), name.size(), std::min(readable, readableHere)) ||
           SameText(written, name);
}

bool XmlStructure::SameName(uint32_t e, std::string_view name) const {
    return SameBytes(text_.data() + elements_[e].start + 1, name.data(), name.size());
}

// The elements told apart from a name by their length and hash first, so
// that a walk over many compares the letters of those that match alone.
uint32_t XmlStructure::FirstNamed(uint32_t first, uint32_t end, std::string_view name) const {
    const uint16_t hash = HashOfName(name);
    for (uint32_t e = first; e < end && e < size_; ++e)
        if (elements_[e].nameHash == hash && NameIs(e, name)) return e;
    return kNone;
}

uint32_t XmlStructure::ChildNamed(uint32_t parent, std::string_view name) const {
    const uint32_t child = FirstChild(parent);
    return child == kNone || NameIs(child, name) ? child : NextSiblingNamed(child, name);
}

uint32_t XmlStructure::NextSiblingNamed(uint32_t e, std::string_view name) const {
    // The siblings end where the parent's descendants do: a bound known
    // before the walk rather than a parent read at each step.
    const uint32_t parent = elements_[e].parent;
    const uint32_t end = parent == kNone ? size_ : elements_[parent].after;
    for (uint32_t sibling = elements_[e].after; sibling < end; sibling = elements_[sibling].after)
        if (NameIs(sibling, name)) return sibling;
    return kNone;
}

uint32_t XmlStructure::FirstFrom(size_t position) const {
    const Element* const first = elements_.get();
    const Element* const found = std::lower_bound(first, first + size_, position,
                                                  [](const Element& element, size_t p) { return element.start < p; });
    return static_cast<uint32_t>(found - first);
}

uint32_t XmlStructure::ElementAt(size_t position) const {
    const uint32_t e = FirstFrom(position);
    return e < size() && elements_[e].start == position ? e : kNone;
}

template <class Visit>
void XmlStructure::VisitAttributes(uint32_t e, Visit visit) const {
    const Element& element = elements_[e];
    const size_t end = IsEmptyElementTag(e) ? element.contentEnd : element.contentStart - 1;
    size_t i = element.start + 1 + element.nameLength;
    while (true) {
        i = SkipSpaces(text_, i);
        if (i >= end) return;
        const size_t nameStart = i;
        while (i < end && text_[i] != '=' && !IsXmlSpace(text_[i])) ++i;
        const std::string_view name = text_.substr(nameStart, i - nameStart);
        i = SkipSpaces(text_, i);
        if (i >= end || text_[i] != '=' || name.empty()) return;
        i = SkipSpaces(text_, i + 1);
        if (i >= end || (text_[i] != '"' && text_[i] != '\'')) return;
        const size_t close = text_.find(text_[i], i + 1);
        if (close == npos || close >= end) return;
        if (visit(Attribute{name, text_.substr(i + 1, close - i - 1)})) return;
        i = close + 1;
    }
}

std::vector<XmlStructure::Attribute> XmlStructure::Attributes(uint32_t e) const {
    std::vector<Attribute> attributes;
    VisitAttributes(e, [&](const Attribute& attribute) {
        attributes.push_back(attribute);
        return false;
    });
    return attributes;
}

bool XmlStructure::HasAttribute(uint32_t e, std::string_view name) const {
    bool found = false;
    VisitAttributes(e, [&](const Attribute& attribute) { return found = attribute.name == name; });
    return found;
}

std::string XmlStructure::AttributeValue(uint32_t e, std::string_view name) const {
    std::string value;
    VisitAttributes(e, [&](const Attribute& attribute) {
        if (attribute.name != name) return false;
        AppendXmlAttributeValue(attribute.raw, value);
        return true;
    });
    return value;
}

bool XmlStructure::Text(uint32_t e, std::string& room, std::string_view& text) const {
    // What a parser reads otherwise than written: markup, a reference, a
    // line end written with a CR. Looked up a character at a time, as
    // contents are short.
    static constexpr std::array<bool, 256> kMarks = [] {
        std::array<bool, 256> marks{};
        for (const char c : {'<', '&', '\r'}) marks[static_cast<unsigned char>(c)] = true;
        return marks;
    }();
    const std::string_view raw = RawContent(e);
    if (elements_[e].after == e + 1 &&
        std::none_of(raw.begin(), raw.end(), [](char c) { return kMarks[static_cast<unsigned char>(c)]; })) {
        text = raw;
        return true;
    }
    room.clear();
    const bool ok = AppendXmlText(raw, room);
    text = room;
    return ok;
}

}  // namespace quorlen::platform
