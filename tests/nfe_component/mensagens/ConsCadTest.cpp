// The taxpayer-registry query and its reply.
#include "fiscal/nfe_component/mensagens/ConsCad.h"

#include <gtest/gtest.h>

#include "fiscal/nfe_component/mensagens/RetConsCad.h"
#include "platform/DateTime.h"
#include "platform/Xml.h"
#include "tests/support/SchemaCheck.h"

namespace quorlen::nfecomp {
namespace {

// Checks which identification a registry query carries and how its reply is turned into a header
// and a list of taxpayers. The query tests fill a TConsCad and compare or parse again what
// GerarXML returns. The reply tests set XmlRetorno, call LerXML and read the header fields and the
// items of InfCad(). One sample reply, with CNPJs a digit short, serves both the schema check, on
// a mended copy, and the reading itself.
TEST(TConsCad, TheStateRegistrationWinsOverCnpjWhichWinsOverCpf) {
    struct Caso {
        std::string IE, CNPJ, CPF, identificacao;
    };
    // Each row leaves one more field empty. The first two also fill a field of lower rank, which
    // must not appear in the text; with all three empty an empty CPF element is still written.
    const Caso casos[] = {
        {"110042490114", "11222333000181", "", "<IE>110042490114</IE>"},
        {"", "11222333000181", "52998224725", "<CNPJ>11222333000181</CNPJ>"},
        {"", "", "52998224725", "<CPF>52998224725</CPF>"},
        {"", "", "", "<CPF></CPF>"},
    };
    for (const Caso& caso : casos) {
        TConsCad pedido;
        pedido.UF = "SP";
        pedido.Versao = "2.00";
        pedido.IE = caso.IE;
        pedido.CNPJ = caso.CNPJ;
        pedido.CPF = caso.CPF;
        const std::string xml = pedido.GerarXML();
        EXPECT_EQ(xml,
                  "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
                  "<xServ>CONS-CAD</xServ><UF>SP</UF>" +
                      caso.identificacao + "</infCons></ConsCad>");
        // Only the first row has an IE, so only its text goes through the schema.
        if (!caso.IE.empty()) {
            EXPECT_EQ(test::SchemaErrors(xml, "consCad_v2.00.xsd"), "");
        }
    }
}

TEST(TConsCad, MarkupInAValueStaysAValue) {
    TConsCad pedido;
    pedido.UF = "SP</UF><UF>RJ";
    pedido.IE = "1&2";
    // The quote would end the versao attribute and start another one if it were not escaped.
    pedido.Versao = "2.00\" x=\"1";
    platform::XmlDocument documento;
    documento.LoadFromXml(pedido.GerarXML());
    const platform::XmlNode cons = documento.Root().FindAnyNs("infCons");
    // A count of one shows that the UF value did not become a second element.
    EXPECT_EQ(cons.FindAll("UF").size(), 1u);
    EXPECT_EQ(cons.FindAnyNs("UF").Text(), "SP</UF><UF>RJ");
    EXPECT_EQ(cons.FindAnyNs("IE").Text(), "1&2");
    EXPECT_EQ(documento.Root().Attribute("versao").Text(), "2.00\" x=\"1");
}

// Two taxpayers that differ on purpose in what they carry: the first has a CNPJ, activity dates
// and an address, the second a CPF and none of those. The CNPJ has 13 digits both in the header
// and in the first taxpayer.
const std::string kRespostaCadastro =
    "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
    "<verAplic>SP-CCC-1</verAplic><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência</xMotivo>"
    "<UF>SP</UF><CNPJ>1222333000181</CNPJ><dhCons>2024-03-05T14:07:21-03:00</dhCons><cUF>35</cUF>"
    "<infCad><IE>110042490114</IE><CNPJ>1222333000181</CNPJ><UF>SP</UF><cSit>1</cSit><indCredNFe>1</indCredNFe>"
    "<indCredCTe>4</indCredCTe><xNome>Padaria São João &amp; Filhos</xNome><xRegApur>NORMAL</xRegApur>"
    "<CNAE>1091102</CNAE><dIniAtiv>2010-05-17</dIniAtiv><dUltSit>2015-01-02</dUltSit>"
    "<ender><xLgr>Rua das Flores</xLgr><nro>100</nro><xBairro>Centro</xBairro><cMun>3550308</cMun>"
    "<xMun>São Paulo</xMun><CEP>01001000</CEP></ender></infCad>"
    "<infCad><IE>110042490122</IE><CPF>52998224725</CPF><UF>SP</UF><cSit>0</cSit><indCredNFe>0</indCredNFe>"
    "<indCredCTe>0</indCredCTe><xNome>José da Silva</xNome></infCad>"
    "</infCons></retConsCad>";

TEST(TRetConsCad, ReadsTheHeaderAndEachTaxpayerPuttingBackLeadingZeros) {
    // The layout asks for 14 digits; the authority that drops a zero is what the reader mends.
    std::string valida = kRespostaCadastro;
    // The offset 6 is the length of the opening CNPJ tag, so the zero lands before the first
    // digit. The changed text reads 01222 and no longer matches, which is what ends the loop after
    // both occurrences.
    for (size_t p; (p = valida.find("<CNPJ>1222")) != std::string::npos;) valida.insert(p + 6, "0");
    ASSERT_EQ(test::SchemaErrors(valida, "retConsCad_v2.00.xsd"), "");
    TRetConsCad ret;
    // The list must be replaced by the reading; were this item kept, the count below would be 3.
    ret.InfCad().New().xNome = "de uma leitura anterior";
    ret.XmlRetorno = kRespostaCadastro;
    ASSERT_TRUE(ret.LerXML());
    EXPECT_EQ(ret.versao, "2.00");
    EXPECT_EQ(ret.cStat, 111);
    EXPECT_EQ(ret.UF, "SP");
    EXPECT_EQ(ret.CNPJ, "01222333000181") << "13 digits get one leading zero";
    EXPECT_EQ(ret.CPF, "") << "an empty CPF stays empty";
    EXPECT_EQ(ret.cUF, 35);
    EXPECT_EQ(platform::FormatDateTime("yyyy-mm-dd hh:nn", ret.dhCons), "2024-03-05 14:07");
    ASSERT_EQ(ret.InfCad().Count(), 2);
    const TInfCadCollectionItem& primeiro = ret.InfCad()[0];
    EXPECT_EQ(primeiro.CNPJ, "01222333000181");
    EXPECT_EQ(primeiro.xNome, "Padaria São João & Filhos");
    EXPECT_EQ(primeiro.CNAE, 1091102);
    EXPECT_EQ(platform::FormatDateTime("yyyy-mm-dd", primeiro.dIniAtiv), "2010-05-17");
    // The reply has no dBaixa element, and a missing date reads as 0.
    EXPECT_EQ(primeiro.dBaixa, 0);
    EXPECT_EQ(primeiro.xLgr, "Rua das Flores");
    EXPECT_EQ(primeiro.cMun, 3550308);
    // CEP is held as a number, so 01001000 loses its leading zero, unlike the CNPJ, which is text
    // and gets its zero back.
    EXPECT_EQ(primeiro.CEP, 1001000);
    EXPECT_EQ(ret.InfCad()[1].CPF, "52998224725") << "eleven digits stay as they are";
    EXPECT_EQ(ret.InfCad()[1].xLgr, "");
}

TEST(TRetConsCad, AReplyWithoutInfConsReadsOnlyTheVersion) {
    TRetConsCad ret;
    ret.XmlRetorno = "<retConsCad versao=\"2.00\"/>";
    EXPECT_TRUE(ret.LerXML());
    EXPECT_EQ(ret.versao, "2.00");
    // The reading succeeds without infCons, so a caller cannot take true to mean that a status was
    // received; cStat stays 0.
    EXPECT_EQ(ret.cStat, 0);
    ret.XmlRetorno = "<retConsCad";
    EXPECT_FALSE(ret.LerXML());
}

}  // namespace
}  // namespace quorlen::nfecomp
