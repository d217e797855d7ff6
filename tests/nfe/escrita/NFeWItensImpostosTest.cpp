// The item's taxes other than ICMS: the goods/service choice, IPI, II, PIS and
// COFINS with their substitution forms, ISSQN, the destination state's share,
// the returned tax and the item observations.
#include <gtest/gtest.h>

#include "tests/nfe/support/NFeWItensDocumento.h"

namespace quorlen::nfe {
namespace {

using platform::Currency;
using test::AlertasDoID;
using test::GerarItem;
using test::Grupo;
using test::TagsTexto;

// Each test builds a document holding one item, fills the tax fields of that item, hands the
// document to a writer and generates the item. The result is compared as the sequence of tag
// names, so the order of the tags counts as well as their presence, or as an exact piece of XML.
// Generation also fills the writer's list of alerts, so alerts are read after GerarItem. The
// writer works on the test's own document: fields changed later show up in the next generation,
// and a default the writer chooses can be read back from the model.
bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

// Returns a reference into the document, so assignments through it reach the writer. Item 0 must
// exist, hence DocumentoComItem is called before this in each test.
TImposto& Imposto(TNFe& nfe) { return nfe.Det.Items(0).Imposto; }

// A tax situation makes the item a service in both layouts tried, 4.0 and 2.0, while a service
// list code alone does so in 4.0 and 3.1 but not in 3.0 or 2.0. The IPI group stands beside ISSQN
// in 4.0 and 3.1 and is left out in 2.0.
TEST(NFeWImpostos, TheLayoutDecidesWhatMakesAnItemAServiceWithISSQNInsteadOfICMS) {
    struct TCaso {
        double versao;
        TpcnISSQNcSitTrib cSitTrib;
        const char* cListServ;
        // The expected group names in the order written, joined by single spaces.
        const char* grupos;
    };
    // clang-format off
    const TCaso casos[] = {
        {4.0, TpcnISSQNcSitTrib::ISSQNcSitTribNORMAL, "", "imposto IPI IPINT ISSQN PIS PISNT COFINS COFINSNT"},
        {2.0, TpcnISSQNcSitTrib::ISSQNcSitTribNORMAL, "", "imposto ISSQN PIS PISNT COFINS COFINSNT"},
        {4.0, TpcnISSQNcSitTrib::ISSQNcSitTribVazio, "01.07", "imposto IPI IPINT ISSQN PIS PISNT COFINS COFINSNT"},
        {3.1, TpcnISSQNcSitTrib::ISSQNcSitTribVazio, "01.07", "imposto IPI IPINT ISSQN PIS PISNT COFINS COFINSNT"},
        {3.0, TpcnISSQNcSitTrib::ISSQNcSitTribVazio, "01.07", "imposto ICMS ICMS00 IPI IPINT PIS PISNT COFINS COFINSNT"},
        {2.0, TpcnISSQNcSitTrib::ISSQNcSitTribVazio, "01.07", "imposto ICMS ICMS00 IPI IPINT PIS PISNT COFINS COFINSNT"},
    };
    // clang-format on
    for (const TCaso& caso : casos) {
        TNFe nfe;
        test::DocumentoComItem(nfe, caso.versao);
        // Gives the IPI something to write in each row. The 2.0 service row lacks the IPI group
        // because of the service choice, not because the IPI is empty.
        Imposto(nfe).IPI.CST = TpcnCstIpi::ipi52;
        Imposto(nfe).ISSQN.cSitTrib = caso.cSitTrib;
        Imposto(nfe).ISSQN.cListServ = caso.cListServ;
        // The municipality is the same in all rows, including the two that end in ICMS, which
        // shows that it does not turn an item into a service by itself.
        Imposto(nfe).ISSQN.cMunFG = 3550308;
        TNFeW w(nfe);
        std::string grupos;
        const std::string imposto = Grupo(GerarItem(w), "imposto");
        // Keeps the group names and drops the fields inside them. The prefix tests let PISNT or
        // IPINT through, while vPIS or vIPI fail them because they start with another letter.
        for (const std::string& tag : test::Tags(imposto))
            if (tag == "imposto" || tag == "ICMS" || tag.starts_with("ICMS0") || tag.starts_with("IPI") ||
                tag == "ISSQN" || tag == "II" || tag.starts_with("PIS") || tag.starts_with("COFINS"))
                grupos += (grupos.empty() ? "" : " ") + tag;
        EXPECT_EQ(grupos, caso.grupos) << caso.versao << " " << caso.cListServ;
    }
}

// The NFC-e has both a situation code and a value of 3, so the missing group can only come from
// model 65. The second half uses an ordinary NF-e whose IPI was never filled.
TEST(NFeWImpostosIPI, NoIPIGroupIsWrittenForAnNFCeOrForAnIPIWithNothingSet) {
    TNFe nfce;
    test::DocumentoComItem(nfce, 4.0, 65);
    Imposto(nfce).IPI.CST = TpcnCstIpi::ipi50;
    Imposto(nfce).IPI.vIPI = Currency(3);
    TNFeW wNFCe(nfce);
    EXPECT_FALSE(Contem(GerarItem(wNFCe), "<IPI>"));

    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    TNFeW w(nfe);
    EXPECT_FALSE(Contem(GerarItem(w), "<IPI>"));
    // The default framework code is stored along with a written group, so skipping the group must
    // leave the model as it was.
    EXPECT_TRUE(Imposto(nfe).IPI.cEnq.empty());
}

// With a code of 99 and no amounts, the base and rate form is written with zeros. The framework
// code was left blank, so the writer supplies 999.
TEST(NFeWImpostosIPI, TheDefaultFrameworkCodeIsWrittenAndStoredInTheModel) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    Imposto(nfe).IPI.CST = TpcnCstIpi::ipi99;
    TNFeW w(nfe);
    EXPECT_TRUE(Contem(GerarItem(w),
                       "<IPI><cEnq>999</cEnq><IPITrib><CST>99</CST><vBC>0.00</vBC><pIPI>0.0000</pIPI>"
                       "<vIPI>0.00</vIPI></IPITrib></IPI>"));
    // The default goes back into the document, so whoever reads the model after generation finds
    // the same code as in the XML.
    EXPECT_EQ(Imposto(nfe).IPI.cEnq, "999");
    EXPECT_TRUE(w.Gerador.ListaDeAlertas.empty());
}

TEST(NFeWImpostosIPI, ABaseBesideAUnitFormWritesTheUnitFormWithAnAlertAndLayout400DropsClEnq) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 3.1);
    TIPI& ipi = Imposto(nfe).IPI;
    ipi.CST = TpcnCstIpi::ipi50;
    ipi.clEnq = "A";
    ipi.cEnq = "101";
    // A base of 100 together with 2 units at 3 each gives both ways of computing the tax. The rate
    // is left unset, so the base alone is enough to cause the conflict. The value of 6 matches the
    // unit form, 2 x 3.
    ipi.vBC = Currency(100);
    ipi.qUnid = Currency(2);
    ipi.vUnid = Currency(3);
    ipi.vIPI = Currency(6);
    TNFeW w(nfe);
    // The unit fields win: neither vBC nor pIPI appears, although the model still holds the base.
    EXPECT_EQ(TagsTexto(Grupo(GerarItem(w), "IPI")), "IPI clEnq cEnq IPITrib CST qUnid vUnid vIPI");
    const auto alertas = AlertasDoID(w, "O07");
    // The count is asserted before the text is read, because indexing an empty list would be
    // undefined behaviour.
    ASSERT_EQ(alertas.size(), 1U);
    EXPECT_TRUE(Contem(alertas[0],
                       "/IPITrib(IPI Tributável) - As TAG <vBC> e <pIPI> não podem ser informadas em "
                       "conjunto com as TAG <qUnid> e <vUnid>."));

    // The layout is read from the document at each generation, so the same writer can be used
    // again after the change.
    nfe.infNFe.Versao = 4.0;
    EXPECT_FALSE(Contem(GerarItem(w), "clEnq"));
}

TEST(NFeWImpostosII, TheImportGroupIsWrittenForAnImportCFOPOnly) {
    // The two CFOPs differ in the first digit: 3102 is a purchase from abroad, 5102 a sale within
    // the state.
    for (const auto& [cfop, grupo] : {std::pair{"3102", true}, std::pair{"5102", false}}) {
        TNFe nfe;
        test::DocumentoComItem(nfe, 4.0);
        nfe.Det.Items(0).Prod.CFOP = cfop;
        TNFeW w(nfe);
        // No import amount is set, yet the group comes out full of zeros for 3102. The CFOP
        // decides, not the values.
        EXPECT_EQ(Contem(GerarItem(w),
                         "<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF>"
                         "</II>"),
                  grupo)
            << cfop;
    }
}

// PIS and COFINS are one routine: each case runs both with the same code and
// values and expects the same form under each twin's names.
struct TCasoPisCofins {
    int modelo;
    int cst;  // member index, the same for both (pis01/cof01 = 0 ... pis99/cof99 = 32)
    double vBC;
    double aliquota;
    // A quantity above zero is what calls for the form by quantity in the rows with code 32, even
    // when a base is given too.
    double qBCProd;
    double vAliqProd;
    const char* forma;  // with "X" for PIS or COFINS; "" when no group is written
};

// Turns the shared pattern into the real tag names of one tax. For COFINS, "XST vBC pX vX
// indSomaXST" becomes "COFINSST vBC pCOFINS vCOFINS indSomaCOFINSST". An empty pattern stays
// empty, which stands for no group.
std::string Nomes(std::string forma, const std::string& tributo) {
    const std::string aliquota = tributo == "PIS" ? "pPIS" : "pCOFINS";
    const std::string valor = tributo == "PIS" ? "vPIS" : "vCOFINS";
    // Each pass searches again from the start. The loops end because neither tax name contains a
    // capital X, so a replacement never creates a new match.
    for (size_t p; (p = forma.find("pX")) != std::string::npos;) forma.replace(p, 2, aliquota);
    for (size_t p; (p = forma.find("vX")) != std::string::npos;) forma.replace(p, 2, valor);
    for (size_t p; (p = forma.find('X')) != std::string::npos;) forma.replace(p, 1, tributo);
    return forma;
}

// For model 65 with no amounts, codes 0 and 10 write nothing while 6 and 9 still get their group.
// For model 55, code 0 is written even with zeros. Code 32 takes the base or the quantity form
// according to the values, and the last row gives both a base of 100 and a quantity of 5, where
// the quantity form wins.
TEST(NFeWImpostosPisCofins, TheFormFollowsTheModelTheSituationCodeAndTheValuesGiven) {
    const TCasoPisCofins casos[] = {
        {65, 0, 0, 0, 0, 0, ""},
        {65, 6, 0, 0, 0, 0, "X XNT CST"},
        {65, 9, 0, 0, 0, 0, "X XOutr CST vBC pX vX"},
        {65, 10, 0, 0, 0, 0, ""},
        {55, 0, 0, 0, 0, 0, "X XAliq CST vBC pX vX"},
        {55, 2, 0, 0, 5, 1, "X XQtde CST qBCProd vAliqProd vX"},
        {55, 32, 100, 0, 0, 0, "X XOutr CST vBC pX vX"},
        {55, 32, 0, 0, 5, 0, "X XOutr CST qBCProd vAliqProd vX"},
        {55, 32, 100, 0, 5, 0, "X XOutr CST qBCProd vAliqProd vX"},
    };
    for (const TCasoPisCofins& caso : casos) {
        TNFe nfe;
        test::DocumentoComItem(nfe, 4.0, caso.modelo);
        TPIS& pis = Imposto(nfe).PIS;
        // The cast takes a position in the enum, not the printed code, so the rows depend on the
        // order of the members. Inserting a member in one of the two enums would shift its cases.
        pis.CST = static_cast<common::TpcnCstPis>(caso.cst);
        pis.vBC = Currency::FromDouble(caso.vBC);
        pis.pPIS = Currency::FromDouble(caso.aliquota);
        pis.qBCProd = Currency::FromDouble(caso.qBCProd);
        pis.vAliqProd = Currency::FromDouble(caso.vAliqProd);
        TCOFINS& cofins = Imposto(nfe).COFINS;
        cofins.CST = static_cast<common::TpcnCstCofins>(caso.cst);
        // COFINS receives the very values of PIS, so a difference between the two results comes
        // from the writer and not from the input.
        cofins.vBC = pis.vBC;
        cofins.pCOFINS = pis.pPIS;
        cofins.qBCProd = pis.qBCProd;
        cofins.vAliqProd = pis.vAliqProd;
        TNFeW w(nfe);
        const std::string det = GerarItem(w);
        for (const std::string tributo : {"PIS", "COFINS"}) {
            EXPECT_EQ(TagsTexto(Grupo(det, tributo)), Nomes(caso.forma, tributo))
                << tributo << " modelo " << caso.modelo << " CST " << caso.cst;
        }
        // True for the last row alone, the one with base 100 and quantity 5. The other rows must
        // raise no alert under either ID.
        const bool alerta = caso.cst == 32 && caso.vBC > 0 && caso.qBCProd > 0;
        const auto alertaPIS = AlertasDoID(w, "Q05");
        const auto alertaCOFINS = AlertasDoID(w, "S05");
        // Asserted rather than expected, since the first entry is read below when an alert is due.
        ASSERT_EQ(alertaPIS.size(), alerta ? 1U : 0U);
        ASSERT_EQ(alertaCOFINS.size(), alerta ? 1U : 0U);
        if (alerta) {
            EXPECT_TRUE(Contem(alertaPIS[0], "/PISOutr(Grupo PIS outras operações) - As TAG <vBC> e <pPIS> não"));
            EXPECT_TRUE(
                Contem(alertaCOFINS[0], "/COFINSOutr(Grupo PIS outras operações) - As TAG <vBC> e <pCOFINS> não"));
        }
    }
}

// Unlike the plain groups, substitution does not choose between the two forms. With base and
// quantity both given it writes two groups in a row and adds an alert. A tax value of 2 with
// neither of them writes nothing and gives no alert.
TEST(NFeWImpostosPisCofins, SubstitutionWritesOneGroupPerBaseGivenAndAlertsWhenBothAreGiven) {
    struct TCaso {
        double vBC, aliquota, qBCProd, vAliqProd, valor;
        const char* forma;
    };
    const TCaso casos[] = {
        {0, 0, 0, 0, 2, ""},
        {10, 1, 0, 0, 2, "XST vBC pX vX indSomaXST"},
        {10, 1, 5, 1, 2, "XST vBC pX vX indSomaXST XST qBCProd vAliqProd vX indSomaXST"},
    };
    for (const TCaso& caso : casos) {
        TNFe nfe;
        test::DocumentoComItem(nfe, 4.0);
        TPISST& pis = Imposto(nfe).PISST;
        pis.vBc = Currency::FromDouble(caso.vBC);
        pis.pPis = Currency::FromDouble(caso.aliquota);
        pis.qBCProd = Currency::FromDouble(caso.qBCProd);
        pis.vAliqProd = Currency::FromDouble(caso.vAliqProd);
        pis.vPIS = Currency::FromDouble(caso.valor);
        // The indicator is set in every row so that it closes each group. With both groups present
        // it must appear twice.
        pis.indSomaPISST = TIndSomaPISST::ispPISSTCompoe;
        TCOFINSST& cofins = Imposto(nfe).COFINSST;
        cofins.vBC = pis.vBc;
        cofins.pCOFINS = pis.pPis;
        cofins.qBCProd = pis.qBCProd;
        cofins.vAliqProd = pis.vAliqProd;
        cofins.vCOFINS = pis.vPIS;
        cofins.indSomaCOFINSST = TIndSomaCOFINSST::iscCOFINSSTCompoe;
        TNFeW w(nfe);
        const std::string imposto = Grupo(GerarItem(w), "imposto");
        for (const std::string tributo : {"PIS", "COFINS"}) {
            // The cut has to reach from the first opening tag to the last closing one, because the
            // third row expects two groups of the same name side by side.
            const std::string inicio = "<" + tributo + "ST>";
            const std::string grupos = test::Trecho(imposto, inicio, "</" + tributo + "ST>");
            EXPECT_EQ(TagsTexto(grupos), Nomes(caso.forma, tributo)) << tributo << " " << caso.forma;
        }
        // Testing the quantity is enough here: the one row that has it also has a base of 10.
        const bool alerta = caso.qBCProd > 0;
        EXPECT_EQ(AlertasDoID(w, "R01").size(), alerta ? 1U : 0U);
        const auto alertaCOFINS = AlertasDoID(w, "T01");
        ASSERT_EQ(alertaCOFINS.size(), alerta ? 1U : 0U);
        if (alerta) {
            EXPECT_TRUE(Contem(alertaCOFINS[0],
                               "/COFINSST(Grupo de COFINS Substituição Tributária) - As TAG <vBC> e "
                               "<pCOFINS> não podem"));
        }
    }
}

TEST(NFeWImpostosPisCofins, TheSumIndicatorIsWrittenOnlyFromLayout400AndWhenGiven) {
    // The value written is 0, so a zero indicator is a real answer and differs from ispNenhum,
    // which leaves the tag out. In 3.1 even a given indicator is dropped.
    for (const auto& [versao, indicador, escrito] :
         {std::tuple{4.0, TIndSomaPISST::ispPISSTNaoCompoe, true}, std::tuple{4.0, TIndSomaPISST::ispNenhum, false},
          std::tuple{3.1, TIndSomaPISST::ispPISSTNaoCompoe, false}}) {
        TNFe nfe;
        test::DocumentoComItem(nfe, versao);
        TPISST& st = Imposto(nfe).PISST;
        // Base and rate make the PISST group exist, so that a missing indicator says something
        // about the indicator itself. The value follows from them: 1% of 10 is 0.1.
        st.vBc = Currency(10);
        st.pPis = Currency(1);
        st.vPIS = Currency::FromDouble(0.1);
        st.indSomaPISST = indicador;
        TNFeW w(nfe);
        EXPECT_EQ(Contem(GerarItem(w), "<indSomaPISST>0</indSomaPISST>"), escrito) << versao;
    }
}

// All three layouts share the first five fields and differ in what follows: indISS and
// indIncentivo in 3.1, cSitTrib in 2.0, nothing in 3.0. The four characters of "0107" are too
// short in 3.1 and raise no alert in the older two.
TEST(NFeWImpostosISSQN, TheFieldsFollowTheLayoutAndFrom310AListCodeWithoutItsDotIsTooShort) {
    for (const auto& [versao, campos, curto] :
         {std::tuple{3.1, "ISSQN vBC vAliq vISSQN cMunFG cListServ indISS indIncentivo", true},
          std::tuple{2.0, "ISSQN vBC vAliq vISSQN cMunFG cListServ cSitTrib", false},
          std::tuple{3.0, "ISSQN vBC vAliq vISSQN cMunFG cListServ", false}}) {
        TNFe nfe;
        test::DocumentoComItem(nfe, versao);
        TISSQN& issqn = Imposto(nfe).ISSQN;
        // Needed in the 2.0 and 3.0 rows, where a list code alone would leave the item with ICMS
        // and no ISSQN group to look at.
        issqn.cSitTrib = TpcnISSQNcSitTrib::ISSQNcSitTribNORMAL;
        issqn.cListServ = "0107";
        issqn.cMunFG = 3550308;
        issqn.vBC = Currency(100);
        TNFeW w(nfe);
        EXPECT_EQ(TagsTexto(Grupo(GerarItem(w), "ISSQN")), campos) << versao;
        const auto alertas = AlertasDoID(w, "U06");
        ASSERT_EQ(alertas.size(), curto ? 1U : 0U) << versao;
        if (curto) {
            EXPECT_TRUE(Contem(alertas[0], "Tamanho menor que o mínimo permitido"));
        }
        EXPECT_TRUE(AlertasDoID(w, "U05").empty());
    }
}

// The same share of 40 is tried in two layouts, and the tag lists differ by vBCFCPUFDest alone.
// The fields that were not set are still written once the group exists.
TEST(NFeWImpostosUFDest, WrittenOnlyWithASharedRateAndWithTheFCPBaseFromLayout400) {
    for (const auto& [versao, partilha, campos] :
         {std::tuple{4.0, 40.0,
                     "ICMSUFDest vBCUFDest vBCFCPUFDest pFCPUFDest pICMSUFDest pICMSInter pICMSInterPart vFCPUFDest "
                     "vICMSUFDest vICMSUFRemet"},
          std::tuple{3.1, 40.0,
                     "ICMSUFDest vBCUFDest pFCPUFDest pICMSUFDest pICMSInter pICMSInterPart vFCPUFDest vICMSUFDest "
                     "vICMSUFRemet"},
          std::tuple{4.0, 0.0, ""}}) {
        TNFe nfe;
        test::DocumentoComItem(nfe, versao);
        TICMSUFDest& uf = Imposto(nfe).ICMSUFDest;
        // Also set in the row whose share is zero, which proves that the interstate rate does not
        // bring the group by itself.
        uf.pICMSInter = Currency(12);
        uf.pICMSInterPart = Currency::FromDouble(partilha);
        TNFeW w(nfe);
        const std::string grupo = Grupo(GerarItem(w), "ICMSUFDest");
        EXPECT_EQ(TagsTexto(grupo), campos) << versao;
        if (partilha > 0) {
            EXPECT_TRUE(Contem(grupo, "<pICMSInter>12.00</pICMSInter>"));
        }
    }
}

TEST(NFeWImpostosDevol, WrittenOnlyWithAReturnedPercentage) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    TDetCollectionItem& det = nfe.Det.Items(0);
    // A returned IPI of 5 without a percentage must not open the group.
    det.vIPIDevol = Currency(5);
    det.infAdProd = "Devolucao parcial";
    TNFeW w(nfe);
    EXPECT_FALSE(Contem(GerarItem(w), "impostoDevol"));

    det.pDevol = Currency(50);
    // The expected text runs across the neighbouring tags, so it fixes the place of impostoDevol:
    // right after imposto and before infAdProd.
    EXPECT_TRUE(Contem(GerarItem(w),
                       "</imposto><impostoDevol><pDevol>50.00</pDevol><IPI><vIPIDevol>5.00</vIPIDevol>"
                       "</IPI></impostoDevol><infAdProd>Devolucao parcial</infAdProd>"));
}

TEST(NFeWItensObs, BothObservationsAreWrittenWithTheFieldNameEscapedAndChecked) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    TDetCollectionItem& det = nfe.Det.Items(0);
    // The name sits between quotes in an attribute, so an unescaped quote would end it early. It
    // has 15 characters as typed and 35 once escaped.
    det.obsFisco.xCampo = "Campo \"A\" & <B>";
    det.obsFisco.xTexto = "Texto";
    TNFeW w(nfe);
    // A quote or an ampersand in the field name stays inside the attribute.
    EXPECT_TRUE(Contem(GerarItem(w),
                       "<obsItem><obsFisco xCampo=\"Campo &quot;A&quot; &amp; &lt;B&gt;\">"
                       "<xTexto>Texto</xTexto></obsFisco></obsItem>"));
    // An empty list shows that the length is checked before escaping, since 21 characters are
    // already too many below and the escaped name has 35.
    EXPECT_TRUE(w.Gerador.ListaDeAlertas.empty());

    // One name is too long and the other is only spaces, which counts as no value. Both
    // observations are still written, obsCont first although it was filled last.
    det.obsCont.xCampo = std::string(21, 'x');
    det.obsCont.xTexto = "Outro";
    det.obsFisco.xCampo = "  ";
    EXPECT_EQ(TagsTexto(Grupo(GerarItem(w), "obsItem")), "obsItem obsCont xTexto obsFisco xTexto");
    const auto cont = AlertasDoID(w, "VA03");
    ASSERT_EQ(cont.size(), 1U);
    EXPECT_TRUE(Contem(cont[0], "/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido."));
    const auto fisco = AlertasDoID(w, "VA06");
    ASSERT_EQ(fisco.size(), 1U);
    EXPECT_TRUE(Contem(fisco[0], "/xCampo(Identificação do Campo) - Nenhum valor informado."));
    // The long name is written whole. The alert reports it but nothing is cut.
    EXPECT_TRUE(Contem(GerarItem(w), "<obsCont xCampo=\"" + std::string(21, 'x') + "\">"));
}

}  // namespace
}  // namespace quorlen::nfe
