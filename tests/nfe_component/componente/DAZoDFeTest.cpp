#include "fiscal/nfe_component/componente/DAZoDFe.h"

#include <gtest/gtest.h>

#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"

namespace quorlen::nfecomp {
namespace {

TEST(TDAZoDFe, TheBaseOwnsAPlainConfigurationAndAFacadeWithoutBackEnds) {
    TDAZoDFe componente;
    EXPECT_EQ(componente.Configuracoes().Owner(), &componente);
    EXPECT_EQ(componente.Configuracoes().SSL(), &componente.SSL());
    EXPECT_EQ(componente.Configuracoes().SessaoIni(), "");
    EXPECT_EQ(componente.GetNomeModeloDFe(), "");
    EXPECT_EQ(componente.SSL().NameSpaceURI(), "");
    EXPECT_EQ(componente.SSL().SSLCryptLib(), TSSLCryptLib::cryNone);
}

TEST(TDAZoDFe, ADerivedComponentMakesItsOwnConfigurationAndNamespace) {
    test::ComponenteNFeTeste componente;
    EXPECT_NE(dynamic_cast<TConfiguracoesNFe*>(&componente.Configuracoes()), nullptr);
    EXPECT_EQ(componente.Configuracoes().SessaoIni(), "NFe");
    EXPECT_EQ(componente.SSL().NameSpaceURI(), "http://www.portalfiscal.inf.br/nfe");
}

// A component whose configuration comes with settings of its own.
class ComponenteConfigurado : public TDAZoDFe {
public:
    ComponenteConfigurado() : TDAZoDFe(nullptr, CriacaoAdiada{}) { Criar(); }

protected:
    std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override {
        auto conf = std::make_unique<TConfiguracoes>(this);
        conf->Geral().SetSSLLib(TSSLLib::libOpenSSL);
        conf->Certificados().SetArquivoPFX("/srv/a1.pfx");
        conf->Certificados().SetSenha("senha");
        conf->WebServices().SetProxyHost("proxy.loja.local");
        conf->WebServices().SetProxyPass("senha-proxy");
        conf->WebServices().SetTimeOut(9000);
        return conf;
    }
};

TEST(TDAZoDFe, TheFacadeStartsInStepWithTheConfiguration) {
    ComponenteConfigurado componente;
    const TDFeSSL& ssl = componente.SSL();
    EXPECT_EQ(ssl.SSLCryptLib(), TSSLCryptLib::cryOpenSSL);
    EXPECT_EQ(ssl.SSLHttpLib(), TSSLHttpLib::httpOpenSSL);
    EXPECT_EQ(ssl.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
    EXPECT_EQ(ssl.ArquivoPFX(), "/srv/a1.pfx");
    EXPECT_EQ(ssl.Senha(), "senha");
    EXPECT_EQ(ssl.ProxyHost(), "proxy.loja.local");
    EXPECT_EQ(ssl.ProxyPass(), "senha-proxy");
    EXPECT_EQ(ssl.TimeOut(), 9000);
}

}  // namespace
}  // namespace quorlen::nfecomp
