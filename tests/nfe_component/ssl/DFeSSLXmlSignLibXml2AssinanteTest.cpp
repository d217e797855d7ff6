// The signer of a signature that holds must chain to the trusted authorities
// at the document's emission moment.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "fiscal/nfe_component/ssl/DFeSSLXmlSignLibXml2.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"

namespace quorlen::nfecomp {
namespace {

using test::TestCertificate;

// The text stops at the opening parenthesis, since a detail follows it in the message. Tests
// therefore compare it with the start of MsgErro, not with the whole.
constexpr const char* kNaoConfiavel =
    "Assinante não confiável: o certificado da assinatura não leva a uma autoridade certificadora confiável (";
constexpr const char* kAlterado = "DigestValue não confere: o conteúdo assinado foi alterado";

// A date-time of the layout, at -03:00, days before now.
std::string MomentoXml(int diasAtras) {
    // The three hours come off before gmtime_r so that the UTC fields read as the clock at -03:00.
    // An instant of 12:00 UTC becomes 09:00, and with the -03:00 written after it the text still
    // names the same instant.
    const std::time_t instante = std::time(nullptr) - diasAtras * 86400L - 3 * 3600L;
    std::tm partes{};
    gmtime_r(&instante, &partes);
    // The text takes 25 characters, such as 2024-05-10T09:00:00-03:00, plus the terminator.
    char texto[32];
    std::strftime(texto, sizeof texto, "%Y-%m-%dT%H:%M:%S-03:00", &partes);
    return texto;
}

// An NF-e of the test A1's company whose ide holds the given elements.
std::string Documento(const std::string& datas) {
    // The given elements go in unescaped between cUF and nNF, so a test can pass dhEmi, dEmi, both
    // in either order, or nothing. Alterar depends on nNF being written exactly as it is here.
    return std::string(
               "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" "
               "Id=\"NFe35240511222333000181550010000000011000000019\"><ide><cUF>35</cUF>") +
           datas + "<nNF>1</nNF></ide><emit><CNPJ>" + test::kCnpjA1 + "</CNPJ></emit></infNFe></NFe>";
}

// The PFX is set after ConfigurarA1 so that the given signer is the last certificate source. It is
// sealed with kSenhaA1, and no password is set here, so the one ConfigurarA1 leaves in place must
// match.
std::string Assinar(const std::string& xml, const TestCertificate& assinante) {
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    ssl.SetDadosPFX(test::MakePfx(assinante, test::kSenhaA1, test::PfxForm::Modern));
    return ssl.Assinar(xml, "NFe", "infNFe");
}

// The verdict of a facade that trusts the CA file (and ICP-Brasil): "" when
// the document verifies, else MsgErro.
std::string Verificar(const std::string& xml, const std::string& arquivoCA) {
    // Each verdict comes from a new facade that is given no certificate of its own, so nothing
    // loaded for signing can influence the check.
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    ssl.SetArquivoCA(arquivoCA);
    std::string erro;
    const bool valido = ssl.VerificarAssinatura(xml, erro, "infNFe");
    // Callers see only the text, so a false result with an empty message would look like a valid
    // document. This expectation keeps the two in agreement.
    EXPECT_EQ(valido, erro.empty()) << erro;
    return erro;
}

// The 12 is the length of the replaced element, so the document keeps its size. That element must
// be present: with npos as the position, replace throws std::out_of_range.
std::string Alterar(std::string xml) {
    xml.replace(xml.find("<nNF>1</nNF>"), 12, "<nNF>2</nNF>");
    return xml;
}

TEST(TDFeSSLXmlSignLibXml2Assinante, ASelfMadeCertificateClaimingTheIssuersCnpjIsUntrustedUntilItsCaIsTrusted) {
    const TestCertificate acFalsa = test::MakeCa({.commonName = "AC Falsa RFB v5", .serialHex = "FA", .key = "forger"});
    const TestCertificate falso = test::MakeA1({.commonName = std::string("EMPRESA TESTE LTDA:") + test::kCnpjA1,
                                                .serialHex = "FA0001",
                                                .issuer = &acFalsa,
                                                .key = "forged"});
    const std::string arquivoFalsa = test::WriteTestFile("ac-falsa.pem", acFalsa.certificatePem).string();
    const std::string oficial = test::TestCertificates().caFile.string();
    // Dated now, when the forged certificate is in force, so that among the cases only the trusted
    // file and the tampering vary.
    const std::string assinado = Assinar(Documento("<dhEmi>" + MomentoXml(0) + "</dhEmi>"), falso);
    // An independent checker given the issuer's CA refuses it too.
    EXPECT_NE(test::XmlsecVerifica(assinado, "infNFe").exitCode, 0);

    struct Caso {
        const char* nome;
        std::string xml;
        std::string arquivoCA;
        std::string inicioDoErro;  // "" when the document verifies
    };
    // The last two rows fix the precedence of the reasons: a changed document reports its digest
    // whether or not the signer is trusted. The first three share one intact document, so the CA
    // file alone turns the refusal into acceptance.
    const Caso casos[] = {
        {"trusting the issuer's CA", assinado, oficial, kNaoConfiavel},
        {"trusting ICP-Brasil alone", assinado, "", kNaoConfiavel},
        {"trusting the forger's CA", assinado, arquivoFalsa, ""},
        {"tampered, trusting the forger's CA", Alterar(assinado), arquivoFalsa, kAlterado},
        // A broken signature is told as broken, whoever signed it.
        {"tampered, trusting the issuer's CA", Alterar(assinado), oficial, kAlterado},
    };
    for (const auto& caso : casos) {
        const std::string erro = Verificar(caso.xml, caso.arquivoCA);
        // rfind with position 0 matches only at the start of the text. An empty expected start
        // matches anything, so the next expectation is what makes a row with "" fail when an error
        // does come back.
        EXPECT_EQ(erro.rfind(caso.inicioDoErro, 0), 0u) << caso.nome << ": " << erro;
        EXPECT_EQ(erro.empty(), caso.inicioDoErro.empty()) << caso.nome << ": " << erro;
    }
}

TEST(TDFeSSLXmlSignLibXml2Assinante, ASignerUnderAnIntermediateVerifiesOnlyWhenItsRootIsTrusted) {
    const auto& cadeia = test::Cadeia();
    // In force since thirty days ago, which covers the emission date of one day ago used below.
    const TestCertificate a1 =
        test::MakeA1({.serialHex = "5A1C01", .validFromDays = -30, .issuer = &cadeia.intermediaria});
    // KeyInfo carries the signer's certificate alone.
    const std::string assinado = Assinar(Documento("<dhEmi>" + MomentoXml(1) + "</dhEmi>"), a1);
    // Equal first and last positions rule out a second certificate in the signature. The
    // intermediate can then reach the verifier only through the CA file, which is what the cases
    // vary.
    ASSERT_EQ(assinado.find("<X509Certificate>"), assinado.rfind("<X509Certificate>"));

    struct Caso {
        const char* nome;
        std::string arquivoCA;
        bool valido;
    };
    // The path runs from signer to intermediate to root. An intermediate on its own is not
    // accepted as the end of the path, and a root on its own leaves the signer's issuer unknown.
    const Caso casos[] = {
        {"root and intermediate", cadeia.arquivoRaizEIntermediaria, true},
        {"intermediate without its root", cadeia.arquivoIntermediaria, false},
        {"root without the intermediate", cadeia.arquivoRaiz, false},
    };
    for (const auto& caso : casos) {
        const std::string erro = Verificar(assinado, caso.arquivoCA);
        if (caso.valido) {
            EXPECT_EQ(erro, "") << caso.nome;
        } else {
            EXPECT_EQ(erro.rfind(kNaoConfiavel, 0), 0u) << caso.nome << ": " << erro;
        }
    }
}

TEST(TDFeSSLXmlSignLibXml2Assinante, TheEmissionMomentDecidesWhetherTheCertificateWasValid) {
    const auto& cadeia = test::Cadeia();
    // Valid from thirty days ago until ten days ago.
    const TestCertificate a1 =
        test::MakeA1({.serialHex = "5A1C02", .validDays = -10, .validFromDays = -30, .issuer = &cadeia.intermediaria});
    // Both messages go on with the moment that was judged, so the cases append the date as the
    // document writes it and the name of the element it came from.
    const std::string vencido =
        "Assinante não confiável: o certificado da assinatura, ou o de sua autoridade, "
        "estava vencido em ";
    const std::string antes =
        "Assinante não confiável: o certificado da assinatura, ou o de sua autoridade, "
        "ainda não valia em ";
    // With a validity from 30 to 10 days ago, 20 falls inside, 5 after the end and 40 before the
    // start. The margins are whole days, so neither the time zone nor the length of the run can
    // move a case across a limit.
    const std::string dentro = MomentoXml(20), depois = MomentoXml(5), cedo = MomentoXml(40);
    struct Caso {
        const char* nome;
        std::string datas;
        std::string inicioDoErro;  // "" when the document verifies
    };
    // A dEmi holds just the first ten characters, the date. In the row with both elements, dEmi
    // lies after the expiry and is written first, so the document passes only if dhEmi is
    // preferred whatever the order.
    const Caso casos[] = {
        {"signed inside the validity", "<dhEmi>" + dentro + "</dhEmi>", ""},
        {"signed after the expiry", "<dhEmi>" + depois + "</dhEmi>", vencido + depois + " (dhEmi) ("},
        {"signed before the start", "<dhEmi>" + cedo + "</dhEmi>", antes + cedo + " (dhEmi) ("},
        {"an older layout's date inside the validity", "<dEmi>" + dentro.substr(0, 10) + "</dEmi>", ""},
        {"dhEmi before dEmi", "<dEmi>" + depois.substr(0, 10) + "</dEmi><dhEmi>" + dentro + "</dhEmi>", ""},
        {"no date: now, after the expiry", "", vencido + "o momento presente ("},
    };
    for (const auto& caso : casos) {
        // The signing itself happens now, with a certificate already ten days past its end, and
        // must still succeed. What decides each case is the date inside the document.
        const std::string erro = Verificar(Assinar(Documento(caso.datas), a1), cadeia.arquivoRaizEIntermediaria);
        EXPECT_EQ(erro.rfind(caso.inicioDoErro, 0), 0u) << caso.nome << ": " << erro;
        EXPECT_EQ(erro.empty(), caso.inicioDoErro.empty()) << caso.nome << ": " << erro;
    }
}

}  // namespace
}  // namespace quorlen::nfecomp
