#pragma once
// The base of the cryptography and certificate back ends: the order in which
// a certificate's source is tried, the lazy load behind the Cert* getters,
// the download of a PFX with its local cache, and refusals for what a back
// end does not override.
#include <memory>
#include <string>
#include <string_view>

#include "fiscal/nfe_component/ssl/DadosCertificado.h"
#include "fiscal/nfe_component/ssl/SSLTipos.h"
#include "platform/crypto/Credential.h"

namespace quorlen::nfecomp {

class TDFeSSL;

class TDFeSSLCryptClass {
public:
    explicit TDFeSSLCryptClass(TDFeSSL& ADFeSSL);
    virtual ~TDFeSSLCryptClass() = default;
    TDFeSSLCryptClass(const TDFeSSLCryptClass&) = delete;
    TDFeSSLCryptClass& operator=(const TDFeSSLCryptClass&) = delete;

    // The name of the object's own class, as the refusals quote it.
    virtual std::string ClassName() const { return "TDFeSSLCryptClass"; }

    // The loaded certificate with its key, as the HTTP back end hands it to
    // TLS; none in the base class or while nothing is loaded.
    virtual std::shared_ptr<const platform::crypto::Credential> CertContextWinApi() const { return nullptr; }
    virtual std::string CertPFXData() const;
    virtual void CarregarCertificadoDeArquivoPFX();
    virtual void CarregarCertificadoDeURLPFX();
    virtual void CarregarCertificadoDeDadosPFX();
    virtual void CarregarCertificadoDeNumeroSerie();
    virtual void LerInfoCertificadoCarregado() {}
    virtual void Clear();
    virtual std::string Versao() const { return {}; }
    // The raw digest of the bytes, signed with the certificate's key when Assina.
    virtual std::string CalcHash(std::string_view AStream, TSSLDgst Digest, bool Assina);
    virtual bool ValidarHash(std::string_view AStream, TSSLDgst Digest, const std::string& Hash, bool Assinado);
    virtual void DescarregarCertificado();
    // The serial number of the certificate the user chose.
    virtual std::string SelecionarCertificado();
    virtual void LerCertificadosStore();
    virtual bool CarregarCertificadoPublico(const std::string& DadosX509Base64);

    // Unloads, then loads from the first source set: URLPFX, DadosPFX,
    // ArquivoPFX, NumeroSerie.
    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();
    bool CertificadoLido() const { return FpCertificadoLido; }

    TDadosCertificado& DadosCertificado() { return FpDadosCertificado; }
    TListaCertificados& ListaCertificados() { return FpListaCertificados; }

    // Each loads the certificate first when its data are not there yet.
    std::string CertNumeroSerie();
    std::string CertIssuerName();
    std::string CertCertificadora();
    platform::TDateTime CertDataVenc();
    std::string CertSubjectName();
    std::string CertRazaoSocial();
    std::string CertCNPJ();
    TSSLTipoCertificado CertTipo();

protected:
    [[noreturn]] void NaoSuportado(const std::string& operacao) const;

    TDFeSSL& FpDFeSSL;
    bool FpCertificadoLido = false;
    TDadosCertificado FpDadosCertificado;
    TListaCertificados FpListaCertificados;

private:
    void CarregarDadosSeNecessario();
    // Loads the cache file and tells whether it can serve without a download.
    bool CacheAindaServe(const std::string& arquivo, std::string& cnpjAtual);
};

}  // namespace quorlen::nfecomp
