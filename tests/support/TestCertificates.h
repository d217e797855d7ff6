#pragma once
// Certificates made at test time (never committed, so they never expire): a
// test CA, a server certificate for 127.0.0.1, A1 certificates with a chosen
// subject, serial and expiry, and PFX files of them in the modern (AES) and
// the legacy (RC2) encryption. RSA keys are slow to make under the
// sanitizers, so three keys are made once per test binary and shared, and the
// standard set below is made once, on first use.
//
// Usage:
//   const auto& certs = test::TestCertificates();
//   certs.a1;                        // CN "EMPRESA TESTE LTDA:<kCnpjA1>", signed by certs.ca
//   certs.caFile;                    // PEM of the CA: ArquivoCA, xmlsec1 --trusted-pem
//   std::string pfx = test::MakePfx(certs.a1, "senha", test::PfxForm::Legacy);
//   auto curto = test::MakeA1({.commonName = "LOJA:" + cnpj, .serialHex = "1F", .validDays = 16});
#include <filesystem>
#include <string>
#include <string_view>

namespace quorlen::test {

inline constexpr const char* kCnpjA1 = "11222333000181";

struct TestCertificate {
    std::string certificatePem;
    std::string keyPem;  // PKCS#8, not encrypted
    std::string der;
    std::string serialHex;  // upper case, as OpenSSL prints it
};

struct TestCertificateSet {
    TestCertificate ca;               // "AC Teste Quorlen RFB v5"
    TestCertificate server;           // 127.0.0.1 and localhost, signed by ca
    TestCertificate untrustedServer;  // 127.0.0.1, self-signed
    TestCertificate a1;               // the A1 of kCnpjA1, signed by ca
    std::filesystem::path folder;     // where the PEM files below live
    std::filesystem::path caFile;
};

const TestCertificateSet& TestCertificates();

struct A1Options {
    std::string commonName = std::string("EMPRESA TESTE LTDA:") + kCnpjA1;
    std::string serialHex = "5A0001";
    int validDays = 365;  // from now; may be negative for an expired one
};

// An A1 signed by the test CA, with the shared client key.
TestCertificate MakeA1(const A1Options& options);

enum class PfxForm { Modern, Legacy };
// The PFX bytes; withKey false leaves the private key out.
std::string MakePfx(const TestCertificate& certificate, std::string_view password, PfxForm form, bool withKey = true);

// Writes text to a file of the set's folder and returns its path.
std::filesystem::path WriteTestFile(const std::string& name, std::string_view text);

}  // namespace quorlen::test
