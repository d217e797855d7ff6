/*
 * Builds X.509 certificates, their RSA keys and PFX files with OpenSSL. The makers turn their
 * options into a Blueprint; Issue loads the signer back from its PEM texts, and Make fills in,
 * signs and exports the certificate, directly for self-signed ones. The results hold only strings,
 * so they can be copied and kept without regard to OpenSSL's ownership. Named keys come from a map
 * per process, backed by files in the build folder, and the test CA and the standard set are made
 * once, on first use.
 */
#include "tests/support/TestCertificates.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

KeyPtr ReadKey(const std::string& pem);
std::string KeyPem(EVP_PKEY* key);

// RSA keys take seconds to make under the sanitizers, and CTest runs every
// test in a process of its own: the keys (never the certificates) are kept in
// the build folder and made only when missing.
KeyPtr MakeOrReadKey(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(QUORLEN_TEST_KEYS) / (name + ".pem");
    if (std::filesystem::exists(file)) return ReadKey(ReadFile(file));
    KeyPtr key(EVP_RSA_gen(2048), EVP_PKEY_free);
    Check(key != nullptr, "RSA key");
    std::filesystem::create_directories(file.parent_path());
    // Processes that start together each write a whole file; the rename keeps one.
    const std::filesystem::path partial = file.string() + "." + std::to_string(getpid());
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // rename.
    std::ofstream(partial) << KeyPem(key.get());
    // The rename replaces a file already there in one step, so a reader never meets half a key. A
    // process that made its key at the same time goes on with its own copy, which does no harm
    // because each certificate carries the key it was made with.
    std::filesystem::rename(partial, file);
    return key;
}

// The key of that name, made or read once per process and kept.
EVP_PKEY* SharedKey(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, KeyPtr> keys;
    // Held while the key is made too, so that threads asking for the same name wait for one key
    // instead of making two.
    std::lock_guard lock(mutex);
    auto found = keys.find(name);
    if (found == keys.end()) found = keys.emplace(name, MakeOrReadKey(name)).first;
    // The map keeps ownership: callers borrow the pointer and must not free it.
    return found->second.get();
}

// The data belongs to the BIO and has no terminating NUL, so it is copied by length before the BIO
// goes.
std::string BioText(BIO* bio) {
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(length));
}

std::string KeyPem(EVP_PKEY* key) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    // With no cipher given, the key is written as unencrypted PKCS#8, so reading it back needs no
    // password.
    Check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "key PEM");
    return BioText(bio.get());
}

KeyPtr ReadKey(const std::string& pem) {
    // The BIO reads straight from pem without copying it, so the text must outlive it.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    KeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    Check(key != nullptr, "read key");
    return key;
}

CertPtr ReadCertificate(const std::string& pem) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    CertPtr certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr), X509_free);
    Check(certificate != nullptr, "read certificate");
    return certificate;
}

using Names = std::vector<std::pair<const char*, std::string>>;

// The caller frees the name. Entries are appended in the order given, which is their order in the
// distinguished name.
X509_NAME* Name(const Names& entries) {
    X509_NAME* name = X509_NAME_new();
    for (const auto& [field, value] : entries)
        X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(value.c_str()),
                                   -1, -1, 0);
    return name;
}

// What Make needs besides the keys and the issuer. The makers below fill it by position, so
// swapping the two day counts here would still compile and exchange start and end. Both count from
// now: 16 and -1 give a certificate valid for 17 days in all, one of them past.
struct Blueprint {
    Names subject;
    std::string serialHex;
    int validDays = 365;
    int validFromDays = -1;
    std::vector<std::pair<int, const char*>> extensions;
};

// A null issuer makes a self-signed certificate, and issuerKey must then be the same key as key.
// Nothing passed in changes owner.
TestCertificate Make(const Blueprint& plan, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey) {
    CertPtr certificate(X509_new(), X509_free);
    X509* x = certificate.get();
    // The version field counts from zero: 2 means v3, the version that allows extensions.
    X509_set_version(x, 2);
    BIGNUM* serial = nullptr;
    // The null BIGNUM makes OpenSSL allocate one, freed below; the result is the number of digits
    // read, 0 on failure.
    Check(BN_hex2bn(&serial, plan.serialHex.c_str()) > 0, "serial");
    BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(x));
    BN_free(serial);
    X509_NAME* subject = Name(plan.subject);
    X509_set_subject_name(x, subject);
    X509_NAME_free(subject);
    // A self-signed certificate copies its own subject, which must therefore be set by now.
    X509_set_issuer_name(x, issuer != nullptr ? X509_get_subject_name(issuer) : X509_get_subject_name(x));
    // The offset is in seconds from now: -7300 days become -630,720,000.
    X509_gmtime_adj(X509_getm_notBefore(x), static_cast<long>(plan.validFromDays) * 24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(x), static_cast<long>(plan.validDays) * 24 * 3600);
    // Must come before the extensions, since the "hash" subject key identifier is computed from
    // this key.
    X509_set_pubkey(x, key);
    X509V3_CTX ctx;
    // Tells the extension builder where to look: "hash" reads the subject's key, "keyid" the
    // issuer's subject key identifier.
    X509V3_set_ctx(&ctx, issuer != nullptr ? issuer : x, x, nullptr, nullptr, 0);
    for (const auto& [nid, value] : plan.extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        Check(extension != nullptr, "extension");
        // The certificate takes a copy, so the extension is still freed here.
        X509_add_ext(x, extension, -1);
        X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers all the fields and extensions set above; a
    // later change would invalidate it.
    Check(X509_sign(x, issuerKey, EVP_sha256()) > 0, "sign");

    TestCertificate out;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(bio.get(), x);
    out.certificatePem = BioText(bio.get());
    out.keyPem = KeyPem(key);
    unsigned char* der = nullptr;
    // Given a null pointer, OpenSSL allocates the buffer itself, to be released with OPENSSL_free.
    const int length = i2d_X509(x, &der);
    out.der.assign(reinterpret_cast<const char*>(der), static_cast<size_t>(length));
    OPENSSL_free(der);
    // Read back from the certificate so that it has OpenSSL's spelling: a plan's "1f" comes out as
    // "1F". "C0" stays "C0", although its DER integer has a leading 00 to keep it positive.
    BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(x), nullptr);
    char* hex = BN_bn2hex(bn);
    out.serialHex = hex;
    OPENSSL_free(hex);
    BN_free(bn);
    return out;
}

const Names kCaName = {{"C", "BR"}, {"O", "ICP-Brasil"}, {"OU", "Quorlen Testes"}, {"CN", "AC Teste Quorlen RFB v5"}};

// "keyid" copies the signer's subject key identifier, by which a chain can be matched even when
// two authorities share a name.
std::vector<std::pair<int, const char*>> ClientExtensions() {
    return {{NID_basic_constraints, "critical,CA:FALSE"},
            {NID_key_usage, "critical,digitalSignature,nonRepudiation,keyEncipherment"},
            {NID_ext_key_usage, "clientAuth,emailProtection"},
            {NID_subject_key_identifier, "hash"},
            {NID_authority_key_identifier, "keyid"}};
}

std::vector<std::pair<int, const char*>> CaExtensions(bool root) {
    std::vector<std::pair<int, const char*>> extensions = {{NID_basic_constraints, "critical,CA:TRUE"},
                                                           {NID_key_usage, "critical,keyCertSign,cRLSign"},
                                                           {NID_subject_key_identifier, "hash"}};
    // A root is its own issuer, so an authority key identifier would only point back to itself.
    if (!root) extensions.emplace_back(NID_authority_key_identifier, "keyid");
    return extensions;
}

// Only the pointer to names is stored, so the text must live until Make has run.
std::vector<std::pair<int, const char*>> ServerExtensions(const char* names) {
    return {{NID_basic_constraints, "critical,CA:FALSE"},
            {NID_key_usage, "critical,digitalSignature,keyEncipherment"},
            {NID_ext_key_usage, "serverAuth"},
            {NID_subject_alt_name, names}};
}

// The standard CA and A1 were valid long before the oldest fixture was
// signed: a signature check looks at the certificate as it stood then.
constexpr int kSinceTheFixtures = -20 * 365;

// Kept apart from the standard set because Issue needs it while that set is still being made;
// asking TestCertificates() at that point would re-enter the initialization of its own static.
const TestCertificate& Ca() {
    static const TestCertificate ca =
        Make({kCaName, "01", 3650, kSinceTheFixtures, CaExtensions(true)}, SharedKey("ca"), nullptr, SharedKey("ca"));
    return ca;
}

// Makes plan's certificate with the named key, signed by issuer (the test CA
// when null).
TestCertificate Issue(const Blueprint& plan, const std::string& key, const TestCertificate* issuer) {
    // Parsing the signer from PEM lets any TestCertificate that has its key act as issuer, one
    // just made by MakeCa included.
    const TestCertificate& signer = issuer != nullptr ? *issuer : Ca();
    CertPtr signerCertificate = ReadCertificate(signer.certificatePem);
    KeyPtr signerKey = ReadKey(signer.keyPem);
    return Make(plan, SharedKey(key), signerCertificate.get(), signerKey.get());
}

// The folder of the PEM files goes when the test binary ends.
struct Folder {
    std::filesystem::path path = MakeTempDir("quorlen-certs");
    ~Folder() {
        // The overload with an error code does not throw, as a destructor must not.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

TestCertificateSet MakeSet() {
    // Static, so the files outlast this call; the set carries only a copy of the path.
    static const Folder folder;
    TestCertificateSet set;
    set.folder = folder.path;
    set.ca = Ca();
    set.server = MakeServerCertificate({.serialHex = "02"});
    // It has the right address, current dates and the same key as server, but is signed by itself:
    // what sets it apart for a client is that ca does not vouch for it.
    set.untrustedServer = Make({{{"C", "BR"}, {"O", "Servidor Desconhecido"}, {"CN", "127.0.0.1"}},
                                "03",
                                3650,
                                -1,
                                ServerExtensions("IP:127.0.0.1,DNS:localhost")},
                               SharedKey("server"), nullptr, SharedKey("server"));
    set.a1 = MakeA1({.validFromDays = kSinceTheFixtures});
    std::ofstream(set.folder / "ca.pem", std::ios::binary) << set.ca.certificatePem;
    set.caFile = set.folder / "ca.pem";
    return set;
}

// A library context of its own makes the legacy files, so that the code under
// test must load the legacy provider itself to read them.
OSSL_LIB_CTX* LegacyContext() {
    static OSSL_LIB_CTX* context = [] {
        OSSL_LIB_CTX* c = OSSL_LIB_CTX_new();
        // Loading a provider by hand turns off the automatic loading of the default one, so both
        // are named: RC2 comes from legacy, the rest from default.
        Check(OSSL_PROVIDER_load(c, "default") != nullptr && OSSL_PROVIDER_load(c, "legacy") != nullptr,
              "legacy provider");
        return c;
    }();
    return context;
}

}  // namespace

const TestCertificateSet& TestCertificates() {
    static const TestCertificateSet set = MakeSet();
    return set;
}

// The key is looked up by name, so two A1s share one key pair unless options.key differs.
TestCertificate MakeA1(const A1Options& options) {
    return Issue({{{"C", "BR"},
                   {"O", "ICP-Brasil"},
                   {"ST", "SP"},
                   {"L", "Sao Paulo"},
                   {"OU", "Certificado PJ A1"},
                   {"CN", options.commonName}},
                  options.serialHex,
                  options.validDays,
                  options.validFromDays,
                  ClientExtensions()},
                 options.key, options.issuer);
}

TestCertificate MakeCa(const CaOptions& options) {
    const Blueprint plan{{{"C", "BR"}, {"O", "ICP-Brasil"}, {"OU", "Quorlen Testes"}, {"CN", options.commonName}},
                         options.serialHex,
                         options.validDays,
                         options.validFromDays,
                         CaExtensions(options.issuer == nullptr)};
    // Issue would take a null issuer to mean the test CA, so a root goes to Make directly, signed
    // with its own key.
    if (options.issuer != nullptr) return Issue(plan, options.key, options.issuer);
    return Make(plan, SharedKey(options.key), nullptr, SharedKey(options.key));
}

TestCertificate MakeServerCertificate(const ServerOptions& options) {
    // The common name repeats the first name, as servers' certificates do.
    std::string first = options.names.substr(0, options.names.find(','));
    first.erase(0, first.find(':') + 1);
    return Issue({{{"C", "BR"}, {"O", "Quorlen Testes"}, {"CN", first}},
                  options.serialHex,
                  options.validDays,
                  options.validFromDays,
                  ServerExtensions(options.names.c_str())},
                 "server", options.issuer);
}

std::string MakePfx(const TestCertificate& certificate, std::string_view password, PfxForm form, bool withKey) {
    KeyPtr key = ReadKey(certificate.keyPem);
    CertPtr x509 = ReadCertificate(certificate.certificatePem);
    // OpenSSL wants a terminated string, which a string_view does not promise.
    const std::string pass(password);
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(nullptr, PKCS12_free);
    if (form == PfxForm::Modern) {
        // The zeros leave the algorithms and iteration counts to OpenSSL's defaults.
        p12.reset(PKCS12_create(pass.c_str(), "a1", withKey ? key.get() : nullptr, x509.get(), nullptr, 0, 0, 0, 0, 0));
    } else {
        // The key is encrypted with triple DES and the certificate with 40-bit RC2, 2048 rounds
        // each. The -1 leaves the MAC out here.
        p12.reset(PKCS12_create_ex(pass.c_str(), "a1", withKey ? key.get() : nullptr, x509.get(), nullptr,
                                   NID_pbe_WithSHA1And3_Key_TripleDES_CBC, NID_pbe_WithSHA1And40BitRC2_CBC, 2048, -1, 0,
                                   LegacyContext(), nullptr));
        // The MAC is added afterwards to have it computed with SHA-1, as old files do; it covers
        // the contents, so they must be finished first.
        Check(p12 != nullptr && PKCS12_set_mac(p12.get(), pass.c_str(), -1, nullptr, 0, 2048, EVP_sha1()) == 1,
              "legacy PFX");
    }
    Check(p12 != nullptr, "PFX");
    unsigned char* der = nullptr;
    const int length = i2d_PKCS12(p12.get(), &der);
    std::string out(reinterpret_cast<const char*>(der), static_cast<size_t>(length));
    OPENSSL_free(der);
    return out;
}

std::filesystem::path WriteTestFile(const std::string& name, std::string_view text) {
    // Makes the standard set first if need be, as it owns the folder. A name used before is
    // overwritten, and the file goes with the folder when the process ends.
    const auto path = TestCertificates().folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace quorlen::test
