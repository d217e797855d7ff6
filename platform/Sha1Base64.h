#pragma once
// SHA-1 digest of a byte string in standard base64 (28 characters with padding).
#include <string>
#include <string_view>

namespace quorlen::platform {

std::string Sha1Base64(std::string_view bytes);

}  // namespace quorlen::platform
