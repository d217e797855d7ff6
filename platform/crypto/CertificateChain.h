#pragma once
// Trusted certification authorities and the chain of a certificate to them.
// A bundle is PEM text read once and kept parsed, so that every connection
// and every signature check can trust it without reading it again.
//
// Usage:
//   auto icp = CertificateBundle::FromPem(ReadResource("ICPBrasil"), "ICPBrasil");
//   ChainVerdict verdict = VerifyChain(signer, {icp, CertificateBundle::FromPemFile(caFile)}, moment);
//   if (verdict.problem != CertificateProblem::None) ...  // verdict.detail: OpenSSL's words
#include <openssl/x509.h>

#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/OpenSsl.h"

namespace quorlen::platform::crypto {

class CertificateBundle {
public:
    // The certificates of the text, in order; what stands between them (the
    // comment lines of a bundle) does not count. Raises Exception, naming
    // origin, for a text without certificates or with an unreadable one.
    static std::shared_ptr<const CertificateBundle> FromPem(std::string_view pem, std::string_view origin);
    // The same for a file; a missing file raises too.
    static std::shared_ptr<const CertificateBundle> FromPemFile(const std::string& file);

    const std::vector<X509Ptr>& Certificates() const { return certificates_; }
    // Trusts every certificate in store; one already there stays once.
    void AddTo(X509_STORE* store) const;

private:
    std::vector<X509Ptr> certificates_;
};

using TrustedBundles = std::vector<std::shared_ptr<const CertificateBundle>>;

// Why a certificate was refused, as the user is told it.
enum class CertificateProblem { None, NotTrusted, Expired, NotYetValid, Other };

// The problem behind one of OpenSSL's verification results (X509_V_ERR_...);
// None for X509_V_OK.
CertificateProblem ClassifyVerifyResult(long result);

struct ChainVerdict {
    CertificateProblem problem = CertificateProblem::None;
    std::string detail;  // OpenSSL's words for it; "" when the chain holds
};

// Builds the chain of certificate to a self-signed root among the trusted
// certificates (intermediates among them are used, but trusted only through
// their root), every link valid at the instant given. Revocation is not
// checked.
ChainVerdict VerifyChain(X509* certificate, const TrustedBundles& trusted, std::time_t at);

}  // namespace quorlen::platform::crypto
