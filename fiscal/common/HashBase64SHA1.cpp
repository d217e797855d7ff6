/*
 * Joins both texts with no separator, so "ab" with "c" hashes like "a" with "bc".
 */
#include "fiscal/common/HashBase64SHA1.h"

#include "platform/CodePage.h"
#include "platform/Sha1Base64.h"

namespace quorlen::common {

std::string HashBase64SHA1(std::string_view primeiro, std::string_view segundo) {
    return platform::Sha1Base64(platform::Utf8ToWindows1252(std::string(primeiro) + std::string(segundo)));
}

}  // namespace quorlen::common
