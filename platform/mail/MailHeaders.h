#pragma once
// The header texts of a mail message: what may stand as an address, how a
// text outside plain ASCII travels in a header, and the date line.
#include <string>
#include <string_view>

#include "platform/DateTime.h"

namespace quorlen::platform::mail {

// A plain address ("nome@loja.com.br"): one "@" with something on each side,
// and no blank, control character or character that would end the address
// or start another header ("<>,;:\"()[]\\").
bool IsMailAddress(std::string_view address);

// The text as it may stand in a header: unchanged when it is printable ASCII
// that cannot be mistaken for an encoded word; otherwise UTF-8 encoded words
// ("=?UTF-8?B?...?="), each under the line limit and never splitting a
// character, folded onto continuation lines. Line breaks and other control
// characters become blanks first, so a text cannot add a header.
std::string EncodeHeaderText(std::string_view text);

// "Sat, 12 Dec 2026 19:31:56 -0300": the local time and its offset from UTC
// in minutes, with English names whatever the process locale.
std::string FormatMailDate(TDateTime local, int utcOffsetMinutes);

}  // namespace quorlen::platform::mail
