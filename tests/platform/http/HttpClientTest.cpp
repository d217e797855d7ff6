// HTTPS over libcurl against the loopback server: trust held in memory.
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>

#include "tests/support/LoopbackHttpsServer.h"

namespace quorlen::platform::http {
namespace {

// The same server is called twice, with the test authority in the request and then without it. The
// pass without it runs second, so trust lingering from the first would turn the expected refusal
// into a success.
TEST(HttpTransfer, AuthoritiesHeldInMemoryAreTrustedBesideTheSystemBundle) {
    test::LoopbackHttpsServer servidor({}, {.requireClientCertificate = false});
    const auto ca = crypto::CertificateBundle::FromPem(test::TestCertificates().ca.certificatePem, "teste");
    for (const bool emMemoria : {true, false}) {
        HttpRequest pedido;
        pedido.url = servidor.Url("/");
        pedido.timeoutMs = 30000;
        // The authority travels as an object built from PEM text, so this request names no CA
        // file.
        if (emMemoria) pedido.tls.trusted = {ca};
        HttpTransfer transferencia;
        const HttpResponse resposta = transferencia.Perform(pedido);
        if (emMemoria) {
            EXPECT_EQ(resposta.curlCode, 0) << resposta.errorText;
            EXPECT_EQ(resposta.body, "<ok/>");
        } else {
            EXPECT_EQ(resposta.curlCode, CURLE_PEER_FAILED_VERIFICATION);
            // Given position 0, rfind can match only at the very start, so this checks a prefix;
            // what follows the opening bracket is left unchecked.
            EXPECT_EQ(resposta.errorText.rfind("Falha na comunicação com " + servidor.Url("/") +
                                                   ": o certificado do servidor não é de uma autoridade "
                                                   "certificadora confiável (",
                                               0),
                      0u)
                << resposta.errorText;
        }
    }
}

}  // namespace
}  // namespace quorlen::platform::http
