/*
 * Exercises the base component through its public interface: what it builds at construction, how
 * its links to mail and integrator objects follow those objects' lifetimes, when a refusal is
 * logged and when it is raised, and how versions turn into text and back. Each test makes its own
 * component, so tests share only the process locale, which one of them changes and puts back.
 * Derived components show the creation path: the subclass supplies the configuration, and the SSL
 * facade must then agree with it.
 */
#include "fiscal/nfe_component/componente/DAZoDFe.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fiscal/common/DFeException.h"
#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"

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
    // During a base constructor a virtual call cannot reach this class, so Criar() runs here, in
    // the derived body, where CriarConfiguracoes dispatches to the override below.
    ComponenteConfigurado() : TDAZoDFe(nullptr, CriacaoAdiada{}) { Criar(); }

protected:
    // The settings are in place before the component receives the object, and no test repeats them
    // afterwards, so the facade has to pick them up during creation.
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
    // The single choice libOpenSSL in the configuration fans out into three: OpenSSL for
    // cryptography and for HTTP, LibXml2 for XML signatures.
    EXPECT_EQ(ssl.SSLCryptLib(), TSSLCryptLib::cryOpenSSL);
    EXPECT_EQ(ssl.SSLHttpLib(), TSSLHttpLib::httpOpenSSL);
    EXPECT_EQ(ssl.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
    EXPECT_EQ(ssl.ArquivoPFX(), "/srv/a1.pfx");
    EXPECT_EQ(ssl.Senha(), "senha");
    EXPECT_EQ(ssl.ProxyHost(), "proxy.loja.local");
    EXPECT_EQ(ssl.ProxyPass(), "senha-proxy");
    EXPECT_EQ(ssl.TimeOut(), 9000);
}

TEST(TDAZoDFe, ADestroyedMailOrIntegratorEmptiesItsLink) {
    TDAZoDFe componente;
    auto mail = std::make_unique<platform::TDAZoMail>();
    auto integrador = std::make_unique<TDAZoIntegrador>();
    componente.SetMAIL(mail.get());
    componente.SetIntegrador(integrador.get());
    componente.SetMAIL(mail.get());  // the same value again changes nothing

    // The two links are tracked apart: losing the mail must not disturb the integrator.
    mail.reset();
    EXPECT_EQ(componente.MAIL(), nullptr);
    EXPECT_EQ(componente.Integrador(), integrador.get());
    integrador.reset();
    EXPECT_EQ(componente.Integrador(), nullptr);

    // A component going first leaves nothing in what it linked; under the
    // address sanitizer a stale link would be a use after free below.
    auto outroMail = std::make_unique<platform::TDAZoMail>();
    {
        TDAZoDFe efemero;
        efemero.SetMAIL(outroMail.get());
        // Both components now link the same mail. When efemero ends with the block, only its own
        // link may go.
        componente.SetMAIL(outroMail.get());
    }
    EXPECT_EQ(componente.MAIL(), outroMail.get());
    outroMail.reset();
    EXPECT_EQ(componente.MAIL(), nullptr);
}

TEST(TDAZoDFe, AReplacedLinkNoLongerFollowsTheOldComponent) {
    TDAZoDFe componente;
    auto antigo = std::make_unique<platform::TDAZoMail>();
    platform::TDAZoMail novo;
    componente.SetMAIL(antigo.get());
    componente.SetMAIL(&novo);
    // If componente still listened to the replaced mail, this destruction could clear the link
    // that now points to novo.
    antigo.reset();
    EXPECT_EQ(componente.MAIL(), &novo);
}

TEST(TDAZoDFe, RefusalsAreLoggedAndRaisedUnlessTheHandlerTakesThem) {
    TDAZoDFe componente;
    std::vector<std::string> log;
    bool tratar = false;
    // The handler captures by reference, so changing tratar later changes its answer without
    // assigning a new handler.
    componente.OnGerarLog = [&](const std::string& linha, bool& Tratado) {
        log.push_back(linha);
        Tratado = tratar;
    };

    // Starts as true so that the false below proves FazerLog writes the flag even for an empty
    // message.
    bool tratado = true;
    componente.FazerLog("", tratado);
    EXPECT_FALSE(tratado);
    EXPECT_TRUE(log.empty()) << "an empty message reached the log";

    const std::runtime_error causa("disco cheio");
    // The cause's text follows the message after CR LF, and the exception carries no "ERRO: "
    // prefix; only the log line does.
    EXPECT_EQ(test::Mensagem([&] { componente.GerarException("Erro ao salvar.", &causa); }),
              "Erro ao salvar.\r\ndisco cheio");
    tratar = true;
    EXPECT_NO_THROW(componente.GerarException("Recusado"));
    EXPECT_EQ(log, (std::vector<std::string>{"ERRO: Erro ao salvar.\r\ndisco cheio", "ERRO: Recusado"}));

    componente.OnGerarLog = nullptr;
    EXPECT_THROW(componente.GerarException("Sem manipulador"), common::EDAZoDFeException);
}

TEST(TDAZoDFe, VersionsReadAndWriteWithAPointWhateverTheLocale) {
    // Copied into a string because a later setlocale call may overwrite the buffer the pointer
    // refers to.
    const std::string antes = std::setlocale(LC_ALL, nullptr);
    // This locale writes decimals with a comma, so formatting that followed it would give "4,00".
    // Where the locale is not installed the test stops here, with nothing to restore yet.
    ASSERT_NE(std::setlocale(LC_ALL, "pt_BR.UTF-8"), nullptr);
    TDAZoDFe componente;
    EXPECT_EQ(componente.VersaoParaTexto(4), "4.00");
    EXPECT_EQ(componente.VersaoParaTexto(3.1), "3.10");
    EXPECT_EQ(componente.VersaoParaTexto(1.01), "1.01");
    EXPECT_EQ(componente.VersaoParaTexto(0), "");
    EXPECT_EQ(componente.VersaoParaTexto(-1), "");
    EXPECT_DOUBLE_EQ(componente.TextoParaVersao("4.00"), 4.0);
    // A comma is read like a point, while text that is not a number gives 0 and raises nothing.
    EXPECT_DOUBLE_EQ(componente.TextoParaVersao("3,10"), 3.1);
    EXPECT_DOUBLE_EQ(componente.TextoParaVersao("2.0"), 2.0);
    EXPECT_DOUBLE_EQ(componente.TextoParaVersao("v4"), 0.0);
    EXPECT_DOUBLE_EQ(componente.TextoParaVersao(""), 0.0);
    // The locale belongs to the whole process. The checks above are EXPECTs, so a failed one still
    // reaches this line.
    std::setlocale(LC_ALL, antes.c_str());
}

TEST(TDAZoDFe, TheSchemaVersionIsWhatFollowsTheSeparator) {
    // The separator "_v" and the extension ".xsd" match in either case. In "consSitNFe_v4.00" the
    // ".00" must not be cut off as an extension, and a name without the separator gives an empty
    // version.
    const std::pair<const char*, const char*> casos[] = {
        {"nfe_v4.00.xsd", "4.00"},
        {"envCancelPProrrogNFe_v1.0.xsd", "1.0"},
        {"leiauteNFe_V4.00.XSD", "4.00"},
        {"consSitNFe_v4.00", "4.00"},
        {"xmldsig-core-schema.xsd", ""},
    };
    TDAZoDFe componente;
    for (const auto& [nome, versao] : casos) EXPECT_EQ(componente.ExtrairVersaoSchema(nome), versao) << nome;
}

}  // namespace
}  // namespace quorlen::nfecomp
