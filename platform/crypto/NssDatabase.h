#pragma once
// The user's NSS certificate database: the store the desktop's browsers take
// client certificates from, where users import their A1 files
// ("pk12util -i arquivo.pfx -d sql:$HOME/.pki/nssdb"). It is reached as a
// PKCS#11 module, NSS's own software token, and its keys never leave it.
//
// The software token starts once per process, so one database is open at a
// time: naming another folder closes the open one, which must then hold no key
// in use.
//
// Usage:
//   const auto pasta = crypto::UserNssDatabaseFolder();
//   for (const auto& c : crypto::ListNssCertificates(pasta)) ...
//   auto credential = crypto::LoadNssCredential(pasta, escolhido, c.loginRequired ? senha : "");
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Exception.h"
#include "platform/crypto/Credential.h"
#include "platform/crypto/Pkcs11Token.h"

namespace quorlen::platform::crypto {

// $HOME/.pki/nssdb.
std::filesystem::path UserNssDatabaseFolder();

// The certificates of the database in folder; none when the folder holds no
// database. A database with a password hides its keys until it is logged in:
// a public key with the certificate's id stands for its key meanwhile.
// Raises Exception when the database cannot be opened.
std::vector<TokenCertificate> ListNssCertificates(const std::filesystem::path& folder);

// Raised for a wrong password of the database; nothing else changes, so the
// caller may ask for it again.
class NssWrongPassword : public Exception {
public:
    using Exception::Exception;
};

// The certificate listed from folder, with its key. password logs the database
// in when the certificate says loginRequired; the login lasts while the
// database stays open. Raises NssWrongPassword for a wrong password, Exception
// for a certificate no longer there or without a key.
std::shared_ptr<const Credential> LoadNssCredential(const std::filesystem::path& folder,
                                                    const TokenCertificate& certificate, std::string_view password);

}  // namespace quorlen::platform::crypto
