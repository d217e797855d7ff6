// The asynchronous batch reply.
#include "fiscal/nfe_component/mensagens/RetEnvDFe.h"

#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "tests/support/SchemaCheck.h"

namespace quorlen::nfecomp {
namespace {

// The root element is left open here; each test adds the rest of the reply and the closing tag.
const std::string kCabecalho =
    "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
    "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo>"
    "<cUF>35</cUF><dhRecbto>2024-03-05T14:07:20-03:00</dhRecbto>";

TEST(TretEnvDFe, ReadsTheHeaderAndTheReceipt) {
    const std::string resposta =
        kCabecalho + "<infRec><nRec>351000000000001</nRec><tMed>3</tMed></infRec></retEnviNFe>";
    // The reply is checked against the schema first, so that a failure further down points at the
    // reader and not at a malformed text.
    ASSERT_EQ(test::SchemaErrors(resposta, "retEnviNFe_v4.00.xsd"), "");
    TretEnvDFe ret;
    ret.XmlRetorno = resposta;
    ASSERT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.versao, "4.00");
    EXPECT_EQ(ret.tpAmb, common::TDAZoTipoAmbiente::taHomologacao);
    EXPECT_EQ(ret.cStat, 103);
    EXPECT_EQ(ret.cUF, 35);
    EXPECT_EQ(ret.infRec.nRec, "351000000000001");
    EXPECT_EQ(ret.infRec.tMed, 3);
}

TEST(TretEnvDFe, AReplyWithoutInfRecLeavesTheReceiptAlone) {
    const std::string resposta = kCabecalho + "</retEnviNFe>";
    ASSERT_EQ(test::SchemaErrors(resposta, "retEnviNFe_v4.00.xsd"), "");
    TretEnvDFe ret;
    // Values set beforehand show whether LerXml() touches the receipt: without infRec both must
    // survive the read.
    ret.infRec.nRec = "anterior";
    ret.infRec.tMed = 9;
    ret.XmlRetorno = resposta;
    EXPECT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.infRec.nRec, "anterior");
    EXPECT_EQ(ret.infRec.tMed, 9);
    // A root element that is not closed is not well-formed XML, and LerXml() must answer false
    // instead of raising.
    ret.XmlRetorno = "<retEnviNFe>";
    EXPECT_FALSE(ret.LerXml());
}

}  // namespace
}  // namespace quorlen::nfecomp
