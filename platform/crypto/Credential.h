#pragma once
// A certificate with, when it can sign, its private key: in memory (an A1 from
// a PKCS#12 file) or on a token (an A3, whose key never leaves it). Signing
// and the TLS client handshake take the key from here.
#include <memory>
#include <vector>

#include "platform/crypto/OpenSsl.h"

namespace quorlen::platform::crypto {

class Credential {
public:
    // keyHolder keeps alive what a token key needs (the engine); it is
    // released after the key.
    Credential(X509Ptr certificate, PkeyPtr key, std::vector<X509Ptr> chain = {},
               std::shared_ptr<const void> keyHolder = nullptr, bool keyOnToken = false, bool keySupportsPss = true);
    Credential(const Credential&) = delete;
    Credential& operator=(const Credential&) = delete;

    X509* Certificate() const { return certificate_.get(); }
    // Null for a certificate loaded without its key.
    EVP_PKEY* Key() const { return key_.get(); }
    // The issuers that came with the certificate, sent with it in a handshake.
    const std::vector<X509Ptr>& Chain() const { return chain_; }
    bool KeyOnToken() const { return keyOnToken_; }
    // False for a token that cannot make RSA-PSS signatures (TLS 1.3 needs them).
    bool KeySupportsPss() const { return keySupportsPss_; }

private:
    std::shared_ptr<const void> keyHolder_;
    X509Ptr certificate_;
    PkeyPtr key_;
    std::vector<X509Ptr> chain_;
    bool keyOnToken_;
    bool keySupportsPss_;
};

}  // namespace quorlen::platform::crypto
