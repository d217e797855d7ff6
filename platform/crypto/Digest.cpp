/*
 * Computes digests, signs and verifies through OpenSSL's EVP interface. One table maps each
 * DigestAlgorithm to its OpenSSL name and block size, and Fetch turns a row into a digest object
 * that the caller owns for the length of one operation. Digest and Sign raise Exception when
 * OpenSSL fails, while Verify answers false once it has a key and a digest.
 */
#include "platform/crypto/Digest.h"

#include <openssl/evp.h>

#include <memory>

#include "platform/Exception.h"

namespace quorlen::platform::crypto {
namespace {

struct DigestRow {
    DigestAlgorithm algorithm;
    const char* name;
    int blockSize;
};

// The name is what EVP_MD_fetch looks up. A new DigestAlgorithm needs a row here, or Row raises
// for it.
constexpr DigestRow kDigests[] = {
    {DigestAlgorithm::Md4, "MD4", 64},
    {DigestAlgorithm::Md5, "MD5", 64},
    {DigestAlgorithm::Ripemd160, "RIPEMD160", 64},
    {DigestAlgorithm::Sha1, "SHA1", 64},
    {DigestAlgorithm::Sha256, "SHA256", 64},
    {DigestAlgorithm::Sha512, "SHA512", 128},
};

const DigestRow& Row(DigestAlgorithm algorithm) {
    for (const auto& row : kDigests)
        if (row.algorithm == algorithm) return row;
    throw Exception("Algoritmo de digest desconhecido");
}

struct MdFree {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using MdPtr = std::unique_ptr<EVP_MD, MdFree>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

MdPtr Fetch(DigestAlgorithm algorithm) {
    // Must come before the fetch: OpenSSL 3 finds algorithms only in loaded providers, and MD4
    // lives in the legacy one, which is not loaded by default.
    LoadProviders();
    MdPtr md(EVP_MD_fetch(nullptr, Row(algorithm).name, nullptr));
    if (!md) throw Exception(std::string("Digest ") + Row(algorithm).name + " indisponível: " + TakeOpenSslError());
    return md;
}

const unsigned char* Bytes(std::string_view data) { return reinterpret_cast<const unsigned char*>(data.data()); }

}  // namespace

std::string Digest(DigestAlgorithm algorithm, std::string_view data) {
    const MdPtr md = Fetch(algorithm);
    // The buffer is sized from the digest itself, for example 32 bytes for SHA-256, before OpenSSL
    // writes into it.
    std::string out(static_cast<size_t>(EVP_MD_get_size(md.get())), '\0');
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), reinterpret_cast<unsigned char*>(out.data()), &length, md.get(),
                   nullptr) != 1)
        throw Exception("Falha ao calcular o digest: " + TakeOpenSslError());
    out.resize(length);
    return out;
}

int DigestBlockSize(DigestAlgorithm algorithm) { return Row(algorithm).blockSize; }

// No padding is set on the context, so an RSA key signs with OpenSSL's default, PKCS#1 v1.5.
// Verify leaves it unset too, and the two must stay alike.
std::string Sign(EVP_PKEY* key, DigestAlgorithm algorithm, std::string_view data) {
    if (key == nullptr) throw Exception("Chave privada não disponível para assinar");
    const MdPtr md = Fetch(algorithm);
    MdCtxPtr ctx(EVP_MD_CTX_new());
    size_t length = 0;
    // With a null output buffer EVP_DigestSign only reports the largest size the signature may
    // have, 256 bytes for a 2048-bit RSA key.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, md.get(), nullptr, key) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &length, Bytes(data), data.size()) != 1)
        throw Exception("Falha ao assinar: " + TakeOpenSslError());
    std::string out(length, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length, Bytes(data), data.size()) != 1)
        throw Exception("Falha ao assinar: " + TakeOpenSslError());
    // The second call sets length to the bytes really written, which may be fewer than the size
    // first reported.
    out.resize(length);
    return out;
}

bool Verify(EVP_PKEY* publicKey, DigestAlgorithm algorithm, std::string_view data, std::string_view signature) {
    if (publicKey == nullptr) throw Exception("Chave pública não disponível para verificar");
    const MdPtr md = Fetch(algorithm);
    MdCtxPtr ctx(EVP_MD_CTX_new());
    // A malformed signature, a failed setup and a plain mismatch all give false; only a result of
    // exactly 1 is a match.
    const bool ok = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, md.get(), nullptr, publicKey) == 1 &&
                    EVP_DigestVerify(ctx.get(), Bytes(signature), signature.size(), Bytes(data), data.size()) == 1;
    // The error text is dropped because a mismatch is an answer here and not a failure.
    TakeOpenSslError();
    return ok;
}

}  // namespace quorlen::platform::crypto
