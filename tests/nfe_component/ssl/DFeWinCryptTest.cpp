/*
 * Exercises certificate loading, signing and the TLS handshake with a key held on a token, through
 * a TDFeSSL facade set to cryWinCrypt, and ends with a PFX source on the same library. The tests
 * share one token, while the facade and a temporary home folder are new for each. Most tests give
 * a serial number and let the next call load the certificate. Order matters, because a token login
 * lasts as long as the process, so the test of wrong PINs has to come first.
 */
#include "fiscal/nfe_component/ssl/DFeWinCrypt.h"

#include <gtest/gtest.h>

#include <optional>

#include "fiscal/common/DFeException.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/SoftHsmToken.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfecomp {
namespace {

using test::Mensagem;
class TDFeWinCryptTest : public ::testing::Test {
protected:
    // The right PIN is set for all tests, and the one that needs a refusal overwrites it. No store
    // name is set, so searches use the default, "My".
    void SetUp() override {
        ssl.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
        ssl.SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
        ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        ssl.SetArquivoCA(test::TestCertificates().caFile.string());
        ssl.SetSenha(token.pin);
    }

    // The body runs before the members are destroyed, so the folder goes while home_ still exists.
    ~TDFeWinCryptTest() override { std::filesystem::remove_all(casa_); }

    const test::TestToken& token = test::SharedTestToken();
    TDFeSSL ssl;
    // A home without a certificate database: the store shows the token alone.
    const std::filesystem::path casa_ = test::MakeTempDir("quorlen-home");
    // Declared after casa_ because members are initialised in the order of declaration and the
    // guard needs the finished path.
    test::HomeFolderGuard home_{casa_};
};

// First of the token tests: once the engine has logged the token in, the
// process keeps the login and a PIN is no longer asked for.
TEST_F(TDFeWinCryptTest, RefusesAnUnknownSerialAnotherTokenAndAWrongPin) {
    // The steps correct one thing at a time: an unknown serial, then the right serial in another
    // store, then the right store with a wrong PIN. Each message can therefore come only from the
    // error still left.
    ssl.SetNumeroSerie("0BADC0DE");
    EXPECT_EQ(Mensagem([&] { ssl.CarregarCertificado(); }),
              "Certificado 0BADC0DE não encontrado no repositório \"My\"");
    ssl.SetNumeroSerie(token.certificate.serialHex);
    ssl.SetStoreName("Outro Token");
    EXPECT_NE(Mensagem([&] { ssl.CarregarCertificado(); }).find("não encontrado no repositório \"Outro Token\""),
              std::string::npos);
    ssl.SetStoreName(token.label);
    ssl.SetSenha("0000");
    EXPECT_NE(Mensagem([&] { ssl.CarregarCertificado(); }).find("PIN incorreto"), std::string::npos);
    EXPECT_FALSE(ssl.CertificadoLido());
    // A wrong PIN the person typed is not asked for again: every wrong try
    // brings the token nearer to locking itself.
    ssl.SetSenha("");
    // With an empty password the facade asks through OnPedirSenha, and the counter shows that it
    // asked once and then gave up.
    int perguntas = 0;
    ssl.OnPedirSenha = [&](const std::string&) -> std::optional<std::string> {
        ++perguntas;
        return "0000";
    };
    EXPECT_NE(Mensagem([&] { ssl.CarregarCertificado(); }).find("PIN incorreto"), std::string::npos);
    EXPECT_EQ(perguntas, 1);
    // The failed tries must leave both facade and token usable. This load also logs the process
    // in, after which a wrong PIN could no longer be tested.
    ssl.SetSenha(token.pin);
    EXPECT_NO_THROW(ssl.CarregarCertificado());
}

TEST_F(TDFeWinCryptTest, FindsTheTokenCertificateBySerialWrittenInAnyOfItsForms) {
    const std::string serie = token.certificate.serialHex;  // "9A3C5E7F01"
    // Leading zeros, lower case and spaces must not matter in the search, and CertNumeroSerie
    // returns the same plain form for all of them.
    const std::string formas[] = {serie, "00" + serie, "9a 3c 5e 7f 01", " 00 9A3C5E7F01 "};
    for (const auto& forma : formas) {
        ssl.SetNumeroSerie(forma);
        EXPECT_EQ(ssl.CertNumeroSerie(), serie) << forma;
        EXPECT_EQ(ssl.CertTipo(), TSSLTipoCertificado::tpcA3) << forma;
        EXPECT_EQ(ssl.CertRazaoSocial(), "EMPRESA TOKEN LTDA") << forma;
        // Unloading makes the next form go through a search of its own instead of reading the
        // certificate already loaded.
        ssl.DescarregarCertificado();
    }
}

TEST_F(TDFeWinCryptTest, SignsOnTheTokenAndXmlsecAcceptsTheSignature) {
    // Nothing is loaded explicitly: Assinar finds the certificate by this serial.
    ssl.SetNumeroSerie(token.certificate.serialHex);
    ssl.SetSSLDgst(TSSLDgst::dgstSHA256);
    const std::string assinado =
        ssl.Assinar(test::ReadFile(test::FixturePath("nfe/eventos/envEvento-cce.xml")), "evento", "infEvento");
    const test::CommandResult xmlsec = test::XmlsecVerifica(assinado, "infEvento");
    EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
    std::string erro;
    EXPECT_TRUE(ssl.VerificarAssinatura(assinado, erro, "infEvento")) << erro;
}

TEST_F(TDFeWinCryptTest, TheTokenKeyServesTheTlsHandshake) {
    test::LoopbackHttpsServer servidor;
    ssl.SetNumeroSerie(token.certificate.serialHex);
    EXPECT_EQ(ssl.Enviar("<consStatServ/>", servidor.Url("/ws"), "acao"), "<ok/>");
    ASSERT_EQ(servidor.Requests().size(), 1u);
    // In the handshake a client has to sign with the private key of the certificate it presents,
    // so this serial at the server shows that the token's key was used.
    EXPECT_EQ(servidor.Requests()[0].clientSerialHex, token.certificate.serialHex);
}

TEST_F(TDFeWinCryptTest, StoreListsOnlyCertificatesWithAKeyAndTheChooserPicksOne) {
    ssl.LerCertificadosStore();
    ASSERT_EQ(ssl.ListaCertificados().Count(), 1);
    EXPECT_EQ(ssl.ListaCertificados().GetObject(0).NumeroSerie, token.certificate.serialHex);
    EXPECT_EQ(ssl.ListaCertificados().GetObject(0).CNPJ, test::kCnpjA1);

    // Without a chooser the call fails, even though the list holds a single certificate it could
    // have taken.
    EXPECT_EQ(Mensagem([&] { ssl.SelecionarCertificado(); }),
              "\"SelecionarCertificado\" não suportado em: TDFeWinCrypt");
    int mostrados = 0;
    // The chooser receives the list and answers with a serial number, which the facade then adopts
    // as NumeroSerie and loads, as the expectations below check.
    ssl.OnSelecionarCertificado = [&](const TListaCertificados& lista) {
        mostrados = lista.Count();
        return lista[0].NumeroSerie;
    };
    EXPECT_EQ(ssl.SelecionarCertificado(), token.certificate.serialHex);
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(ssl.NumeroSerie(), token.certificate.serialHex);
    EXPECT_TRUE(ssl.CertificadoLido());
    // A chooser the user closed selects nothing.
    ssl.OnSelecionarCertificado = [](const TListaCertificados&) { return std::string(); };
    EXPECT_EQ(ssl.SelecionarCertificado(), "");
}

TEST_F(TDFeWinCryptTest, PfxSourcesLoadAsWithOpenSsl) {
    // Only the certificate source changes: the library stays cryWinCrypt, and the type becomes A1
    // where the token gives A3.
    test::ConfigurarA1(ssl, test::PfxForm::Legacy, TSSLCryptLib::cryWinCrypt);
    EXPECT_EQ(ssl.SSLCryptClass().ClassName(), "TDFeWinCrypt");
    EXPECT_EQ(ssl.CertTipo(), TSSLTipoCertificado::tpcA1);
    EXPECT_EQ(ssl.CertNumeroSerie(), test::TestCertificates().a1.serialHex);
}

}  // namespace
}  // namespace quorlen::nfecomp
