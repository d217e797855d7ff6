#pragma once
// The TLS set-up of a libcurl transfer, shared by HTTPS and mail: TLS 1.2 or
// later, the server verified against the system's bundle plus authorities
// held in memory and an extra CA file, and a client certificate whose key
// stays in memory or on its token. The session also watches the handshake,
// so that a failure can be told by its cause.
//
// Usage:
//   TlsSettings settings;
//   settings.clientCredential = credential;        // optional
//   settings.trusted = {icpBrasil};                // optional, added to the bundle
//   settings.caFile = "/etc/quorlen/empresa.pem";  // optional, added to the bundle
//   TlsSession tls(settings);
//   tls.Apply(curl);                               // tls must outlive the transfer
//   CURLcode code = curl_easy_perform(curl);
//   std::string cause = tls.FailureCause(curl, code);  // "" when TLS is not to blame
#include <curl/curl.h>
#include <openssl/types.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/crypto/CertificateChain.h"
#include "platform/crypto/Credential.h"

namespace quorlen::platform::http {

enum class TlsMinimum { Tls12, Tls13 };

// Why a handshake was refused where the TLS stacks of a few years ago went
// through: a server whose ephemeral key is shorter than the strict security
// level wants, a server without secure renegotiation, or no cipher or
// signature algorithm the strict level shares with the server.
enum class LegacyTlsCause { None, ShortKey, NoSecureRenegotiation, NoCommonAlgorithm };

// The refusal as the user is told it, in Portuguese; "" for None.
const char* LegacyTlsCauseText(LegacyTlsCause cause);

struct TlsSettings {
    // Sent when the server asks for a client certificate.
    std::shared_ptr<const crypto::Credential> clientCredential;
    // Authorities trusted beside the system's bundle (CURLOPT_CAINFO would
    // replace the bundle; these are added to the connection's store).
    crypto::TrustedBundles trusted;
    // A PEM file of more authorities, read for each connection.
    std::string caFile;
    // Off only by an explicit setting of the caller, who logs it.
    bool verifyPeer = true;
    TlsMinimum minimum = TlsMinimum::Tls12;
    // Allows, for this connection only, what LegacyTlsCause names: security
    // level 1 and a server without secure renegotiation. The server is still
    // verified and the client certificate is the same. Only for a host the
    // caller knows, after a strict handshake failed for one of those causes.
    bool legacyCompatible = false;
};

class TlsSession {
public:
    explicit TlsSession(TlsSettings settings) : settings_(std::move(settings)) {}
    TlsSession(const TlsSession&) = delete;
    TlsSession& operator=(const TlsSession&) = delete;

    // Sets the TLS options of curl; raises Exception when libcurl refuses one.
    // A key on a token that cannot make RSA-PSS signatures holds the
    // connection to TLS 1.2, whose handshake signs with PKCS#1 v1.5.
    void Apply(CURL* curl);
    // Why the transfer that ended with code failed, in Portuguese ("o
    // certificado do servidor expirou"...), from the server's verification
    // result and the alerts the server sent; "" when TLS is not the cause.
    std::string FailureCause(CURL* curl, CURLcode code) const;
    // The refusal of the handshake of the transfer that ended with code that
    // legacyCompatible would lift; None for any other failure.
    LegacyTlsCause LegacyCause(CURLcode code) const;

private:
    static CURLcode OnSslContext(CURL* curl, void* sslContext, void* session);
    static void OnMessage(int writing, int version, int contentType, const void* data, size_t length, SSL* ssl,
                          void* session);

    TlsSettings settings_;
    bool certificateRequested_ = false;  // the server asked for a client certificate
    int alertReceived_ = -1;             // the last alert the server sent; -1 for none
    int fatalReason_ = 0;                // OpenSSL's reason for the fatal alert this side sent; 0 for none
};

}  // namespace quorlen::platform::http
