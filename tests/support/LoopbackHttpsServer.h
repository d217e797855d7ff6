#pragma once
// An HTTPS server inside the test process, on 127.0.0.1 and a port the system
// picks, that plays the tax authority: it presents the test server
// certificate, requires a client certificate issued by the test CA (unless
// told not to), records every request and answers each with a reply the test
// scripts as a function of the request. A reply may also stall (no answer
// until the server is destroyed), drop the connection or go in chunks. It
// answers "Expect: 100-continue", which libcurl sends with bodies above 1 MiB.
// One request per connection; connections are served in parallel.
//
// Usage:
//   test::LoopbackHttpsServer server([](const test::RecordedRequest& r, size_t index) {
//       return index == 0 ? test::ScriptedReply::Stall() : test::ScriptedReply{200, "<ret/>"};
//   });
//   ssl.Enviar(xml, server.Url("/ws"), "action");
//   server.Requests()[0].Header("SOAPAction");
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/LoopbackListener.h"
#include "tests/support/TestCertificates.h"

namespace quorlen::test {

struct RecordedRequest {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string clientSerialHex;    // serial of the client's certificate; "" without one
    bool answeredContinue = false;  // the server sent "100 Continue" before the body

    // The first header of that name (any letter case); "" when absent.
    std::string Header(std::string_view name) const;
};

struct ScriptedReply {
    enum class Kind { Answer, Stall, Drop };
    ScriptedReply(int status = 200, std::string body = {}) : status(status), body(std::move(body)) {}

    int status;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // a Content-Type of SOAP when none is given
    // The body goes in chunks of unknown total length, with no Content-Length.
    bool chunked = false;
    Kind kind = Kind::Answer;

    // No answer until the server is destroyed.
    static ScriptedReply Stall() { return Of(Kind::Stall); }
    // The connection closes without an answer.
    static ScriptedReply Drop() { return Of(Kind::Drop); }

private:
    static ScriptedReply Of(Kind kind) {
        ScriptedReply reply(0);
        reply.kind = kind;
        return reply;
    }
};

using ReplyScript = std::function<ScriptedReply(const RecordedRequest& request, size_t index)>;

// How far an answer went: the bytes of its body written before the peer
// closed the connection, or all of them.
struct DeliveredReply {
    size_t bodyBytesWritten = 0;
    bool complete = false;
};

class LoopbackHttpsServer {
public:
    struct Options {
        bool requireClientCertificate = true;
        // The test CA's server certificate by default.
        const TestCertificate* certificate = nullptr;
        // Authorities sent after the certificate, nearest first.
        std::vector<const TestCertificate*> chain = {};
        // Speaks TLS 1.2 at most, whose handshake ends after the client's
        // certificate is checked (TLS 1.3 checks it after the client is done).
        bool tls12Only = false;
        // Offers only DHE with a 1024-bit group (TLS 1.2, security level 0), as
        // servers that strict clients refuse with "dh key too small".
        bool dhe1024Only = false;
    };

    // Without a script every request gets 200 with "<ok/>".
    explicit LoopbackHttpsServer(ReplyScript script = {});
    LoopbackHttpsServer(ReplyScript script, Options options);
    // Ends stalls, closes connections and waits for every thread.
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    int Port() const { return listener_.Port(); }
    std::string Url(std::string_view path = "/") const;
    std::vector<RecordedRequest> Requests() const;
    // One for each answer whose writing has ended, in the order they ended.
    std::vector<DeliveredReply> Deliveries() const;
    // Connections whose TLS handshake failed (a refused client certificate).
    int FailedHandshakes() const { return failedHandshakes_; }

private:
    void Serve(int socket);

    ReplyScript script_;
    ServerContext context_;
    std::atomic<int> failedHandshakes_{0};
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
    std::vector<DeliveredReply> deliveries_;
    // Last, so that it is made when the rest is ready.
    LoopbackListener listener_;
};

}  // namespace quorlen::test
