#pragma once
// Windows code-page numbers, as devices and older programs name the encoding
// of their text, read through the iconv of the C library. The number becomes
// an iconv name by a small table: 0 (the system's code page) and 1252 are
// Windows-1252, 20127 ASCII, 28591 to 28605 ISO-8859-1 to -15, 65001 UTF-8,
// and any other number n "CPn" (CP437, CP850, CP1250...).
#include <optional>
#include <string>
#include <string_view>

namespace quorlen::platform {

// The iconv name of the code page; nullopt when the system's iconv cannot
// decode it.
std::optional<std::string> IconvNameOfCodePage(unsigned codePage);

// Bytes in the code page as UTF-8. Windows-1252 goes through the program's own
// table (all 256 bytes kept) and UTF-8 passes unchanged; in other pages a byte
// that is no character, or an unfinished one at the end, becomes U+FFFD.
// Raises Exception for a code page without a decoder.
std::string CodePageToUtf8(std::string_view bytes, unsigned codePage);

}  // namespace quorlen::platform
