/*
 * Turns an OpenSSL certificate into the plain strings and dates of CertificateInfo, and converts
 * certificates to and from DER. DescribeCertificate runs the local helpers over one certificate
 * and hashes the same DER it stores. Parsing and encoding failures raise Exception with OpenSSL's
 * text, while a serial or date that cannot be converted comes out empty or zero.
 */
#include "platform/crypto/Certificate.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <ctime>
#include <memory>

#include "platform/Base64.h"
#include "platform/Exception.h"
#include "platform/Text.h"
#include "platform/crypto/Digest.h"

namespace quorlen::platform::crypto {
namespace {

std::string NameText(const X509_NAME* name) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    // RFC 2253 order, but letters outside ASCII stay UTF-8 instead of \XX escapes.
    X509_NAME_print_ex(bio.get(), name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    // The pointer leads into the BIO's own buffer, which has no terminator, so the text is copied
    // by length before bio is freed.
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(length));
}

std::string SerialText(const ASN1_INTEGER* serial) {
    std::unique_ptr<BIGNUM, decltype(&BN_free)> bn(ASN1_INTEGER_to_BN(serial, nullptr), BN_free);
    if (!bn) return {};
    char* hex = BN_bn2hex(bn.get());
    std::string text(hex == nullptr ? "" : hex);
    OPENSSL_free(hex);
    return text;
}

TDateTime LocalTime(const ASN1_TIME* time) {
    std::tm utc{};
    // The null test is needed because ASN1_TIME_to_tm fills in the current time for a null
    // pointer.
    if (time == nullptr || ASN1_TIME_to_tm(time, &utc) != 1) return 0;
    // The fields are UTC, so timegm and not mktime reads them. At UTC-3, 2024-01-01 02:00 UTC
    // becomes 2023-12-31 23:00 here.
    const std::time_t instant = timegm(&utc);
    std::tm local{};
    localtime_r(&instant, &local);
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec);
}

std::string SerialDigits(std::string_view serial) {
    std::string digits = UpperCaseAscii(ReplaceAll(serial, " ", ""));
    // "00 9a" arrives here as "009A", first is 2 and "9A" is left. A serial of zeros alone becomes
    // empty.
    const size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

}  // namespace

CertificateInfo DescribeCertificate(X509* certificate) {
    CertificateInfo info;
    info.serialHex = SerialText(X509_get0_serialNumber(certificate));
    info.subject = NameText(X509_get_subject_name(certificate));
    info.issuer = NameText(X509_get_issuer_name(certificate));
    info.der = CertificateDer(certificate);
    // Needs info.der already filled.
    info.thumbprintHex = HexUpper(Digest(DigestAlgorithm::Sha1, info.der));
    info.notBefore = LocalTime(X509_get0_notBefore(certificate));
    info.notAfter = LocalTime(X509_get0_notAfter(certificate));
    return info;
}

X509Ptr ParseCertificateDer(std::string_view der) {
    // d2i_X509 moves the pointer it is given, hence a local one.
    const auto* p = reinterpret_cast<const unsigned char*>(der.data());
    X509Ptr certificate(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
    if (!certificate) throw Exception("Certificado X509 inválido: " + TakeOpenSslError());
    return certificate;
}

std::string CertificateDer(X509* certificate) {
    unsigned char* der = nullptr;
    // Given a null der, i2d_X509 allocates the buffer itself, and it must go back through
    // OPENSSL_free.
    const int length = i2d_X509(certificate, &der);
    if (length <= 0) throw Exception("Falha ao codificar o certificado: " + TakeOpenSslError());
    std::string out(reinterpret_cast<const char*>(der), static_cast<size_t>(length));
    OPENSSL_free(der);
    return out;
}

bool SameSerial(std::string_view a, std::string_view b) { return SerialDigits(a) == SerialDigits(b); }

}  // namespace quorlen::platform::crypto
