/*
 * Turns the bytes of an XML document into UTF-8 text whose declaration agrees with it. The opening
 * bytes are tried first: a byte order mark or a two-byte "<?" settles the encoding, and known
 * foreign openings are refused. Only then is the declared name looked up in a table and the
 * matching conversion run. Converted text lands in the caller's room, while bytes that are already
 * valid UTF-8 come back as a view of themselves, so both must outlive the result.
 */
#include "platform/XmlEncoding.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/CodePage.h"
#include "platform/Text.h"
#include "platform/XmlParse.h"

namespace quorlen::platform {
namespace {

constexpr size_t npos = std::string_view::npos;

enum class Family { Utf8, Utf16, Latin1, Ascii, Windows1252, Refused };

struct EncodingName {
    std::string_view name;
    Family family;
};

// The names a parser takes for the encodings the program reads, in any case.
constexpr EncodingName kNames[] = {
    {"UTF-8", Family::Utf8},         {"UTF8", Family::Utf8},
    {"UTF-16", Family::Utf16},       {"UTF16", Family::Utf16},
    {"UTF-16LE", Family::Utf16},     {"UTF-16BE", Family::Utf16},
    {"ISO-8859-1", Family::Latin1},  {"ISO_8859-1", Family::Latin1},
    {"ISO8859-1", Family::Latin1},   {"ISO-LATIN-1", Family::Latin1},
    {"LATIN1", Family::Latin1},      {"US-ASCII", Family::Ascii},
    {"ASCII", Family::Ascii},        {"WINDOWS-1252", Family::Windows1252},
    {"CP1252", Family::Windows1252},
};

// No name means UTF-8, as XML prescribes; a name outside the table is refused instead of guessed.
Family FamilyOf(std::string_view name) {
    if (name.empty()) return Family::Utf8;
    for (const EncodingName& row : kNames)
        if (SameText(row.name, name)) return row.family;
    return Family::Refused;
}

XmlEncodingRefused Unsupported(std::string_view name) {
    return XmlEncodingRefused("XML em codificação não suportada: \"" + std::string(name) + "\"");
}

size_t SkipSpaces(std::string_view text, size_t i) {
    while (i < text.size() && IsXmlSpace(text[i])) ++i;
    return i;
}

// A text that a parser tells to be UTF-16 without a byte order mark: its
// declaration's "<?" in two-byte units; bigEndian says which.
bool OpensAsUtf16(std::string_view bytes, bool& bigEndian) {
    // The explicit length matters: built from the literal alone, the view would stop at the first
    // NUL, leaving just "<", which opens nearly every XML text.
    if (bytes.starts_with(std::string_view("<\0?\0", 4))) {
        bigEndian = false;
        return true;
    }
    if (bytes.starts_with(std::string_view("\0<\0?", 4))) {
        bigEndian = true;
        return true;
    }
    return false;
}

// The first bytes of the wide and EBCDIC encodings a parser tells without a
// declaration it can read, none of which the program reads.
struct WideOpening {
    std::string_view bytes;
    std::string_view name;
};
constexpr WideOpening kRefusedOpenings[] = {
    {std::string_view("\0\0\0<", 4), "UCS-4"},
    {std::string_view("<\0\0\0", 4), "UCS-4"},
    {std::string_view("\0\0<\0", 4), "UCS-4"},
    {std::string_view("\0<\0\0", 4), "UCS-4"},
    {"\x4C\x6F\xA7\x94", "EBCDIC"},
};

// The characters of bytes that open with a mark or as UTF-16; false when
// they open as neither.
bool DecodeByOpening(std::string_view bytes, std::string& room) {
    // A mark outranks both the two-byte test and whatever the declaration names.
    if (std::optional<std::string> marked = DecodeByteOrderMark(bytes)) {
        room = std::move(*marked);
        return true;
    }
    bool bigEndian = false;
    if (!OpensAsUtf16(bytes, bigEndian)) return false;
    room = Utf16ToUtf8(bytes, bigEndian);
    return true;
}

}  // namespace

// Gives positions in text itself, so a caller can cut out or replace the name. In <?xml
// version="1.0" encoding="UTF-8"?> the name is at 30 with size 5. A declaration that is
// unterminated or stops parsing before the encoding counts as naming none.
XmlDeclaredEncoding DeclaredEncoding(std::string_view text) {
    size_t i = SkipSpaces(text, 0);
    // The blank after "<?xml" is required, so that "<?xml-stylesheet" is not taken for a
    // declaration.
    if (text.compare(i, 5, "<?xml") != 0 || i + 5 >= text.size() || !IsXmlSpace(text[i + 5])) return {};
    const size_t end = text.find("?>", i);
    if (end == npos) return {};
    // Cut at the end only, not at the start, to keep the offsets valid for text.
    const std::string_view declaration = text.substr(0, end);
    // Pseudo-attributes, name = "value", until one does not parse.
    for (i = SkipSpaces(declaration, i + 5); i < declaration.size();) {
        const size_t nameStart = i;
        while (i < declaration.size() && declaration[i] != '=' && !IsXmlSpace(declaration[i])) ++i;
        const std::string_view name = declaration.substr(nameStart, i - nameStart);
        i = SkipSpaces(declaration, i);
        if (i >= declaration.size() || declaration[i] != '=') return {};
        i = SkipSpaces(declaration, i + 1);
        if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) return {};
        const size_t close = declaration.find(declaration[i], i + 1);
        if (close == npos) return {};
        if (name == "encoding") return {i + 1, close - i - 1};
        i = SkipSpaces(declaration, close + 1);
    }
    return {};
}

bool DeclaresSingleByteEncoding(std::string_view text) {
    const XmlDeclaredEncoding declared = DeclaredEncoding(text);
    const Family family = FamilyOf(text.substr(declared.at, declared.size));
    return family == Family::Latin1 || family == Family::Windows1252;
}

std::string_view DecodeXml(std::string_view bytes, std::string& room) {
    if (DecodeByOpening(bytes, room)) {
        DeclareUtf8(room);
        return room;
    }
    for (const WideOpening& opening : kRefusedOpenings)
        if (bytes.starts_with(opening.bytes)) throw Unsupported(opening.name);
    // Any other NUL near the start is no encoding: the door refuses it.
    if (OpensAsWideEncoding(bytes)) throw XmlNulRefused();
    const XmlDeclaredEncoding declared = DeclaredEncoding(bytes);
    const std::string_view name = bytes.substr(declared.at, declared.size);
    switch (FamilyOf(name)) {
        case Family::Utf8:
            // No copy is made here. When the bytes are not valid UTF-8, the whole text is
            // converted, so a lone E7 becomes C3 A7; the declaration can stay, as it already names
            // UTF-8 or nothing.
            if (IsValidUtf8(bytes)) return bytes;
            room = Windows1252ToUtf8(bytes);
            return room;
        case Family::Latin1:
            room = Latin1ToUtf8(bytes);
            break;
        case Family::Windows1252:
            room = Windows1252ToUtf8(bytes);
            break;
        case Family::Ascii:
            if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; }))
                throw XmlEncodingRefused("XML declarado em \"" + std::string(name) +
                                         "\" traz caracteres que não são ASCII");
            room.assign(bytes);
            break;
        // Real UTF-16 was decoded from its opening bytes above, so reaching this case means the
        // name contradicts the bytes.
        case Family::Utf16:
            throw XmlEncodingRefused("XML declarado em \"" + std::string(name) + "\" não está em UTF-16");
        case Family::Refused:
            throw Unsupported(name);
    }
    // Without this a later parser would see the old name over UTF-8 bytes and could decode them a
    // second time.
    DeclareUtf8(room);
    return room;
}

bool OpensAsUtf16Xml(std::string_view bytes) {
    bool bigEndian = false;
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") || OpensAsUtf16(bytes, bigEndian);
}

// "utf-8" is left alone, but "UTF8" is rewritten because the comparison is with the hyphenated
// name. The length may change: ISO-8859-1 shrinks the text by five bytes, so earlier offsets and
// views into it no longer hold.
void DeclareUtf8(std::string& text) {
    const XmlDeclaredEncoding declared = DeclaredEncoding(text);
    if (declared.size > 0 && !SameText(std::string_view(text).substr(declared.at, declared.size), "UTF-8"))
        text.replace(declared.at, declared.size, "UTF-8");
}

std::string DecodeXml(std::string bytes) {
    std::string room;
    const std::string_view text = DecodeXml(bytes, room);
    // Equal data pointers mean that the view is of bytes itself, whose memory can then be moved
    // out; otherwise the text is all of room.
    return text.data() == bytes.data() ? std::move(bytes) : std::move(room);
}

}  // namespace quorlen::platform
