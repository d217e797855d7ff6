/*
 * Lists and loads certificates from an NSS database by driving NSS's software token through
 * libp11. Both public functions first ask Module for the database of a folder, which reuses the
 * open NssModule or replaces it, and then hold that module's lock while they walk its slots. A
 * loaded Credential shares ownership of the module, and this is how Module knows that a database
 * is still in use. Two mutexes split the work: the registry's guards which database is open, the
 * module's guards libp11's object lists.
 */
#include "platform/crypto/NssDatabase.h"

#include <dlfcn.h>
#include <libp11.h>

#include <cstdlib>
#include <mutex>
#include <span>
#include <string>

#include "platform/Exception.h"
#include "platform/crypto/Certificate.h"

namespace quorlen::platform::crypto {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDatabaseName = "banco de certificados do usuário";

// An object may carry no id, and its null pointer then reads as an empty string.
std::string Bytes(const unsigned char* data, size_t size) {
    return data == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(data), size);
}

// The software token's parameters quote the folder; a quote or backslash in
// it is escaped as its parser expects.
std::string InitArgs(const fs::path& folder) {
    // A folder named /home/d'avila goes in as /home/d\'avila, so its quote does not end the
    // configdir value early.
    std::string quoted;
    for (char c : folder.string()) {
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    // The sql: prefix selects the SQLite form of the database, the one kept in the cert9.db that
    // Module looks for.
    return "configdir='sql:" + quoted + "' certPrefix='' keyPrefix='' secmod='secmod.db' flags=";
}

// The software token keeps memory of its own and of NSPR in its globals after
// it finalises; unmapping it would lose that memory on every change of
// database. It stays mapped for the life of the process, and only its
// initialisation follows the database.
void KeepSoftokenMapped() {
    // The static runs dlopen once per process. If it fails, the null handle stays and each later
    // call raises again without another try.
    static void* const handle = dlopen(QUORLEN_SOFTOKN_MODULE, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) throw Exception(std::string("Não foi possível carregar ") + QUORLEN_SOFTOKN_MODULE);
}

// The software token started on one database. Keys taken from it hold it:
// they point into its slots.
class NssModule {
public:
    // The destructor does not run when a constructor throws, so each failure path undoes by hand
    // just the steps already done: free alone after a failed load, unload and free after a failed
    // enumeration.
    explicit NssModule(fs::path folder) : folder_(std::move(folder)) {
        KeepSoftokenMapped();
        ctx_ = PKCS11_CTX_new();
        if (ctx_ == nullptr) throw Exception("Não foi possível criar o contexto PKCS#11");
        // Must precede the load, which hands these arguments to the token as it initialises.
        PKCS11_CTX_init_args(ctx_, InitArgs(folder_).c_str());
        if (PKCS11_CTX_load(ctx_, QUORLEN_SOFTOKN_MODULE) != 0) {
            PKCS11_CTX_free(ctx_);
            throw Exception("Não foi possível abrir o " + std::string(kDatabaseName) + " em " + folder_.string() +
                            ": " + TakeOpenSslError());
        }
        if (PKCS11_enumerate_slots(ctx_, &slots_, &count_) != 0) {
            PKCS11_CTX_unload(ctx_);
            PKCS11_CTX_free(ctx_);
            throw Exception("Não foi possível ler o " + std::string(kDatabaseName) + ": " + TakeOpenSslError());
        }
    }
    ~NssModule() {
        // Undoes the constructor in reverse: the slots belong to the loaded module, and the module
        // to the context.
        PKCS11_release_all_slots(ctx_, slots_, count_);
        PKCS11_CTX_unload(ctx_);
        PKCS11_CTX_free(ctx_);
    }
    NssModule(const NssModule&) = delete;
    NssModule& operator=(const NssModule&) = delete;

    const fs::path& Folder() const { return folder_; }
    // The slots holding a token; used under Lock().
    std::span<PKCS11_SLOT> Slots() const { return {slots_, count_}; }
    // libp11 keeps per-token object lists: one caller at a time walks them.
    std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }

private:
    fs::path folder_;
    PKCS11_CTX* ctx_ = nullptr;
    PKCS11_SLOT* slots_ = nullptr;
    unsigned int count_ = 0;
    std::mutex mutex_;
};

// Holds the one open database. Its own reference keeps the module, and any login made on it, alive
// between calls.
struct Registry {
    std::mutex mutex;
    std::shared_ptr<NssModule> open;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The module of folder, started when another (or none) is open; null when the
// folder holds no database, which is never created here.
std::shared_ptr<NssModule> Module(const fs::path& folder) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Folders are compared as written, without resolving links or relative parts, so two spellings
    // of one folder count as different.
    if (registry.open && registry.open->Folder() == folder) return registry.open;
    // Tested before the open module is touched, so asking for a folder without a database leaves
    // the current one open.
    if (!fs::exists(folder / "cert9.db")) return nullptr;
    // One reference is the registry's own; a second belongs to a credential or a call still
    // running. With the count at one no other thread can gain a reference, since the registry's is
    // copied only under this lock.
    if (registry.open && registry.open.use_count() > 1)
        throw Exception("O " + std::string(kDatabaseName) + " em " + registry.open->Folder().string() +
                        " está em uso por um certificado carregado");
    // The old module must be finalised before the new one starts, as the token runs on one
    // database at a time. If the start raises, the registry stays empty and the next call begins
    // afresh.
    registry.open.reset();
    registry.open = std::make_shared<NssModule>(folder);
    return registry.open;
}

// The 0 asks about the ordinary user and not the security officer. A query that fails counts as
// not logged in.
bool LoggedIn(PKCS11_SLOT& slot) {
    int loggedIn = 0;
    return PKCS11_is_logged_in(&slot, 0, &loggedIn) == 0 && loggedIn != 0;
}

bool SameId(const PKCS11_KEY& key, const PKCS11_CERT& certificate) {
    return Bytes(key.id, key.id_len) == Bytes(certificate.id, certificate.id_len);
}

// Appends the slot's certificates to out, or nothing if they cannot be enumerated. The arrays
// belong to libp11, so they are not freed here and whatever must last is copied into
// TokenCertificate.
void ListSlot(PKCS11_SLOT& slot, std::vector<TokenCertificate>& out) {
    PKCS11_TOKEN* token = slot.token;
    PKCS11_CERT* certificates = nullptr;
    unsigned int count = 0;
    if (PKCS11_enumerate_certs(token, &certificates, &count) != 0) return;
    const bool loggedIn = LoggedIn(slot);
    PKCS11_KEY* publicKeys = nullptr;
    unsigned int publicCount = 0;
    // Public keys stand in only while the private ones are hidden. After login the count stays 0,
    // the span below is empty and PKCS11_find_key alone decides hasKey.
    if (loggedIn || PKCS11_enumerate_public_keys(token, &publicKeys, &publicCount) != 0) publicCount = 0;
    for (PKCS11_CERT& certificate : std::span(certificates, count)) {
        if (certificate.x509 == nullptr) continue;
        TokenCertificate listed;
        listed.tokenLabel = token->label;
        listed.objectId = Bytes(certificate.id, certificate.id_len);
        listed.objectLabel = certificate.label == nullptr ? "" : certificate.label;
        listed.der = CertificateDer(certificate.x509);
        listed.tokenSupportsPss = true;
        // Turns false once the slot is logged in, so a later listing of the same open database no
        // longer asks for a password.
        listed.loginRequired = token->loginRequired != 0 && !loggedIn;
        listed.hasKey = PKCS11_find_key(&certificate) != nullptr;
        for (const PKCS11_KEY& key : std::span(publicKeys, publicCount)) listed.hasKey |= SameId(key, certificate);
        out.push_back(std::move(listed));
    }
}

// Matches the whole DER, since an id or a label need not be unique. The result points into
// libp11's list and is used only under the module's lock.
PKCS11_CERT* FindCertificate(PKCS11_TOKEN* token, const std::string& der) {
    PKCS11_CERT* certificates = nullptr;
    unsigned int count = 0;
    if (PKCS11_enumerate_certs(token, &certificates, &count) != 0) return nullptr;
    for (PKCS11_CERT& certificate : std::span(certificates, count))
        if (certificate.x509 != nullptr && CertificateDer(certificate.x509) == der) return &certificate;
    return nullptr;
}

}  // namespace

fs::path UserNssDatabaseFolder() {
    const char* home = std::getenv("HOME");
    // Without HOME the path is the relative .pki/nssdb, taken from the working directory.
    return fs::path(home == nullptr ? "" : home) / ".pki" / "nssdb";
}

std::vector<TokenCertificate> ListNssCertificates(const fs::path& folder) {
    const std::shared_ptr<NssModule> module = Module(folder);
    if (!module) return {};
    // The mutex lives inside the module, so lock is declared after module and is released before
    // that reference goes.
    const auto lock = module->Lock();
    std::vector<TokenCertificate> out;
    for (PKCS11_SLOT& slot : module->Slots())
        if (slot.token != nullptr && slot.token->initialized) ListSlot(slot, out);
    TakeOpenSslError();
    return out;
}

std::shared_ptr<const Credential> LoadNssCredential(const fs::path& folder, const TokenCertificate& certificate,
                                                    std::string_view password) {
    const std::shared_ptr<NssModule> module = Module(folder);
    if (!module) throw Exception("Nenhum " + std::string(kDatabaseName) + " em " + folder.string());
    const auto lock = module->Lock();
    for (PKCS11_SLOT& slot : module->Slots()) {
        // Tokens may share a label, so a slot with the right label but without the certificate
        // does not end the search.
        if (slot.token == nullptr || certificate.tokenLabel != slot.token->label) continue;
        // A slot already logged in skips this block, and password is then not looked at.
        if (slot.token->loginRequired && !LoggedIn(slot)) {
            // PKCS11_login wants a terminated string, which a string_view does not promise.
            const std::string text(password);
            if (PKCS11_login(&slot, 0, text.c_str()) != 0) {
                TakeOpenSslError();
                throw NssWrongPassword("Senha incorreta para o " + std::string(kDatabaseName));
            }
        }
        PKCS11_CERT* found = FindCertificate(slot.token, certificate.der);
        if (found == nullptr) continue;
        // Comes after the login because the token hides private keys until then.
        PKCS11_KEY* key = PKCS11_find_key(found);
        PkeyPtr privateKey(key == nullptr ? nullptr : PKCS11_get_private_key(key));
        if (!privateKey)
            throw Exception("O certificado não tem chave privada no " + std::string(kDatabaseName) + ": " +
                            TakeOpenSslError());
        // The certificate is parsed anew from the listed DER and so does not depend on libp11's
        // list. Passing module as keyHolder keeps the token running for the key and makes Module
        // refuse another folder while the credential lives.
        return std::make_shared<const Credential>(ParseCertificateDer(certificate.der), std::move(privateKey),
                                                  std::vector<X509Ptr>{}, module);
    }
    // Reached when no token with the listed label holds these exact bytes, for example after the
    // certificate was deleted or replaced since the listing.
    throw Exception("O certificado não está mais no " + std::string(kDatabaseName) + " em " + folder.string());
}

}  // namespace quorlen::platform::crypto
