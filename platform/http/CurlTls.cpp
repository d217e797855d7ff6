/*
 * Prepares libcurl transfers for TLS and afterwards tells why a handshake failed. Apply registers
 * OnSslContext, through which libcurl hands over the OpenSSL context; that callback adds
 * authorities and the client credential, and hooks OnMessage. OnMessage notes alerts and
 * certificate requests in the session as the handshake runs, and FailureCause and LegacyCause read
 * those notes once the transfer has ended. Nothing resets the notes, so a session serves one
 * transfer.
 */
#include "platform/http/CurlTls.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <iterator>

#include "platform/Exception.h"

namespace quorlen::platform::http {
namespace {

// Alerts a server sends about the client's certificate. A bare handshake
// failure counts too, but only from a server that asked for a certificate.
constexpr int kClientCertificateAlerts[] = {
    SSL_AD_BAD_CERTIFICATE,     SSL_AD_UNSUPPORTED_CERTIFICATE, SSL_AD_CERTIFICATE_REVOKED,
    SSL_AD_CERTIFICATE_EXPIRED, SSL_AD_CERTIFICATE_UNKNOWN,     SSL_AD_UNKNOWN_CA,
    SSL_AD_ACCESS_DENIED,       SSL_AD_CERTIFICATE_REQUIRED,
};

constexpr int kCertificateRequest = 13;  // the handshake message's type

struct ServerProblemText {
    crypto::CertificateProblem problem;
    const char* text;
};

// A problem without a row here gets "" from FailureCause.
constexpr ServerProblemText kServerProblems[] = {
    {crypto::CertificateProblem::NotTrusted,
     "o certificado do servidor não é de uma autoridade certificadora confiável"},
    {crypto::CertificateProblem::Expired, "o certificado do servidor, ou o de sua autoridade, expirou"},
    {crypto::CertificateProblem::NotYetValid, "o certificado do servidor, ou o de sua autoridade, ainda não vale"},
    {crypto::CertificateProblem::Other, "o certificado do servidor foi recusado"},
};

// curl checks the server's name after OpenSSL found the chain good and
// before it records OpenSSL's verdict, which then still holds the mark of
// a certificate not yet judged (or OK, where curl records it first).
constexpr long kNotYetJudged = !X509_V_OK;
constexpr const char* kNameMismatch = "o certificado do servidor não é do endereço acessado";
constexpr const char* kClientRefused = "o servidor recusou o certificado digital do cliente";

struct LegacyReason {
    int reason;  // OpenSSL's SSL_R_ code
    LegacyTlsCause cause;
};

// The reasons this side gives for ending a handshake that security level 1
// and legacy server connect would have let through.
constexpr LegacyReason kLegacyReasons[] = {
    {SSL_R_DH_KEY_TOO_SMALL, LegacyTlsCause::ShortKey},
    {SSL_R_UNSAFE_LEGACY_RENEGOTIATION_DISABLED, LegacyTlsCause::NoSecureRenegotiation},
    {SSL_R_NO_SUITABLE_SIGNATURE_ALGORITHM, LegacyTlsCause::NoCommonAlgorithm},
    {SSL_R_NO_SHARED_SIGNATURE_ALGORITHMS, LegacyTlsCause::NoCommonAlgorithm},
    {SSL_R_WRONG_SIGNATURE_TYPE, LegacyTlsCause::NoCommonAlgorithm},
    {SSL_R_WRONG_CIPHER_RETURNED, LegacyTlsCause::NoCommonAlgorithm},
    {SSL_R_WRONG_CURVE, LegacyTlsCause::NoCommonAlgorithm},
};

struct LegacyCauseText {
    LegacyTlsCause cause;
    const char* text;
};

// None has no row, which is how LegacyTlsCauseText comes to return "" for it.
constexpr LegacyCauseText kLegacyCauseTexts[] = {
    {LegacyTlsCause::ShortKey, "chave efêmera do servidor pequena demais"},
    {LegacyTlsCause::NoSecureRenegotiation, "servidor sem renegociação segura"},
    {LegacyTlsCause::NoCommonAlgorithm, "nenhum algoritmo em comum com o servidor"},
};

// The certificate goes first: OpenSSL checks a key against the certificate already set and refuses
// one that does not match. A credential without a key sets just its certificates. The add1 call
// takes a reference of its own, so the credential keeps its issuers.
bool UseCredential(SSL_CTX* ctx, const crypto::Credential& credential) {
    if (SSL_CTX_use_certificate(ctx, credential.Certificate()) != 1) return false;
    if (credential.Key() != nullptr && SSL_CTX_use_PrivateKey(ctx, credential.Key()) != 1) return false;
    for (const auto& issuer : credential.Chain())
        if (SSL_CTX_add1_chain_cert(ctx, issuer.get()) != 1) return false;
    return true;
}

// A refused option must stop the set-up; otherwise the transfer would run with libcurl's default
// in its place.
void Set(CURLcode code) {
    if (code != CURLE_OK) throw Exception(std::string("Falha ao configurar o TLS: ") + curl_easy_strerror(code));
}

}  // namespace

// libcurl calls this after it has set up its own authorities, so what is added to the store here
// joins them. Any result but CURLE_OK ends the connection and comes back as the code of the
// transfer.
CURLcode TlsSession::OnSslContext(CURL*, void* sslContext, void* data) {
    auto* ctx = static_cast<SSL_CTX*>(sslContext);
    auto* session = static_cast<TlsSession*>(data);
    const TlsSettings& settings = session->settings_;
    X509_STORE* store = SSL_CTX_get_cert_store(ctx);
    for (const auto& bundle : settings.trusted) bundle->AddTo(store);
    if (!settings.caFile.empty()) {
        // An exception must not cross libcurl's C code, so it becomes a result code, from which
        // FailureCause later names the file.
        try {
            crypto::CertificateBundle::FromPemFile(settings.caFile)->AddTo(store);
        } catch (const Exception&) {
            return CURLE_SSL_CACERT_BADFILE;
        }
    }
    if (settings.clientCredential && !UseCredential(ctx, *settings.clientCredential)) return CURLE_SSL_CERTPROBLEM;
    if (settings.legacyCompatible) {
        // Level 1 asks for 80 bits of strength where level 2 asks for 112, so a 1024-bit ephemeral
        // DH key passes. Both settings are made on this context alone and leave other connections
        // strict.
        SSL_CTX_set_security_level(ctx, 1);
        SSL_CTX_set_options(ctx, SSL_OP_LEGACY_SERVER_CONNECT);
    }
    SSL_CTX_set_msg_callback(ctx, OnMessage);
    SSL_CTX_set_msg_callback_arg(ctx, session);
    return CURLE_OK;
}

// OpenSSL calls this for protocol messages in both directions. An alert is two bytes, its level
// and its description, and a handshake message begins with its type; the length check keeps both
// bytes readable.
void TlsSession::OnMessage(int writing, int, int contentType, const void* data, size_t length, SSL*, void* arg) {
    if (length < 2) return;
    auto* session = static_cast<TlsSession*>(arg);
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (writing != 0) {
        // OpenSSL queues its reason before it sends the fatal alert, and libcurl
        // empties the queue before the transfer ends: read it now.
        if (contentType == SSL3_RT_ALERT && bytes[0] == SSL3_AL_FATAL) {
            // Peeking leaves the error in the queue, where libcurl still needs it for its own
            // message.
            const unsigned long error = ERR_peek_last_error();
            // Reason numbers are only unique within one OpenSSL library, so another library's
            // error could pass for an SSL_R_ code.
            if (ERR_GET_LIB(error) == ERR_LIB_SSL) session->fatalReason_ = ERR_GET_REASON(error);
        }
        return;
    }
    if (contentType == SSL3_RT_ALERT) session->alertReceived_ = bytes[1];
    if (contentType == SSL3_RT_HANDSHAKE && bytes[0] == kCertificateRequest) session->certificateRequested_ = true;
}

void TlsSession::Apply(CURL* curl) {
    // libcurl takes the lowest and the highest version in one number, the highest in the upper
    // bits, hence the | below.
    long version = settings_.minimum == TlsMinimum::Tls13 ? CURL_SSLVERSION_TLSv1_3 : CURL_SSLVERSION_TLSv1_2;
    const bool tokenWithoutPss = settings_.clientCredential && settings_.clientCredential->KeyOnToken() &&
                                 !settings_.clientCredential->KeySupportsPss();
    version |= tokenWithoutPss ? CURL_SSLVERSION_MAX_TLSv1_2 : CURL_SSLVERSION_MAX_DEFAULT;
    Set(curl_easy_setopt(curl, CURLOPT_SSLVERSION, version));
    Set(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, settings_.verifyPeer ? 1L : 0L));
    // The value 2 demands that the certificate carry the name of the host; 0 drops that check
    // together with the one of the chain.
    Set(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, settings_.verifyPeer ? 2L : 0L));
    Set(curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, OnSslContext));
    // libcurl keeps this bare pointer and hands it back during the handshake, so the session must
    // stay at its address; it cannot be copied for that reason.
    Set(curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, this));
}

std::string TlsSession::FailureCause(CURL* curl, CURLcode code) const {
    switch (code) {
        case CURLE_PEER_FAILED_VERIFICATION: {
            long result = X509_V_OK;
            curl_easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &result);
            if (result == X509_V_OK || result == kNotYetJudged) return kNameMismatch;
            const crypto::CertificateProblem problem = crypto::ClassifyVerifyResult(result);
            for (const auto& row : kServerProblems)
                if (row.problem == problem) return row.text;
            return {};
        }
        // In TLS 1.3 the client ends its handshake before the server has judged its certificate,
        // so a refusal may surface only while sending or receiving.
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR: {
            // This goes first because a failure on this side, such as a short server key, is more
            // exact than the alerts looked at below.
            if (const LegacyTlsCause legacy = LegacyCause(code); legacy != LegacyTlsCause::None)
                return LegacyTlsCauseText(legacy);
            // With no alert received the value is -1, which matches no entry.
            const bool certificateAlert =
                std::find(std::begin(kClientCertificateAlerts), std::end(kClientCertificateAlerts), alertReceived_) !=
                std::end(kClientCertificateAlerts);
            // On a connect error without a certificate request, LegacyCause has already claimed
            // this alert as no common algorithm; with a request it answers None and the alert is
            // read here as a refusal.
            const bool refusedRequest = certificateRequested_ && alertReceived_ == SSL_AD_HANDSHAKE_FAILURE;
            return certificateAlert || refusedRequest ? kClientRefused : "";
        }
        case CURLE_SSL_CACERT_BADFILE:
            return "o arquivo de autoridades certificadoras " + settings_.caFile + " não pôde ser lido";
        default:
            return {};
    }
}

LegacyTlsCause TlsSession::LegacyCause(CURLcode code) const {
    // Errors while sending or receiving are left out even if an alert was noted, so they never
    // lead to a legacy cause.
    if (code != CURLE_SSL_CONNECT_ERROR) return LegacyTlsCause::None;
    // The reason found on this side is tried before the server's alert: SSL_R_DH_KEY_TOO_SMALL
    // gives ShortKey whatever the server sent. The initial 0 matches no row.
    for (const auto& row : kLegacyReasons)
        if (row.reason == fatalReason_) return row.cause;
    // A server that finds nothing in common with the client ends the
    // handshake itself; after it asked for a certificate, the same alert
    // refuses the client's.
    const bool nothingInCommon = alertReceived_ == SSL_AD_INSUFFICIENT_SECURITY ||
                                 (alertReceived_ == SSL_AD_HANDSHAKE_FAILURE && !certificateRequested_);
    return nothingInCommon ? LegacyTlsCause::NoCommonAlgorithm : LegacyTlsCause::None;
}

const char* LegacyTlsCauseText(LegacyTlsCause cause) {
    for (const auto& row : kLegacyCauseTexts)
        if (row.cause == cause) return row.text;
    return "";
}

}  // namespace quorlen::platform::http
