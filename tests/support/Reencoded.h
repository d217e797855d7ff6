#pragma once
// A UTF-8 XML text in another encoding, as a document may come from outside:
// its declaration naming the encoding and its bytes in it. The tests and the
// fuzz targets make documents in other encodings with these (header only,
// so that a fuzz target takes them without the tests' library).
#include <optional>
#include <string>
#include <string_view>

#include "platform/CodePage.h"
#include "platform/XmlEncoding.h"

namespace quorlen::test {

// The text with its declaration naming `encoding`: the name in place of the
// one it gives, added to a declaration that gives none, or a whole
// declaration in front of a text without one.
inline std::string DeclaringEncoding(std::string_view xml, std::string_view encoding) {
    const platform::XmlDeclaredEncoding declared = platform::DeclaredEncoding(xml);
    std::string text(xml);
    if (declared.size > 0) return text.replace(declared.at, declared.size, encoding);
    const std::string attribute = " encoding=\"" + std::string(encoding) + "\"";
    const size_t end = xml.find("?>");
    if (xml.starts_with("<?xml ") && end != std::string_view::npos) return text.insert(end, attribute);
    return "<?xml version=\"1.0\"" + attribute + "?>" + text;
}

// The text's code points in UTF-16 after its byte order mark.
inline std::string InUtf16(std::string_view utf8, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    const auto unit = [&](char32_t u) {
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    };
    for (char32_t c : platform::Utf8ToCodePoints(utf8)) {
        if (c < 0x10000) {
            unit(c);
            continue;
        }
        c -= 0x10000;
        unit(0xD800 + (c >> 10));
        unit(0xDC00 + (c & 0x3FF));
    }
    return bytes;
}

// The text's code points as Latin-1 bytes; nothing when one is past U+00FF.
inline std::optional<std::string> InLatin1(std::string_view utf8) {
    std::string bytes;
    for (const char32_t c : platform::Utf8ToCodePoints(utf8)) {
        if (c > 0xFF) return std::nullopt;
        bytes += static_cast<char>(c);
    }
    return bytes;
}

}  // namespace quorlen::test
