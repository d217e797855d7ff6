/*
 * Signs, verifies and validates fiscal XML through a TDFeSSL facade, with xmlsec1 as an
 * independent judge of the signatures. Documents go through Assinar, or through AssinarEm into a
 * text the caller keeps, and the result is handed to both XmlsecVerifica and VerificarAssinatura.
 * The string helpers remove the signature or damage chosen parts, which shows what signing leaves
 * alone and which changes break the check. Failures take two forms: signing throws
 * EDAZoDFeException, while verification and validation return false and put the reason in erro.
 */
#include "fiscal/nfe_component/ssl/DFeSSLXmlSignLibXml2.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fiscal/common/DFeException.h"
#include "fiscal/common/xml/XmlTextoAssinatura.h"
#include "platform/Base64.h"
#include "platform/Text.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"

namespace quorlen::nfecomp {
namespace {

using test::FixturePath;
using test::ReadFile;
using test::XmlsecVerifica;

// The text without its Signature element: what signing must leave untouched.
std::string SemAssinatura(const std::string& xml) {
    // A text without a signature comes back unchanged, so an unsigned original can be compared
    // directly with its signed form. Only the first signature is cut, and its closing tag must
    // exist.
    const size_t inicio = xml.find("<Signature");
    if (inicio == std::string::npos) return xml;
    const size_t fim = xml.find("</Signature>", inicio);
    return xml.substr(0, inicio) + xml.substr(fim + std::string("</Signature>").size());
}

// Replaces the first occurrence only. A missing piece is recorded as a test failure and the text
// is returned as it was, so a changed fixture shows up here and not as a puzzling result later.
std::string Trocar(std::string xml, const std::string& de, const std::string& para) {
    const size_t posicao = xml.find(de);
    EXPECT_NE(posicao, std::string::npos) << de;
    if (posicao != std::string::npos) xml.replace(posicao, de.size(), para);
    return xml;
}

// The first character of an element's text, changed.
std::string AlterarConteudo(const std::string& xml, const std::string& tag) {
    std::string out = xml;
    const size_t posicao = out.find("<" + tag + ">");
    // Skips the opening tag: its name plus the two angle brackets, 13 characters for DigestValue.
    // The tag must be present, without attributes and with text after it.
    const size_t valor = posicao + tag.size() + 2;
    // Both letters belong to the Base64 alphabet, so a damaged digest or signature still decodes
    // and fails by its value, not by its form.
    out[valor] = out[valor] == 'A' ? 'B' : 'A';
    return out;
}

// GoogleTest builds a new fixture for each test, so a digest choice or a loaded certificate does
// not pass from one test to the next.
class TDFeSSLXmlSignLibXml2Test : public ::testing::Test {
protected:
    void SetUp() override { test::ConfigurarA1(ssl); }

    TDFeSSL ssl;
};

// The signature goes inside docElement, and it covers infElement, which must carry the Id.
struct Documento {
    const char* fixture;
    const char* docElement;
    const char* infElement;
};

const Documento kDocumentos[] = {
    {"nfe/nfeProc-55-v400.xml", "NFe", "infNFe"},              // indented, with a placeholder signature
    {"nfe/NFe-65-v400-escritor.xml", "NFe", "infNFe"},         // NFC-e on one line
    {"nfe/NFe-55-v200-minima.xml", "NFe", "infNFe"},           // no signature yet
    {"nfe/eventos/envEvento-cce.xml", "evento", "infEvento"},  // an event inside its batch
};

TEST_F(TDFeSSLXmlSignLibXml2Test, SignedDocumentsPassXmlsecAndOurCheckAndKeepEveryOtherByte) {
    for (const TSSLDgst digest : {TSSLDgst::dgstSHA1, TSSLDgst::dgstSHA256}) {
        // The digest is changed on a facade that may already have signed, so the new choice must
        // take effect without a new facade.
        ssl.SetSSLDgst(digest);
        for (const auto& documento : kDocumentos) {
            SCOPED_TRACE(std::string(documento.fixture) + (digest == TSSLDgst::dgstSHA1 ? " SHA-1" : " SHA-256"));
            const std::string original = ReadFile(FixturePath(documento.fixture));
            const std::string assinado = ssl.Assinar(original, documento.docElement, documento.infElement);

            const test::CommandResult xmlsec = XmlsecVerifica(assinado, documento.infElement);
            EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
            std::string erro;
            EXPECT_TRUE(ssl.VerificarAssinatura(assinado, erro, documento.infElement)) << erro;
            // Both sides are stripped because some originals already hold a placeholder signature
            // and others hold none.
            EXPECT_EQ(SemAssinatura(assinado), SemAssinatura(original));
            // First and last position being equal means one signature: a placeholder was refilled,
            // not joined by a second one.
            EXPECT_EQ(platform::Pos("</Signature>", assinado), platform::PosLast("</Signature>", assinado));
            // The RSA-SHA256 algorithm name belongs to the xmldsig-more namespace and the RSA-SHA1
            // one does not, so its absence marks the SHA-1 runs.
            const bool sha256 = assinado.find("xmldsig-more#rsa-sha256") != std::string::npos;
            EXPECT_EQ(sha256, digest == TSSLDgst::dgstSHA256);
        }
    }
}

// The signer keeps its working memory from one document to the next: a larger
// document before a smaller one, or the other way round, must leave nothing
// behind in what the next signature covers or writes; nor must a signed text
// kept by the caller and signed into again.
TEST_F(TDFeSSLXmlSignLibXml2Test, OneSignerGivesEachDocumentWhatANewSignerGives) {
    // The list followed by its reverse gives the order 1 2 3 4 4 3 2 1, so documents are signed
    // after both their neighbours and one is signed twice in a row.
    std::vector<Documento> ordem(std::begin(kDocumentos), std::end(kDocumentos));
    ordem.insert(ordem.end(), std::rbegin(kDocumentos), std::rend(kDocumentos));
    // Starts as unrelated text and later holds the previous document's signed form. Each call must
    // replace all of it.
    std::string mantido = "<?xml version=\"1.0\"?><texto-anterior/>";
    for (const auto& documento : ordem) {
        SCOPED_TRACE(documento.fixture);
        const std::string original = ReadFile(FixturePath(documento.fixture));
        TDFeSSL novo;
        test::ConfigurarA1(novo);
        // A new facade has no earlier document to remember, so its output is the reference.
        // Comparing byte by byte works because this RSA signature has no random part.
        const std::string esperado = novo.Assinar(original, documento.docElement, documento.infElement);
        EXPECT_EQ(ssl.Assinar(original, documento.docElement, documento.infElement), esperado);
        ssl.AssinarEm(mantido, original, documento.docElement, documento.infElement);
        EXPECT_EQ(mantido, esperado);
    }
}

// SignedInfo's canonical form carries the prefixes its ancestors declare and
// the xml: attributes they hold; a signature made without them fails in
// xmlsec1.
TEST_F(TDFeSSLXmlSignLibXml2Test, ASignatureUnderAncestorsWithPrefixesAndXmlAttributesVerifies) {
    const std::string nfe = Trocar(ReadFile(FixturePath("nfe/NFe-55-v200-minima.xml")),
                                   "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">",
                                   "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" xml:lang=\"pt-BR\" "
                                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">");
    // The batch adds a prefix and xml:space of its own, and an xml:lang that the inner NFe
    // overrides with pt-BR. Wrapping by plain concatenation needs a fixture without an XML
    // declaration, which would not be well formed inside an element.
    const std::string lote =
        "<lote xmlns:q=\"urn:quorlen:lote\" xml:space=\"preserve\" xml:lang=\"en\">" + nfe + "</lote>";
    for (const std::string& original : {nfe, lote}) {
        const std::string assinado = ssl.Assinar(original, "NFe", "infNFe");
        const test::CommandResult xmlsec = XmlsecVerifica(assinado, "infNFe");
        EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
        std::string erro;
        EXPECT_TRUE(ssl.VerificarAssinatura(assinado, erro, "infNFe")) << erro;
        EXPECT_EQ(SemAssinatura(assinado), SemAssinatura(original));
    }
}

TEST_F(TDFeSSLXmlSignLibXml2Test, SigningAgainRefillsTheSignatureAndGivesTheSameDigest) {
    const std::string original = ReadFile(FixturePath("nfe/NFe-55-v200-minima.xml"));
    const std::string uma = ssl.Assinar(original, "NFe", "infNFe");
    // The input already carries a signature. Had the old one entered the digest, or stayed beside
    // the new one, the two texts would differ.
    const std::string duas = ssl.Assinar(uma, "NFe", "infNFe");
    // RSA PKCS#1 v1.5 is deterministic: the same document signs the same way.
    EXPECT_EQ(duas, uma);
    EXPECT_EQ(platform::Pos("<DigestValue>", duas), platform::PosLast("<DigestValue>", duas));
}

TEST_F(TDFeSSLXmlSignLibXml2Test, TamperedDocumentsFailInXmlsecAndInOurCheck) {
    const std::string assinado = ssl.Assinar(ReadFile(FixturePath("nfe/nfeProc-55-v400.xml")), "NFe", "infNFe");
    // A valid certificate with another key, so the swap below breaks the match between key and
    // signature and not the XML.
    const std::string outroCertificado = platform::EncodeBase64(test::TestCertificates().server.der);
    struct Caso {
        const char* nome;
        std::string xml;
        const char* motivo;
    };
    // The 17 is the length of the opening tag, so the position is that of the first Base64
    // character.
    const size_t certificado = assinado.find("<X509Certificate>") + 17;
    // A damaged DigestValue also changes SignedInfo, yet the expected reason names the digest, so
    // that comparison is reported ahead of the signature's. With the certificate swapped the
    // digest still holds and only SignatureValue fails. A changed Id leaves the reference pointing
    // at no element.
    const Caso casos[] = {
        {"a value", Trocar(assinado, "<natOp>VENDA DE MERCADORIA", "<natOp>VENDA DE MERCADORIB"), "DigestValue"},
        {"the digest", AlterarConteudo(assinado, "DigestValue"), "DigestValue"},
        {"the signature", AlterarConteudo(assinado, "SignatureValue"), "SignatureValue"},
        {"the certificate",
         assinado.substr(0, certificado) + outroCertificado + assinado.substr(assinado.find("</X509Certificate>")),
         "SignatureValue"},
        {"another Id", Trocar(assinado, "Id=\"NFe3524", "Id=\"NFe3525"), "referência"},
    };
    for (const auto& caso : casos) {
        // Confirms that each change really breaks the signature, so our refusal is not mere
        // strictness.
        EXPECT_NE(XmlsecVerifica(caso.xml, "infNFe").exitCode, 0) << caso.nome;
        std::string erro;
        EXPECT_FALSE(ssl.VerificarAssinatura(caso.xml, erro, "infNFe")) << caso.nome;
        EXPECT_NE(erro.find(caso.motivo), std::string::npos) << caso.nome << ": " << erro;
    }
}

TEST_F(TDFeSSLXmlSignLibXml2Test, ADocumentSignedByXmlsecVerifiesHere) {
    const std::string original = ReadFile(FixturePath("nfe/NFe-55-v200-minima.xml"));
    // Skips the four characters of the attribute's opening and takes 47: the letters NFe and the
    // 44 digits of the access key.
    const std::string chave = original.substr(original.find("Id=\"") + 4, 47);
    const std::string xml = test::XmlsecAssina(original, "NFe", "infNFe", chave, TSSLDgst::dgstSHA256);
    ASSERT_FALSE(xml.empty());
    std::string erro;
    EXPECT_TRUE(ssl.VerificarAssinatura(xml, erro, "infNFe")) << erro;
    // Puts a 9 in front of the number, so that 1 would become 91. The refusal shows that the
    // success above depended on the content.
    EXPECT_FALSE(ssl.VerificarAssinatura(Trocar(xml, "<nNF>", "<nNF>9"), erro, "infNFe"));
}

TEST_F(TDFeSSLXmlSignLibXml2Test, AUtf8DeclarationComesBackAsItWasWritten) {
    // Single quotes, repeated spaces and a lower-case encoding name are details that writing the
    // declaration anew would lose.
    const std::string declaracao = "<?xml version='1.0'   encoding=\"utf-8\" ?>";
    const std::string assinado = ssl.Assinar(declaracao + "<a><b Id=\"b1\">x</b></a>", "a", "b");
    // Also fixes the place of the signature: directly after the signed element, inside its parent.
    EXPECT_EQ(assinado.rfind(declaracao + "<a><b Id=\"b1\">x</b><Signature", 0), 0u) << assinado;
    std::string mantido = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><texto-anterior/>";
    ssl.AssinarEm(mantido, declaracao + "<a><b Id=\"b1\">x</b></a>", "a", "b");
    EXPECT_EQ(mantido, assinado);
}

TEST_F(TDFeSSLXmlSignLibXml2Test, MissingElementsAndIdsAreRefusedInPortuguese) {
    struct Caso {
        const char* xml;
        const char* docElement;
        const char* infElement;
        const char* mensagem;
    };
    // The last row is not well formed, since b is never closed. It must be refused as invalid XML,
    // although both names and the Id can be read in it.
    const Caso casos[] = {
        {"<a><b Id=\"1\"/></a>", "NFe", "b", "Elemento <NFe> não encontrado no XML"},
        {"<a><b Id=\"1\"/></a>", "a", "infNFe", "Elemento <infNFe> não encontrado no XML"},
        {"<a><b/></a>", "a", "b", "Atributo Id não encontrado em <b>"},
        {"<a><b Id=\"1\"></a>", "a", "b", "XML inválido para assinatura"},
    };
    // A text the caller keeps is left as it was.
    const std::string anterior = ssl.Assinar("<a><b Id=\"1\"/></a>", "a", "b");
    // One kept text goes through all the cases, so a failed call that cleared it or wrote part of
    // a result would show in the comparison after it.
    std::string mantido = anterior;
    for (const auto& caso : casos) {
        try {
            ssl.Assinar(caso.xml, caso.docElement, caso.infElement);
            // Reached only when signing did not throw.
            ADD_FAILURE() << caso.mensagem;
        } catch (const common::EDAZoDFeException& e) {
            EXPECT_EQ(std::string(e.what()), caso.mensagem);
        }
        EXPECT_THROW(ssl.AssinarEm(mantido, caso.xml, caso.docElement, caso.infElement), common::EDAZoDFeException);
        EXPECT_EQ(mantido, anterior);
    }
}

TEST_F(TDFeSSLXmlSignLibXml2Test, SchemaErrorsReachMsgErroAndASchemaIsCompiledOnce) {
    // A private copy of the package, so that the cache cannot have seen it.
    const auto pasta = test::MakeTempDir("quorlen-schemas");
    std::filesystem::copy(test::SchemaPath("nfe_PL_009_V4"), pasta, std::filesystem::copy_options::recursive);
    const std::string esquema = (pasta / "nfe_v4.00.xsd").string();
    const std::string nfe = ReadFile(FixturePath("nfe/NFe-65-v400-escritor.xml"));
    const std::string assinado = ssl.Assinar(nfe, "NFe", "infNFe");

    std::string erro;
    EXPECT_TRUE(ssl.Validar(assinado, esquema, erro)) << erro;
    // Without cUF the validator meets cNF where it expects cUF, so the message has to name both:
    // the element found and the one missing.
    const std::string semUF = Trocar(assinado, "<cUF>35</cUF>", "");
    EXPECT_FALSE(ssl.Validar(semUF, esquema, erro));
    EXPECT_NE(erro.find("cNF"), std::string::npos) << erro;
    EXPECT_NE(erro.find("cUF"), std::string::npos) << erro;

    // Were the schema read again, the broken file would fail the validation.
    std::ofstream(esquema, std::ios::trunc) << "<quebrado";
    EXPECT_TRUE(ssl.Validar(assinado, esquema, erro)) << erro;
    // The kept schema must still reject as well as accept.
    EXPECT_FALSE(ssl.Validar(semUF, esquema, erro));
    std::filesystem::remove_all(pasta);
}

}  // namespace
}  // namespace quorlen::nfecomp
