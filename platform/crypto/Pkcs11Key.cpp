// The one unit that uses OpenSSL's engine interface (deprecated in OpenSSL 3,
// and the only way to the PKCS#11 engine): it is built with the 1.1.1 API.
#include "platform/crypto/Pkcs11Key.h"

#include <openssl/engine.h>

#include <mutex>
#include <string>

#include "platform/Exception.h"
#include "platform/crypto/Certificate.h"

namespace quorlen::platform::crypto {
namespace {

// RFC 7512 percent-encoding of every byte, valid for labels and ids alike.
std::string Percent(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += '%';
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// The engine is one object of the process; its PIN setting is shared, so
// loads do not interleave.
std::mutex& EngineMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

std::shared_ptr<const Credential> LoadTokenCredential(const TokenCertificate& certificate, std::string_view pin) {
    std::lock_guard lock(EngineMutex());
    ENGINE* engine = ENGINE_by_id("pkcs11");
    if (engine == nullptr) throw Exception("Engine PKCS#11 do OpenSSL não encontrada: " + TakeOpenSslError());
    const std::string pinText(pin);
    if (ENGINE_ctrl_cmd_string(engine, "MODULE_PATH", Pkcs11ProxyModulePath(), 0) != 1 || ENGINE_init(engine) != 1) {
        ENGINE_free(engine);
        throw Exception("Falha ao iniciar a engine PKCS#11: " + TakeOpenSslError());
    }
    // The engine's functional reference lives as long as the key that needs it.
    std::shared_ptr<const void> holder(engine, [](const void* e) {
        auto* handle = static_cast<ENGINE*>(const_cast<void*>(e));
        ENGINE_finish(handle);
        ENGINE_free(handle);
    });
    if (!pinText.empty() && ENGINE_ctrl_cmd_string(engine, "PIN", pinText.c_str(), 0) != 1)
        throw Exception("Falha ao informar o PIN à engine PKCS#11: " + TakeOpenSslError());
    const std::string uri =
        "pkcs11:token=" + Percent(certificate.tokenLabel) + ";id=" + Percent(certificate.objectId) + ";type=private";
    PkeyPtr key(ENGINE_load_private_key(engine, uri.c_str(), nullptr, nullptr));
    if (!key)
        throw Exception("Chave privada do certificado não acessível no token \"" + certificate.tokenLabel +
                        "\" (PIN incorreto?): " + TakeOpenSslError());
    return std::make_shared<const Credential>(ParseCertificateDer(certificate.der), std::move(key),
                                              std::vector<X509Ptr>{}, std::move(holder), true,
                                              certificate.tokenSupportsPss);
}

}  // namespace quorlen::platform::crypto
