// Servers that the strict TLS defaults refuse and older stacks reached, on
// 127.0.0.1: what the refusal says, and what a connection that allows them
// still checks.
#include <gtest/gtest.h>

#include "platform/http/HttpClient.h"
#include "tests/support/GnutlsServer.h"
#include "tests/support/LoopbackHttpsServer.h"

namespace quorlen::platform::http {
namespace {

// Each call uses a new transfer, so no connection or setting carries over between cases. The test
// authority is trusted in both modes, which leaves legacyCompatible as the only difference between
// two calls to the same address.
HttpResponse Get(const std::string& url, bool legacyCompatible) {
    HttpRequest request;
    request.url = url;
    request.timeoutMs = 30000;
    request.tls.trusted = {crypto::CertificateBundle::FromPem(test::TestCertificates().ca.certificatePem, "teste")};
    request.tls.legacyCompatible = legacyCompatible;
    HttpTransfer transfer;
    return transfer.Perform(request);
}

// Two old-style servers are each tried strictly and then with legacy allowed, so the flag alone
// explains the change from refusal to success. A third server shows the limit of the flag: it
// relaxes the handshake, not the check of the certificate.
TEST(HttpTransfer, OlderServersAreRefusedByTheirCauseAndReachedOnlyByAConnectionThatAllowsThem) {
    const test::LoopbackHttpsServer shortKey({}, {.requireClientCertificate = false, .dhe1024Only = true});
    const test::GnutlsServer noRenegotiation({.priority = test::kWithoutSafeRenegotiation});
    // Shares the handshake settings of the server above and differs only in its certificate, so a
    // refusal with legacy allowed can come only from that certificate.
    const test::GnutlsServer noRenegotiationUntrusted(
        {.priority = test::kWithoutSafeRenegotiation, .certificate = &test::TestCertificates().untrustedServer});
    struct Case {
        const char* name;
        std::string url;
        bool legacyCompatible;
        int curlCode;
        LegacyTlsCause cause;
        const char* causeText;  // the Portuguese cause
        const char* curlWords;  // what libcurl says after it
    };
    // The untrusted row expects the cause None although it fails, because LegacyTlsCause names
    // only refusals that the legacy setting would lift.
    const Case cases[] = {
        {"1024-bit DHE, strict", shortKey.Url("/"), false, CURLE_SSL_CONNECT_ERROR, LegacyTlsCause::ShortKey,
         "chave efêmera do servidor pequena demais", "dh key too small"},
        {"1024-bit DHE, legacy allowed", shortKey.Url("/"), true, CURLE_OK, LegacyTlsCause::None, "", ""},
        {"no secure renegotiation, strict", noRenegotiation.Url("/"), false, CURLE_SSL_CONNECT_ERROR,
         LegacyTlsCause::NoSecureRenegotiation, "servidor sem renegociação segura",
         "unsafe legacy renegotiation disabled"},
        {"no secure renegotiation, legacy allowed", noRenegotiation.Url("/"), true, CURLE_OK, LegacyTlsCause::None, "",
         ""},
        {"untrusted, legacy allowed", noRenegotiationUntrusted.Url("/"), true, CURLE_PEER_FAILED_VERIFICATION,
         LegacyTlsCause::None, "o certificado do servidor não é de uma autoridade certificadora confiável",
         "self-signed certificate"},
    };
    for (const auto& c : cases) {
        const HttpResponse response = Get(c.url, c.legacyCompatible);
        EXPECT_EQ(response.curlCode, c.curlCode) << c.name << ": " << response.errorText;
        EXPECT_EQ(response.legacyTlsCause, c.cause) << c.name;
        // A body read back shows that the whole exchange worked, not just the handshake. Rows that
        // succeed leave both texts empty, since only the other branch reads them.
        if (c.curlCode == CURLE_OK) {
            EXPECT_EQ(response.body, "<ok/>") << c.name;
        } else {
            EXPECT_EQ(response.errorText.rfind("Falha na comunicação com " + c.url + ": " + c.causeText + " (", 0), 0u)
                << c.name << ": " << response.errorText;
            // The library's own words follow the opening bracket at no fixed place, so they are
            // searched for in the whole text.
            EXPECT_NE(response.errorText.find(c.curlWords), std::string::npos) << c.name << ": " << response.errorText;
        }
    }
}

}  // namespace
}  // namespace quorlen::platform::http
