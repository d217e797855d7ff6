/*
 * Hashes the bytes in one OpenSSL call and encodes the raw digest, not its hexadecimal form, as
 * base64 text.
 */
#include "platform/Sha1Base64.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>

#include "platform/Exception.h"

namespace quorlen::platform {

std::string Sha1Base64(std::string_view bytes) {
    std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha1(), nullptr) != 1)
        throw Exception("Falha ao calcular o SHA-1");
    // Base64 of 20 bytes is 28 characters; EVP_EncodeBlock adds the final NUL.
    std::array<unsigned char, 4 * ((SHA_DIGEST_LENGTH + 2) / 3) + 1> text{};
    const int written = EVP_EncodeBlock(text.data(), digest.data(), static_cast<int>(length));
    // The count written leaves out the final NUL, so the string takes 28 characters of the 29-byte
    // buffer.
    return std::string(reinterpret_cast<const char*>(text.data()), static_cast<size_t>(written));
}

}  // namespace quorlen::platform
