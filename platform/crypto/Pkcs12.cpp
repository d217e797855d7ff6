/*
 * Opens a PFX held in memory and turns it into a Credential. LoadPkcs12 decodes the bytes, checks
 * the password against the file's MAC, and only then unpacks key, certificate and issuers. Keeping
 * the check apart from the unpacking is what lets a wrong password be told from a damaged file.
 */
#include "platform/crypto/Pkcs12.h"

#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>

namespace quorlen::platform::crypto {

std::string Pkcs12Error::KindText(Kind kind) {
    switch (kind) {
        case Kind::WrongPassword:
            return "Senha do certificado incorreta";
        case Kind::NoPrivateKey:
            return "O arquivo PFX não contém a chave privada do certificado";
        case Kind::Unreadable:
            break;
    }
    // Serves Unreadable, which breaks out of the switch.
    return "Arquivo PFX inválido ou ilegível";
}

std::shared_ptr<const Credential> LoadPkcs12(std::string_view pfx, std::string_view password) {
    LoadProviders();
    // d2i_PKCS12 moves the pointer it is given past what it read, so it gets a copy.
    const auto* p = reinterpret_cast<const unsigned char*>(pfx.data());
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(d2i_PKCS12(nullptr, &p, static_cast<long>(pfx.size())),
                                                        PKCS12_free);
    if (!p12) throw Pkcs12Error(Pkcs12Error::Kind::Unreadable, TakeOpenSslError());

    // An empty password may have been written as no password at all.
    const std::string pass(password);
    const char* chosen = pass.c_str();
    // A file without a MAC offers nothing to check the password against; a failure then shows up
    // in PKCS12_parse as Unreadable.
    if (PKCS12_mac_present(p12.get())) {
        if (PKCS12_verify_mac(p12.get(), chosen, static_cast<int>(pass.size())) != 1) {
            // PKCS#12 encodes an empty password and an absent one differently, so the MAC may
            // match only one of them; the form that matched is kept in chosen for the parse.
            if (!pass.empty() || PKCS12_verify_mac(p12.get(), nullptr, 0) != 1) {
                // Called only to empty the queue, so that this failure does not turn up in a later
                // error's text.
                TakeOpenSslError();
                throw Pkcs12Error(Pkcs12Error::Kind::WrongPassword, "mac verify failure");
            }
            chosen = nullptr;
        }
    }

    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509)* issuers = nullptr;
    if (PKCS12_parse(p12.get(), chosen, &key, &certificate, &issuers) != 1)
        throw Pkcs12Error(Pkcs12Error::Kind::Unreadable, TakeOpenSslError());
    PkeyPtr ownedKey(key);
    X509Ptr ownedCertificate(certificate);
    std::vector<X509Ptr> chain;
    // With no issuers the stack may be null; sk_X509_num then gives -1 and the loop does not run.
    for (int i = 0; i < sk_X509_num(issuers); ++i) chain.emplace_back(sk_X509_value(issuers, i));
    // Frees the stack alone: its certificates now belong to chain.
    sk_X509_free(issuers);
    // PKCS12_parse succeeds on a file without a key and leaves the pointer null.
    if (!ownedKey) throw Pkcs12Error(Pkcs12Error::Kind::NoPrivateKey, "");
    if (!ownedCertificate) throw Pkcs12Error(Pkcs12Error::Kind::Unreadable, "sem certificado");
    return std::make_shared<const Credential>(std::move(ownedCertificate), std::move(ownedKey), std::move(chain));
}

}  // namespace quorlen::platform::crypto
