// The signature check vouches for the element the document's fields are read
// from: a second infNFe, or a second element with the signed Id, fails it.
// xmlsec1 resolves the reference by Id among the infNFe elements and so
// accepts every variant here: the signed element is intact, whatever else the
// document holds.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe_component/ssl/DFeSSLXmlSignLibXml2.h"
#include "platform/Text.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"

namespace quorlen::nfecomp {
namespace {

constexpr const char* kId = "NFe35110211222333000181550010000007771000007779";

TEST(TDFeSSLXmlSignLibXml2ElementoAssinado, ASecondInfNFeOrASecondElementWithTheIdFailsTheCheck) {
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    const std::string assinado =
        ssl.Assinar(test::ReadFile(test::FixturePath("nfe/NFe-55-v200-minima.xml")), "NFe", "infNFe");
    std::string erro;
    ASSERT_TRUE(ssl.VerificarAssinatura(assinado, erro, "infNFe")) << erro;

    const size_t inicio = assinado.find("<infNFe");
    const size_t fim = assinado.find("</infNFe>") + 9;
    const std::string infNFe = assinado.substr(inicio, fim - inicio);
    // Another document under another key, not signed: the one a reader of the
    // first infNFe would show.
    const std::string outra =
        platform::ReplaceAll(platform::ReplaceAll(infNFe, std::string("Id=\"") + kId,
                                                  "Id=\"NFe35110299888777000181550010000009991000009991"),
                             "<natOp>VENDA", "<natOp>DOACAO");
    struct Caso {
        const char* nome;
        std::string xml;
        std::string motivo;
    };
    const std::string duas = "O XML traz mais de um elemento <infNFe>: não há como saber qual deles a assinatura cobre";
    const Caso casos[] = {
        {"an unsigned infNFe before the signed one", assinado.substr(0, inicio) + outra + assinado.substr(inicio),
         duas},
        {"an unsigned infNFe after the signature",
         platform::ReplaceAll(assinado, "</Signature>", "</Signature>" + outra), duas},
        {"the signed Id on another element",
         platform::ReplaceAll(assinado, "</Signature>", std::string("</Signature><obs Id=\"") + kId + "\"/>"),
         std::string("O Id \"") + kId +
             "\" aparece em mais de um elemento: não há como saber qual deles a assinatura cobre"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const test::CommandResult xmlsec = test::XmlsecVerifica(caso.xml, "infNFe");
        EXPECT_EQ(xmlsec.exitCode, 0) << "xmlsec1 accepts the variant: " << xmlsec.output;
        EXPECT_FALSE(ssl.VerificarAssinatura(caso.xml, erro, "infNFe"));
        EXPECT_EQ(erro, caso.motivo);
    }
}

TEST(TDFeSSLXmlSignLibXml2ElementoAssinado, AStoredEventWhoseReplyRepeatsInfEventoStillVerifies) {
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    std::string guardado = test::ReadFile(test::FixturePath("nfe/eventos/procEventoNFe-cce.xml"));
    const size_t assinatura = guardado.find("<Signature");
    guardado.erase(assinatura, guardado.find("</Signature>") + 12 - assinatura);
    const std::string assinado = ssl.Assinar(guardado, "evento", "infEvento");
    ASSERT_NE(assinado.find("<retEvento"), std::string::npos);
    std::string erro;
    EXPECT_TRUE(ssl.VerificarAssinatura(assinado, erro, "infEvento")) << erro;
}

}  // namespace
}  // namespace quorlen::nfecomp
