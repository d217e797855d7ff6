#pragma once
// A token's certificate with its private key kept on the token: signatures and
// TLS handshakes are made by the token through OpenSSL's PKCS#11 engine.
#include <memory>
#include <string_view>

#include "platform/crypto/Credential.h"
#include "platform/crypto/Pkcs11Token.h"

namespace quorlen::platform::crypto {

// Raises Exception for a wrong PIN or a key the engine cannot reach.
std::shared_ptr<const Credential> LoadTokenCredential(const TokenCertificate& certificate, std::string_view pin);

}  // namespace quorlen::platform::crypto
