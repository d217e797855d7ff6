/*
 * Frees OpenSSL objects, turns its error queue into one text and loads its providers. The text has
 * to be taken right after the failed call, since reading it empties the thread's queue.
 * LoadProviders builds its own exception from that same text.
 */
#include "platform/crypto/OpenSsl.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <array>
#include <memory>

#include "platform/Exception.h"

namespace quorlen::platform::crypto {

void X509Free::operator()(X509* certificate) const { X509_free(certificate); }
void PkeyFree::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }

std::string TakeOpenSslError() {
    // ERR_get_error hands out the oldest code first, so with codes A and then B queued the loop
    // ends holding B.
    unsigned long last = 0;
    while (const unsigned long code = ERR_get_error()) last = code;
    if (last == 0) return {};
    const char* reason = ERR_reason_error_string(last);
    if (reason != nullptr) return reason;
    std::array<char, 256> text{};
    ERR_error_string_n(last, text.data(), text.size());
    return text.data();
}

namespace {

struct ProviderUnload {
    void operator()(OSSL_PROVIDER* provider) const { OSSL_PROVIDER_unload(provider); }
};

// Loaded for the life of the process and unloaded at its end, before
// OpenSSL cleans itself up.
struct Providers {
    std::unique_ptr<OSSL_PROVIDER, ProviderUnload> defaults{OSSL_PROVIDER_load(nullptr, "default")};
    std::unique_ptr<OSSL_PROVIDER, ProviderUnload> legacy{OSSL_PROVIDER_load(nullptr, "legacy")};
};

}  // namespace

void LoadProviders() {
    // A failed load is remembered as well: later calls throw again without trying to load anew.
    static const Providers providers;
    if (!providers.defaults || !providers.legacy)
        throw Exception("Não foi possível carregar os provedores do OpenSSL: " + TakeOpenSslError());
}

}  // namespace quorlen::platform::crypto
