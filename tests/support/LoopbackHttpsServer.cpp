#include "tests/support/LoopbackHttpsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <charconv>
#include <stdexcept>

#include "platform/Text.h"

namespace quorlen::test {
namespace {

SSL_CTX* Ctx(void* context) { return static_cast<SSL_CTX*>(context); }

X509* ReadCertificate(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return certificate;
}

EVP_PKEY* ReadKey(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return key;
}

bool WriteAll(SSL* ssl, std::string_view data) {
    while (!data.empty()) {
        const int n = SSL_write(ssl, data.data(), static_cast<int>(data.size()));
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Reads until the buffer holds `wanted` bytes; false when the peer goes away.
bool ReadUntil(SSL* ssl, std::string& buffer, const std::function<bool()>& enough) {
    char chunk[16384];
    while (!enough()) {
        const int n = SSL_read(ssl, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(n));
    }
    return true;
}

std::string ReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

std::string RecordedRequest::Header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (platform::SameText(n, name)) return v;
    return {};
}

LoopbackHttpsServer::LoopbackHttpsServer(ReplyScript script) : LoopbackHttpsServer(std::move(script), Options{}) {}

LoopbackHttpsServer::LoopbackHttpsServer(ReplyScript script, Options options) : script_(std::move(script)) {
    // A client that hangs up while a reply is written must not kill the test.
    signal(SIGPIPE, SIG_IGN);
    if (!script_) script_ = [](const RecordedRequest&, size_t) { return ScriptedReply{200, "<ok/>"}; };
    const TestCertificateSet& certificates = TestCertificates();
    const TestCertificate& own = options.certificate != nullptr ? *options.certificate : certificates.server;

    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    context_ = ctx;
    X509* certificate = ReadCertificate(own.certificatePem);
    EVP_PKEY* key = ReadKey(own.keyPem);
    const bool ok = SSL_CTX_use_certificate(ctx, certificate) == 1 && SSL_CTX_use_PrivateKey(ctx, key) == 1;
    X509_free(certificate);
    EVP_PKEY_free(key);
    if (!ok) throw std::runtime_error("loopback server: certificate");
    if (options.requireClientCertificate) {
        X509* ca = ReadCertificate(certificates.ca.certificatePem);
        X509_STORE_add_cert(SSL_CTX_get_cert_store(ctx), ca);
        SSL_CTX_add_client_CA(ctx, ca);
        X509_free(ca);
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    }

    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 64) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        pipe2(wake_, O_CLOEXEC) != 0)
        throw std::runtime_error("loopback server: socket");
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (int socket : open_) shutdown(socket, SHUT_RDWR);
    }
    stopped_.notify_all();
    const char byte = 0;
    (void)!write(wake_[1], &byte, 1);
    acceptor_.join();
    for (auto& connection : connections_) connection.join();
    close(listener_);
    close(wake_[0]);
    close(wake_[1]);
    SSL_CTX_free(Ctx(context_));
}

std::string LoopbackHttpsServer::Url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<RecordedRequest> LoopbackHttpsServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpsServer::AcceptLoop() {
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
        connections_.emplace_back([this, socket] { Serve(socket); });
    }
}

void LoopbackHttpsServer::Forget(int socket) {
    std::lock_guard lock(mutex_);
    open_.erase(socket);
    close(socket);
}

void LoopbackHttpsServer::Serve(int socket) {
    SSL* ssl = SSL_new(Ctx(context_));
    SSL_set_fd(ssl, socket);
    if (SSL_accept(ssl) != 1) {
        ++failedHandshakes_;
        SSL_free(ssl);
        Forget(socket);
        return;
    }
    RecordedRequest request;
    if (X509* peer = SSL_get1_peer_certificate(ssl)) {
        BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(peer), nullptr);
        char* hex = BN_bn2hex(bn);
        request.clientSerialHex = hex;
        OPENSSL_free(hex);
        BN_free(bn);
        X509_free(peer);
    }

    std::string buffer;
    size_t headerEnd = std::string::npos;
    const bool headed =
        ReadUntil(ssl, buffer, [&] { return (headerEnd = buffer.find("\r\n\r\n")) != std::string::npos; });
    if (!headed) {
        // A client that refused the handshake late (TLS 1.3) ends up here.
        ++failedHandshakes_;
        SSL_free(ssl);
        Forget(socket);
        return;
    }
    const std::vector<std::string_view> lines = platform::SplitLines(std::string_view(buffer).substr(0, headerEnd));
    const std::string_view first = lines.empty() ? std::string_view() : lines[0];
    const size_t space = first.find(' ');
    request.method = std::string(first.substr(0, space));
    request.target = std::string(first.substr(space + 1, first.rfind(' ') - space - 1));
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t colon = lines[i].find(':');
        if (colon == std::string_view::npos) continue;
        request.headers.emplace_back(platform::Trim(lines[i].substr(0, colon)),
                                     platform::Trim(lines[i].substr(colon + 1)));
    }
    size_t length = 0;
    const std::string declared = request.Header("Content-Length");
    std::from_chars(declared.data(), declared.data() + declared.size(), length);
    if (platform::SameText(request.Header("Expect"), "100-continue"))
        request.answeredContinue = WriteAll(ssl, "HTTP/1.1 100 Continue\r\n\r\n");
    buffer.erase(0, headerEnd + 4);
    if (!ReadUntil(ssl, buffer, [&] { return buffer.size() >= length; })) length = buffer.size();
    request.body = buffer.substr(0, length);

    size_t index = 0;
    {
        std::lock_guard lock(mutex_);
        index = requests_.size();
        requests_.push_back(request);
    }
    const ScriptedReply reply = script_(request, index);
    if (reply.kind == ScriptedReply::Kind::Stall) {
        std::unique_lock lock(mutex_);
        stopped_.wait(lock, [this] { return stopping_.load(); });
    } else if (reply.kind == ScriptedReply::Kind::Answer) {
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) + "\r\n";
        bool typed = false;
        for (const auto& [name, value] : reply.headers) {
            head += name + ": " + value + "\r\n";
            typed = typed || platform::SameText(name, "Content-Type");
        }
        if (!typed) head += "Content-Type: application/soap+xml; charset=utf-8\r\n";
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        if (WriteAll(ssl, head) && WriteAll(ssl, reply.body)) SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    Forget(socket);
}

}  // namespace quorlen::test
