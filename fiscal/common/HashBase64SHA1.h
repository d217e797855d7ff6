#pragma once
// The hash of the technical responsible's security code (hashCSRT).
#include <string>
#include <string_view>

namespace quorlen::common {

// Base64 of the SHA-1 of the two texts joined, taken in Windows-1252 as the
// tax authority computes it: 28 characters.
std::string HashBase64SHA1(std::string_view primeiro, std::string_view segundo);

}  // namespace quorlen::common
