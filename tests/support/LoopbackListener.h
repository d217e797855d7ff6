#pragma once
// What the test servers share: a TCP listener on 127.0.0.1 and a port the
// system picks that serves each connection on a thread of its own, and the
// OpenSSL server context of a test certificate.
//
// Usage (a server owns the listener and stops it first thing in its
// destructor, while what the handler uses is still there):
//   LoopbackListener listener_{[this](int socket) { Serve(socket); }};
//   ~Server() { listener_.Stop(); ... }
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/TestCertificates.h"

namespace quorlen::test {

class LoopbackListener {
public:
    // Runs on the connection's thread; the listener closes the socket when it
    // returns.
    using Handler = std::function<void(int socket)>;

    explicit LoopbackListener(Handler handler);
    ~LoopbackListener() { Stop(); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int Port() const { return port_; }
    // Takes no new connection, shuts the open ones down (their reads fail),
    // wakes WaitForStop and waits for every thread. Once is enough.
    void Stop();
    // Returns once Stop is called: a connection that must hang until the end.
    void WaitForStop();

private:
    void AcceptLoop();

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::atomic<bool> stopping_{false};
    bool stopped_ = false;
    std::mutex mutex_;
    std::condition_variable stop_;
    std::set<int> open_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

// Writes all of data to the socket; false when the peer has gone.
bool WriteAll(int socket, std::string_view data);
// A connection to that port of 127.0.0.1; -1 when refused.
int ConnectToLoopback(int port);
// Copies each side to the other until either closes.
void Relay(int client, int server);

using X509Ptr = std::unique_ptr<X509, decltype(&X509_free)>;
X509Ptr ReadCertificate(const std::string& pem);

using ServerContext = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;
// A TLS server context that presents the certificate with its key.
ServerContext MakeServerContext(const TestCertificate& certificate);

}  // namespace quorlen::test
