// Schema validation and the signature check refuse a document that declares
// a DOCTYPE, through their own failure form: false, and the reason in MsgErro.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe_component/ssl/DFeSSLXmlSignLibXml2.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"

namespace quorlen::nfecomp {
namespace {

// Compared in full, so validation and the signature check must give this same sentence.
constexpr const char* kRecusa =
    "XML recusado: o documento traz uma declaração DOCTYPE, que nenhum documento fiscal usa";

TEST(TDFeSSLXmlSignLibXml2Doctype, ValidationAndTheSignatureCheckReturnFalseWithTheReason) {
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    const std::string esquema = (test::SchemaPath("nfe_PL_009_V4") / "nfe_v4.00.xsd").string();
    const std::string assinado =
        ssl.Assinar(test::ReadFile(test::FixturePath("nfe/NFe-65-v400-escritor.xml")), "NFe", "infNFe");
    std::string erro;
    // The signed document passes both checks first, so a refusal below can come only from the
    // inserted DOCTYPE.
    ASSERT_TRUE(ssl.Validar(assinado, esquema, erro)) << erro;
    ASSERT_TRUE(ssl.VerificarAssinatura(assinado, erro, "infNFe")) << erro;

    // A DOCTYPE is well formed only before the root element, so it is inserted here, after
    // whatever precedes the root.
    const size_t raiz = assinado.find("<NFe");
    // A bare declaration, one with an internal entity and one naming an external file.
    const std::string doctypes[] = {
        "<!DOCTYPE NFe>",
        "<!DOCTYPE NFe [<!ENTITY e \"texto\">]>",
        "<!DOCTYPE NFe SYSTEM \"file:///etc/passwd\">",
    };
    for (const std::string& doctype : doctypes) {
        const std::string comDoctype = assinado.substr(0, raiz) + doctype + assinado.substr(raiz);
        // Cleared before each call so that the reason left by the previous one cannot satisfy the
        // comparison.
        erro.clear();
        EXPECT_FALSE(ssl.Validar(comDoctype, esquema, erro)) << doctype;
        EXPECT_EQ(erro, kRecusa) << doctype;
        erro.clear();
        EXPECT_FALSE(ssl.VerificarAssinatura(comDoctype, erro, "infNFe")) << doctype;
        EXPECT_EQ(erro, kRecusa) << doctype;
    }
}

}  // namespace
}  // namespace quorlen::nfecomp
