#pragma once
// Base64 (standard alphabet, padded) and hexadecimal forms of byte strings:
// certificates, digests and signatures travel in these texts.
#include <string>
#include <string_view>

namespace quorlen::platform {

// One line, no line breaks.
std::string EncodeBase64(std::string_view bytes);
// Blanks and line breaks inside the text are skipped (signatures and
// certificates are often wrapped); raises Exception on any other character
// outside the alphabet or on a length that cannot be base64.
std::string DecodeBase64(std::string_view text);
// Two upper-case hexadecimal digits per byte.
std::string HexUpper(std::string_view bytes);

}  // namespace quorlen::platform
