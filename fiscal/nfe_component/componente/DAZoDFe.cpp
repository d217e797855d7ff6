#include "fiscal/nfe_component/componente/DAZoDFe.h"

namespace quorlen::nfecomp {

TDAZoDFe::TDAZoDFe(platform::TDAZoComponent* AOwner) : TDAZoComponent(AOwner) { Criar(); }

TDAZoDFe::TDAZoDFe(platform::TDAZoComponent* AOwner, CriacaoAdiada) : TDAZoComponent(AOwner) {}

TDAZoDFe::~TDAZoDFe() = default;

void TDAZoDFe::Criar() {
    FConfiguracoes = CriarConfiguracoes();

    const TCertificadosConf& certificados = FConfiguracoes->Certificados();
    FSSL.SetURLPFX(certificados.URLPFX());
    FSSL.SetArquivoPFX(certificados.ArquivoPFX());
    FSSL.SetDadosPFX(certificados.DadosPFX());
    FSSL.SetNameSpaceURI(GetNameSpaceURI());
    FSSL.SetNumeroSerie(certificados.NumeroSerie());
    FSSL.SetSenha(certificados.Senha());

    const TWebServicesConf& webServices = FConfiguracoes->WebServices();
    FSSL.SetProxyHost(webServices.ProxyHost());
    FSSL.SetProxyPass(webServices.ProxyPass());
    FSSL.SetProxyPort(webServices.ProxyPort());
    FSSL.SetProxyUser(webServices.ProxyUser());
    FSSL.SetTimeOut(webServices.TimeOut());
    FSSL.SetTimeOutPorThread(webServices.TimeOutPorThread());

    const TGeralConf& geral = FConfiguracoes->Geral();
    FSSL.SetSSLCryptLib(geral.SSLCryptLib());
    FSSL.SetSSLHttpLib(geral.SSLHttpLib());
    FSSL.SetSSLXmlSignLib(geral.SSLXmlSignLib());
}

std::unique_ptr<TConfiguracoes> TDAZoDFe::CriarConfiguracoes() { return std::make_unique<TConfiguracoes>(this); }

std::string TDAZoDFe::GetNomeModeloDFe() const { return {}; }

std::string TDAZoDFe::GetNameSpaceURI() const { return {}; }

}  // namespace quorlen::nfecomp
