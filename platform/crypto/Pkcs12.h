#pragma once
// PKCS#12 (PFX) files read in memory: an A1 certificate with its key. Files
// encrypted with the older RC2 cipher load too.
#include <string>
#include <string_view>

#include "platform/Exception.h"
#include "platform/crypto/Credential.h"

namespace quorlen::platform::crypto {

class Pkcs12Error : public Exception {
public:
    enum class Kind { WrongPassword, Unreadable, NoPrivateKey };
    // detail: OpenSSL's reason, when it gave one.
    Pkcs12Error(Kind kind, const std::string& detail)
        : Exception(detail.empty() ? KindText(kind) : KindText(kind) + " (" + detail + ")"), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    static std::string KindText(Kind kind);
    Kind kind_;
};

// The certificate, its key and the issuers that came with it. Raises
// Pkcs12Error: WrongPassword when the file's integrity check refuses the
// password, Unreadable for bytes that are not a PFX OpenSSL can open,
// NoPrivateKey for a PFX that holds certificates only.
std::shared_ptr<const Credential> LoadPkcs12(std::string_view pfx, std::string_view password);

}  // namespace quorlen::platform::crypto
