/*
 * Reads PEM text into a bundle of parsed certificates and checks one certificate against the
 * bundles a caller trusts. FromPemFile only loads the text and hands it to FromPem, which either
 * returns a filled bundle or raises. VerifyChain lends the bundles' certificates to an OpenSSL
 * context, runs the check at a chosen instant and passes a failing result through
 * ClassifyVerifyResult. The bundles keep ownership throughout, so they must stay alive during the
 * check.
 */
#include "platform/crypto/CertificateChain.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509_vfy.h>

#include <fstream>
#include <iterator>

#include "platform/Exception.h"

namespace quorlen::platform::crypto {
namespace {

struct ProblemRow {
    long result;
    CertificateProblem problem;
};

// The different ways of not reaching a trusted root fold into NotTrusted. A result without a row
// here, such as X509_V_ERR_CERT_REVOKED, is classified as Other.
constexpr ProblemRow kProblems[] = {
    {X509_V_OK, CertificateProblem::None},
    {X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT, CertificateProblem::NotTrusted},
    {X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY, CertificateProblem::NotTrusted},
    {X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE, CertificateProblem::NotTrusted},
    {X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT, CertificateProblem::NotTrusted},
    {X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN, CertificateProblem::NotTrusted},
    {X509_V_ERR_CERT_UNTRUSTED, CertificateProblem::NotTrusted},
    {X509_V_ERR_CERT_HAS_EXPIRED, CertificateProblem::Expired},
    {X509_V_ERR_CERT_NOT_YET_VALID, CertificateProblem::NotYetValid},
};

// Frees the stack, not the certificates it points at.
struct StackFree {
    // sk_X509_pop_free here would also release certificates that the bundles still own.
    void operator()(STACK_OF(X509) * stack) const { sk_X509_free(stack); }
};
using StackPtr = std::unique_ptr<STACK_OF(X509), StackFree>;
using StoreContextPtr = std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)>;

}  // namespace

std::shared_ptr<const CertificateBundle> CertificateBundle::FromPem(std::string_view pem, std::string_view origin) {
    auto bundle = std::make_shared<CertificateBundle>();
    // The BIO reads pem in place without copying it, so the text must stay valid until the loop
    // ends.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    if (!bio) throw Exception("Sem memória para ler as autoridades de " + std::string(origin));
    // An error left in this thread's queue by earlier work would otherwise be mistaken below for
    // the one that ended the loop.
    ERR_clear_error();
    while (X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr))
        bundle->certificates_.emplace_back(certificate);
    // The end of the text reads as "no start line"; any other error is a
    // certificate that could not be read.
    const unsigned long last = ERR_peek_last_error();
    const bool atEnd = last == 0 || (ERR_GET_LIB(last) == ERR_LIB_PEM && ERR_GET_REASON(last) == PEM_R_NO_START_LINE);
    const std::string reason = TakeOpenSslError();
    if (!atEnd) throw Exception("Certificado ilegível nas autoridades de " + std::string(origin) + ": " + reason);
    // Text without any certificate also ends with "no start line" and passes the check above, so
    // it is refused here.
    if (bundle->certificates_.empty()) throw Exception("Nenhum certificado nas autoridades de " + std::string(origin));
    return bundle;
}

std::shared_ptr<const CertificateBundle> CertificateBundle::FromPemFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Exception("Arquivo de autoridades certificadoras não encontrado: " + file);
    const std::string pem{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return FromPem(pem, file);
}

void CertificateBundle::AddTo(X509_STORE* store) const {
    // The store takes its own reference to each certificate and may outlive the bundle.
    for (const auto& certificate : certificates_) X509_STORE_add_cert(store, certificate.get());
    ERR_clear_error();
}

CertificateProblem ClassifyVerifyResult(long result) {
    for (const auto& row : kProblems)
        if (row.result == result) return row.problem;
    return CertificateProblem::Other;
}

ChainVerdict VerifyChain(X509* certificate, const TrustedBundles& trusted, std::time_t at) {
    // The trusted certificates are looked at where they stand, not copied
    // into a store: a check costs no more than the chain it walks.
    StackPtr anchors(sk_X509_new_null());
    // Declared after anchors so that it is destroyed first: the context points at the stack
    // without owning it.
    StoreContextPtr context(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    if (!anchors || !context) throw Exception("Sem memória para verificar a cadeia do certificado");
    // Entries of trusted must not be null. The pushes add no references.
    for (const auto& bundle : trusted)
        for (const auto& anchor : bundle->Certificates())
            if (sk_X509_push(anchors.get(), anchor.get()) == 0)
                throw Exception("Sem memória para verificar a cadeia do certificado");
    // Neither a store nor untrusted certificates are given, so intermediates can come only from
    // the trusted bundles. The stack and time are set after this call because it resets the
    // context.
    if (X509_STORE_CTX_init(context.get(), nullptr, certificate, nullptr) != 1)
        throw Exception("Falha ao preparar a verificação da cadeia do certificado: " + TakeOpenSslError());
    X509_STORE_CTX_set0_trusted_stack(context.get(), anchors.get());
    // Replaces the current time, so a certificate that has expired since can still hold for a past
    // moment.
    X509_STORE_CTX_set_time(context.get(), 0, at);
    // X509_verify_cert can also return a negative value, so only 1 counts as success.
    const bool holds = X509_verify_cert(context.get()) == 1;
    // The text is dropped, as the verdict takes its reason from the context and not from the error
    // queue.
    TakeOpenSslError();
    if (holds) return {};
    const int result = X509_STORE_CTX_get_error(context.get());
    return {ClassifyVerifyResult(result), X509_verify_cert_error_string(result)};
}

}  // namespace quorlen::platform::crypto
