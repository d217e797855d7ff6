// Notes read from XML fixtures (layout 4.00, NF-e and NFC-e, hand-made and
// shaped like real emitters' output: ICMS partition and substitution, Simples
// Nacional, interstate sale with DIFAL, return, offline NFC-e) survive
// model -> INI -> model, and writing the model read back gives the same text.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe_component/ini/NFeIni.h"
#include "tests/nfe/support/NFeComparacao.h"
#include "tests/nfe_component/ini/NFeIniTeste.h"

namespace quorlen::nfecomp {
namespace {

class NFeIniIdaEVolta : public testing::TestWithParam<const char*> {};

TEST_P(NFeIniIdaEVolta, TheNoteComesBackAndTheTextIsWrittenAgainTheSame) {
    auto original = test::LerXmlDeExemplo(GetParam());
    const std::string escrito = test::GerarIni(*original);
    const auto relida = test::LerIni(escrito);

    // The key and the protocol are what the form does not bring back.
    relida->infNFe.ID = original->infNFe.ID;
    relida->procNFe.Assign(original->procNFe);
    EXPECT_EQ(test::GerarIni(*relida), escrito);

    test::SemOQueOFormularioNaoLeva(*original);
    test::SemOQueOFormularioNaoLeva(*relida);
    test::ConferirDocumento(*original, *relida);
}

// A hand-made INI text with every section and family, under descriptive names
// and aliases as much as under tag names: read, written, read and written
// again, the two texts are the same and so are the two notes.
TEST(NFeIniIdaEVoltaCompleta, EverySectionReadsWritesAndReadsBack) {
    const auto lida = test::LerIni(test::ReadFile(test::FixturePath("nfe/ini/nota-completa.ini")));
    lida->infNFe.ID = test::kIdNFe;
    const std::string escrito = test::GerarIni(*lida);
    const auto relida = test::LerIni(escrito);
    relida->infNFe.ID = test::kIdNFe;
    EXPECT_EQ(test::GerarIni(*relida), escrito);

    const nfe::TNFe& n = *lida;
    EXPECT_EQ(n.Ide.NFref.Count(), 5);
    EXPECT_EQ(n.autXML->Count(), 2);
    EXPECT_EQ(n.Det.Count(), 5);
    EXPECT_EQ(n.Det.Items(0).Prod.DI.Items(0).adi.Count(), 2);
    EXPECT_EQ(n.Det.Items(0).Prod.veicProd.Cilin, "1598");
    EXPECT_EQ(n.Det.Items(1).Imposto.ICMS.CST, common::TpcnCSTIcms::cstPart10);
    EXPECT_EQ(n.Det.Items(1).Imposto.COFINSST.qBCProd, 10);
    EXPECT_EQ(n.Det.Items(2).Imposto.ICMS.CSOSN, common::TpcnCSOSNIcms::csosn900);
    EXPECT_EQ(n.Det.Items(3).Prod.comb.ICMSCons.UFcons, "RJ");
    EXPECT_EQ(n.Det.Items(4).Imposto.ISSQN.cMunFG, 3550308);
    EXPECT_EQ(n.Total.ICMSTot.vNF.ToString(), "95417.72");
    EXPECT_EQ(n.Total.ISSQNtot.vCOFINS, 9);
    EXPECT_EQ(n.Transp.retTransp.cMunFG, 3548500);
    EXPECT_EQ(n.Transp.Vol.Items(0).Lacres.Count(), 2);
    EXPECT_EQ(n.Cobr.Dup.Count(), 2);
    EXPECT_EQ(n.pag.vTroco.ToString(), "82.28");
    EXPECT_EQ(n.InfAdic.obsCont.Count(), 2);
    EXPECT_EQ(n.cana.fordia.Count(), 2);
    EXPECT_EQ(n.agropecuario.guiaTransito.tpGuia, nfe::TtpGuia::tpgGTA);
    EXPECT_EQ(n.infNFeSupl.urlChave, "https://nfce.example/consulta");

    test::SemOQueOFormularioNaoLeva(*lida);
    test::SemOQueOFormularioNaoLeva(*relida);
    test::ConferirDocumento(*lida, *relida);
}

INSTANTIATE_TEST_SUITE_P(
    Exemplos, NFeIniIdaEVolta,
    testing::Values("nfeProc-55-v400-completo.xml", "nfeProc-55-v400.xml", "nfeProc-55-v400-escritor.xml",
                    "nfeProc-55-v400-itens.xml", "NFe-65-v400-escritor.xml", "NFe-65-v400-itens.xml",
                    "reais/NFe-65-nfce-contingencia-offline.xml", "reais/nfeProc-55-devolucao.xml",
                    "reais/nfeProc-55-icmspart-icmsst.xml", "reais/nfeProc-55-simples-nacional.xml",
                    "reais/nfeProc-55-venda-interestadual-difal.xml", "reais/nfeProc-65-nfce-simples-pdv.xml"));

}  // namespace
}  // namespace quorlen::nfecomp
