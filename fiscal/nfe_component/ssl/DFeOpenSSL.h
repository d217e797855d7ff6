#pragma once
// cryOpenSSL: A1 certificates from PKCS#12 data in memory, digests and RSA
// signatures over OpenSSL.
#include <memory>

#include "fiscal/nfe_component/ssl/DFeSSLCryptClass.h"
#include "platform/crypto/Certificate.h"

namespace quorlen::nfecomp {

class TDFeOpenSSL : public TDFeSSLCryptClass {
public:
    using TDFeSSLCryptClass::TDFeSSLCryptClass;

    std::string ClassName() const override { return "TDFeOpenSSL"; }
    std::shared_ptr<const platform::crypto::Credential> CertContextWinApi() const override { return FpCredencial; }
    // A wrong password, an unreadable file and a PFX without key each have
    // their own message; the last raises EDAZoDFeExceptionNoPrivateKey.
    void CarregarCertificadoDeDadosPFX() override;
    void LerInfoCertificadoCarregado() override;
    std::string Versao() const override;
    // MD2 and SHA-0 are refused: OpenSSL 3 has neither.
    std::string CalcHash(std::string_view AStream, TSSLDgst Digest, bool Assina) override;
    bool ValidarHash(std::string_view AStream, TSSLDgst Digest, const std::string& Hash, bool Assinado) override;
    void DescarregarCertificado() override;
    bool CarregarCertificadoPublico(const std::string& DadosX509Base64) override;

protected:
    // Everything but Tipo, which depends on where the key is.
    static void PreencherDados(TDadosCertificado& dados, const platform::crypto::CertificateInfo& info);

    std::shared_ptr<const platform::crypto::Credential> FpCredencial;
};

}  // namespace quorlen::nfecomp
