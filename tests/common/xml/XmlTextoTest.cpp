/*
 * Fixes the behaviour of the XML text helpers: escaping a value for output, decoding it back,
 * replacing text, and finding or cutting elements for signing. The two decoders differ on purpose:
 * DecodificarTextoXml trims and decodes in successive steps, while DecodificarTextoXmlExato makes
 * one pass and keeps blanks. Likewise XmlTemAssinatura respects the document's structure, whereas
 * ExtrairAtributoURI searches plain text. The helpers are called with literals and compared with
 * exact results, so a change to a single byte of output shows up here.
 */
#include "fiscal/common/xml/XmlTexto.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "fiscal/common/DFeException.h"
#include "fiscal/common/xml/XmlTextoAssinatura.h"
#include "platform/CodePage.h"

using namespace quorlen::common;

// The flags are, in order, collapse runs of blanks, strip accents and replace line breaks, with
// the last argument as the replacement.
TEST(XmlTexto, NormalizarTextoXmlEscapesCollapsesAndReplacesLineBreaks) {
    EXPECT_EQ(NormalizarTextoXml(true, "  a   & b", true, false, ""), "a &amp; b");
    // Input is taken as raw text, so a value that is already escaped gets escaped a second time.
    EXPECT_EQ(NormalizarTextoXml(false, "&amp;", false, false, ""), "&amp;amp;");
    // A CR LF pair counts as one break and gives one separator, not two.
    EXPECT_EQ(NormalizarTextoXml(false, "a\r\nb\rc\nd", false, true, ";"), "a;b;c;d");
    EXPECT_EQ(NormalizarTextoXml(false, "<\"'>", false, false, ""), "&lt;&quot;&#39;&gt;");
    EXPECT_EQ(NormalizarTextoXml(false, "São João", true, false, ""), "Sao Joao");
    // Text stays UTF-8, characters outside Windows-1252 included.
    EXPECT_EQ(NormalizarTextoXml(false, "ação €→", false, false, ""), "ação €→");
    // Blanks at the ends are trimmed even when collapsing is off.
    EXPECT_EQ(NormalizarTextoXml(false, "\t x \r\n", false, false, ""), "x");
}

// Texts one byte away from plain printable ASCII, the byte at either end or
// inside: each must be changed exactly as the full normalisation changes it.
TEST(XmlTexto, TextsOneByteFromPlainAreNormalisedLikeAnyOther) {
    struct Caso {
        std::string_view texto;
        bool colapsar;
        bool retirarAcentos;
        std::string_view esperado;
    };
    // Position matters for control characters: a tab is kept inside and dropped at the end, and
    // \x01 is dropped at the start, while \x7f stays even as the last byte. The \x01 literal is
    // split from "ab" because a hexadecimal escape would otherwise swallow those two letters as
    // digits.
    const Caso casos[] = {
        {"a b-1.50", true, true, "a b-1.50"},
        {"a  b", true, true, "a b"},
        {"a  b", false, true, "a  b"},
        {" ab", true, true, "ab"},
        {"ab ", true, true, "ab"},
        {"a\tb", true, true, "a\tb"},
        {"ab\t", true, true, "ab"},
        {"\x01"
         "ab",
         true, true, "ab"},
        {"a\x7f", true, true, "a\x7f"},
        {"a\nb", true, true, "a;b"},
        {"x>y", true, true, "x&gt;y"},
        {"&x", true, true, "&amp;x"},
        {"x'", true, true, "x&#39;"},
        {"\"", true, true, "&quot;"},
        {"pé", true, false, "pé"},
        {"pé", true, true, "pe"},
        {"", true, true, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(NormalizarTextoXml(c.colapsar, c.texto, c.retirarAcentos, true, ";"), c.esperado) << c.texto;
}

TEST(XmlTexto, DecodificarTextoXmlDecodesEntitiesReferencesAndCData) {
    EXPECT_EQ(DecodificarTextoXml("&lt;a&gt;"), "<a>");
    EXPECT_EQ(DecodificarTextoXml("&#x41;&#x42;"), "AB");
    EXPECT_EQ(DecodificarTextoXml("&#xE7;&#x20AC;"), "ç€");
    // A reference that is not hexadecimal loses its markers and leaves its digits behind as text.
    EXPECT_EQ(DecodificarTextoXml("&#xZZ;"), "ZZ");
    // The content of a CDATA section is literal, so the entity inside it stays encoded.
    EXPECT_EQ(DecodificarTextoXml("<![CDATA[a &amp; b]]>"), "a &amp; b");
    EXPECT_EQ(DecodificarTextoXml("&quot;&#39;&amp;"), "\"'&");
    // "&amp;" is decoded first, so the entity it escaped is decoded too.
    EXPECT_EQ(DecodificarTextoXml("&amp;lt;"), "<");
    EXPECT_EQ(DecodificarTextoXml("  x  "), "x");
}

// Each reference is decoded once, where it stands, however many distinct
// ones the text holds.
TEST(XmlTexto, HexadecimalReferencesDecodeEachInPlace) {
    // A reference runs from its opening marker to the next semicolon, or to the end of the text.
    // In "&#x41 e &#x42;" the run is therefore "41 e &#x42", which is no number and stays without
    // its markers. Zero, surrogates and values past U+10FFFF are treated the same way.
    const struct {
        const char* texto;
        const char* valor;
    } casos[] = {
        {"a&#x41;b&#x41;c&#x42;", "aAbAcB"},
        {"&#x00041;&#x1F600;", "A\U0001F600"},
        {"x&#x41", "xA"},
        {"&#x41 e &#x42;", "41 e &#x42"},
        {"&#x;&#xG1;", "G1"},
        {"&#x0000;&#x1234567;&#xD800;&#x110000;", "00001234567D800110000"},
        // The entities come first, so an escaped reference is decoded too.
        {"&amp;#x41;", "A"},
        // A character a reference gives is not read again.
        {"&#x26;#x41;", "&#x41;"},
    };
    for (const auto& c : casos) EXPECT_EQ(DecodificarTextoXml(c.texto), c.valor) << c.texto;

    std::string texto;
    std::string valor;
    // Covers U+0100 to U+4F1F, which stays below the surrogates, so each value is a character that
    // UTF-8 can encode.
    for (char32_t cp = 0x100; cp < 0x100 + 20000; ++cp) {
        // Four hexadecimal digits are the most this range needs; to_chars writes no terminator, so
        // the string is built from the pointer pair.
        char digitos[8];
        const auto fim = std::to_chars(digitos, digitos + sizeof digitos, static_cast<unsigned>(cp), 16).ptr;
        texto += "&#x" + std::string(digitos, fim) + ";";
        quorlen::platform::AppendUtf8(valor, cp);
    }
    EXPECT_EQ(DecodificarTextoXml(texto), valor);
}

TEST(XmlTexto, SubstituirTextoRapidoFollowsItsReplaceAllAndIgnoreCaseFlags) {
    using enum TReplaceFlag;
    EXPECT_EQ(SubstituirTextoRapido("aXbXc", "x", "--", {rfReplaceAll, rfIgnoreCase}), "a--b--c");
    EXPECT_EQ(SubstituirTextoRapido("aXbXc", "x", "--", {rfIgnoreCase}), "a--bXc");
    // Without rfIgnoreCase the lower-case "x" matches neither capital, so the text comes back
    // unchanged.
    EXPECT_EQ(SubstituirTextoRapido("aXbXc", "x", "--", {rfReplaceAll}), "aXbXc");
    // Matches do not overlap: the search resumes after the replaced pair, so four letters give two
    // replacements.
    EXPECT_EQ(SubstituirTextoRapido("aaaa", "aa", "b", {rfReplaceAll}), "bb");
    EXPECT_EQ(SubstituirTextoRapido("a1b1", "1", "2", {rfReplaceAll, rfIgnoreCase}), "a2b2");
    // Ignoring case must also work for accented letters, whose upper and lower forms differ in
    // their UTF-8 bytes.
    EXPECT_EQ(SubstituirTextoRapido("ação AÇÃO", "ção", "x", {rfReplaceAll, rfIgnoreCase}), "ax Ax");
    // An empty search text leaves the input alone; it would otherwise match at every position.
    EXPECT_EQ(SubstituirTextoRapido("abc", "", "x", {rfReplaceAll}), "abc");
    EXPECT_EQ(SubstituirTextoRapido("", "a", "x", {rfReplaceAll}), "");
}

TEST(XmlTexto, XmlTemAssinaturaFindsAnUnprefixedSignatureElementInAnyCase) {
    EXPECT_TRUE(XmlTemAssinatura("<NFe><SIGNATURE xmlns=\"x\"/></NFe>"));
    // The start tag is enough, even in a text where the element is not closed.
    EXPECT_TRUE(XmlTemAssinatura("<Signature>"));
    EXPECT_TRUE(XmlTemAssinatura("<NFe><Signature\r\n xmlns = \"x\"></Signature ></NFe>"));
    EXPECT_FALSE(XmlTemAssinatura("<ds:Signature xmlns:ds=\"x\"/>"));
    // A parser sees no element in a comment, a CDATA section or a field's text.
    EXPECT_FALSE(
        XmlTemAssinatura("<NFe><!--<Signature/>--><x><![CDATA[<Signature>]]></x><y>&lt;Signature&gt;</y></NFe>"));
}

TEST(XmlTexto, EnvolverComNamespaceCutsTheElementAndGivesItTheNamespaceWhenItHasNone) {
    const std::string ns = "http://www.portalfiscal.inf.br/nfe";
    // The XML declaration in front survives the cut, while the enclosing nfeProc does not.
    EXPECT_EQ(EnvolverComNamespace(
                  "<?xml version=\"1.0\"?><nfeProc><NFe><infNFe Id=\"NFe1\">x</infNFe></NFe></nfeProc>", "NFe", ns),
              "<?xml version=\"1.0\"?><NFe xmlns=\"" + ns + "\"><infNFe Id=\"NFe1\">x</infNFe></NFe>");
    // An element with its own xmlns keeps its start tag as written, other attributes included.
    EXPECT_EQ(EnvolverComNamespace("<a><NFe xmlns=\"q\" b=\"1\">y</NFe></a>", "NFe", ns),
              "<NFe xmlns=\"q\" b=\"1\">y</NFe>");
    // The name is matched in any case and written as asked for; when the namespace is added, the
    // attributes of the old start tag are lost.
    EXPECT_EQ(EnvolverComNamespace("<a><nfe attr=\"1\">y</nfe></a>", "NFe", ns), "<NFe xmlns=\"" + ns + "\">y</NFe>");
    EXPECT_EQ(EnvolverComNamespace("<a/>", "NFe", ns), "");
}

// A search of the text, not of the structure: the first match from the
// element on is taken, wherever it stands.
TEST(XmlTexto, ExtrairAtributoURIFindsTheFirstAttributeFromTheElementOnOrRaisesOnAMissingQuote) {
    // A null erro means that valor is expected; otherwise valor is null and the call must raise
    // that message. An empty elemento searches from the start of the text, and an empty atributo
    // stands for Id.
    struct Caso {
        const char* caso;
        const char* xml;
        const char* elemento;
        const char* atributo;
        const char* valor;
        const char* erro;
    };
    // The closing quote must be of the same kind as the opening one, so a single-quoted value may
    // hold a double quote.
    const Caso casos[] = {
        {"Id when no attribute is named", "<NFe><infNFe Id=\"NFe123\"></infNFe></NFe>", "infNFe", "", "NFe123",
         nullptr},
        {"the attribute named", "<Reference URI=\"#NFe123\"/>", "Reference", "URI", "#NFe123", nullptr},
        {"the first of the text with no element named", "<a Id=\"A\"><b Id=\"B\"/></a>", "", "", "A", nullptr},
        {"from the element on", "<a Id=\"A\"><b Id=\"B\"/></a>", "b", "Id", "B", nullptr},
        {"past the element when it has none", "<a><b/><c Id=\"C\"/></a>", "b", "", "C", nullptr},
        {"an empty value", "<a Id=\"\"/>", "a", "", "", nullptr},
        {"a value in single quotes", "<a Id='A\"1' versao=\"4.00\"/>", "a", "", "A\"1", nullptr},
        {"no such attribute", "<a><b/></a>", "b", "", "", nullptr},
        {"no such element", "<a Id=\"A\"/>", "c", "", "", nullptr},
        {"no opening quote", "<a Id=A/>", "a", "", nullptr, "Não encontrei inicio do URI: aspas inicial"},
        {"no closing quote", "<a Id=\"A/>", "a", "", nullptr, "Não encontrei inicio do URI: aspas final"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caso);
        if (caso.erro == nullptr) {
            EXPECT_EQ(ExtrairAtributoURI(caso.xml, caso.elemento, caso.atributo), caso.valor);
            continue;
        }
        try {
            ExtrairAtributoURI(caso.xml, caso.elemento, caso.atributo);
            // Reached when the call returns instead of raising; the failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "nada levantado";
        } catch (const EDAZoDFeException& e) {
            // Compares the characters of the two C strings, where EXPECT_EQ would compare their
            // addresses.
            EXPECT_STREQ(e.what(), caso.erro);
        }
    }
}

TEST(XmlTexto, ModeloElementoAssinaturaNamesTheAlgorithmsOfEachDigest) {
    struct Caso {
        TSSLDgst digest;
        std::string assinatura, resumo;
    };
    // MD5 answers with the SHA-1 algorithms, so its row repeats the first.
    const Caso casos[] = {
        {TSSLDgst::dgstSHA1, "http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2000/09/xmldsig#sha1"},
        {TSSLDgst::dgstMD5, "http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2000/09/xmldsig#sha1"},
        {TSSLDgst::dgstSHA256, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256",
         "http://www.w3.org/2001/04/xmlenc#sha256"},
        {TSSLDgst::dgstSHA512, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512",
         "http://www.w3.org/2001/04/xmlenc#sha512"},
    };
    for (const auto& c : casos) {
        // The attribute texts go in verbatim and must bring their own leading blank, whereas the
        // "#" before the URI is added by the function. The digest, signature and certificate
        // elements come out empty.
        EXPECT_EQ(ModeloElementoAssinatura("NFe1", true, " Id=\"S1\"", c.digest, " Id=\"V1\""),
                  "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"S1\"><SignedInfo>"
                  "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
                  "<SignatureMethod Algorithm=\"" +
                      c.assinatura +
                      "\" />"
                      "<Reference URI=\"#NFe1\"><Transforms>"
                      "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
                      "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
                      "</Transforms><DigestMethod Algorithm=\"" +
                      c.resumo +
                      "\" />"
                      "<DigestValue></DigestValue></Reference></SignedInfo>"
                      "<SignatureValue Id=\"V1\"></SignatureValue>"
                      "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>");
    }
    const std::string semX509 = ModeloElementoAssinatura("", false, "", TSSLDgst::dgstSHA1, "");
    // An empty URI gets no "#": in XML Signature, URI="" refers to the whole document.
    EXPECT_NE(semX509.find("<Reference URI=\"\">"), std::string::npos);
    EXPECT_NE(semX509.find("<KeyInfo></KeyInfo></Signature>"), std::string::npos);
}

TEST(XmlTexto, DecodificarExatoDecodesOnceAndKeepsBlanks) {
    // Whatever cannot be decoded stays as written: an unknown entity, a bare ampersand, a
    // reference to zero or to a surrogate. "&amp;lt;" gives "&lt;" here, where the other decoder
    // goes on to "<". A CDATA section left open runs to the end of the text.
    const struct {
        const char* texto;
        const char* valor;
    } casos[] = {
        {"  a  b  ", "  a  b  "},
        {"&amp;lt;", "&lt;"},
        {"Caf&#233; &#xE9;&#XE9;", "Café éé"},
        {"&lt;&gt;&quot;&apos;&#39;&amp;", "<>\"''&"},
        {"<![CDATA[ &amp; ]]>x&amp;", " &amp; x&"},
        {"a & b &bogus; &#; &#0; &#xD800; &#x110000;", "a & b &bogus; &#; &#0; &#xD800; &#x110000;"},
        {"&#x1F600;", "\xF0\x9F\x98\x80"},
        {"x<y<![CDATA[&]]>z&amp;&amp;w<", "x<y&z&&w<"},
        {"<![CDATA[sem fim & <", "sem fim & <"},
    };
    for (const auto& c : casos) EXPECT_EQ(DecodificarTextoXmlExato(c.texto), c.valor) << c.texto;
}
