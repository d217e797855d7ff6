/*
 * Accepts loopback connections on one thread and runs the handler for each on a thread of its own.
 * Those threads and Stop share the set of open sockets and the stop state under one mutex, which
 * lets Stop shut down a connection that a handler is still reading. A pipe wakes the acceptor out
 * of its poll. The free functions are blocking socket helpers and OpenSSL loaders that work
 * without a listener.
 */
#include "tests/support/LoopbackListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>

namespace quorlen::test {

bool WriteAll(int socket, std::string_view data) {
    // send may take only part of the data, so the loop drops what went and goes on with the
    // remainder; empty data succeeds without a call.
    while (!data.empty()) {
        const ssize_t n = send(socket, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

int ConnectToLoopback(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (socket >= 0 && connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return socket;
    if (socket >= 0) close(socket);
    return -1;
}

void Relay(int client, int server) {
    char chunk[16384];
    for (;;) {
        pollfd watched[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (poll(watched, 2, -1) <= 0) return;
        for (int side = 0; side < 2; ++side) {
            // Not only POLLIN counts: a hang-up or an error also leads to recv, which then reports
            // the end.
            if (watched[side].revents == 0) continue;
            const ssize_t n = recv(watched[side].fd, chunk, sizeof chunk, 0);
            if (n <= 0 || !WriteAll(watched[1 - side].fd, std::string_view(chunk, static_cast<size_t>(n)))) return;
        }
    }
}

X509Ptr ReadCertificate(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509Ptr certificate(PEM_read_bio_X509(bio, nullptr, nullptr, nullptr), X509_free);
    BIO_free(bio);
    return certificate;
}

ServerContext MakeServerContext(const TestCertificate& certificate) {
    ServerContext context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    const X509Ptr own = ReadCertificate(certificate.certificatePem);
    BIO* bio = BIO_new_mem_buf(certificate.keyPem.data(), static_cast<int>(certificate.keyPem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    const bool ok = context && own && key != nullptr && SSL_CTX_use_certificate(context.get(), own.get()) == 1 &&
                    SSL_CTX_use_PrivateKey(context.get(), key) == 1;
    // The context holds its own reference to the key, so this one is released on success and
    // failure alike, before the throw.
    EVP_PKEY_free(key);
    if (!ok) throw std::runtime_error("test server: certificate");
    return context;
}

LoopbackListener::LoopbackListener(Handler handler) : handler_(std::move(handler)) {
    // A client that hangs up while a reply is written must not kill the test.
    signal(SIGPIPE, SIG_IGN);
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname then writes the chosen port back into this
    // address, from which port_ is read.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 64) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        pipe2(wake_, O_CLOEXEC) != 0)
        throw std::runtime_error("test server: socket");
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

void LoopbackListener::Stop() {
    {
        // The flag is set and the open sockets are shut down under one lock, so an accepted socket
        // is either in open_ by now or is closed by AcceptLoop when it sees the flag.
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        stopped_ = true;
        stopping_ = true;
        for (int socket : open_) shutdown(socket, SHUT_RDWR);
    }
    stop_.notify_all();
    const char byte = 0;
    (void)!write(wake_[1], &byte, 1);
    // The acceptor goes first, since connections_ can still grow while it runs. The lock is
    // already released here, because each connection thread takes it to finish.
    acceptor_.join();
    for (auto& connection : connections_) connection.join();
    close(listener_);
    close(wake_[0]);
    close(wake_[1]);
}

void LoopbackListener::WaitForStop() {
    std::unique_lock lock(mutex_);
    stop_.wait(lock, [this] { return stopping_.load(); });
}

void LoopbackListener::AcceptLoop() {
    while (!stopping_) {
        pollfd watched[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(watched, 2, -1) <= 0 || (watched[1].revents & POLLIN) != 0) continue;
        const int socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        std::lock_guard lock(mutex_);
        if (stopping_) {
            close(socket);
            continue;
        }
        open_.insert(socket);
        connections_.emplace_back([this, socket] {
            handler_(socket);
            // The socket leaves open_ and is closed under one lock, so Stop cannot shut down a
            // descriptor number that the system has meanwhile given to something else.
            std::lock_guard forget(mutex_);
            open_.erase(socket);
            close(socket);
        });
    }
}

}  // namespace quorlen::test
