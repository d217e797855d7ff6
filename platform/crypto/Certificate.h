#pragma once
// What the fiscal layers read of an X.509 certificate.
#include <string>
#include <string_view>

#include "platform/DateTime.h"
#include "platform/crypto/OpenSsl.h"

namespace quorlen::platform::crypto {

struct CertificateInfo {
    std::string serialHex;      // upper-case hexadecimal, without leading zeros
    std::string subject;        // RFC 2253, most specific first ("CN=...,OU=...,C=BR"), UTF-8 kept
    std::string issuer;         // the same form
    std::string der;            // the DER bytes
    std::string thumbprintHex;  // SHA-1 of the DER, upper-case hexadecimal
    TDateTime notBefore = 0;    // local time of this computer
    TDateTime notAfter = 0;
};

CertificateInfo DescribeCertificate(X509* certificate);
// Raises Exception for bytes that are not one DER certificate.
X509Ptr ParseCertificateDer(std::string_view der);
std::string CertificateDer(X509* certificate);
// The serial of a certificate as hexadecimal digits compare as numbers: blanks
// and leading zeros do not count, nor does letter case ("00 9a" = "9A").
bool SameSerial(std::string_view a, std::string_view b);

}  // namespace quorlen::platform::crypto
