/*
 * FromBytes moves its argument in unchecked, while the two UTF-8 conversions each build a new
 * string through CodePage.
 */
#include "platform/AnsiString.h"

#include "platform/CodePage.h"

namespace quorlen::platform {

AnsiString AnsiString::FromBytes(std::string bytes) { return AnsiString(std::move(bytes)); }

AnsiString AnsiString::FromUtf8(std::string_view text) { return AnsiString(Utf8ToWindows1252(text)); }

std::string AnsiString::ToUtf8() const { return Windows1252ToUtf8(bytes_); }

}  // namespace quorlen::platform
