/*
 * Exercises the conversion of parsed XML nodes into typed values, then the helpers built around
 * it. Most value checks go through Ler, which wraps a piece of text in a tiny document, loads it
 * and converts the node by the kind asked for. The remaining tests load their own documents to
 * read tax identifiers and signature blocks, or call the text helpers directly with no XML at all.
 * The conversion hook is a variable shared beyond a single call, so the test that replaces it does
 * so through a guard object.
 */
#include "fiscal/common/leitura/DOMLeitura.h"

#include <gtest/gtest.h>

#include "fiscal/common/Signature.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "tests/support/ProcessGuards.h"

using namespace quorlen::common;
using quorlen::platform::EncodeDate;
using quorlen::platform::EncodeDateTime;
using quorlen::platform::EncodeTime;
using quorlen::platform::XmlDocument;
using quorlen::platform::XmlNode;

namespace {

// The value of <v> in a one-element document.
TValorDOM Ler(const std::string& conteudo, TTipoCampoDOM tipo, bool floatIsIntString = false) {
    // conteudo is pasted in as markup, so a case has to escape its own special characters, as "a
    // &amp; b" does. The integer-string switch belongs to the document and is not an argument of
    // ConteudoNo, so it has to be set before the conversion runs.
    XmlDocument doc;
    doc.LoadFromXml("<r><v>" + conteudo + "</v></r>");
    doc.SetFloatIsIntString(floatIsIntString);
    return ConteudoNo(doc.Root().FindAnyNs("v"), tipo);
}

}  // namespace

TEST(DOMLeitura, NullNodeGivesTheKindsEmptyValue) {
    // A default-constructed node stands for an element that was not found, so optional fields can
    // be read without a check first: text gives "", numbers and dates 0, booleans false.
    const XmlNode nada;
    EXPECT_EQ(ConteudoNo(nada, TTipoCampoDOM::tdStr).AsString(), "");
    EXPECT_EQ(ConteudoNo(nada, TTipoCampoDOM::tdInt).AsInteger(), 0);
    EXPECT_EQ(ConteudoNo(nada, TTipoCampoDOM::tdInt64).AsInt64(), 0);
    EXPECT_EQ(ConteudoNo(nada, TTipoCampoDOM::tdDatHor).AsDateTime(), 0);
    EXPECT_EQ(ConteudoNo(nada, TTipoCampoDOM::tdHor).AsDateTime(), 0);
    EXPECT_EQ(ConteudoNo(nada, TTipoCampoDOM::tdDe2).AsFloat(), 0);
    EXPECT_FALSE(ConteudoNo(nada, TTipoCampoDOM::tdBoolStr).AsBoolean());
    EXPECT_EQ(ConteudoAtributo(quorlen::platform::XmlAttribute()), "");
}

TEST(DOMLeitura, DatesIgnoreFractionZoneAndOffset) {
    struct Caso {
        const char* texto;
        TTipoCampoDOM tipo;
        double esperado;
    };
    // The kind decides how the same digits are read: "04/03/2021" is day first under tdDatVcto and
    // "03/04/2021" month first under tdDatMesDia, and both must give 4 March. An all-zero date
    // gives 0 instead of an error, and a time without seconds counts them as 0.
    const Caso casos[] = {
        {"2021-03-04T05:06:07-03:00", TTipoCampoDOM::tdDatHor, EncodeDateTime(2021, 3, 4, 5, 6, 7)},
        {"2021-03-04T05:06:07.123Z", TTipoCampoDOM::tdDatHor, EncodeDateTime(2021, 3, 4, 5, 6, 7)},
        {"2021-03-04", TTipoCampoDOM::tdDatHor, EncodeDate(2021, 3, 4)},
        {"2021/03/04 05:06:07", TTipoCampoDOM::tdDat, EncodeDateTime(2021, 3, 4, 5, 6, 7)},
        {"0000-00-00", TTipoCampoDOM::tdDatHor, 0},
        {"20210304", TTipoCampoDOM::tdDatCFe, EncodeDate(2021, 3, 4)},
        {"04/03/2021", TTipoCampoDOM::tdDatVcto, EncodeDate(2021, 3, 4)},
        {"03/04/2021", TTipoCampoDOM::tdDatMesDia, EncodeDate(2021, 3, 4)},
        {"05:06:07", TTipoCampoDOM::tdHor, EncodeTime(5, 6, 7)},
        {"05:06", TTipoCampoDOM::tdHor, EncodeTime(5, 6, 0)},
        {"050607", TTipoCampoDOM::tdHorCFe, EncodeTime(5, 6, 7)},
    };
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(Ler(c.texto, c.tipo).AsDateTime(), c.esperado) << c.texto;
    // Letters where the hour and minute belong raise an error; they do not fall back to 0 as a
    // null node does.
    EXPECT_THROW(Ler("ab:cd:00", TTipoCampoDOM::tdHor), quorlen::platform::EConvertError);
}

TEST(DOMLeitura, NumbersAndBooleansAreReadByTheirKind) {
    // Integer kinds drop the sign and the decimal point and join the digits left, so "12.5"
    // becomes 125 and "-7" becomes 7.
    EXPECT_EQ(Ler("12.5", TTipoCampoDOM::tdInt).AsInteger(), 125);
    EXPECT_EQ(Ler("-7", TTipoCampoDOM::tdInt).AsInteger(), 7);
    // Eleven nines exceed a 32-bit integer (at most 2147483647), and the result is 0, neither a
    // truncated number nor an exception. The same text fits tdInt64 and is kept whole.
    EXPECT_EQ(Ler("99999999999", TTipoCampoDOM::tdInt).AsInteger(), 0);
    EXPECT_EQ(Ler("99999999999", TTipoCampoDOM::tdInt64).AsInt64(), 99999999999LL);
    // Here the dot groups thousands and the comma marks the decimals.
    EXPECT_DOUBLE_EQ(Ler("1.234,56", TTipoCampoDOM::tdDe2).AsFloat(), 1234.56);
    // With the switch on, the text is bare digits and the kind says how many are decimals: tdDe2
    // turns 123456 into 1234.56, and tdDe3 turns 5 into 0.005.
    EXPECT_DOUBLE_EQ(Ler("123456", TTipoCampoDOM::tdDe2, true).AsFloat(), 1234.56);
    EXPECT_DOUBLE_EQ(Ler("5", TTipoCampoDOM::tdDe3, true).AsFloat(), 0.005);
    EXPECT_THROW(Ler("1x", TTipoCampoDOM::tdDe2, true), quorlen::platform::EConvertError);
    // The word is matched whatever its case, but "1" does not count as true.
    EXPECT_TRUE(Ler("TRUE", TTipoCampoDOM::tdBoolStr).AsBoolean());
    EXPECT_FALSE(Ler("1", TTipoCampoDOM::tdBoolStr).AsBoolean());
    EXPECT_EQ(Ler("  a &amp; b  ", TTipoCampoDOM::tdStr).AsString(), "a & b");
}

TEST(DOMLeitura, HookTakesOverWhenItSaysSo) {
    quorlen::test::VariableGuard gancho(
        ConversaoConteudoNo,
        [](const XmlNode&, TTipoCampoDOM tipo, const std::string& conteudo, bool& handled, TValorDOM& result) {
            // Returning with handled untouched hands the value back to the normal conversion,
            // which is why "12" still reads as 12 below while "x" comes back as "<x>".
            if (tipo != TTipoCampoDOM::tdStr) return;
            handled = true;
            result = TValorDOM("<" + conteudo + ">");
        });
    EXPECT_EQ(Ler("x", TTipoCampoDOM::tdStr).AsString(), "<x>");
    EXPECT_EQ(Ler("12", TTipoCampoDOM::tdInt).AsInteger(), 12);
}

TEST(DOMLeitura, ConteudoCNPJCPFTakesWhicheverOfCNPJAndCPFIsFilled) {
    XmlDocument doc;
    // The CNPJ in p holds a single blank, which counts as unfilled, so the CPF is taken. In q
    // there is only a CNPJ, and s has neither and gives "".
    doc.LoadFromXml("<r><p><CNPJ> </CNPJ><CPF>12345678909</CPF></p><q><CNPJ>12345678000195</CNPJ></q><s/></r>");
    EXPECT_EQ(ConteudoCNPJCPF(doc.Root().FindAnyNs("p")), "12345678909");
    EXPECT_EQ(ConteudoCNPJCPF(doc.Root().FindAnyNs("q")), "12345678000195");
    EXPECT_EQ(ConteudoCNPJCPF(doc.Root().FindAnyNs("s")), "");
}

TEST(DOMLeitura, ASignatureReadsWithPrefixesOrWithoutKeyInfoAndANullNodeChangesNothing) {
    XmlDocument doc;
    doc.LoadFromXml(
        "<ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\"><ds:SignedInfo>"
        "<ds:Reference URI=\"#ID1\"><ds:DigestValue>ZGln</ds:DigestValue></ds:Reference></ds:SignedInfo>"
        "<ds:SignatureValue>c2ln</ds:SignatureValue><ds:KeyInfo><ds:X509Data><ds:X509Certificate>Y2Vy"
        "</ds:X509Certificate></ds:X509Data></ds:KeyInfo></ds:Signature>");
    TSignature s;
    LerAssinatura(doc.Root(), s);
    EXPECT_EQ(s.URI, "#ID1");
    EXPECT_EQ(s.DigestValue, "ZGln");
    EXPECT_EQ(s.SignatureValue, "c2ln");
    EXPECT_EQ(s.X509Certificate, "Y2Vy");

    // A fresh TSignature is filled here, so the empty certificate comes from the missing KeyInfo
    // and not from values left by the first block.
    doc.LoadFromXml(
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#ID2\">"
        "<DigestValue>d</DigestValue></Reference></SignedInfo><SignatureValue>v</SignatureValue></Signature>");
    TSignature t;
    LerAssinatura(doc.Root(), t);
    EXPECT_EQ(t.URI, "#ID2");
    EXPECT_EQ(t.DigestValue, "d");
    EXPECT_EQ(t.SignatureValue, "v");
    EXPECT_EQ(t.X509Certificate, "");
    // Reading a null node must not clear the target: t still holds what the previous call stored.
    LerAssinatura(XmlNode(), t);
    EXPECT_EQ(t.URI, "#ID2");

    // Elements of another namespace are no part of the signature, as a
    // verifier takes it.
    doc.LoadFromXml(
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><x:SignatureValue xmlns:x=\"urn:outro\">forjado"
        "</x:SignatureValue><SignatureValue>v</SignatureValue></Signature>");
    // The element from the other namespace stands first, so a reader matching on the local name
    // alone would return "forjado".
    TSignature u;
    LerAssinatura(doc.Root(), u);
    EXPECT_EQ(u.SignatureValue, "v");
}

TEST(DOMLeitura, TheEnvironmentAndTextHelpersConvertAndNormalise) {
    // ok enters each call holding the opposite of what is expected, which proves the helper writes
    // it both ways. An unknown "3" still returns taProducao, so only ok tells a caller that the
    // text was not recognised.
    bool ok = true;
    EXPECT_EQ(TextoParaTipoAmbienteXml(ok, "3"), TDAZoTipoAmbiente::taProducao);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TextoParaTipoAmbienteXml(ok, "2"), TDAZoTipoAmbiente::taHomologacao);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TipoAmbienteXmlParaTexto(TDAZoTipoAmbiente::taHomologacao), "2");
    EXPECT_EQ(NormalizarTextoBooleano("tRUe"), "True");
    EXPECT_EQ(NormalizarTextoBooleano("sim"), "False");
    // Blanks at the ends go, inner runs shrink to one, accents are dropped, and both "\r\n" and a
    // lone "\n" turn into a single ";". With the three switches off, as in the next call, the
    // double blank stays, and the trailing newline leaves no separator.
    EXPECT_EQ(NormalizarTextoXmlDOM(true, "  Ação   &  x\r\ny\nz ", true, ";", true), "Acao & x;y;z");
    EXPECT_EQ(NormalizarTextoXmlDOM(false, " a  b\n", false, ";", false), "a  b");
}
