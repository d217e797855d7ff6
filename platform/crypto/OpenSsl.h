#pragma once
// Owning handles of the OpenSSL objects the crypto layer passes around, the
// text of OpenSSL's error queue, and the providers every use needs.
#include <openssl/types.h>

#include <memory>
#include <string>

namespace quorlen::platform::crypto {

struct X509Free {
    void operator()(X509* certificate) const;
};
struct PkeyFree {
    void operator()(EVP_PKEY* key) const;
};
using X509Ptr = std::unique_ptr<X509, X509Free>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;

// The reason of the thread's most recent OpenSSL error ("mac verify failure",
// "unsupported"...), emptying the queue; "" when there is none.
std::string TakeOpenSslError();

// Loads OpenSSL's default and legacy providers once per process: older A1
// files are encrypted with RC2 and MD4 lives in the legacy provider. Loading
// the legacy one alone would hide the default one, so both are loaded.
void LoadProviders();

}  // namespace quorlen::platform::crypto
