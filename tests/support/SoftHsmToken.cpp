/*
 * Builds one SoftHSM token in a temporary folder for the whole test process: a configuration file,
 * a token with its PIN, an imported private key, then the matching certificate and the test CA's,
 * stored through the PKCS#11 proxy module. The order matters: SOFTHSM2_CONF must name the
 * configuration before the tool or the module runs, and the token must exist before certificates
 * go in. A failing command or checked PKCS#11 call throws.
 */
#include "tests/support/SoftHsmToken.h"

#include <dlfcn.h>
#include <openssl/x509.h>
#include <p11-kit/pkcs11.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/crypto/Pkcs11Token.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

void Run(const std::string& command) {
    const CommandResult result = RunCommand(command);
    if (result.exitCode != 0) throw std::runtime_error("token: " + command + ": " + result.output);
}

void Check(CK_RV rv, const char* what) {
    if (rv != CKR_OK) throw std::runtime_error(std::string("token: ") + what + " (CKR " + std::to_string(rv) + ")");
}

// SoftHSM wants the subject of a certificate object beside its value.
std::string SubjectDer(const std::string& der) {
    const auto* p = reinterpret_cast<const unsigned char*>(der.data());
    X509* certificate = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
    if (certificate == nullptr) throw std::runtime_error("token: certificate DER");
    unsigned char* subject = nullptr;
    // With a null output pointer i2d_X509_NAME allocates the buffer itself, which OPENSSL_free
    // must release; the name belongs to the certificate and is not freed apart.
    const int length = i2d_X509_NAME(X509_get_subject_name(certificate), &subject);
    std::string out(reinterpret_cast<const char*>(subject), static_cast<size_t>(length));
    OPENSSL_free(subject);
    X509_free(certificate);
    return out;
}

// softhsm2-util imports keys only; the certificates go in through PKCS#11.
void StoreCertificates(const TestToken& token, const std::vector<std::pair<std::string, std::string>>& certificates) {
    void* module = dlopen(platform::crypto::Pkcs11ProxyModulePath(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) throw std::runtime_error("token: proxy module");
    auto getList = reinterpret_cast<CK_C_GetFunctionList>(dlsym(module, "C_GetFunctionList"));
    CK_FUNCTION_LIST_PTR f = nullptr;
    Check(getList(&f), "function list");
    CK_C_INITIALIZE_ARGS args{};
    args.flags = CKF_OS_LOCKING_OK;
    Check(f->C_Initialize(&args), "initialize");
    CK_ULONG count = 0;
    // The null list asks only for the number of slots with a token present; the second call fills
    // a vector of that size.
    Check(f->C_GetSlotList(CK_TRUE, nullptr, &count), "slots");
    std::vector<CK_SLOT_ID> slots(count);
    Check(f->C_GetSlotList(CK_TRUE, slots.data(), &count), "slots");
    CK_SESSION_HANDLE session = 0;
    for (CK_SLOT_ID slot : slots) {
        CK_TOKEN_INFO info{};
        f->C_GetTokenInfo(slot, &info);
        const std::string label(reinterpret_cast<const char*>(info.label), sizeof info.label);
        // PKCS#11 pads labels to 32 bytes with spaces and no NUL: "abc" arrives with 29 spaces,
        // find_last_not_of gives 2 and the first 3 characters are compared. An all-space label
        // gives npos + 1 = 0, so "".
        if (label.substr(0, label.find_last_not_of(' ') + 1) != token.label) continue;
        Check(f->C_OpenSession(slot, CKF_SERIAL_SESSION | CKF_RW_SESSION, nullptr, nullptr, &session), "session");
    }
    // 0 is never a valid session handle in PKCS#11, so here it means that no slot matched.
    if (session == 0) throw std::runtime_error("token: not found through the proxy");
    std::string pin = token.pin;
    Check(f->C_Login(session, CKU_USER, reinterpret_cast<CK_UTF8CHAR_PTR>(pin.data()), pin.size()), "login");
    for (const auto& [id, der] : certificates) {
        CK_OBJECT_CLASS kind = CKO_CERTIFICATE;
        CK_CERTIFICATE_TYPE type = CKC_X_509;
        CK_BBOOL yes = CK_TRUE;
        std::string label = "cert" + id;
        std::string idBytes = id;
        std::string value = der;
        std::string subject = SubjectDer(der);
        // Each entry only points at the locals above, which must live until C_CreateObject
        // returns. CKA_TOKEN true makes the object stay on the token after the session closes.
        CK_ATTRIBUTE attributes[] = {
            {CKA_CLASS, &kind, sizeof kind},
            {CKA_CERTIFICATE_TYPE, &type, sizeof type},
            {CKA_TOKEN, &yes, sizeof yes},
            {CKA_LABEL, label.data(), label.size()},
            {CKA_ID, idBytes.data(), idBytes.size()},
            {CKA_VALUE, value.data(), value.size()},
            {CKA_SUBJECT, subject.data(), subject.size()},
        };
        CK_OBJECT_HANDLE object = 0;
        Check(f->C_CreateObject(session, attributes, std::size(attributes), &object), "certificate");
    }
    f->C_Logout(session);
    f->C_CloseSession(session);
    f->C_Finalize(nullptr);
}

struct TokenFolder {
    std::filesystem::path path = MakeTempDir("quorlen-softhsm");
    ~TokenFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

TestToken MakeToken() {
    static const TokenFolder folder;
    const auto tokens = folder.path / "tokens";
    std::filesystem::create_directories(tokens);
    const auto config = folder.path / "softhsm2.conf";
    std::ofstream(config) << "directories.tokendir = " << tokens.string() << "\nobjectstore.backend = file\n"
                          << "log.level = ERROR\n";
    setenv("SOFTHSM2_CONF", config.c_str(), 1);

    TestToken token;
    token.certificate = MakeA1({.commonName = std::string("EMPRESA TOKEN LTDA:") + kCnpjA1, .serialHex = "9A3C5E7F01"});
    const auto key = folder.path / "key.p8";
    std::ofstream(key) << token.certificate.keyPem;
    Run("softhsm2-util --init-token --free --label '" + token.label + "' --pin " + token.pin + " --so-pin 13572468");
    Run("softhsm2-util --import '" + key.string() + "' --token '" + token.label + "' --label a3 --id 01 --pin " +
        token.pin);
    std::filesystem::remove(key);
    // The id byte 1 equals the key's --id 01, by which PKCS#11 users pair a certificate with its
    // private key; the CA's certificate gets id 2 and no key is imported for it.
    StoreCertificates(token, {{std::string("\x01", 1), token.certificate.der}, {"\x02", TestCertificates().ca.der}});
    return token;
}

}  // namespace

const TestToken& SharedTestToken() {
    // Built at the first call and then shared; if MakeToken throws, the next call tries again.
    static const TestToken token = MakeToken();
    return token;
}

}  // namespace quorlen::test
