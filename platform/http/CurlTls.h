#pragma once
// The TLS set-up of a libcurl transfer, shared by HTTPS and mail: TLS 1.2 or
// later, the server verified against the system's bundle plus an extra CA
// file, and a client certificate whose key stays in memory or on its token.
//
// Usage:
//   TlsSettings tls;
//   tls.clientCredential = credential;      // optional
//   tls.caFile = "/etc/quorlen/icp-brasil.pem";  // optional, added to the bundle
//   ApplyTls(curl, tls);                    // tls must outlive the transfer
#include <curl/curl.h>

#include <memory>
#include <string>

#include "platform/crypto/Credential.h"

namespace quorlen::platform::http {

enum class TlsMinimum { Tls12, Tls13 };

struct TlsSettings {
    // Sent when the server asks for a client certificate.
    std::shared_ptr<const crypto::Credential> clientCredential;
    // PEM certificates trusted beside the system's bundle (CURLOPT_CAINFO
    // would replace the bundle; these are added to the connection's store).
    std::string caFile;
    // Off only by an explicit setting of the caller, who logs it.
    bool verifyPeer = true;
    TlsMinimum minimum = TlsMinimum::Tls12;
};

// Sets the TLS options of curl; raises Exception when libcurl refuses one.
// A key on a token that cannot make RSA-PSS signatures holds the connection
// to TLS 1.2, whose handshake signs with PKCS#1 v1.5.
void ApplyTls(CURL* curl, const TlsSettings& settings);

}  // namespace quorlen::platform::http
