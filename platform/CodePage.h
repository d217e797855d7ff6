#pragma once
// Conversions between UTF-8, code points and Windows-1252, the single-byte code
// page of the documents' older files and of the store database. All 256 bytes
// of Windows-1252 map one to one (the five undefined ones to the C1 controls of
// the same number), so bytes always survive a round trip.
#include <optional>
#include <string>
#include <string_view>

namespace quorlen::platform {

// Decodes UTF-8; an invalid sequence yields U+FFFD for its first byte.
std::u32string Utf8ToCodePoints(std::string_view s);
std::string CodePointsToUtf8(std::u32string_view cps);
void AppendUtf8(std::string& out, char32_t cp);

bool IsValidUtf8(std::string_view s);

std::string Windows1252ToUtf8(std::string_view bytes);
// Every byte is the code point of its value.
std::string Latin1ToUtf8(std::string_view bytes);
// Characters outside Windows-1252 become "?".
std::string Utf8ToWindows1252(std::string_view s);
// True when every code point of the UTF-8 text has a Windows-1252 byte.
bool FitsWindows1252(std::string_view s);

// UTF-16 (little- or big-endian) bytes without their byte-order mark to UTF-8;
// a surrogate without its partner and an odd last byte become U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

// Bytes that open with a byte-order mark (UTF-8, UTF-16 LE or BE) decoded to
// UTF-8 without it; nullopt when there is no mark. Bytes after a UTF-8 mark
// that are not UTF-8 are read as Windows-1252. The result is always valid UTF-8.
std::optional<std::string> DecodeByteOrderMark(std::string_view bytes);

}  // namespace quorlen::platform
