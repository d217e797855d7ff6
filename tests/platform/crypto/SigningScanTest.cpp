/*
 * Compares the canonical form and the signature made by the scan with what libxml2 gives over a
 * tree of the same text. One table of cases drives two tests: the first sets the scan's output
 * beside the tree's, the second signs each text and checks both the SignedInfo handed to the
 * signing callback and the digest inside it. A third test feeds the signer texts it must refuse
 * and compares the message of each. The reader, the scan and the signer are kept from one case to
 * the next, so state left over from a case would show in those after it.
 */
#include "platform/crypto/SigningScan.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Base64.h"
#include "platform/crypto/XmlSignature.h"
#include "tests/support/CanonicalWitness.h"

namespace quorlen::platform::crypto {
namespace {

constexpr const char* kDsig = "http://www.w3.org/2000/09/xmldsig#";

struct Caso {
    const char* nome;
    std::string xml;
    const char* docElement = "NFe";
    // Empty in the cases where the Id stands on docElement itself, which is then the element
    // signed.
    const char* infElement = "infNFe";
};

// Puts conteudo in as it stands, unescaped, so a case can pass markup or plain text. The namespace
// is declared as the default one, so unprefixed elements inside belong to it too.
std::string Dsig(const std::string& conteudo) {
    return std::string("<Signature xmlns=\"") + kDsig + "\">" + conteudo + "</Signature>";
}

// The texts whose canonical form is easy to get wrong; each is signed too.
const Caso kCasos[] = {
    {"namespaces declared on ancestors and declared again",
     "<lote xmlns=\"urn:a\" xmlns:p=\"urn:p\" xmlns:q=\"urn:q\"><NFe xmlns:p=\"urn:p2\" xmlns:z=\"urn:z\">"
     "<infNFe Id=\"N1\" p:x=\"1\" q:y=\"2\" a=\"3\"><p:c xmlns:p=\"urn:p2\" xmlns:q=\"urn:q3\" xmlns=\"urn:a\">t"
     "<q:d xmlns:q=\"urn:q3\" xmlns:r=\"urn:r\"/></p:c></infNFe></NFe></lote>"},
    {"the default namespace undeclared and declared again",
     "<NFe xmlns=\"urn:n\"><infNFe Id=\"N1\"><a xmlns=\"\"><b xmlns=\"urn:n\"><c xmlns=\"urn:n\"/></b>"
     "<d xmlns=\"\"/></a></infNFe></NFe>"},
    {"the signed element undeclaring the default namespace",
     "<NFe xmlns=\"urn:n\"><infNFe xmlns=\"\" Id=\"N1\"><x xmlns=\"\"/><y xmlns=\"urn:y\"/></infNFe></NFe>"},
    {"prefixed attributes in canonical order",
     "<NFe xmlns:b=\"urn:b\" xmlns:a=\"urn:z\"><infNFe z=\"1\" b:k=\"2\" a:k=\"3\" A=\"4\" a:a=\"5\" Id=\"N1\" "
     "xml:lang=\"pt\" b:a=\"6\"/></NFe>"},
    {"xml: attributes inherited by the signed element only",
     "<r xml:lang=\"en\" xml:space=\"preserve\" xml:base=\"http://x/\"><NFe xml:lang=\"pt\">"
     "<infNFe Id=\"N1\" xml:space=\"default\"><x xml:lang=\"es\"><y/></x></infNFe></NFe></r>"},
    {"character and entity references in text and attributes",
     "<NFe><infNFe Id=\"N1\" n=\"N&amp;1\" v=\"&lt;&gt;&amp;&quot;&apos;&#65;&#x263A;&#38;#38;\">a &amp; b &lt; c &gt; "
     "d "
     "&#13; &#x9; &apos;&quot; &#38;#38; ]]&gt;</infNFe></NFe>"},
    {"tabs, carriage returns and line feeds in attribute values",
     "<NFe><infNFe Id=\"N1\" a=\"x\ty\r\nz\rw\nv\" b=\"&#9;&#10;&#13;&#32;\" c='\"q\"'/></NFe>"},
    {"CR LF line ends", "<NFe>\r\n<infNFe Id=\"N1\">\r\n<a>1\r\n2\r3\r\n\r\n</a>\r\n</infNFe>\r\n</NFe>\r\n"},
    {"CDATA sections", "<NFe><infNFe Id=\"N1\"><![CDATA[<x> & > \r\n ]]]]><![CDATA[>]]>y<![CDATA[]]></infNFe></NFe>"},
    {"comments and processing instructions inside and outside",
     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!--c--><?pi out?>\n<NFe><!--c--><?pi a?><infNFe Id=\"N1\">"
     "<!-- in --><?pi  data with \r\n and ?> ?><?empty?><?blank   ?>x<!--z--></infNFe><?after x?></NFe>"
     "<!--end--><?pi end?>\n"},
    {"a declaration naming another encoding, read as UTF-8 all the same",
     "<?xml version='1.0' encoding = 'Windows-1252' ?><NFe><infNFe Id=\"N1\">a\xC3\xA7\xC3\xA3o "
     "\xE2\x82\xAC</infNFe></NFe>"},
    {"empty elements", "<NFe><infNFe Id=\"N1\"><a/><b></b><c x=\"1\" /><d\n/></infNFe></NFe>"},
    {"non-ASCII UTF-8",
     "\xEF\xBB\xBF<NFe><infNFe Id=\"N1\" nome=\"S\xC3\xA3o Paulo \xE2\x98\xBA\">A\xC3\xA7\xC3\xBA"
     "car "
     "\xF0\x9D\x84\x9E</infNFe></NFe>"},
    {"a Signature inside the signed element",
     "<NFe Id=\"N1\"><a/>" + Dsig("<SignedInfo>x</SignedInfo>") + "<b/>" + Dsig("<again/>") + "</NFe>", "NFe", ""},
    {"a Signature beside the signed element", "<NFe><infNFe Id=\"N1\"/>" + Dsig("<x/>") + "</NFe>"},
    {"a Signature of another namespace inside", "<NFe Id=\"N1\"><Signature>kept</Signature></NFe>", "NFe", ""},
    {"a Signature deeper in the signed element", "<NFe Id=\"N1\"><a>" + Dsig("kept") + "</a></NFe>", "NFe", ""},
    {"prefixed elements", "<n:NFe xmlns:n=\"urn:n\"><n:infNFe Id=\"N1\"><n:x n:a=\"1\"/></n:infNFe></n:NFe>"},
    {"a namespace URI holding an ampersand",
     "<NFe xmlns:p=\"urn:x&amp;y\" xmlns:q=\"urn:a&#38;b\"><infNFe Id=\"N1\"><p:x/></infNFe></NFe>"},
    {"the signed element deeper down", "<lote><NFe><x><y><infNFe Id=\"N1\">v</infNFe></y></x></NFe></lote>"},
    {"the xml prefix on an element", "<NFe><infNFe Id=\"N1\"><xml:a xml:lang=\"x\"/></infNFe></NFe>"},
};

// The scan and the tree witness both get their names from here, so the two are asked about the
// same element of a case.
SigningNames Nomes(const Caso& caso) { return {caso.docElement, caso.infElement, "Signature", ""}; }

// The input returned holds a reference to signedInfo through its callback, so that string must
// outlive the call to Sign.
XmlSignatureInput Entrada(const Caso& caso, std::string& signedInfo) {
    XmlSignatureInput entrada;
    entrada.place = {caso.docElement, caso.infElement, "", ""};
    entrada.signatureTemplate = test::SignatureTemplate;
    entrada.certificateDer = "certificado";
    // Keeps a copy of the exact text to be signed, since the view need not outlast the call. The
    // signature given back is a fixed word: no key takes part, and no expectation reads it.
    entrada.sign = [&signedInfo](std::string_view texto) {
        signedInfo = texto;
        return std::string("assinatura");
    };
    return entrada;
}

TEST(SigningScan, TheCanonicalFormIsTheOneLibxml2GivesOverATree) {
    XmlEventReader leitor;
    SigningScan varredura;
    std::string canonica;
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_TRUE(varredura.Run(leitor, caso.xml, Nomes(caso), canonica));
        EXPECT_FALSE(varredura.NamespaceRefused());
        EXPECT_EQ(canonica, test::TreeCanonicalForm(caso.xml, Nomes(caso)));
    }
}

// What is signed is the canonical SignedInfo as it stands in the signed
// text, under the namespaces and xml: attributes of its ancestors there.
TEST(SigningScan, TheSignedInfoSignedIsTheOneLibxml2GivesInTheSignedText) {
    XmlSigner assinante;
    std::string assinado;
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        std::string signedInfo;
        // Stops the test at a throw, because assinado could otherwise still hold the text of the
        // case before and be compared with the wrong one.
        ASSERT_NO_THROW(assinante.Sign(caso.xml, Entrada(caso, signedInfo), assinado));
        // The witness reads the signed text, not the input: the namespaces SignedInfo inherits
        // depend on where the signature was placed.
        EXPECT_EQ(signedInfo, test::TreeCanonicalSignedInfo(assinado, Nomes(caso)));
        // The digest is worked out from the text before signing, so adding the signature must not
        // alter what was digested. A SHA-1 of 20 bytes gives 28 Base64 characters after the
        // opening tag.
        EXPECT_NE(
            signedInfo.find("<DigestValue>" + EncodeBase64(Digest(DigestAlgorithm::Sha1,
                                                                  test::TreeCanonicalForm(caso.xml, Nomes(caso))))),
            std::string::npos);
    }
}

TEST(SigningScan, TextsTheSignerRefusesGetItsMessages) {
    struct Recusa {
        std::string xml;
        // Empty for a text that must be signed without complaint.
        const char* mensagem;
    };
    // With Id these make 301 attributes on one element, all well formed and of different names, so
    // it is their number that gets the text refused.
    std::string lotado = "<NFe><infNFe Id=\"N1\"";
    for (int i = 0; i < 300; ++i) lotado += " a" + std::to_string(i) + "=\"1\"";
    lotado += "/></NFe>";
    // Rows holding a NUL give their length, since a string made from a bare literal would end at
    // the first one: 28 bytes of document, the NUL and the 4 of <x/> make 33.
    const Recusa recusas[] = {
        {"<NFe><infNFe Id=\"N1\"></NFe>", "XML inválido para assinatura"},
        {"<NFe><infNFe Id=\"N1\">&nada;</infNFe></NFe>", "XML inválido para assinatura"},
        {"<NFe><infNFe Id=\"N1\">\xC3(</infNFe></NFe>", "XML inválido para assinatura"},
        {"", "XML inválido para assinatura"},
        {"<?xml version=\"1.0\" encoding=\"UTF-1\"?><NFe><infNFe Id=\"N1\"/></NFe>", "XML inválido para assinatura"},
        {std::string("\0<\0N\0F\0e\0/\0>", 12), "XML inválido para assinatura"},
        {lotado, "XML inválido para assinatura"},
        // What follows a NUL, or bytes that are no UTF-8 under another
        // encoding's name, the tree door refuses as well.
        {std::string("<NFe><infNFe Id=\"N1\"/></NFe>\0<x/>", 33), "XML inválido para assinatura"},
        {"<?xml version=\"1.0\" encoding=\"UTF8-\"?><NFe><infNFe Id=\"N1\" a=\"\xF4ml\"/></NFe>",
         "XML inválido para assinatura"},
        {"<!DOCTYPE NFe [<!ENTITY e \"x\">]><NFe><infNFe Id=\"N1\">&e;</infNFe></NFe>",
         "XML recusado: o documento traz uma declaração DOCTYPE, que nenhum documento fiscal usa"},
        // Not namespace well formed: no layout writes it, and its canonical
        // form is not defined.
        {"<NFe><p:infNFe Id=\"N1\"/></NFe>", "XML inválido para assinatura"},
        {"<NFe xmlns:a=\"urn:a\" xmlns:b=\"urn:a\"><infNFe Id=\"N1\" a:x=\"1\" b:x=\"2\"/></NFe>",
         "XML inválido para assinatura"},
        // The canonical form refuses a relative namespace URI anywhere in the text.
        {"<NFe><infNFe Id=\"N1\"/><x xmlns=\"relativo\"/></NFe>", "Falha na canonicalização do XML"},
        {"<NFe><infNFe Id=\"N1\"/></NFe>", ""},
    };
    // One signer takes every row, and the last is a good text: a refusal must not keep it from
    // signing afterwards.
    XmlSigner assinante;
    for (const Recusa& recusa : recusas) {
        SCOPED_TRACE(recusa.xml.substr(0, 80));
        std::string signedInfo, assinado;
        // Only the name and the text are given, so the elements looked for are the defaults, NFe
        // and infNFe.
        const Caso caso{"", recusa.xml};
        try {
            assinante.Sign(recusa.xml, Entrada(caso, signedInfo), assinado);
            // Reached only when Sign returns, so a row that expects a refusal fails here and shows
            // the message that did not come.
            EXPECT_EQ(std::string(), recusa.mensagem);
        } catch (const Exception& e) {
            // Also catches the opposite slip: a good text that is refused has its message compared
            // with an empty one.
            EXPECT_EQ(std::string(e.what()), recusa.mensagem);
        }
    }
}

}  // namespace
}  // namespace quorlen::platform::crypto
