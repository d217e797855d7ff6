/*
 * Picks a conversion by comparing the encoding's name with the two it knows; under any other name
 * the bytes come back as an unchanged copy.
 */
#include "platform/db/DbEncoding.h"

#include "platform/CodePage.h"
#include "platform/Text.h"

namespace quorlen::platform {
namespace {

bool IsWindows1252(std::string_view encoding) { return SameText(encoding, "WIN1252"); }
bool IsLatin1(std::string_view encoding) { return SameText(encoding, "LATIN1"); }

}  // namespace

std::string DbTextToUtf8(std::string_view bytes, std::string_view encoding) {
    if (IsWindows1252(encoding)) return Windows1252ToUtf8(bytes);
    if (IsLatin1(encoding)) return Latin1ToUtf8(bytes);
    return std::string(bytes);
}

std::string Utf8ToDbText(std::string_view text, std::string_view encoding) {
    if (IsWindows1252(encoding)) return Utf8ToWindows1252(text);
    if (IsLatin1(encoding)) {
        std::string out;
        // LATIN1 bytes equal the code points up to U+00FF, so a cast converts them: U+00E9 becomes
        // byte E9, while U+20AC is too large.
        for (char32_t cp : Utf8ToCodePoints(text)) out += cp <= 0xFF ? static_cast<char>(cp) : '?';
        return out;
    }
    return std::string(text);
}

}  // namespace quorlen::platform
