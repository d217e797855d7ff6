// The system store's A1 certificates: those the user imported into their NSS
// database, each test with a scratch database of its own made by certutil and
// pk12util.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "fiscal/common/DFeException.h"
#include "fiscal/nfe_component/ssl/DFeWinCrypt.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/NssTestDatabase.h"
#include "tests/support/SoftHsmToken.h"

namespace quorlen::nfecomp {
namespace {

using test::Mensagem;
namespace fs = std::filesystem;

void ConfigurarRepositorio(TDFeSSL& ssl) {
    ssl.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
    ssl.SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    ssl.SetArquivoCA(test::TestCertificates().caFile.string());
    ssl.SetTimeOut(30000);
}

std::string NFCeParaAssinar() { return test::ReadFile(test::FixturePath("nfe/NFe-65-v400-escritor.xml")); }

// Every file under folder, read whole, for what must never be written.
std::string ConteudoDaPasta(const fs::path& pasta) {
    std::string tudo;
    for (const auto& entrada : fs::recursive_directory_iterator(pasta))
        if (entrada.is_regular_file()) tudo += test::ReadFile(entrada.path());
    return tudo;
}

// The serial numbers the store listed, in its order.
std::vector<std::string> SeriesListadas(TDFeSSL& ssl) {
    std::vector<std::string> series;
    for (int i = 0; i < ssl.ListaCertificados().Count(); ++i) series.push_back(ssl.ListaCertificados()[i].NumeroSerie);
    return series;
}

// The base64 body of the test A1's private key, as a key that left its store
// would show.
std::string TrechoDaChave() {
    const std::string& pem = test::TestCertificates().a1.keyPem;
    return pem.substr(pem.find('\n') + 1, 40);
}

TEST(TDFeWinCryptUsuario, AnA1ImportedFromEitherPfxFormIsListedFoundSignsAndServesTheHandshake) {
    const test::TestCertificate& a1 = test::TestCertificates().a1;
    test::LoopbackHttpsServer servidor;
    for (const test::PfxForm forma : {test::PfxForm::Modern, test::PfxForm::Legacy}) {
        SCOPED_TRACE(forma == test::PfxForm::Modern ? "modern PFX" : "legacy PFX");
        // A database of its own for each form: the store moves from one to the
        // next once the certificate of the first is no longer loaded.
        test::NssTestDatabase banco;
        banco.Import(a1, forma);
        banco.AddAuthority(test::TestCertificates().ca);
        TDFeSSL ssl;
        ConfigurarRepositorio(ssl);

        ssl.LerCertificadosStore();
        // Once, and the authority, which has no key, not at all; a token the
        // process has made may be listed beside it.
        const std::vector<std::string> series = SeriesListadas(ssl);
        ASSERT_EQ(std::count(series.begin(), series.end(), a1.serialHex), 1);
        EXPECT_EQ(std::count(series.begin(), series.end(), test::TestCertificates().ca.serialHex), 0);
        const auto posicao = std::find(series.begin(), series.end(), a1.serialHex) - series.begin();
        const TDadosCertificado& listado = ssl.ListaCertificados()[static_cast<int>(posicao)];
        EXPECT_EQ(listado.NumeroSerie, a1.serialHex);
        EXPECT_EQ(listado.RazaoSocial, "EMPRESA TESTE LTDA");
        EXPECT_EQ(listado.CNPJ, test::kCnpjA1);
        EXPECT_EQ(listado.Tipo, TSSLTipoCertificado::tpcA1);
        EXPECT_EQ(listado.Certificadora, "AC Teste Quorlen");
        EXPECT_NEAR(listado.DataVenc, platform::Now() + 365, 2);

        ssl.SetNumeroSerie(" 00 " + platform::LowerCaseAscii(a1.serialHex));
        EXPECT_EQ(ssl.CertNumeroSerie(), a1.serialHex);
        EXPECT_EQ(ssl.CertTipo(), TSSLTipoCertificado::tpcA1);
        const std::string assinado = ssl.Assinar(NFCeParaAssinar(), "NFe", "infNFe");
        const test::CommandResult xmlsec = test::XmlsecVerifica(assinado, "infNFe");
        EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output;

        const size_t antes = servidor.Requests().size();
        EXPECT_EQ(ssl.Enviar("<consStatServ/>", servidor.Url("/ws"), "acao"), "<ok/>");
        ASSERT_EQ(servidor.Requests().size(), antes + 1);
        EXPECT_EQ(servidor.Requests().back().clientSerialHex, a1.serialHex);
    }
}

TEST(TDFeWinCryptUsuario, APasswordIsAskedOnlyToLoadTheKeyAndAWrongOneChangesNothing) {
    const test::TestCertificate& a1 = test::TestCertificates().a1;
    test::NssTestDatabase banco("senha-do-banco");
    banco.Import(a1, test::PfxForm::Modern);
    TDFeSSL ssl;
    ConfigurarRepositorio(ssl);
    std::vector<std::string> perguntas;
    std::optional<std::string> resposta;
    std::vector<std::string> avisos;
    ssl.OnLog = [&](const std::string& aviso) { avisos.push_back(aviso); };

    // Listing needs no password: the database shows the key's public half.
    ssl.LerCertificadosStore();
    const std::vector<std::string> series = SeriesListadas(ssl);
    EXPECT_EQ(std::count(series.begin(), series.end(), a1.serialHex), 1);

    ssl.SetNumeroSerie(a1.serialHex);
    const std::string semSenha =
        "É necessário informar a senha do banco de certificados do usuário para carregar o "
        "certificado " +
        a1.serialHex;
    EXPECT_EQ(Mensagem([&] { ssl.CarregarCertificado(); }), semSenha);
    ssl.OnPedirSenha = [&](const std::string& pergunta) {
        perguntas.push_back(pergunta);
        return resposta;
    };
    EXPECT_EQ(Mensagem([&] { ssl.CarregarCertificado(); }), semSenha);  // the person gave up
    // A wrong password is asked for again, saying so, three tries in all.
    resposta = "senha-errada";
    const std::string erro = Mensagem([&] { ssl.CarregarCertificado(); });
    EXPECT_EQ(erro, "Erro ao Carregar Certificado: Senha incorreta para o banco de certificados do usuário");
    EXPECT_FALSE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.NumeroSerie(), a1.serialHex);
    EXPECT_EQ(ssl.Senha(), "");
    const std::string pergunta = "Informe a senha do banco de certificados do usuário:";
    EXPECT_EQ(perguntas, (std::vector<std::string>{pergunta, pergunta, "Senha incorreta. " + pergunta,
                                                   "Senha incorreta. " + pergunta}));

    resposta = banco.Password();
    const std::string assinado = ssl.Assinar(NFCeParaAssinar(), "NFe", "infNFe");
    EXPECT_EQ(test::XmlsecVerifica(assinado, "infNFe").exitCode, 0);
    EXPECT_EQ(ssl.CertTipo(), TSSLTipoCertificado::tpcA1);
    // The database stays logged in: loading again asks nothing.
    ssl.DescarregarCertificado();
    ssl.CarregarCertificado();
    EXPECT_EQ(perguntas.size(), 5u);

    for (const std::string& texto : {erro, assinado, ConteudoDaPasta(banco.Home())}) {
        EXPECT_EQ(texto.find("senha-do-banco"), std::string::npos);
        EXPECT_EQ(texto.find("senha-errada"), std::string::npos);
        EXPECT_EQ(texto.find(TrechoDaChave()), std::string::npos);
    }
    for (const std::string& aviso : avisos) EXPECT_EQ(aviso.find("senha-do-banco"), std::string::npos) << aviso;
}

TEST(TDFeWinCryptUsuario, ASenhaGivenInCodeOpensTheDatabaseWithoutAsking) {
    test::NssTestDatabase banco("senha-do-banco");
    banco.Import(test::TestCertificates().a1, test::PfxForm::Legacy);
    TDFeSSL ssl;
    ConfigurarRepositorio(ssl);
    ssl.OnPedirSenha = [](const std::string&) -> std::optional<std::string> {
        ADD_FAILURE() << "asked although Senha was given";
        return std::nullopt;
    };
    ssl.SetNumeroSerie(test::TestCertificates().a1.serialHex);
    ssl.SetSenha("outra");
    EXPECT_EQ(Mensagem([&] { ssl.CarregarCertificado(); }),
              "Erro ao Carregar Certificado: Senha incorreta para o banco de certificados do usuário");
    ssl.SetSenha(banco.Password());
    EXPECT_NO_THROW(ssl.CarregarCertificado());
    EXPECT_TRUE(ssl.CertificadoLido());
}

TEST(TDFeWinCryptUsuario, ATokenAndAnA1InTheDatabaseAreListedTogetherAndEachIsFoundByItsSerial) {
    const test::TestToken& token = test::SharedTestToken();
    const test::TestCertificate& a1 = test::TestCertificates().a1;
    test::NssTestDatabase banco;
    banco.Import(a1, test::PfxForm::Modern);
    TDFeSSL ssl;
    ConfigurarRepositorio(ssl);
    ssl.OnPedirSenha = [&](const std::string& pergunta) -> std::optional<std::string> {
        EXPECT_EQ(pergunta, "Informe o PIN do token \"" + token.label + "\":");
        return token.pin;
    };

    struct Caso {
        std::string repositorio;
        std::vector<std::pair<std::string, TSSLTipoCertificado>> listados;
    };
    const Caso casos[] = {
        {"My", {{a1.serialHex, TSSLTipoCertificado::tpcA1}, {token.certificate.serialHex, TSSLTipoCertificado::tpcA3}}},
        {"NSS Certificate DB", {{a1.serialHex, TSSLTipoCertificado::tpcA1}}},
        {token.label, {{token.certificate.serialHex, TSSLTipoCertificado::tpcA3}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.repositorio);
        ssl.SetStoreName(caso.repositorio);
        ssl.LerCertificadosStore();
        std::vector<std::pair<std::string, TSSLTipoCertificado>> listados;
        for (int i = 0; i < ssl.ListaCertificados().Count(); ++i)
            listados.emplace_back(ssl.ListaCertificados()[i].NumeroSerie, ssl.ListaCertificados()[i].Tipo);
        EXPECT_EQ(listados, caso.listados);
        for (const auto& [serie, tipo] : caso.listados) {
            ssl.SetNumeroSerie(serie);
            EXPECT_EQ(ssl.CertNumeroSerie(), serie);
            EXPECT_EQ(ssl.CertTipo(), tipo);
        }
    }
    ssl.SetNumeroSerie(token.certificate.serialHex);
    ssl.SetStoreName("NSS Certificate DB");
    EXPECT_EQ(Mensagem([&] { ssl.CarregarCertificado(); }),
              "Certificado " + token.certificate.serialHex + " não encontrado no repositório \"NSS Certificate DB\"");
}

// As when the database's module is registered in the proxy too: the token's
// certificate, key and all, imported into the database as well.
TEST(TDFeWinCryptUsuario, ACertificateSeenInBothStoresIsListedOnce) {
    const test::TestToken& token = test::SharedTestToken();
    test::NssTestDatabase banco;
    banco.Import(token.certificate, test::PfxForm::Modern);
    TDFeSSL ssl;
    ConfigurarRepositorio(ssl);
    ssl.LerCertificadosStore();
    const std::vector<std::string> series = SeriesListadas(ssl);
    EXPECT_EQ(std::count(series.begin(), series.end(), token.certificate.serialHex), 1);
}

}  // namespace
}  // namespace quorlen::nfecomp
