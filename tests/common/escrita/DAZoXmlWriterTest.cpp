/*
 * Exercises the XML writer base class through a minimal subclass, looking at the document text and
 * at the list of alerts. Each field call returns a node, which the helper appends to a fixed root
 * before it returns the whole document as text. A bad value does not stop the writing: the field
 * is still written and an alert is added to the list. Document, options and alerts belong to the
 * writer object, so the tests take a fresh one wherever earlier fields or alerts would disturb the
 * result.
 */
#include "fiscal/common/escrita/DAZoXmlWriter.h"

#include <gtest/gtest.h>

#include "fiscal/common/Signature.h"
#include "platform/DateTime.h"

using namespace quorlen::common;
using quorlen::platform::XmlNode;

namespace {

// The smallest concrete writer: a root "r" that every test appends to.
class Escritor : public TDAZoXmlWriter {
public:
    // The node is kept in raiz as well as set as the document's root, so that later appends
    // through raiz show up in the document's text.
    Escritor() {
        raiz = CriarElemento("r");
        Document.SetRoot(raiz);
    }
    std::unique_ptr<TDAZoXmlWriterOptions> CriarOpcoes() override { return std::make_unique<TDAZoXmlWriterOptions>(); }
    // Does nothing, because the tests call the field methods directly instead of generating a
    // whole document.
    bool GerarXml() override { return true; }

    // The field appended to the root, and the document's text.
    std::string Campo(TTipoCampoDOM tipo, int16_t min, int16_t max, int16_t occ, const TValorDOM& valor,
                      bool parse = true, const std::string& atributo = "") {
        // The id, the tag name and the description are fixed here, which is why the expected
        // alerts below read "ID:ID1/c(Desc)".
        XmlNode e = EscreverCampo(tipo, "ID1", "c", min, max, occ, valor, "Desc", parse, atributo);
        // A field that is left out comes back as an empty node, and there is nothing to append. An
        // alert may have been added all the same.
        if (e) raiz.AppendChild(e);
        return Document.Xml();
    }

    XmlNode raiz;
};

}  // namespace

TEST(DAZoXmlWriter, ARequiredEmptyFieldIsWrittenWithAnAlertAndAnOptionalOneIsLeftOut) {
    Escritor w;
    EXPECT_EQ(w.Campo(TTipoCampoDOM::tdStr, 1, 10, 1, ""), "<r><c></c></r>");
    // Stops the test here if the count is wrong, since the next line indexes the list.
    ASSERT_EQ(w.ListaDeAlertas.size(), 1u);
    // The "%TAGNIVEL%" placeholder is expected to stay in this writer's alerts as it is, not
    // replaced by a path.
    EXPECT_EQ(w.ListaDeAlertas[0], "TAG:%TAGNIVEL% ID:ID1/c(Desc) - Nenhum valor informado.");

    Escritor opcional;
    EXPECT_EQ(opcional.Campo(TTipoCampoDOM::tdStr, 1, 10, 0, ""), "<r></r>");
    // A zero counts as empty for an optional integer, so the field is left out instead of being
    // padded to "000".
    EXPECT_EQ(opcional.Campo(TTipoCampoDOM::tdInt, 3, 3, 0, 0), "<r></r>");
    // An occurrence of -1 drops the field even though it has a value, and skips the size check:
    // the text is far longer than the maximum of 1, yet no alert follows.
    EXPECT_EQ(opcional.Campo(TTipoCampoDOM::tdStr, 1, 1, -1, "longo demais"), "<r></r>");
    EXPECT_TRUE(opcional.ListaDeAlertas.empty());
}

TEST(DAZoXmlWriter, TextsOutsideTheirSizesAreAlertedButOneCharacterUnderTheMinimumPasses) {
    Escritor w;
    w.Campo(TTipoCampoDOM::tdStr, 2, 5, 1, "a");  // one character under the minimum passes here
    EXPECT_TRUE(w.ListaDeAlertas.empty());
    // Like "a" above, "ab" is one character short of its minimum, but it does raise an alert. What
    // passes above is a text of a single character, not a shortfall of one.
    w.Campo(TTipoCampoDOM::tdStr, 3, 5, 1, "ab");
    // Sizes count characters, and the alert quotes the text as it was given. The document gets the
    // text without its accents, "acao!".
    w.Campo(TTipoCampoDOM::tdStr, 1, 3, 1, "ação!");
    ASSERT_EQ(w.ListaDeAlertas.size(), 2u);
    EXPECT_EQ(w.ListaDeAlertas[0], "TAG:%TAGNIVEL% ID:ID1/c(Desc) - Tamanho menor que o mínimo permitido [ab].");
    EXPECT_EQ(w.ListaDeAlertas[1], "TAG:%TAGNIVEL% ID:ID1/c(Desc) - Tamanho maior que o máximo permitido [ação!].");
    EXPECT_EQ(w.Document.Xml(), "<r><c>a</c><c>ab</c><c>acao!</c></r>");
}

TEST(DAZoXmlWriter, EachKindFormatsItsValue) {
    struct Caso {
        TTipoCampoDOM tipo;
        int16_t min, max;
        TValorDOM valor;
        const char* texto;
    };
    // The 800 milliseconds are expected to be dropped, not rounded up: the time is written as
    // 14:07:09.
    const double quando = quorlen::platform::EncodeDateTime(2024, 3, 5, 14, 7, 9, 800);
    // The minimum pads with zeros on the left: 7 with a minimum of 3 gives "007". For decimals the
    // separator is not counted, so 1.5 with a minimum of 6 gives "0001.50", six digits and a
    // point. Text that is no integer is written as "0" without an alert.
    const Caso casos[] = {
        {TTipoCampoDOM::tdInt, 3, 3, 7, "007"},
        {TTipoCampoDOM::tdInt, 1, 6, "abc", "0"},
        {TTipoCampoDOM::tdInt64, 1, 15, int64_t{123456789012}, "123456789012"},
        {TTipoCampoDOM::tdDe2, 1, 15, 1234.5, "1234.50"},
        {TTipoCampoDOM::tdDe7, 1, 15, 1.5, "1.5000000"},
        {TTipoCampoDOM::tdDe2, 6, 15, 1.5, "0001.50"},
        {TTipoCampoDOM::tdDat, 10, 10, quando, "2024-03-05"},
        {TTipoCampoDOM::tdDatHor, 1, 19, quando, "2024-03-05T14:07:09"},
        {TTipoCampoDOM::tdHor, 1, 8, quando, "14:07:09"},
        {TTipoCampoDOM::tdDatVcto, 1, 10, quando, "05/03/2024"},
        {TTipoCampoDOM::tdBoolStr, 1, 5, true, "true"},
        {TTipoCampoDOM::tdNumStr, 4, 4, "12", "0012"},
    };
    for (const Caso& c : casos) {
        // A new writer for each case keeps earlier fields out of the text and earlier alerts out
        // of the list.
        Escritor w;
        EXPECT_EQ(w.Campo(c.tipo, c.min, c.max, 1, c.valor), std::string("<r><c>") + c.texto + "</c></r>") << c.texto;
        EXPECT_TRUE(w.ListaDeAlertas.empty()) << c.texto;
    }
}

TEST(DAZoXmlWriter, TheDecimalSeparatorAndSuppressionOptionsApply) {
    Escritor w;
    w.Opcoes().DecimalChar = ',';
    EXPECT_EQ(w.Campo(TTipoCampoDOM::tdDe2, 1, 15, 1, 1234.5), "<r><c>1234,50</c></r>");
    Escritor s;
    // Drops the decimals when they are zero, so 1234.0 becomes "1234", while 1234.5 keeps both
    // places as "1234.50".
    s.Opcoes().SuprimirDecimais = true;
    s.Campo(TTipoCampoDOM::tdDe2, 1, 15, 1, 1234.0);
    EXPECT_EQ(s.Campo(TTipoCampoDOM::tdDe2, 1, 15, 1, 1234.5), "<r><c>1234</c><c>1234.50</c></r>");
}

TEST(DAZoXmlWriter, EspMustBeDigits) {
    Escritor w;
    // This kind raises an alert for an empty value even when the field is optional and its minimum
    // is 0, which is why the alert for "12a" is the second in the list.
    w.Campo(TTipoCampoDOM::tdEsp, 0, 10, 0, "");
    w.Campo(TTipoCampoDOM::tdEsp, 0, 10, 1, "12a");
    ASSERT_EQ(w.ListaDeAlertas.size(), 2u);
    EXPECT_EQ(w.ListaDeAlertas[1], "TAG:%TAGNIVEL% ID:ID1/c(Desc) - Conteúdo inválido.");
}

TEST(DAZoXmlWriter, TextsAndAttributesAreNormalisedAndLineBreaksReplaced) {
    Escritor w;
    // With parse on, accents are removed, repeated spaces become one, "&" is escaped and the line
    // break turns into ";". The attribute "nItem = 3" loses the spaces around its equals sign and
    // gains quotes.
    w.Campo(TTipoCampoDOM::tdStr, 1, 99, 1, "Ação  a & b\r\nfim", true, "nItem = 3");
    // With parse off, the line break is removed without a ";" in its place, giving "xy".
    w.Campo(TTipoCampoDOM::tdStr, 1, 99, 1, "x\r\ny", false, "a=1\r\n2");
    EXPECT_EQ(w.Document.Xml(), "<r><c nItem=\"3\">Acao a &amp; b;fim</c><c a=\"12\">xy</c></r>");
}

TEST(DAZoXmlWriter, OnlyValidatingWritesNothing) {
    Escritor w;
    // The checks still run, so the text that is too long raises its alert, but no node is
    // produced.
    w.Opcoes().SomenteValidar = true;
    EXPECT_EQ(w.Campo(TTipoCampoDOM::tdStr, 1, 2, 1, "abc"), "<r></r>");
    EXPECT_EQ(w.ListaDeAlertas.size(), 1u);
}

TEST(DAZoXmlWriter, DefaultPrefixNamesFieldsButNotTheSignature) {
    Escritor w;
    w.PrefixoPadrao = "n";
    EXPECT_EQ(w.Campo(TTipoCampoDOM::tdStr, 1, 9, 1, "v"), "<r><n:c>v</n:c></r>");
    TSignature s;
    s.URI = "#ID";
    // The signature declares its own default namespace on its root element, so the prefix set
    // above must not reach its tag names.
    w.raiz.AppendChild(w.EscreverAssinatura(s));
    EXPECT_NE(w.Document.Xml().find("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"), std::string::npos);
}

// SignatureValue and X509Certificate are not set here and appear as empty elements without an
// alert, so the structure stays complete before the values are known.
TEST(DAZoXmlWriter, TheSignatureElementIsWrittenInOrderWithEmptyValuesForWhatIsMissing) {
    Escritor w;
    TSignature s;
    s.URI = "#ID1";
    s.DigestValue = "ZGln";
    w.raiz.AppendChild(w.EscreverAssinatura(s));
    EXPECT_EQ(w.Document.Xml(),
              "<r><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
              "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\">"
              "</CanonicalizationMethod>"
              "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"></SignatureMethod>"
              "<Reference URI=\"#ID1\"><Transforms>"
              "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"></Transform>"
              "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"></Transform></Transforms>"
              "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"></DigestMethod>"
              "<DigestValue>ZGln</DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
              "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature></r>");
    EXPECT_TRUE(w.ListaDeAlertas.empty());
}

TEST(DAZoXmlWriter, CNPJOrCPFIsChosenByTheDigitsAndCheckedWithItsAlerts) {
    struct Caso {
        const char* numero;
        bool obrigatorio, zeros;
        const char* xml;
        std::size_t alertas;
    };
    // Eleven digits give a CPF, while twelve, fourteen or none give a CNPJ, after the punctuation
    // is removed. Filling with zeros turns a required empty number into fourteen zeros, which
    // raises an alert, whereas the empty element does not. An empty number that is not required
    // writes nothing, even with zero filling on.
    const Caso casos[] = {
        {"123.456.789-09", true, true, "<CPF>12345678909</CPF>", 0},
        {"", true, false, "<CNPJ></CNPJ>", 0},
        {"", true, true, "<CNPJ>00000000000000</CNPJ>", 1},
        {"123456789012", true, false, "<CNPJ>123456789012</CNPJ>", 2},
        {"", false, true, "", 0},
        {"12.345.678/0001-95", true, true, "<CNPJ>12345678000195</CNPJ>", 0},
    };
    for (const Caso& c : casos) {
        Escritor w;
        XmlNode e = w.EscreverCampoCNPJCPF("A1", "A2", c.numero, c.obrigatorio, c.zeros);
        if (e) w.raiz.AppendChild(e);
        EXPECT_EQ(w.Document.Xml(), std::string("<r>") + c.xml + "</r>") << c.numero;
        EXPECT_EQ(w.ListaDeAlertas.size(), c.alertas) << c.numero;
    }
    Escritor w;
    // The returned node is ignored, since the alerts are added during the call. Of the two raised
    // by twelve digits, the last joins both ids, because the length fits neither kind of number.
    w.EscreverCampoCNPJCPF("A1", "A2", "123456789012", true, false);
    EXPECT_EQ(w.ListaDeAlertas.back(), "TAG:%TAGNIVEL% ID:A1-A2/CNPJ-CPF(CNPJ/CPF) - Conteúdo inválido.");
}
