/*
 * Checks the facade's own rules, apart from any particular back end: defaults, refusal of
 * unsupported libraries, certificate sources that exclude each other, the password, the signing
 * handler and the schema check. A new facade has base objects behind it, and these either refuse
 * by class name or do nothing, so their messages show how far a call got. Tests that need working
 * back ends use ConfigurarA1 instead. Changing the source or the password unloads the certificate,
 * and the next question about it loads it again.
 */
#include "fiscal/nfe_component/ssl/DFeSSL.h"

#include <gtest/gtest.h>

#include "fiscal/common/DFeException.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"

namespace quorlen::nfecomp {
namespace {

using test::Mensagem;
// The settings are changed before Clear, so the checks show that it resets them and not merely
// that a new object starts this way.
TEST(TDFeSSL, ClearGivesTheDocumentedDefaultsAndBaseBackEnds) {
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    ssl.SetTimeOut(10);
    ssl.SetStoreName("Token");
    ssl.Clear();
    EXPECT_EQ(ssl.SSLCryptLib(), TSSLCryptLib::cryNone);
    EXPECT_EQ(ssl.SSLHttpLib(), TSSLHttpLib::httpNone);
    EXPECT_EQ(ssl.SSLXmlSignLib(), TSSLXmlSignLib::xsNone);
    EXPECT_EQ(ssl.SSLCryptClass().ClassName(), "TDFeSSLCryptClass");
    EXPECT_EQ(ssl.TimeOut(), 5000);
    EXPECT_EQ(ssl.SSLType(), TSSLType::LT_TLSv1_2);
    EXPECT_EQ(ssl.SSLDgst(), TSSLDgst::dgstSHA1);
    EXPECT_EQ(ssl.StoreLocation(), TSSLStoreLocation::slCurrentUser);
    EXPECT_EQ(ssl.StoreName(), "My");
    EXPECT_EQ(ssl.DadosPFX(), "");
    EXPECT_EQ(ssl.Senha(), "");
    EXPECT_EQ(ssl.ArquivoCA(), "");
    EXPECT_TRUE(ssl.UseCertificateHTTP());
    EXPECT_TRUE(ssl.VerificarCertificadoServidor());
    EXPECT_FALSE(ssl.CertificadoLido());
}

TEST(TDFeSSL, BaseBackEndsRefuseWithTheirClassName) {
    TDFeSSL ssl;
    std::string erro;
    EXPECT_EQ(Mensagem([&] { ssl.LerCertificadosStore(); }),
              "\"LerCertificadosStore\" não suportado em: TDFeSSLCryptClass");
    EXPECT_EQ(Mensagem([&] { ssl.SelecionarCertificado(); }),
              "\"SelecionarCertificado\" não suportado em: TDFeSSLCryptClass");
    EXPECT_EQ(Mensagem([&] { ssl.CarregarCertificado(); }),
              "DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !");
    // Any content is enough to get past the check for a missing source; the call then reaches the
    // base object's loader, which refuses.
    ssl.SetDadosPFX("x");
    EXPECT_EQ(Mensagem([&] { ssl.CarregarCertificado(); }),
              "\"CarregarCertificadoDeDadosPFX\" não implementado em: TDFeSSLCryptClass");
    EXPECT_EQ(Mensagem([&] { ssl.Assinar("<a/>", "a", "a"); }), "TDFeSSLXmlSignClass.Assinar, não implementado");
    EXPECT_EQ(Mensagem([&] { ssl.VerificarAssinatura("<a/>", erro); }),
              "\"ValidarAssinatura\" não suportado em: TDFeSSLXmlSignClass");

    // The base HTTP object does nothing: HTTP code 0 fails the return-code check.
    ssl.SetUseCertificateHTTP(false);
    EXPECT_EQ(Mensagem([&] { ssl.Enviar("<a/>", "https://127.0.0.1:1/ws", "acao"); }),
              "Erro Interno: 0\r\nErro HTTP: 0\r\nURL: https://127.0.0.1:1/ws\r\n\r\n");
    EXPECT_EQ(ssl.Enviar("<a/>", "https://127.0.0.1:1/ws", "acao", "", "", false), "");
    // The send above passed an empty MIME type, and the default took its place.
    EXPECT_EQ(ssl.SSLHttpClass().MimeType, "application/soap+xml; charset=utf-8");
    EXPECT_EQ(ssl.SSLHttpClass().Method, "POST");
}

// A setter that dropped the old object before finding that the new one is unavailable would leave
// the facade without a back end.
TEST(TDFeSSL, RefusedBackEndsLeaveThePreviousOneInPlace) {
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    const std::pair<TSSLXmlSignLib, const char*> recusas[] = {
        {TSSLXmlSignLib::xsXmlSec, "Suporte a \"xsXmlSec\" foi desativado por compilação "},
        {TSSLXmlSignLib::xsMsXml, "Suporte a \"xsMsXml\" foi desativado por compilação "},
        {TSSLXmlSignLib::xsMsXmlCapicom,
         "Suporte a \"xsMsXmlCapicom\" disponível apenas em MSWINDOWS, e sem a diretiva de compilação "},
    };
    for (const auto& [valor, inicio] : recusas)
        EXPECT_EQ(Mensagem([&] { ssl.SetSSLXmlSignLib(valor); }).rfind(inicio, 0), 0u);
    EXPECT_EQ(Mensagem([&] {
                  ssl.SetSSLCryptLib(TSSLCryptLib::cryCapicom);
              }).rfind("Suporte a libCapicom foi desativado por compilação ", 0),
              0u);
    EXPECT_EQ(ssl.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
    EXPECT_EQ(ssl.SSLCryptLib(), TSSLCryptLib::cryOpenSSL);
    const std::string xml = "<a><b Id=\"x1\">texto</b></a>";
    // Signing for real shows that the object itself survived, not only the value returned by the
    // getter.
    EXPECT_NE(ssl.Assinar(xml, "a", "b").find("<SignatureValue>"), std::string::npos);
}

// DadosPFX, NumeroSerie and the pair of URLPFX with ArquivoPFX exclude each other. Only the last
// two may be set together, because the file serves as the cache of the download.
TEST(TDFeSSL, EachCertificateSourceEmptiesTheOnesItExcludesAndUnloads) {
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    ssl.CarregarCertificado();
    ssl.SetURLPFX("https://127.0.0.1/a1.pfx");
    EXPECT_FALSE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.DadosPFX(), "");

    ssl.SetArquivoPFX("/tmp/cache.pfx");
    EXPECT_EQ(ssl.URLPFX(), "https://127.0.0.1/a1.pfx");  // the cache of the download
    // Changing the URL keeps the cache file, just as setting the file kept the URL: the pair holds
    // in either order.
    ssl.SetURLPFX("https://127.0.0.1/outro.pfx");
    EXPECT_EQ(ssl.ArquivoPFX(), "/tmp/cache.pfx");

    // Spaces are dropped and letters raised, so " 00 9a 3c " is kept as 009A3C; the leading zeros
    // stay.
    ssl.SetNumeroSerie(" 00 9a 3c ");
    EXPECT_EQ(ssl.NumeroSerie(), "009A3C");
    EXPECT_EQ(ssl.ArquivoPFX(), "");
    EXPECT_EQ(ssl.URLPFX(), "");

    ssl.SetDadosPFX(test::MakePfx(test::TestCertificates().a1, test::kSenhaA1, test::PfxForm::Modern));
    EXPECT_EQ(ssl.NumeroSerie(), "");
    // Setting the empty text only stores it.
    ssl.CarregarCertificado();
    ssl.SetURLPFX("");
    // If empty values also cleared the other sources, this would discard the PFX data and unload
    // the certificate just read.
    ssl.SetNumeroSerie("");
    EXPECT_TRUE(ssl.CertificadoLido());
}

TEST(TDFeSSL, PasswordIsKeptScrambledAndOnlyADifferentOneUnloads) {
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    ssl.CarregarCertificado();
    // The same password again must not cost another load.
    ssl.SetSenha(test::kSenhaA1);
    EXPECT_TRUE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.Senha(), test::kSenhaA1);
    // A different password may no longer open the PFX, so the loaded certificate is given up at
    // once, before the new password is tried.
    ssl.SetSenha("outra");
    EXPECT_FALSE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.Senha(), "outra");
    EXPECT_NE(Mensagem([&] { ssl.CarregarCertificado(); }).find("Senha do certificado incorreta"), std::string::npos);
    EXPECT_FALSE(ssl.CertificadoLido());
    // A failed load is tried again once the password is right.
    ssl.SetSenha(test::kSenhaA1);
    // No explicit load here: the question itself triggers the new attempt.
    EXPECT_EQ(ssl.CertCNPJ(), test::kCnpjA1);
}

// No back end is chosen, so a signed result can come only from the handler. The facade tells by
// the changed text that the signing is done.
TEST(TDFeSSL, HandlerThatChangesTheTextSignsInTheBackEndsPlace) {
    TDFeSSL ssl;
    std::string recebido;
    ssl.AntesDeAssinar = [&](std::string& xml, const std::string& doc, const std::string& inf, const std::string&,
                             const std::string&, const std::string&) {
        recebido = doc + "/" + inf;
        // Only a text containing "trocar" is replaced, which lets one handler serve both halves of
        // the test.
        if (xml.find("trocar") != std::string::npos) xml = "<assinado-fora/>";
    };
    EXPECT_EQ(ssl.Assinar("<trocar/>", "NFe", "infNFe"), "<assinado-fora/>");
    EXPECT_EQ(recebido, "NFe/infNFe");
    // A handler that keeps the text leaves the signing to the back end.
    EXPECT_EQ(Mensagem([&] { ssl.Assinar("<manter/>", "NFe", "infNFe"); }),
              "TDFeSSLXmlSignClass.Assinar, não implementado");
}

TEST(TDFeSSL, ValidarRefusesAMissingSchemaBeforeTheBackEnd) {
    TDFeSSL ssl;
    // Starts with old content to show that Validar clears the output even when it ends in an
    // exception.
    std::string erro = "antigo";
    EXPECT_EQ(Mensagem([&] { ssl.Validar("<a/>", "", erro); }), "Arquivo de Schema não especificado");
    EXPECT_EQ(erro, "");
    // The path is checked on disk by the facade; the base back end's own refusal would read
    // differently.
    EXPECT_EQ(Mensagem([&] { ssl.Validar("<a/>", "/nao/existe.xsd", erro); }),
              "Arquivo \r\n/nao/existe.xsd\r\nNão encontrado");
}

}  // namespace
}  // namespace quorlen::nfecomp
