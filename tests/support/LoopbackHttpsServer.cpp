/*
 * Serves HTTPS on the loopback address, answers one request per connection as the test's script
 * decides, and keeps what it received and sent. The constructor shapes one SSL context from the
 * options; Serve then does the handshake, reads and records the request, calls the script with it
 * and its index, and writes the reply through WriteBody. requests_ and deliveries_ are guarded by
 * mutex_, and their accessors return copies. A connection that ends before a full header arrives
 * adds to failedHandshakes_ and leaves no record.
 */
#include "tests/support/LoopbackHttpsServer.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <array>
#include <charconv>
#include <memory>
#include <stdexcept>

#include "platform/Text.h"

namespace quorlen::test {
namespace {

// Empty data succeeds without calling SSL_write, which WriteBody relies on for the empty chunk
// head of an unchunked body.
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
    // The condition is tested before the first read, so bytes already in the buffer can satisfy it
    // without blocking. A read may also bring more than was asked for, and the surplus stays in
    // the buffer.
    while (!enough()) {
        const int n = SSL_read(ssl, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(n));
    }
    return true;
}

// Writes the body in pieces, framed as chunks when asked; how much of it
// went out before the peer closed the connection, and whether all did.
DeliveredReply WriteBody(SSL* ssl, std::string_view body, bool chunked) {
    constexpr size_t kPiece = 64 * 1024;
    DeliveredReply delivered;
    for (size_t at = 0; at < body.size(); at += kPiece) {
        const std::string_view piece = body.substr(at, kPiece);
        std::array<char, 16> size{};
        // Chunk sizes are hexadecimal. A body of 100000 bytes goes out as pieces of 65536 and
        // 34464 bytes, headed "10000" and "86a0".
        const auto end = std::to_chars(size.data(), size.data() + size.size(), piece.size(), 16).ptr;
        const std::string head = chunked ? std::string(size.data(), end) + "\r\n" : "";
        if (!WriteAll(ssl, head) || !WriteAll(ssl, piece) || (chunked && !WriteAll(ssl, "\r\n"))) return delivered;
        // Counted only once the whole piece is out, so a piece cut off half way adds nothing.
        delivered.bodyBytesWritten += piece.size();
    }
    // The zero-length chunk ends a chunked body; without it the client would keep waiting for
    // more. An empty body skips the loop and comes straight here.
    delivered.complete = !chunked || WriteAll(ssl, "0\r\n\r\n");
    return delivered;
}

// The 1024-bit group of RFC 2409 (generator 2) as the only key exchange.
void OfferOnlyDhe1024(SSL_CTX* ctx) {
    using BigNum = std::unique_ptr<BIGNUM, decltype(&BN_free)>;
    const BigNum prime(BN_get_rfc2409_prime_1024(nullptr), BN_free);
    const BigNum generator(BN_new(), BN_free);
    BN_set_word(generator.get(), 2);
    std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> builder(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_FFC_P, prime.get());
    OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_FFC_G, generator.get());
    std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> params(OSSL_PARAM_BLD_to_param(builder.get()),
                                                                   OSSL_PARAM_free);
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> keyContext(
        EVP_PKEY_CTX_new_from_name(nullptr, "DH", nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY* group = nullptr;
    if (EVP_PKEY_fromdata_init(keyContext.get()) != 1 ||
        EVP_PKEY_fromdata(keyContext.get(), &group, EVP_PKEY_KEY_PARAMETERS, params.get()) != 1)
        throw std::runtime_error("1024-bit DH group not made");
    // The level is lowered before the group is set, because OpenSSL refuses a 1024-bit group at
    // level 2 and above.
    SSL_CTX_set_security_level(ctx, 0);
    // TLS 1.3 does not use this cipher list and negotiates its key exchange separately, so the
    // version is capped for the list to decide.
    SSL_CTX_set_max_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_cipher_list(ctx, "DHE-RSA-AES128-GCM-SHA256");
    if (SSL_CTX_set0_tmp_dh_pkey(ctx, group) != 1) {
        // The context takes ownership of the group only on success, so after a refusal it is still
        // freed here.
        EVP_PKEY_free(group);
        throw std::runtime_error("1024-bit DH group refused");
    }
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

// The first header of that name wins; an absent one gives the same empty string as one without a
// value.
std::string RecordedRequest::Header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (platform::SameText(n, name)) return v;
    return {};
}

LoopbackHttpsServer::LoopbackHttpsServer(ReplyScript script) : LoopbackHttpsServer(std::move(script), Options{}) {}

LoopbackHttpsServer::LoopbackHttpsServer(ReplyScript script, Options options)
    : script_(std::move(script)),
      context_(MakeServerContext(options.certificate != nullptr ? *options.certificate : TestCertificates().server)),
      listener_([this](int socket) { Serve(socket); }) {
    if (!script_) script_ = [](const RecordedRequest&, size_t) { return ScriptedReply{200, "<ok/>"}; };
    for (const TestCertificate* authority : options.chain) {
        const X509Ptr certificate = ReadCertificate(authority->certificatePem);
        // add1 takes a reference of its own, so `certificate` can release its one at the end of
        // the iteration.
        SSL_CTX_add1_chain_cert(context_.get(), certificate.get());
    }
    if (options.tls12Only) SSL_CTX_set_max_proto_version(context_.get(), TLS1_2_VERSION);
    if (options.dhe1024Only) OfferOnlyDhe1024(context_.get());
    if (options.requireClientCertificate) {
        const X509Ptr ca = ReadCertificate(TestCertificates().ca.certificatePem);
        // The store is what the client's certificate is verified against, while the client CA list
        // below only tells the client which issuers are accepted.
        X509_STORE_add_cert(SSL_CTX_get_cert_store(context_.get()), ca.get());
        SSL_CTX_add_client_CA(context_.get(), ca.get());
        // SSL_VERIFY_PEER alone would let a client without a certificate through; the second flag
        // makes its handshake fail.
        SSL_CTX_set_verify(context_.get(), SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    }
}

LoopbackHttpsServer::~LoopbackHttpsServer() { listener_.Stop(); }

std::string LoopbackHttpsServer::Url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(Port()) + std::string(path);
}

std::vector<RecordedRequest> LoopbackHttpsServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<DeliveredReply> LoopbackHttpsServer::Deliveries() const {
    std::lock_guard lock(mutex_);
    return deliveries_;
}

// Handles one connection from handshake to reply. SSL_set_fd does not pass ownership of the
// socket, so SSL_free leaves it open on each way out.
void LoopbackHttpsServer::Serve(int socket) {
    SSL* ssl = SSL_new(context_.get());
    SSL_set_fd(ssl, socket);
    if (SSL_accept(ssl) != 1) {
        ++failedHandshakes_;
        SSL_free(ssl);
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
        return;
    }
    const std::vector<std::string_view> lines = platform::SplitLines(std::string_view(buffer).substr(0, headerEnd));
    const std::string_view first = lines.empty() ? std::string_view() : lines[0];
    const size_t space = first.find(' ');
    request.method = std::string(first.substr(0, space));
    // For "GET /ws HTTP/1.1" the spaces are at 3 and 7, so this takes 3 characters from 4: "/ws".
    request.target = std::string(first.substr(space + 1, first.rfind(' ') - space - 1));
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t colon = lines[i].find(':');
        if (colon == std::string_view::npos) continue;
        request.headers.emplace_back(platform::Trim(lines[i].substr(0, colon)),
                                     platform::Trim(lines[i].substr(colon + 1)));
    }
    size_t length = 0;
    const std::string declared = request.Header("Content-Length");
    // from_chars leaves length at 0 when the header is missing or is no number, and then no body
    // is waited for.
    std::from_chars(declared.data(), declared.data() + declared.size(), length);
    // Must go out before the body is read, as a client that sent Expect may hold the body back
    // until it gets this answer.
    if (platform::SameText(request.Header("Expect"), "100-continue"))
        request.answeredContinue = WriteAll(ssl, "HTTP/1.1 100 Continue\r\n\r\n");
    // Drops the header and its four-byte blank line; what remains is the part of the body that
    // came along with it.
    buffer.erase(0, headerEnd + 4);
    // When the client leaves before sending all it declared, the part received is still recorded.
    if (!ReadUntil(ssl, buffer, [&] { return buffer.size() >= length; })) length = buffer.size();
    request.body = buffer.substr(0, length);

    size_t index = 0;
    {
        std::lock_guard lock(mutex_);
        // The index counts recorded requests from 0 across all connections. The lock ends with
        // this block, before the script runs, so a script may call Requests and finds the current
        // request there.
        index = requests_.size();
        requests_.push_back(request);
    }
    const ScriptedReply reply = script_(request, index);
    // A stalled request gets no reply, and its connection is held until WaitForStop returns. A
    // kind that is neither Stall nor Answer goes straight to SSL_free. Neither adds to
    // deliveries_, so its indexes can fall behind those of requests_.
    if (reply.kind == ScriptedReply::Kind::Stall) {
        listener_.WaitForStop();
    } else if (reply.kind == ScriptedReply::Kind::Answer) {
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) + "\r\n";
        bool typed = false;
        for (const auto& [name, value] : reply.headers) {
            head += name + ": " + value + "\r\n";
            typed = typed || platform::SameText(name, "Content-Type");
        }
        // The SOAP type is only a default; a Content-Type from the script replaces it.
        if (!typed) head += "Content-Type: application/soap+xml; charset=utf-8\r\n";
        head += reply.chunked ? "Transfer-Encoding: chunked\r\n"
                              : "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        const DeliveredReply delivered =
            WriteAll(ssl, head) ? WriteBody(ssl, reply.body, reply.chunked) : DeliveredReply{};
        // The TLS closing alert is sent only after a complete reply, not after one that was cut
        // off.
        if (delivered.complete) SSL_shutdown(ssl);
        std::lock_guard lock(mutex_);
        deliveries_.push_back(delivered);
    }
    SSL_free(ssl);
}

}  // namespace quorlen::test
