// The taxes of an item in the INI form: when each group is read, which keys
// win, and which keys each group is written with.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe_component/ini/NFeIni.h"
#include "platform/Exception.h"
#include "tests/nfe_component/ini/NFeIniTeste.h"

namespace quorlen::nfecomp {
namespace {

using namespace nfe;
using test::ConferirCasos;
using test::Dinheiro;
using test::Numero;
using test::SecaoDoTexto;

// Gives the taxes of the first item, as a reference that lives as long as the note. The note must
// have an item, which is why the texts read through it begin with [Produto001] and a cProd.
const TImposto& Imposto(const TNFe& nfe) { return nfe.Det.Items(0).Imposto; }

// The number in a section name ties the tax group to its item, so [ICMS001] belongs to
// [Produto001]. Several rows put a value behind a failing test and expect 0, to prove that the
// whole group was skipped and not just the key that failed.
TEST(NFeIniImpostos, EachGroupIsReadOnItsOwnTest) {
    ConferirCasos({
        // ICMS on its situation code, else on its Simples Nacional code
        {"[Produto001]\ncProd=A\n[ICMS001]\nCSOSN=102\n",
         [](const TNFe& n) {
             // With CSOSN alone the group is still read, and CST stays at its default, shown as
             // 00.
             return common::CSTIcmsParaTexto(Imposto(n).ICMS.CST) + "|" +
                    common::CSOSNIcmsParaTexto(Imposto(n).ICMS.CSOSN);
         },
         "00|102"},
        {"[Produto001]\ncProd=A\n[ICMS001]\nCST=\nvBC=10\n",
         [](const TNFe& n) { return Dinheiro(Imposto(n).ICMS.vBC); }, "0"},
        {"[Produto001]\ncProd=A\n[ICMS001]\nCST=FIM\nCSOSN=FIM\nvBC=10\n",
         [](const TNFe& n) { return Dinheiro(Imposto(n).ICMS.vBC); }, "0"},
        {"[Produto001]\ncProd=A\n[ICMS001]\nCST=00\nvBC=1\nValorBase=2\nValorBaseFCPSTRes=3\nOrigem=2\n",
         [](const TNFe& n) {
             // For ICMS the tag name wins over the descriptive one: vBC=1 is kept and ValorBase=2
             // ignored. ValorBaseFCPSTRes is the descriptive key that fills vBCFCPSTRet.
             const TICMS& i = Imposto(n).ICMS;
             return Dinheiro(i.vBC) + "|" + Dinheiro(i.vBCFCPSTRet) + "|" + common::OrigemMercadoriaParaTexto(i.orig);
         },
         "1|3|2"},
        {"[Produto001]\ncProd=A\n[ICMSUFDest001]\nvBCUFDest=FIM\npFCPUFDest=2\n",
         [](const TNFe& n) { return Dinheiro(Imposto(n).ICMSUFDest.pFCPUFDest); }, "0"},
        {"[Produto001]\ncProd=A\n[ICMSUFDEST001]\nvBCUFDest=10\npFCPUFDest=2\n",
         [](const TNFe& n) { return Dinheiro(Imposto(n).ICMSUFDest.pFCPUFDest); }, "2"},
        // IPI, PIS and COFINS: the rest only under a known situation code
        {"[Produto001]\ncProd=A\n[IPI001]\nCST=77\nvIPI=5\ncEnq=999\n",
         [](const TNFe& n) { return Dinheiro(Imposto(n).IPI.vIPI) + "|" + Imposto(n).IPI.cEnq; }, "0|"},
        {"[Produto001]\ncProd=A\n[IPI001]\nCST=50\nValor=5\nCodigoEnquadramento=999\nQuantidadeSelos=x\n",
         [](const TNFe& n) {
             // Under the known code 50 the descriptive keys are read, and the unreadable seal
             // quantity becomes 0. Under 77, in the row above, both the value and cEnq are
             // dropped.
             return Dinheiro(Imposto(n).IPI.vIPI) + "|" + Imposto(n).IPI.cEnq + "|" + Numero(Imposto(n).IPI.qSelo);
         },
         "5|999|0"},
        {"[Produto001]\ncProd=A\n[PIS001]\nCST=77\nvPIS=5\n",
         [](const TNFe& n) { return Dinheiro(Imposto(n).PIS.vPIS); }, "0"},
        {"[Produto001]\ncProd=A\n[COFINS001]\nCST=03\nQuantidade=5\nValorAliquota=0.5\nValor=2.5\n",
         [](const TNFe& n) {
             const TCOFINS& c = Imposto(n).COFINS;
             return Dinheiro(c.qBCProd) + "|" + Dinheiro(c.vAliqProd) + "|" + Dinheiro(c.vCOFINS);
         },
         "5|0.5|2.5"},
        {"[Produto001]\ncProd=A\n[II001]\nValorBase=10\nValorII=2\n",
         [](const TNFe& n) { return Dinheiro(Imposto(n).II.vBc) + "|" + Dinheiro(Imposto(n).II.vII); }, "10|2"},
        // the substitution groups on their base or quantity
        {"[Produto001]\ncProd=A\n[PISST001]\nQuantidade=5\n",
         [](const TNFe& n) { return Dinheiro(Imposto(n).PISST.qBCProd); }, "5"},
        {"[Produto001]\ncProd=A\n[PISST001]\nvAliqProd=2\n",
         [](const TNFe& n) { return Dinheiro(Imposto(n).PISST.vAliqProd); }, "0"},
        {"[Produto001]\ncProd=A\n[PISST001]\nvBC=\nqBCProd=\nvAliqProd=2\n",
         [](const TNFe& n) { return Dinheiro(Imposto(n).PISST.vAliqProd); }, "0"},
        {"[Produto001]\ncProd=A\n[COFINSST001]\nvBC=10\nAliquotaPerc=3\nValorCOFINSST=0.3\nindSomaCOFINSST=1\n",
         [](const TNFe& n) {
             // The base of 10 opens the group. A rate per unit alone does not, nor do base and
             // quantity keys that are present but empty, as the PISST rows show.
             const TCOFINSST& c = Imposto(n).COFINSST;
             return Dinheiro(c.pCOFINS) + "|" + Dinheiro(c.vCOFINS) + "|" + IndSomaCOFINSSTParaTexto(c.indSomaCOFINSST);
         },
         "3|0.3|1"},
        // ISSQN on a base above zero, the descriptive key first
        {"[Produto001]\ncProd=A\n[ISSQN001]\nValorBase=0\nvBC=100\ncMunFG=1\n",
         [](const TNFe& n) { return Dinheiro(Imposto(n).ISSQN.vBC) + "|" + Numero(Imposto(n).ISSQN.cMunFG); }, "0|0"},
        {"[Produto001]\ncProd=A\n[ISSQN001]\nvBC=100\nMunicipioFatoGerador=3550308\nAliquota=5\n",
         [](const TNFe& n) {
             // ValorBase is absent here, so vBC=100 serves as the base. In the row above
             // ValorBase=0 wins over vBC=100 and closes the group, so even cMunFG stays 0. The
             // country 1058 and the two indicators are defaults, as the text does not give them.
             const TISSQN& i = Imposto(n).ISSQN;
             return Dinheiro(i.vBC) + "|" + Numero(i.cMunFG) + "|" + Dinheiro(i.vAliq) + "|" + Numero(i.cPais) + "|" +
                    indISSParaTexto(i.indISS) + "|" + common::IndIncentivoParaTexto(i.indIncentivo);
         },
         "100|3550308|5|1058|1|1"},
    });
}

// The other-state, partition and pass-on forms are read by their own texts
// and written with their plain codes.
TEST(NFeIniImpostos, SpecialICMSFormsAreReadByTheirTextsAndWrittenPlain) {
    using enum common::TpcnCSTIcms;
    // The written code loses the special form: cstPart90 and cstICMSOutraUF both come out as 90,
    // so the text written cannot tell them apart. An unknown text such as XX becomes cstVazio and
    // is written empty.
    const struct {
        const char* lido;
        common::TpcnCSTIcms cst;
        const char* escrito;
    } casos[] = {
        {"10part", cstPart10, "10"}, {"90PART", cstPart90, "90"}, {"91", cstICMSOutraUF, "90"},
        {"41rep", cstRep41, "41"},   {"60rep", cstRep60, "60"},   {"XX", cstVazio, ""},
    };
    for (const auto& caso : casos) {
        const auto nfe = test::LerIni(std::string("[Produto001]\ncProd=A\n[ICMS001]\nCST=") + caso.lido + "\n");
        EXPECT_EQ(Imposto(*nfe).ICMS.CST, caso.cst) << caso.lido;
        // The key does not come back from the form, so the note read is given one before it is
        // written.
        nfe->infNFe.ID = test::kIdNFe;
        // The line breaks on both sides tie the match to a whole line. Without the closing one,
        // the empty code expected for XX would match whatever value followed CST=.
        EXPECT_NE(SecaoDoTexto(test::GerarIni(*nfe), "ICMS001").find(std::string("\r\nCST=") + caso.escrito + "\r\n"),
                  std::string::npos)
            << caso.lido;
    }
}

// A base of 100 opens the group, and from then on the municipality is strict: both a missing key
// and the text SP raise the conversion error. In the transport group an unreadable city code gives
// 0 instead.
TEST(NFeIniImpostos, AnISSQNWithoutItsMunicipalityStopsTheReading) {
    for (const char* ini :
         {"[Produto001]\ncProd=A\n[ISSQN001]\nvBC=100\n", "[Produto001]\ncProd=A\n[ISSQN001]\nvBC=100\ncMunFG=SP\n"}) {
        EXPECT_THROW(test::LerIni(ini), platform::EConvertError) << ini;
    }
}

// The code decides the shape of the section: 01 has base and rate, 03 quantity and value per unit,
// 06 nothing but the code, and 50 and 99 both pairs.
TEST(NFeIniImpostos, PISAndCOFINSAreWrittenWithTheKeysOfTheirSituationCode) {
    const struct {
        common::TpcnCstPis cst;
        const char* pis;
    } casos[] = {
        {common::TpcnCstPis::pis01, "[PIS001]\r\nCST=01\r\nvBC=100\r\npPIS=1.65\r\nvPIS=1.65\r\n"},
        {common::TpcnCstPis::pis03, "[PIS001]\r\nCST=03\r\nqBCProd=10\r\nvAliqProd=0.2\r\nvPIS=1.65\r\n"},
        {common::TpcnCstPis::pis06, "[PIS001]\r\nCST=06\r\n"},
        {common::TpcnCstPis::pis50,
         "[PIS001]\r\nCST=50\r\nvBC=100\r\npPIS=1.65\r\nqBCProd=10\r\nvAliqProd=0.2\r\nvPIS=1.65\r\n"},
        {common::TpcnCstPis::pis99,
         "[PIS001]\r\nCST=99\r\nvBC=100\r\npPIS=1.65\r\nqBCProd=10\r\nvAliqProd=0.2\r\nvPIS=1.65\r\n"},
    };
    for (const auto& caso : casos) {
        TNFe nfe;
        nfe.infNFe.ID = test::kIdNFe;
        TImposto& imposto = nfe.Det.New().Imposto;
        TPIS& pis = imposto.PIS;
        // Every value is filled in whatever the code, so a key missing from the text is missing
        // because of the code and not because its value was zero.
        pis.CST = caso.cst;
        pis.vBC = 100;
        pis.pPIS = Currency::FromDouble(1.65);
        pis.qBCProd = 10;
        pis.vAliqProd = Currency::FromDouble(0.2);
        pis.vPIS = Currency::FromDouble(1.65);
        bool ok = false;
        // The COFINS code is taken from the text of the PIS code, so both groups are tested under
        // the same situation. COFINS gets just a base, which is what the last check of the loop
        // looks for.
        imposto.COFINS.CST = common::TextoParaCSTCofins(ok, common::CSTPisParaTexto(caso.cst));
        imposto.COFINS.vBC = 100;
        const std::string escrito = test::GerarIni(nfe);
        EXPECT_EQ(SecaoDoTexto(escrito, "PIS001"), caso.pis);
        // read back, the keys written give their values and the others stay 0
        const auto escrita = [&](const char* chave) { return std::string(caso.pis).find(chave) != std::string::npos; };
        // The expected group starts empty and receives what the section text carries. For 03 that
        // is quantity, value per unit and vPIS, while vBC and pPIS stay 0 although the original
        // had 100 and 1.65.
        TPIS esperado;
        esperado.CST = pis.CST;
        // Base and rate are written together, so one key stands for the pair; the same goes for
        // quantity and value per unit below.
        if (escrita("vBC=")) {
            esperado.vBC = pis.vBC;
            esperado.pPIS = pis.pPIS;
        }
        if (escrita("qBCProd=")) {
            esperado.qBCProd = pis.qBCProd;
            esperado.vAliqProd = pis.vAliqProd;
        }
        if (escrita("vPIS=")) esperado.vPIS = pis.vPIS;
        EXPECT_EQ(test::LerIni(escrito)->Det.Items(0).Imposto.PIS, esperado) << caso.pis;
        // Two yes-or-no answers are compared: COFINS must show its base exactly when the PIS
        // section has one.
        EXPECT_EQ(SecaoDoTexto(escrito, "COFINS001").find("vBC=100") != std::string::npos, escrita("vBC=")) << caso.pis;
    }
}

// An item with just a product code separates the groups written even when untouched from those
// that need a value or a code of their own.
TEST(NFeIniImpostos, AnItemWithoutTaxesIsWrittenWithTheAlwaysWrittenGroupsOnly) {
    TNFe nfe;
    nfe.infNFe.ID = test::kIdNFe;
    nfe.Det.New().Prod.cProd = "A";
    const std::string escrito = test::GerarIni(nfe);

    const std::string icms = SecaoDoTexto(escrito, "ICMS001");
    int linhas = 0;
    // Counts line ends, stepping past each pair found. The section header is one line, so the
    // total is 1 plus the 62 keys, and adding or dropping an ICMS key changes this number.
    for (std::size_t p = icms.find("\r\n"); p != std::string::npos; p = icms.find("\r\n", p + 2)) ++linhas;
    EXPECT_EQ(linhas, 1 + 62);
    // Searching backwards from position 0 can match at the start alone, so this checks how the
    // section begins.
    EXPECT_EQ(icms.rfind("[ICMS001]\r\norig=0\r\nCST=00\r\nCSOSN=\r\nmodBC=0\r\n", 0), 0u);
    // The writer uses the tag name, though the reader also takes ValorBaseFCPSTRes.
    EXPECT_NE(icms.find("\r\nvBCFCPSTRet=0\r\n"), std::string::npos);
    EXPECT_NE(SecaoDoTexto(escrito, "ICMSUFDEST001"), "");
    EXPECT_NE(SecaoDoTexto(escrito, "PIS001"), "");
    EXPECT_NE(SecaoDoTexto(escrito, "COFINS001"), "");
    for (const char* secao : {"IPI001", "II001", "PISST001", "COFINSST001", "ISSQN001"})
        EXPECT_EQ(SecaoDoTexto(escrito, secao), "") << secao;
}

// The form writes the poverty fund's rate and value after the two shares,
// not where the document puts them, and reads each back into its own field.
TEST(NFeIniImpostos, TheDestinationStatesShareIsWrittenInTheFormsOwnKeyOrderAndReadBack) {
    TNFe nfe;
    nfe.infNFe.ID = test::kIdNFe;
    TICMSUFDest& uf = nfe.Det.New().Imposto.ICMSUFDest;
    // Nine different values, so that two keys written or read in each other's place would show. In
    // the text below, 3 and 7 come last, after 8 and 9.
    uf.vBCUFDest = 1;
    uf.vBCFCPUFDest = 2;
    uf.pFCPUFDest = 3;
    uf.pICMSUFDest = 4;
    uf.pICMSInter = 5;
    uf.pICMSInterPart = 6;
    uf.vFCPUFDest = 7;
    uf.vICMSUFDest = 8;
    uf.vICMSUFRemet = 9;
    const std::string escrito = test::GerarIni(nfe);
    EXPECT_EQ(SecaoDoTexto(escrito, "ICMSUFDEST001"),
              "[ICMSUFDEST001]\r\nvBCUFDest=1\r\nvBCFCPUFDest=2\r\npICMSUFDest=4\r\npICMSInter=5\r\n"
              "pICMSInterPart=6\r\nvICMSUFDest=8\r\nvICMSUFRemet=9\r\npFCPUFDest=3\r\nvFCPUFDest=7\r\n");
    EXPECT_EQ(test::LerIni(escrito)->Det.Items(0).Imposto.ICMSUFDest, uf);
}

TEST(NFeIniImpostos, SubstitutionByQuantityIsWrittenAndReadBack) {
    TNFe nfe;
    nfe.infNFe.ID = test::kIdNFe;
    TImposto& imposto = nfe.Det.New().Imposto;
    // The base stays 0 and the quantity alone must be enough to have the group written and read
    // again. The figures agree: 2 units at 0.5 give 1.
    imposto.COFINSST.qBCProd = 2;
    imposto.COFINSST.vAliqProd = Currency::FromDouble(0.5);
    imposto.COFINSST.vCOFINS = 1;
    imposto.COFINSST.indSomaCOFINSST = TIndSomaCOFINSST::iscCOFINSSTCompoe;
    const std::string escrito = test::GerarIni(nfe);
    // The unused base and percentage are still written, as 0, next to the quantity.
    EXPECT_EQ(
        SecaoDoTexto(escrito, "COFINSST001"),
        "[COFINSST001]\r\nvBC=0\r\npCOFINS=0\r\nqBCProd=2\r\nvAliqProd=0.5\r\nvCOFINS=1\r\nindSomaCOFINSST=1\r\n");
    EXPECT_EQ(test::LerIni(escrito)->Det.Items(0).Imposto.COFINSST, imposto.COFINSST);
}

}  // namespace
}  // namespace quorlen::nfecomp
