#pragma once
// Certificates made at test time (never committed, so they never expire): a
// test CA, a server certificate for 127.0.0.1, A1 certificates with a chosen
// subject, serial, issuer and validity, authorities of a test's own (roots and
// intermediates, to build chains), server certificates of another name or
// validity, and PFX files of A1s in the modern (AES) and the legacy (RC2)
// encryption. RSA keys are slow to make under the sanitizers, so a few named
// keys are made once per build folder and shared, and the standard set below
// is made once, on first use.
//
// Usage:
//   const auto& certs = test::TestCertificates();
//   certs.a1;                        // CN "EMPRESA TESTE LTDA:<kCnpjA1>", signed by certs.ca
//   certs.caFile;                    // PEM of the CA: ArquivoCA, xmlsec1 --trusted-pem
//   std::string pfx = test::MakePfx(certs.a1, "senha", test::PfxForm::Legacy);
//   auto curto = test::MakeA1({.commonName = "LOJA:" + cnpj, .serialHex = "1F", .validDays = 16});
//   auto raiz = test::MakeCa({.commonName = "AC Raiz Teste"});
//   auto intermediaria = test::MakeCa({.commonName = "AC Intermediaria Teste", .issuer = &raiz});
//   auto servidor = test::MakeServerCertificate({.issuer = &intermediaria});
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

// Days count from now: validDays may be negative for an expired certificate,
// and validFromDays moves its start (one day back by default). The issuer
// signs with its own key; key names the subject's shared key.
struct A1Options {
    std::string commonName = std::string("EMPRESA TESTE LTDA:") + kCnpjA1;
    std::string serialHex = "5A0001";
    int validDays = 365;
    int validFromDays = -1;
    const TestCertificate* issuer = nullptr;  // the test CA when null
    std::string key = "client";
};

// An A1: an end-entity certificate for signing and TLS clients.
TestCertificate MakeA1(const A1Options& options);

struct CaOptions {
    std::string commonName;
    std::string serialHex = "C0";
    int validDays = 3650;
    int validFromDays = -1;
    const TestCertificate* issuer = nullptr;  // a self-signed root when null
    std::string key = "authority";
};

// A certification authority of the test's own.
TestCertificate MakeCa(const CaOptions& options);

struct ServerOptions {
    std::string names = "IP:127.0.0.1,DNS:localhost";  // the subjectAltName
    std::string serialHex = "5E";
    int validDays = 3650;
    int validFromDays = -1;
    const TestCertificate* issuer = nullptr;  // the test CA when null
};

// A TLS server certificate, with the shared server key.
TestCertificate MakeServerCertificate(const ServerOptions& options);

enum class PfxForm { Modern, Legacy };
// The PFX bytes; withKey false leaves the private key out.
std::string MakePfx(const TestCertificate& certificate, std::string_view password, PfxForm form, bool withKey = true);

// Writes text to a file of the set's folder and returns its path.
std::filesystem::path WriteTestFile(const std::string& name, std::string_view text);

}  // namespace quorlen::test
