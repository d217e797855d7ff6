#pragma once
// gnutls-serv as a child process on a free port, reached at 127.0.0.1: an
// HTTPS server that answers every GET with a fixed body and no client
// certificate, under a priority string of the test's choosing. It plays the
// servers the in-process one cannot, as one without secure renegotiation,
// which OpenSSL as a server always offers. The process is stopped and waited
// for when the object goes, also when the test fails.
//
// Usage:
//   test::GnutlsServer server({.priority = test::kWithoutSafeRenegotiation});
//   ssl.HTTPGet(server.Url("/ws"));  // the body, "<ok/>"
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/TestCertificates.h"

namespace quorlen::test {

// TLS 1.2 at most (TLS 1.3 has no renegotiation) and no renegotiation_info:
// a server that strict clients refuse with "unsafe legacy renegotiation
// disabled".
inline constexpr const char* kWithoutSafeRenegotiation = "NORMAL:-VERS-TLS1.3:%DISABLE_SAFE_RENEGOTIATION";

class GnutlsServer {
public:
    struct Options {
        std::string priority;
        // The test CA's server certificate by default.
        const TestCertificate* certificate = nullptr;
        std::string body = "<ok/>";
    };

    // Returns once the server accepts connections; raises when it does not
    // within ten seconds.
    explicit GnutlsServer(const Options& options);
    ~GnutlsServer();
    GnutlsServer(const GnutlsServer&) = delete;
    GnutlsServer& operator=(const GnutlsServer&) = delete;

    int Port() const { return port_; }
    std::string Url(std::string_view path = "/") const;

private:
    void Stop();

    std::filesystem::path folder_;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace quorlen::test
