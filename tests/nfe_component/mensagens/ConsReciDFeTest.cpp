// The receipt query and its reply.
#include "fiscal/nfe_component/mensagens/ConsReciDFe.h"

#include <gtest/gtest.h>

#include "fiscal/nfe_component/mensagens/RetConsReciDFe.h"
#include "platform/DateTime.h"
#include "tests/support/SchemaCheck.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfecomp {
namespace {

// Checks the query for a batch receipt and the reading of its reply, from the header down to the
// protocols. The query tests look at the Gerador member after GerarXML, for both the text and the
// alerts. The reply tests load the XML through Leitor.SetArquivo, call LerXML and then read the
// header and the ProtDFe() list. Most variants are edited copies of one fixture, so an edit
// depends on the exact text found in it.
const std::string kNS = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";

TEST(TConsReciDFe, AFifteenCharacterReceiptIsValidAndFourteenRaisesAnAlert) {
    TConsReciDFe pedido("4.00", kNS, "NFe");
    pedido.tpAmb = common::TpcnTipoAmbiente::taHomologacao;
    pedido.nRec = "351000000000001";
    ASSERT_TRUE(pedido.GerarXML());
    EXPECT_EQ(pedido.Gerador.ArquivoFormatoXML,
              "<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
              "<nRec>351000000000001</nRec></consReciNFe>");
    EXPECT_EQ(test::SchemaErrors(pedido.Gerador.ArquivoFormatoXML, "consReciNFe_v4.00.xsd"), "");
    EXPECT_EQ(pedido.ObterNomeArquivo(), "351000000000001-ped-rec.xml");

    // One digit fewer than the receipt above. GerarXML then returns false, but it neither throws
    // nor drops the value: the alert is recorded and the element is written as given.
    pedido.nRec = "35100000000000";
    EXPECT_FALSE(pedido.GerarXML());
    // Exactly one alert, so the earlier valid writing left none behind in the list.
    EXPECT_EQ(pedido.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_NE(pedido.Gerador.ArquivoFormatoXML.find("<nRec>35100000000000</nRec>"), std::string::npos)
        << "the text is still written";
}

// Loaded once when the test program starts. It is const, and the tests that need another reply
// change a copy.
const std::string kRecibo = test::ReadFile(test::FixturePath("nfe/procnfe/retConsReciNFe.xml"));

TEST(TRetConsReciDFe, AProcessedBatchGivesOneItemPerProtocolInDocumentOrder) {
    ASSERT_EQ(test::SchemaErrors(kRecibo, "retConsReciNFe_v4.00.xsd"), "");
    TRetConsReciDFe ret("NFe");
    ret.Leitor.SetArquivo(kRecibo);
    ASSERT_TRUE(ret.LerXML());
    EXPECT_EQ(ret.versao, "4.00");
    EXPECT_EQ(ret.tpAmb, common::TpcnTipoAmbiente::taHomologacao);
    EXPECT_EQ(ret.nRec, "351000000000001");
    EXPECT_EQ(ret.cStat, 104);
    EXPECT_EQ(ret.cUF, 35);
    ASSERT_EQ(ret.ProtDFe().Count(), 3);
    // The numbers end in 3, 1, 2, so a reader that sorted the protocols instead of keeping
    // document order would fail here.
    const char* numeros[] = {"135240000000003", "135240000000001", "135240000000002"};
    for (int i = 0; i < 3; ++i) {
        const TProtDFeCollectionItem& item = ret.ProtDFe()[i];
        EXPECT_EQ(item.nProt, numeros[i]);
        EXPECT_EQ(item.chDFe.size(), 44u);
        EXPECT_EQ(item.cStat, 100);
        EXPECT_EQ(item.tpAmb, common::TpcnTipoAmbiente::taHomologacao);
        // Searching backwards from position 0 can only match at the start, so this asks that the
        // kept text begins with the protocol element itself.
        EXPECT_EQ(item.XMLprotDFe.rfind("<protNFe versao=\"4.00\"><infProt>", 0), 0u) << item.XMLprotDFe;
    }
    EXPECT_EQ(platform::FormatDateTime("hh:nn:ss", ret.ProtDFe()[2].dhRecbto), "14:07:22");
}

// A reply's protocols are those of its namespace or of none, in document
// order whichever declares which; one of another namespace is another
// document's, wherever it stands.
TEST(TRetConsReciDFe, ProtocolsOfTheRepliesNamespaceOrOfNoneKeepDocumentOrder) {
    const std::string primeiro = "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb>";
    std::string misto = kRecibo;
    // Only the first protocol is touched. A protocol of another namespace is put before it, and
    // the original is opened again with an empty namespace, so the reply now holds four protocol
    // elements of which three must be read.
    misto.replace(misto.find(primeiro), primeiro.size(),
                  "<protNFe xmlns=\"urn:outro\" versao=\"4.00\"><infProt><nProt>999</nProt></infProt></protNFe>"
                  "<protNFe xmlns=\"\" versao=\"4.00\"><infProt><tpAmb>2</tpAmb>");
    TRetConsReciDFe ret("NFe");
    ret.Leitor.SetArquivo(misto);
    ASSERT_TRUE(ret.LerXML());
    ASSERT_EQ(ret.ProtDFe().Count(), 3);
    const char* numeros[] = {"135240000000003", "135240000000001", "135240000000002"};
    // The number 999 would show up at index 0 if the foreign protocol were taken.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ret.ProtDFe()[i].nProt, numeros[i]);
}

TEST(TRetConsReciDFe, OtherStatusesReadTheHeaderOnlyAndAMissingGroupFails) {
    std::string emProcessamento = kRecibo;
    // The ten characters replaced are the tag and its three digits. The first match is the
    // header's status, as the check on ret.cStat confirms; the protocols stay in the text, so an
    // empty list comes from the status alone.
    emProcessamento.replace(emProcessamento.find("<cStat>104"), 10, "<cStat>105");
    TRetConsReciDFe ret("NFe");
    ret.Leitor.SetArquivo(emProcessamento);
    ASSERT_TRUE(ret.LerXML());
    EXPECT_EQ(ret.cStat, 105);
    EXPECT_EQ(ret.xMotivo, "Lote processado");
    EXPECT_EQ(ret.ProtDFe().Count(), 0);

    // The constructor's argument takes part in choosing the reply's element: a reader made for CTe
    // finds no group of its own in an NFe reply and returns false.
    TRetConsReciDFe outro("CTe");
    outro.Leitor.SetArquivo(kRecibo);
    EXPECT_FALSE(outro.LerXML());
}

// The header's optional fields are its own: a protocol's cMsg and xMsg never
// stand in for them.
TEST(TRetConsReciDFe, AHeaderFieldIsNeverReadFromAProtocol) {
    TRetConsReciDFe ret("NFe");
    ret.Leitor.SetArquivo(
        "<retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
        "<protNFe versao=\"4.00\"><infProt><cStat>100</cStat><cMsg>77</cMsg><xMsg>Mensagem da nota</xMsg></infProt>"
        "</protNFe></retConsReciNFe>");
    ASSERT_TRUE(ret.LerXML());
    // The header has neither field while the protocol has both, so a search through all
    // descendants would wrongly give 77 and the note's message here.
    EXPECT_EQ(ret.cMsg, 0);
    EXPECT_EQ(ret.xMsg, "");
    ASSERT_EQ(ret.ProtDFe().Count(), 1);
    EXPECT_EQ(ret.ProtDFe()[0].cMSg, 77);
    EXPECT_EQ(ret.ProtDFe()[0].xMsg, "Mensagem da nota");
}

TEST(TRetConsReciDFe, AProtocolWithoutInfProtKeepsItsTextOnly) {
    TRetConsReciDFe ret("NFe");
    ret.Leitor.SetArquivo(
        "<retConsReciNFe versao=\"4.00\"><cStat>104</cStat><protNFe versao=\"4.00\"><x/></protNFe></retConsReciNFe>");
    // A protocol without infProt does not make the reading fail. It still counts as an item, with
    // its text kept and its fields left empty.
    ASSERT_TRUE(ret.LerXML());
    ASSERT_EQ(ret.ProtDFe().Count(), 1);
    EXPECT_EQ(ret.ProtDFe()[0].XMLprotDFe, "<protNFe versao=\"4.00\"><x/></protNFe>");
    EXPECT_EQ(ret.ProtDFe()[0].nProt, "");
}

}  // namespace
}  // namespace quorlen::nfecomp
