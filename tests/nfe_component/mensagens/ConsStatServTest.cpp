// The service-status request and its reply.
#include "fiscal/nfe_component/mensagens/ConsStatServ.h"

#include <gtest/gtest.h>

#include "fiscal/nfe_component/mensagens/RetConsStatServ.h"
#include "platform/DateTime.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/SchemaCheck.h"

namespace quorlen::nfecomp {
namespace {

// Checks the service-status request, its file name and the reading of its reply. The request takes
// version, namespace, a name suffix and a switch for the state code in its constructor, and
// GerarXML returns the finished text. The reply test reads one complete reply through XmlRetorno
// and LerXml, then tries texts that must be refused.
const std::string kNS = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";

TEST(TConsStatServ, AStatusRequestForSaoPauloInHomologationIsTheLayoutsText) {
    TConsStatServ pedido("4.00", kNS, "", true);
    pedido.tpAmb = common::TpcnTipoAmbiente::taHomologacao;
    pedido.cUF = 35;
    const std::string xml = pedido.GerarXML();
    EXPECT_EQ(xml,
              "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
              "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ>");
    EXPECT_EQ(test::SchemaErrors(xml, "consStatServ_v4.00.xsd"), "");

    // The suffix is added to the root's name, giving consStatServNFe, and with false no cUF is
    // written. tpAmb was not set, and its initial value is written as 1.
    TConsStatServ semUF("4.00", kNS, "NFe", false);
    EXPECT_EQ(semUF.GerarXML(),
              "<consStatServNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>1</tpAmb>"
              "<xServ>STATUS</xServ></consStatServNFe>");
}

TEST(TConsStatServ, TheFileNameCarriesTheClocksTime) {
    // The name is built from the current time, so the clock must be fixed before the call.
    test::FixedClock relogio(platform::EncodeDateTime(2024, 3, 5, 14, 7, 21));
    EXPECT_EQ(TConsStatServ("4.00", kNS, "", true).ObterNomeArquivo(), "20240305140721-ped-sta.xml");
}

TEST(TRetConsStatServ, ReadsEveryFieldOfAValidReplyAndRefusesWhatIsNoXml) {
    const std::string resposta =
        "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
        "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo>"
        "<cUF>35</cUF><dhRecbto>2024-03-05T14:07:21-03:00</dhRecbto><tMed>1</tMed>"
        "<dhRetorno>2024-03-05T15:00:00-03:00</dhRetorno><xObs>Janela de manutenção</xObs></retConsStatServ>";
    // The schema is asserted first, so the fields below are read from a reply in the layout's own
    // form.
    ASSERT_EQ(test::SchemaErrors(resposta, "retConsStatServ_v4.00.xsd"), "");
    TRetConsStatServ ret;
    ret.XmlRetorno = resposta;
    ASSERT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.versao, "4.00");
    EXPECT_EQ(ret.tpAmb, common::TDAZoTipoAmbiente::taHomologacao);
    EXPECT_EQ(ret.verAplic, "SP_NFE_PL009_V4");
    EXPECT_EQ(ret.cStat, 107);
    EXPECT_EQ(ret.xMotivo, "Serviço em Operação");
    EXPECT_EQ(ret.cUF, 35);
    // The time expected is the one written in the reply, before its -03:00 offset.
    EXPECT_EQ(platform::FormatDateTime("yyyy-mm-dd hh:nn:ss", ret.dhRecbto), "2024-03-05 14:07:21");
    EXPECT_EQ(ret.tMed, 1);
    EXPECT_EQ(platform::FormatDateTime("hh:nn", ret.dhRetorno), "15:00");
    EXPECT_EQ(ret.xObs, "Janela de manutenção");

    // An empty text, one cut off before its closing tags, and one with no markup at all. Each gets
    // a fresh reader, so nothing read earlier can hide a failure.
    for (const std::string& ruim : {std::string(), std::string("<retConsStatServ><cStat>107"), std::string("texto")}) {
        TRetConsStatServ falha;
        falha.XmlRetorno = ruim;
        EXPECT_FALSE(falha.LerXml()) << ruim;
    }
}

}  // namespace
}  // namespace quorlen::nfecomp
