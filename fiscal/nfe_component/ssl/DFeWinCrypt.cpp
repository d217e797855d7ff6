#include "fiscal/nfe_component/ssl/DFeWinCrypt.h"

#include "fiscal/common/DFeException.h"
#include "fiscal/nfe_component/ssl/DFeSSL.h"
#include "platform/Text.h"
#include "platform/crypto/Certificate.h"
#include "platform/crypto/Pkcs11Key.h"
#include "platform/crypto/Pkcs11Token.h"

namespace quorlen::nfecomp {
namespace {

using common::EDAZoDFeException;

std::vector<platform::crypto::TokenCertificate> CertificadosDoRepositorio(const TDFeSSL& ssl) {
    const std::string token = platform::SameText(ssl.StoreName(), "My") ? std::string() : ssl.StoreName();
    try {
        return platform::crypto::ListTokenCertificates(token, ssl.Senha());
    } catch (const EDAZoDFeException&) {
        throw;
    } catch (const platform::Exception& e) {
        throw EDAZoDFeException(e.what());
    }
}

platform::crypto::CertificateInfo Descrever(const platform::crypto::TokenCertificate& certificado) {
    const platform::crypto::X509Ptr x509 = platform::crypto::ParseCertificateDer(certificado.der);
    return platform::crypto::DescribeCertificate(x509.get());
}

}  // namespace

void TDFeWinCrypt::CarregarCertificadoDeNumeroSerie() {
    const std::string numero = FpDFeSSL.NumeroSerie();
    for (const auto& certificado : CertificadosDoRepositorio(FpDFeSSL)) {
        if (!platform::crypto::SameSerial(Descrever(certificado).serialHex, numero)) continue;
        if (!certificado.hasKey)
            throw common::EDAZoDFeExceptionNoPrivateKey(
                "Certificado " + numero + " não possui chave privada no token \"" + certificado.tokenLabel + "\"");
        try {
            FpCredencial = platform::crypto::LoadTokenCredential(certificado, FpDFeSSL.Senha());
        } catch (const platform::Exception& e) {
            throw EDAZoDFeException(std::string("Erro ao Carregar Certificado: ") + e.what());
        }
        return;
    }
    throw EDAZoDFeException("Certificado " + numero + " não encontrado no repositório \"" + FpDFeSSL.StoreName() +
                            "\"");
}

void TDFeWinCrypt::LerCertificadosStore() {
    FpListaCertificados.Clear();
    for (const auto& certificado : CertificadosDoRepositorio(FpDFeSSL)) {
        if (!certificado.hasKey) continue;
        TDadosCertificado& dados = FpListaCertificados.New();
        PreencherDados(dados, Descrever(certificado));
        dados.Tipo = TSSLTipoCertificado::tpcA3;
    }
}

std::string TDFeWinCrypt::SelecionarCertificado() {
    if (!FpDFeSSL.OnSelecionarCertificado) return TDFeSSLCryptClass::SelecionarCertificado();
    LerCertificadosStore();
    const std::string numero = FpDFeSSL.OnSelecionarCertificado(FpListaCertificados);
    if (!numero.empty()) FpDFeSSL.SetNumeroSerie(numero);
    return numero;
}

}  // namespace quorlen::nfecomp
