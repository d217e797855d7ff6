/*
 * Holds one credential, a certificate with or without its private key, and hashes, signs and
 * verifies through OpenSSL. The credential comes from the PKCS#12 bytes and password kept by the
 * facade, or from a bare public certificate. Signing and signature checks first ask for the
 * certificate to be loaded, while plain digests need none. Platform errors met while loading,
 * hashing or signing leave as EDAZoDFeException.
 */
#include "fiscal/nfe_component/ssl/DFeOpenSSL.h"

#include <openssl/crypto.h>
#include <openssl/x509.h>

#include <optional>

#include "fiscal/common/DFeException.h"
#include "fiscal/nfe_component/ssl/DFeSSL.h"
#include "platform/Base64.h"
#include "platform/crypto/Certificate.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Pkcs12.h"

namespace quorlen::nfecomp {
namespace {

using common::EDAZoDFeException;
using platform::crypto::DigestAlgorithm;

struct DigestOpenSSL {
    TSSLDgst digest;
    DigestAlgorithm algoritmo;
};

// A digest without a row here makes Algoritmo give nullopt, and CalcHash and ValidarHash then
// refuse it by name.
constexpr DigestOpenSSL kDigests[] = {
    {TSSLDgst::dgstMD4, DigestAlgorithm::Md4},          {TSSLDgst::dgstMD5, DigestAlgorithm::Md5},
    {TSSLDgst::dgstRMD160, DigestAlgorithm::Ripemd160}, {TSSLDgst::dgstSHA1, DigestAlgorithm::Sha1},
    {TSSLDgst::dgstSHA256, DigestAlgorithm::Sha256},    {TSSLDgst::dgstSHA512, DigestAlgorithm::Sha512},
};

// Indexed by the numeric value of TSSLDgst, so the order must follow that enum.
constexpr const char* kNomesDigest[] = {"dgstMD2", "dgstMD4",  "dgstMD5",    "dgstRMD160",
                                        "dgstSHA", "dgstSHA1", "dgstSHA256", "dgstSHA512"};

std::optional<DigestAlgorithm> Algoritmo(TSSLDgst digest) {
    for (const auto& linha : kDigests)
        if (linha.digest == digest) return linha.algoritmo;
    return std::nullopt;
}

}  // namespace

void TDFeOpenSSL::CarregarCertificadoDeDadosPFX() {
    using platform::crypto::Pkcs12Error;
    try {
        FpCredencial = platform::crypto::LoadPkcs12(FpDFeSSL.DadosPFX(), FpDFeSSL.Senha());
    } catch (const Pkcs12Error& e) {
        const std::string mensagem = std::string("Erro ao Carregar Certificado: ") + e.what();
        // The missing key has its own exception type, so a caller can tell it from the other load
        // errors, which differ in text alone.
        if (e.kind() == Pkcs12Error::Kind::NoPrivateKey) throw common::EDAZoDFeExceptionNoPrivateKey(mensagem);
        throw EDAZoDFeException(mensagem);
    }
}

void TDFeOpenSSL::PreencherDados(TDadosCertificado& dados, const platform::crypto::CertificateInfo& info) {
    dados.NumeroSerie = info.serialHex;
    dados.SetSubjectName(info.subject);
    dados.SetIssuerName(info.issuer);
    dados.DataVenc = info.notAfter;
    dados.DataInicioValidade = info.notBefore;
    dados.ThumbPrint = info.thumbprintHex;
    dados.DERBase64 = platform::EncodeBase64(info.der);
}

void TDFeOpenSSL::LerInfoCertificadoCarregado() {
    if (!FpCredencial) return;
    PreencherDados(FpDadosCertificado, platform::crypto::DescribeCertificate(FpCredencial->Certificate()));
    // A1 or A3 is told by where the key is, so a certificate loaded without one stays unknown.
    if (FpCredencial->Key() == nullptr) {
        FpDadosCertificado.Tipo = TSSLTipoCertificado::tpcDesconhecido;
    } else {
        FpDadosCertificado.Tipo = FpCredencial->KeyOnToken() ? TSSLTipoCertificado::tpcA3 : TSSLTipoCertificado::tpcA1;
    }
}

std::string TDFeOpenSSL::Versao() const { return OpenSSL_version(OPENSSL_VERSION); }

std::string TDFeOpenSSL::CalcHash(std::string_view AStream, TSSLDgst Digest, bool Assina) {
    const auto algoritmo = Algoritmo(Digest);
    if (!algoritmo) NaoSuportado(kNomesDigest[static_cast<int>(Digest)]);
    try {
        if (!Assina) return platform::crypto::Digest(*algoritmo, AStream);
        CarregarCertificadoSeNecessario();
        return platform::crypto::Sign(FpCredencial->Key(), *algoritmo, AStream);
    } catch (const EDAZoDFeException&) {
        // Rethrown untouched, so that the handler below cannot flatten a subclass into the plain
        // type.
        throw;
    } catch (const platform::Exception& e) {
        throw EDAZoDFeException(e.what());
    }
}

bool TDFeOpenSSL::ValidarHash(std::string_view AStream, TSSLDgst Digest, const std::string& Hash, bool Assinado) {
    const auto algoritmo = Algoritmo(Digest);
    if (!algoritmo) NaoSuportado(kNomesDigest[static_cast<int>(Digest)]);
    // Hash is compared as raw digest bytes, 32 of them for SHA-256, not as hex or base64 text.
    if (!Assinado) return platform::crypto::Digest(*algoritmo, AStream) == Hash;
    CarregarCertificadoSeNecessario();
    // X509_get_pubkey returns a new reference, which PkeyPtr owns. The public key is enough to
    // verify, so a certificate without private key serves.
    const platform::crypto::PkeyPtr chave(X509_get_pubkey(FpCredencial->Certificate()));
    return platform::crypto::Verify(chave.get(), *algoritmo, AStream, Hash);
}

void TDFeOpenSSL::DescarregarCertificado() {
    TDFeSSLCryptClass::DescarregarCertificado();
    // Drops this object's share only; a pointer already handed out by CertContextWinApi keeps its
    // credential alive.
    FpCredencial.reset();
}

bool TDFeOpenSSL::CarregarCertificadoPublico(const std::string& DadosX509Base64) {
    try {
        // The null key marks a certificate that can verify signatures but not make them.
        FpCredencial = std::make_shared<const platform::crypto::Credential>(
            platform::crypto::ParseCertificateDer(platform::DecodeBase64(DadosX509Base64)), nullptr);
    } catch (const platform::Exception& e) {
        throw EDAZoDFeException(std::string("Erro ao Carregar Certificado: ") + e.what());
    }
    LerInfoCertificadoCarregado();
    FpCertificadoLido = true;
    return true;
}

}  // namespace quorlen::nfecomp
