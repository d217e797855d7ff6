/*
 * Checks the XML signature block that TSignature writes through its Gerador. GerarXML leaves the
 * text in ArquivoFormatoXML and returns false while ListaDeAlertas holds an alert, including one
 * from an earlier run. The tests compare the one-line and indented forms with golden files, then
 * cover empty fields, an over-long value, repeated writing, and Assign and Clear.
 */
#include "fiscal/common/Signature.h"

#include <gtest/gtest.h>

#include "platform/Text.h"
#include "platform/Xml.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::common;

namespace {

// The golden files contain these same values, so a change here needs a change there.
void Preencher(TSignature& s) {
    s.URI = "#NFe35240311222333000181550010000000011000000010";
    s.DigestValue = "3q2+7w==";
    s.SignatureValue = "c2lnbmF0dXJl";
    s.X509Certificate = "Y2VydGlmaWNhZG8=";
}

}  // namespace

TEST(Signature, WritesTheSignatureBlockAsTheGoldenTextOnOneLineOrIndented) {
    TSignature s;
    Preencher(s);
    EXPECT_TRUE(s.GerarXML());
    // The golden file holds the one-line block followed by a line break.
    EXPECT_EQ(s.Gerador.ArquivoFormatoXML + "\n",
              quorlen::test::ReadFile(quorlen::test::FixturePath("common/signature.xml")));

    TSignature indentada;
    Preencher(indentada);
    indentada.Gerador.Opcoes.IdentarXML = true;
    EXPECT_TRUE(indentada.GerarXML());
    // The writer breaks lines with \r\n while the golden file uses \n, so the text is normalised
    // before comparing.
    EXPECT_EQ(quorlen::platform::ReplaceAll(indentada.Gerador.ArquivoFormatoXML, "\r\n", "\n"),
              quorlen::test::ReadFile(quorlen::test::FixturePath("common/signature_indentada.xml")));
    // A level back at 0 means that the groups opened while writing were closed again.
    EXPECT_EQ(indentada.Gerador.Opcoes.FNivelIdentacao, 0);
    quorlen::platform::XmlDocument doc;
    EXPECT_NO_THROW(doc.LoadFromXml(s.Gerador.ArquivoFormatoXML));
}

TEST(Signature, AnEmptySignatureStillWritesTheWholeBlock) {
    TSignature s;
    EXPECT_TRUE(s.GerarXML());
    const std::string& xml = s.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<Reference URI=\"\">"), std::string::npos);
    EXPECT_NE(xml.find("<DigestValue></DigestValue>"), std::string::npos);
    EXPECT_NE(xml.find("<SignatureValue></SignatureValue>"), std::string::npos);
    EXPECT_NE(xml.find("<X509Certificate></X509Certificate>"), std::string::npos);
}

TEST(Signature, AlertsOfAnEarlierWritingStayWhileTheTextIsWrittenAfresh) {
    TSignature s;
    s.X509Certificate = std::string(1000, 'A');
    EXPECT_FALSE(s.GerarXML());
    ASSERT_EQ(s.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_NE(s.Gerador.ListaDeAlertas[0].find(
                  "ID:XS21/X509Certificate(X509 Certificate) - Tamanho maior que o máximo permitido [AAA"),
              std::string::npos);
    // Passing the maximum size raises an alert but does not cut the value: the full 1000
    // characters are written.
    EXPECT_NE(s.Gerador.ArquivoFormatoXML.find(std::string(1000, 'A')), std::string::npos);
    s.X509Certificate = "QQ==";
    // The short certificate raises no alert of its own, but the earlier one is still in the list,
    // so the result stays false.
    EXPECT_FALSE(s.GerarXML());
    EXPECT_EQ(s.Gerador.ArquivoFormatoXML.find(std::string(1000, 'A')), std::string::npos);
}

// A document writes its block again at every generation: the group path of
// its writer must not grow with them (it made every later run slower).
TEST(Signature, WritingTheBlockAgainStartsFromAnEmptyPath) {
    TSignature s;
    Preencher(s);
    s.Gerador.Opcoes.IdentarXML = true;
    ASSERT_TRUE(s.GerarXML());
    const std::string primeiro = s.Gerador.ArquivoFormatoXML;
    // The path after the first run is the baseline; three more runs must neither lengthen it nor
    // alter the indented text.
    const std::string caminho = s.Gerador.TagNivel();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.GerarXML());
    EXPECT_EQ(s.Gerador.TagNivel(), caminho);
    EXPECT_EQ(s.Gerador.ArquivoFormatoXML, primeiro);
}

TEST(Signature, AssignCopiesTheTextsButNotTheAlertsAndClearEmptiesThem) {
    TSignature origem;
    Preencher(origem);
    origem.Gerador.wAlerta("X", "x", "", "alerta");
    TSignature destino;
    destino.Assign(origem);
    EXPECT_EQ(destino.URI, origem.URI);
    EXPECT_EQ(destino.DigestValue, origem.DigestValue);
    EXPECT_EQ(destino.SignatureValue, origem.SignatureValue);
    EXPECT_EQ(destino.X509Certificate, origem.X509Certificate);
    EXPECT_TRUE(destino.Gerador.ListaDeAlertas.empty());
    destino.Clear();
    // The joined text is empty only if the four fields are.
    EXPECT_EQ(destino.URI + destino.DigestValue + destino.SignatureValue + destino.X509Certificate, "");
}
