// The NFC-e security-code administration request and its reply.
#include "fiscal/nfe_component/mensagens/AdmCSCNFCe.h"

#include <gtest/gtest.h>

#include "fiscal/nfe_component/mensagens/RetAdmCSCNFCe.h"
#include "platform/DateTime.h"
#include "platform/Xml.h"
#include "tests/support/ProcessGuards.h"

namespace quorlen::nfecomp {
namespace {

// Checks the text written for a security-code request and the fields read back from its reply. The
// request tests fill a TAdmCSCNFCe and compare the output of GerarXML as a whole string, or parse
// it again to see that values survive. The reply test puts XML in XmlRetorno, calls LerXml and
// then looks at the fields.
TEST(TAdmCSCNFCe, OnlyARevocationCarriesTheCodeWithASixDigitNumber) {
    TAdmCSCNFCe pedido;
    pedido.Versao = "1.00";
    pedido.tpAmb = common::TpcnTipoAmbiente::taHomologacao;
    pedido.raizCNPJ = "11222333";
    pedido.idCsc = 2;
    pedido.codigoCsc = "A1B2C3D4E5F6";
    const std::string abertura =
        "<admCscNFCe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><tpAmb>2</tpAmb>";

    pedido.indOP = nfe::TpcnIndOperacao::ioNovoCSC;
    EXPECT_EQ(pedido.GerarXML(), abertura + "<indOp>2</indOp><raizCNPJ>11222333</raizCNPJ></admCscNFCe>");
    // Only indOP changes between the two writings. The code and its number were already set for
    // the first one, which leaves dadosCsc out; here idCsc 2 is padded to 000002.
    pedido.indOP = nfe::TpcnIndOperacao::ioRevogaCSC;
    EXPECT_EQ(pedido.GerarXML(), abertura +
                                     "<indOp>3</indOp><raizCNPJ>11222333</raizCNPJ><dadosCsc><idCsc>000002</idCsc>"
                                     "<codigoCsc>A1B2C3D4E5F6</codigoCsc></dadosCsc></admCscNFCe>");

    // The file name starts with the current time, so the clock is fixed first: 14:07:21 on 5 March
    // 2024 gives 20240305140721.
    test::FixedClock relogio(platform::EncodeDateTime(2024, 3, 5, 14, 7, 21));
    EXPECT_EQ(pedido.ObterNomeArquivo(), "20240305140721-ped-csc.xml");
}

TEST(TAdmCSCNFCe, MarkupInTheRootOrTheCodeStaysAValue) {
    TAdmCSCNFCe pedido;
    pedido.indOP = nfe::TpcnIndOperacao::ioRevogaCSC;
    // Written without escaping, this value would close raizCNPJ early and open a stray element.
    pedido.raizCNPJ = "1122</raizCNPJ><x>";
    pedido.codigoCsc = "a&b<c";
    platform::XmlDocument documento;
    documento.LoadFromXml(pedido.GerarXML());
    EXPECT_EQ(documento.Root().FindAnyNs("raizCNPJ").Text(), "1122</raizCNPJ><x>");
    EXPECT_EQ(documento.Root().FindAnyNs("dadosCsc").FindAnyNs("codigoCsc").Text(), "a&b<c");
}

TEST(TRetAdmCSCNFCe, ReadsTheCodesInOrderReplacingAnEarlierList) {
    TRetAdmCSCNFCe ret;
    // If this item survived the reading, the count would be 3 and index 0 would hold it.
    ret.dadosCsc.New().codigoCsc = "anterior";
    ret.XmlRetorno =
        "<retAdmCscNFCe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><tpAmb>2</tpAmb><indOp>1</indOp>"
        "<cStat>150</cStat><xMotivo>Consulta CSC realizada</xMotivo>"
        "<dadosCsc><idCsc>000001</idCsc><codigoCsc>AAAA</codigoCsc></dadosCsc>"
        "<dadosCsc><idCsc>000002</idCsc><codigoCsc>BBBB</codigoCsc></dadosCsc></retAdmCscNFCe>";
    ASSERT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.versao, "1.00");
    EXPECT_EQ(ret.tpAmb, common::TpcnTipoAmbiente::taHomologacao);
    EXPECT_EQ(ret.indOP, nfe::TpcnIndOperacao::ioConsultaCSC);
    EXPECT_EQ(ret.cStat, 150);
    ASSERT_EQ(ret.dadosCsc.Count(), 2);
    EXPECT_EQ(ret.dadosCsc[0].idCsc, 1);
    EXPECT_EQ(ret.dadosCsc[1].codigoCsc, "BBBB");

    // An empty text is a failed reading, not a reply with no codes.
    ret.XmlRetorno.clear();
    EXPECT_FALSE(ret.LerXml());
}

}  // namespace
}  // namespace quorlen::nfecomp
