/*
 * Lists the certificates on PKCS#11 tokens and tells for each whether its key is there too.
 * ListTokenCertificates takes a lock, opens a Session over the module's function table and hands
 * each matching slot to ListSlot, which logs in when it has a PIN and reads objects through Find
 * and Attribute. Module state and login belong to the whole process, so a listing undoes only what
 * it started itself. A wrong PIN or a module that does not start raises; a slot that cannot be
 * opened is left out.
 */
#include "platform/crypto/Pkcs11Token.h"

#include <dlfcn.h>
#include <p11-kit/pkcs11.h>

#include <mutex>

#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::platform::crypto {
namespace {

CK_FUNCTION_LIST_PTR Functions() {
    // The lambda returns null instead of throwing, so a failed load also counts as initialised:
    // later calls throw below without another dlopen.
    static CK_FUNCTION_LIST_PTR functions = []() -> CK_FUNCTION_LIST_PTR {
        // Kept loaded for the life of the process, as the engine keeps it too.
        void* module = dlopen(Pkcs11ProxyModulePath(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) return nullptr;
        auto getList = reinterpret_cast<CK_C_GetFunctionList>(dlsym(module, "C_GetFunctionList"));
        CK_FUNCTION_LIST_PTR list = nullptr;
        if (getList == nullptr || getList(&list) != CKR_OK) return nullptr;
        return list;
    }();
    if (functions == nullptr)
        throw Exception(std::string("Não foi possível carregar o módulo PKCS#11 ") + Pkcs11ProxyModulePath());
    return functions;
}

// PKCS#11 labels are fixed-width fields filled with blanks and without a terminator: a five-letter
// label arrives as 32 bytes, 27 of them blanks.
std::string Padded(const unsigned char* text, size_t size) {
    return TrimRight(std::string_view(reinterpret_cast<const char*>(text), size));
}

// One initialisation of the module for one listing; the module may already be
// initialised by the engine, which then keeps it.
class Session {
public:
    Session() : f_(Functions()) {
        CK_C_INITIALIZE_ARGS args{};
        args.flags = CKF_OS_LOCKING_OK;
        const CK_RV rv = f_->C_Initialize(&args);
        if (rv != CKR_OK && rv != CKR_CRYPTOKI_ALREADY_INITIALIZED)
            throw Exception("Falha ao iniciar o PKCS#11 (CKR " + std::to_string(rv) + ")");
        // Only the Session whose C_Initialize succeeded may finalize; finalizing after "already
        // initialized" would shut the module down under the engine.
        finalize_ = rv == CKR_OK;
    }
    ~Session() {
        if (finalize_) f_->C_Finalize(nullptr);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    CK_FUNCTION_LIST_PTR f() const { return f_; }

private:
    CK_FUNCTION_LIST_PTR f_;
    bool finalize_ = false;
};

std::string Attribute(CK_FUNCTION_LIST_PTR f, CK_SESSION_HANDLE session, CK_OBJECT_HANDLE object,
                      CK_ATTRIBUTE_TYPE type) {
    // Two calls: with a null pValue the module reports only the length, then it fills a buffer of
    // that size. An attribute that is missing, withheld or unreadable comes back as an empty
    // string, the same as an empty one.
    CK_ATTRIBUTE attribute{type, nullptr, 0};
    if (f->C_GetAttributeValue(session, object, &attribute, 1) != CKR_OK ||
        attribute.ulValueLen == CK_UNAVAILABLE_INFORMATION)
        return {};
    std::string value(attribute.ulValueLen, '\0');
    attribute.pValue = value.data();
    if (f->C_GetAttributeValue(session, object, &attribute, 1) != CKR_OK) return {};
    return value;
}

std::vector<CK_OBJECT_HANDLE> Find(CK_FUNCTION_LIST_PTR f, CK_SESSION_HANDLE session, CK_OBJECT_CLASS kind,
                                   const std::string* id) {
    std::vector<CK_ATTRIBUTE> query{{CKA_CLASS, &kind, sizeof kind}};
    if (id != nullptr) query.push_back({CKA_ID, const_cast<char*>(id->data()), id->size()});
    // All handles are gathered before returning because a session holds one search at a time, and
    // ListSlot starts key searches on the same session while it goes through the certificates.
    // With 70 objects the loop gets 32, 32 and 6, and the next call's zero ends it.
    std::vector<CK_OBJECT_HANDLE> found;
    if (f->C_FindObjectsInit(session, query.data(), query.size()) != CKR_OK) return found;
    CK_OBJECT_HANDLE handles[32];
    CK_ULONG count = 0;
    while (f->C_FindObjects(session, handles, 32, &count) == CKR_OK && count > 0)
        found.insert(found.end(), handles, handles + count);
    f->C_FindObjectsFinal(session);
    return found;
}

bool SupportsPss(CK_FUNCTION_LIST_PTR f, CK_SLOT_ID slot) {
    CK_ULONG count = 0;
    if (f->C_GetMechanismList(slot, nullptr, &count) != CKR_OK) return false;
    std::vector<CK_MECHANISM_TYPE> mechanisms(count);
    if (f->C_GetMechanismList(slot, mechanisms.data(), &count) != CKR_OK) return false;
    // The second call may have lowered count, so it, not the vector's size, bounds the loop.
    for (CK_ULONG i = 0; i < count; ++i)
        if (mechanisms[i] == CKM_RSA_PKCS_PSS) return true;
    return false;
}

void ListSlot(CK_FUNCTION_LIST_PTR f, CK_SLOT_ID slot, const CK_TOKEN_INFO& info, std::string_view pin,
              std::vector<TokenCertificate>& out) {
    const std::string label = Padded(info.label, sizeof info.label);
    CK_SESSION_HANDLE session = 0;
    if (f->C_OpenSession(slot, CKF_SERIAL_SESSION, nullptr, nullptr, &session) != CKR_OK) return;
    // Asked before a login of our own, which ends with this listing.
    CK_SESSION_INFO state{};
    // The session is opened read-only, so a public state here means that nobody in the process has
    // logged in to this token yet.
    const bool loginRequired = (info.flags & CKF_LOGIN_REQUIRED) != 0 &&
                               f->C_GetSessionInfo(session, &state) == CKR_OK && state.state == CKS_RO_PUBLIC_SESSION;
    // Login is shared by every session of the application: a login that was
    // already there (the engine keeps one from the first key it loaded) must
    // outlive this listing. Such a login takes any PIN, as a token's own
    // middleware does once the PIN was given in the process.
    bool loggedIn = false;
    bool ownLogin = false;
    if (!pin.empty()) {
        std::string pinText(pin);
        const CK_RV rv =
            f->C_Login(session, CKU_USER, reinterpret_cast<CK_UTF8CHAR_PTR>(pinText.data()), pinText.size());
        // Only these two results stop the listing. After another login failure it goes on as if no
        // PIN had been given, with loggedIn false.
        if (rv == CKR_PIN_INCORRECT || rv == CKR_PIN_LOCKED) {
            f->C_CloseSession(session);
            throw Exception("PIN incorreto para o token \"" + label + "\"");
        }
        ownLogin = rv == CKR_OK;
        loggedIn = ownLogin || rv == CKR_USER_ALREADY_LOGGED_IN;
    }
    const bool pss = SupportsPss(f, slot);
    for (CK_OBJECT_HANDLE object : Find(f, session, CKO_CERTIFICATE, nullptr)) {
        TokenCertificate certificate;
        certificate.tokenLabel = label;
        certificate.objectId = Attribute(f, session, object, CKA_ID);
        certificate.objectLabel = Attribute(f, session, object, CKA_LABEL);
        certificate.der = Attribute(f, session, object, CKA_VALUE);
        certificate.tokenSupportsPss = pss;
        certificate.loginRequired = loginRequired;
        // A matching private key settles it. Without a login private keys may be hidden, so a
        // public key with the same id is accepted instead; once logged in, a missing private key
        // means there is none, whatever public key is present.
        certificate.hasKey = !Find(f, session, CKO_PRIVATE_KEY, &certificate.objectId).empty() ||
                             (!loggedIn && !Find(f, session, CKO_PUBLIC_KEY, &certificate.objectId).empty());
        if (!certificate.der.empty()) out.push_back(std::move(certificate));
    }
    // C_Logout would end the login for the engine's sessions too, hence the test.
    if (ownLogin) f->C_Logout(session);
    f->C_CloseSession(session);
}

// Initialisation, finalisation and login act on the whole process, so of two overlapping listings
// one could finalize the module while the other still reads.
std::mutex& ListingMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

// The engine is given this same path, and the "already initialized" and "already logged in" cases
// rely on both using one module.
const char* Pkcs11ProxyModulePath() { return QUORLEN_P11_PROXY_MODULE; }

std::vector<TokenCertificate> ListTokenCertificates(std::string_view tokenLabel, std::string_view pin) {
    // Taken before the Session is built, so it is released only after the Session's destructor has
    // finalized the module.
    std::lock_guard lock(ListingMutex());
    Session session;
    CK_FUNCTION_LIST_PTR f = session.f();
    CK_ULONG count = 0;
    if (f->C_GetSlotList(CK_TRUE, nullptr, &count) != CKR_OK) return {};
    std::vector<CK_SLOT_ID> slots(count);
    if (f->C_GetSlotList(CK_TRUE, slots.data(), &count) != CKR_OK) return {};
    // A token pulled out between the two calls can turn a count of 3 into 2; the unused third
    // entry would otherwise be taken for slot 0.
    slots.resize(count);
    std::vector<TokenCertificate> out;
    for (CK_SLOT_ID slot : slots) {
        CK_TOKEN_INFO info{};
        if (f->C_GetTokenInfo(slot, &info) != CKR_OK) continue;
        if (!tokenLabel.empty() && Padded(info.label, sizeof info.label) != tokenLabel) continue;
        ListSlot(f, slot, info, pin, out);
    }
    return out;
}

}  // namespace quorlen::platform::crypto
