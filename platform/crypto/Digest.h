#pragma once
// Message digests and RSA signatures (PKCS#1 v1.5) over OpenSSL.
#include <string>
#include <string_view>

#include "platform/crypto/OpenSsl.h"

namespace quorlen::platform::crypto {

enum class DigestAlgorithm { Md4, Md5, Ripemd160, Sha1, Sha256, Sha512 };

// The raw digest bytes.
std::string Digest(DigestAlgorithm algorithm, std::string_view data);
// The block size of the digest's compression function in bytes (64, or 128
// for SHA-512), the block HMAC pads its key to.
int DigestBlockSize(DigestAlgorithm algorithm);

// The raw signature of data by key (in memory or on a token).
std::string Sign(EVP_PKEY* key, DigestAlgorithm algorithm, std::string_view data);
// True when signature is key's signature of data; false for any mismatch.
bool Verify(EVP_PKEY* publicKey, DigestAlgorithm algorithm, std::string_view data, std::string_view signature);

}  // namespace quorlen::platform::crypto
