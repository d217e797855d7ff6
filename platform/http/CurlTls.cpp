#include "platform/http/CurlTls.h"

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>

#include "platform/Exception.h"

namespace quorlen::platform::http {
namespace {

bool AddCaFile(SSL_CTX* ctx, const std::string& file) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_file(file.c_str(), "r"), BIO_free);
    if (!bio) return false;
    X509_STORE* store = SSL_CTX_get_cert_store(ctx);
    int added = 0;
    while (X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, certificate);
        X509_free(certificate);
        ++added;
    }
    crypto::TakeOpenSslError();  // the end of the file reads as an error
    return added > 0;
}

bool UseCredential(SSL_CTX* ctx, const crypto::Credential& credential) {
    if (SSL_CTX_use_certificate(ctx, credential.Certificate()) != 1) return false;
    if (credential.Key() != nullptr && SSL_CTX_use_PrivateKey(ctx, credential.Key()) != 1) return false;
    for (const auto& issuer : credential.Chain())
        if (SSL_CTX_add1_chain_cert(ctx, issuer.get()) != 1) return false;
    return true;
}

CURLcode OnSslContext(CURL*, void* sslContext, void* data) {
    auto* ctx = static_cast<SSL_CTX*>(sslContext);
    const auto* settings = static_cast<const TlsSettings*>(data);
    if (!settings->caFile.empty() && !AddCaFile(ctx, settings->caFile)) return CURLE_SSL_CACERT_BADFILE;
    if (settings->clientCredential && !UseCredential(ctx, *settings->clientCredential)) return CURLE_SSL_CERTPROBLEM;
    return CURLE_OK;
}

void Set(CURLcode code) {
    if (code != CURLE_OK) throw Exception(std::string("Falha ao configurar o TLS: ") + curl_easy_strerror(code));
}

}  // namespace

void ApplyTls(CURL* curl, const TlsSettings& settings) {
    long version = settings.minimum == TlsMinimum::Tls13 ? CURL_SSLVERSION_TLSv1_3 : CURL_SSLVERSION_TLSv1_2;
    const bool tokenWithoutPss = settings.clientCredential && settings.clientCredential->KeyOnToken() &&
                                 !settings.clientCredential->KeySupportsPss();
    version |= tokenWithoutPss ? CURL_SSLVERSION_MAX_TLSv1_2 : CURL_SSLVERSION_MAX_DEFAULT;
    Set(curl_easy_setopt(curl, CURLOPT_SSLVERSION, version));
    Set(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, settings.verifyPeer ? 1L : 0L));
    Set(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, settings.verifyPeer ? 2L : 0L));
    Set(curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, OnSslContext));
    Set(curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, const_cast<TlsSettings*>(&settings)));
}

}  // namespace quorlen::platform::http
