#pragma once
// Certificates on tokens and smart cards (A3), seen through the system's
// PKCS#11 proxy (p11-kit), which shows every token the system has configured.
#include <string>
#include <string_view>
#include <vector>

namespace quorlen::platform::crypto {

// A certificate found on a PKCS#11 token: a token or smart card (A3), or the
// software token of the user's NSS database (NssDatabase.h).
struct TokenCertificate {
    std::string tokenLabel;
    std::string objectId;  // CKA_ID bytes, shared by the certificate and its key
    std::string objectLabel;
    std::string der;
    bool hasKey = false;  // a key with the same id is on the token
    bool tokenSupportsPss = false;
    // The key needs the token's PIN (or the database's password), not given
    // yet in this process.
    bool loginRequired = false;
};

// The certificates of the token labelled tokenLabel, or of every token when it
// is empty. With a PIN each token is logged in, so that keys kept private are
// seen; without one a public key with the certificate's id stands for its key.
// Raises Exception for a wrong PIN or when the proxy cannot be loaded.
std::vector<TokenCertificate> ListTokenCertificates(std::string_view tokenLabel, std::string_view pin);

// Where the proxy module lives, for the OpenSSL engine that signs on tokens.
const char* Pkcs11ProxyModulePath();

}  // namespace quorlen::platform::crypto
