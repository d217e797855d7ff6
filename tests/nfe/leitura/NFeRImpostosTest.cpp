/*
 * Checks how the tax groups of a single item are read, from ICMS in its various forms to IPI, PIS,
 * COFINS, ISSQN and the returned IPI. LerItem wraps a fragment in a one-item document and returns
 * the item read, and LerICMS narrows this to the ICMS group, so most cases only state the fragment
 * and the value expected. Many of them turn on context: the enclosing element, the direction of
 * the note or another field decides how a code is understood. The last test sets up the reader
 * itself, because its number format has to be chosen before reading.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/nfe/support/NFeRDocumentos.h"

using namespace quorlen::nfe;
using namespace quorlen::test;
using quorlen::common::TIndicadorEx;
using quorlen::common::TpcnCSOSNIcms;
using quorlen::common::TpcnCSTIcms;
using quorlen::common::TpcnCstPis;

namespace {

// One item with the given content after its product, in a document whose
// ide says the note's direction.
TDetCollectionItem LerItem(const std::string& conteudo, const char* tpNF = "1") {
    TNFe nfe;
    Ler(nfe, Documento("4.00", std::string("<ide><tpNF>") + tpNF +
                                   "</tpNF></ide><det nItem=\"1\"><prod><cProd>P</cProd>"
                                   "</prod>" +
                                   conteudo + "</det><total/>"));
    // Returns a copy, since the model it belongs to ends with this function.
    return nfe.Det[0];
}

TICMS LerICMS(const std::string& grupo) {
    return LerItem("<imposto><ICMS>" + grupo + "</ICMS></imposto>").Imposto.ICMS;
}

}  // namespace

// An ICMS carries either a CST or a CSOSN, and the one absent from the text still gets a value.
// The expected one is taken from the converters, fed "0" for a missing CSOSN and empty text for a
// missing CST, so the test does not fix which enumerator that is.
TEST(NFeRImpostos, IcmsFormIsCarriedByTheCodesRead) {
    const auto normal = LerICMS(
        "<ICMS00><orig>2</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC>"
        "<pICMS>18.00</pICMS><vICMS>18.00</vICMS></ICMS00>");
    EXPECT_EQ(normal.CST, TpcnCSTIcms::cst00);
    bool ok = false;
    EXPECT_EQ(normal.CSOSN, quorlen::common::TextoParaCSOSNIcms(ok, "0"));
    EXPECT_EQ(normal.orig, quorlen::common::TpcnOrigemMercadoria::oeEstrangeiraAdquiridaBrasil);
    EXPECT_EQ(normal.modBC, TpcnDeterminacaoBaseIcms::dbiValorOperacao);
    EXPECT_EQ(normal.vICMS, Currency(18));

    const auto simples = LerICMS("<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>");
    EXPECT_EQ(simples.CSOSN, TpcnCSOSNIcms::csosn102);
    EXPECT_EQ(simples.CST, quorlen::common::TextoParaCSTIcms(ok, ""));
}

// The same code means different things in different elements: 60 is cst60 inside ICMS60 but
// cstRep60 inside ICMSST, and 10 is cstPart10 inside ICMSPart. A code with no special form in its
// element keeps the ordinary value, as 10 inside ICMSST does.
TEST(NFeRImpostos, SharedAndSubstitutionFormsAreToldByTheirElement) {
    struct Caso {
        const char* grupo;
        TpcnCSTIcms esperado;
    } casos[] = {
        {"<ICMSPart><orig>0</orig><CST>10</CST></ICMSPart>", TpcnCSTIcms::cstPart10},
        {"<ICMSPart><orig>0</orig><CST>90</CST></ICMSPart>", TpcnCSTIcms::cstPart90},
        {"<ICMSST><orig>0</orig><CST>41</CST></ICMSST>", TpcnCSTIcms::cstRep41},
        {"<ICMSST><orig>0</orig><CST>60</CST></ICMSST>", TpcnCSTIcms::cstRep60},
        {"<ICMS60><orig>0</orig><CST>60</CST></ICMS60>", TpcnCSTIcms::cst60},
        {"<ICMSST><orig>0</orig><CST>10</CST></ICMSST>", TpcnCSTIcms::cst10},
    };
    for (const auto& c : casos) EXPECT_EQ(LerICMS(c.grupo).CST, c.esperado) << c.grupo;
}

// The text always gives reason 9, but it is taken only when the reduction is present and not zero.
// With no pRedAdRem, or with 0.0000, the field stays motTranspColetivo; with 1.5000 it becomes
// motOutros.
TEST(NFeRImpostos, AdRemReductionReasonOnlyWithAReduction) {
    struct Caso {
        const char* reducao;
        TmotRedAdRem esperado;
    } casos[] = {
        {"", TmotRedAdRem::motTranspColetivo},
        {"<pRedAdRem>0.0000</pRedAdRem>", TmotRedAdRem::motTranspColetivo},
        {"<pRedAdRem>1.5000</pRedAdRem>", TmotRedAdRem::motOutros},
    };
    for (const auto& c : casos) {
        const auto icms = LerICMS(std::string("<ICMS02><orig>0</orig><CST>02</CST><qBCMono>10.0000</qBCMono>") +
                                  c.reducao + "<motRedAdRem>9</motRedAdRem></ICMS02>");
        EXPECT_EQ(icms.motRedAdRem, c.esperado) << c.reducao;
        EXPECT_EQ(icms.qBCMono, Currency(10));
    }
}

// An unknown code such as S counts as not given and raises nothing, unlike the codes whose
// conversion throws an exception.
TEST(NFeRImpostos, TheRelievedIcmsDeductionIndicatorReadsOnlyItsTwoCodes) {
    struct Caso {
        const char* campo;
        TIndicadorEx esperado;
    } casos[] = {
        {"", TIndicadorEx::tieNenhum},
        {"<indDeduzDeson>1</indDeduzDeson>", TIndicadorEx::tieSim},
        {"<indDeduzDeson>0</indDeduzDeson>", TIndicadorEx::tieNao},
        {"<indDeduzDeson>S</indDeduzDeson>", TIndicadorEx::tieNenhum},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LerICMS(std::string("<ICMS40><orig>0</orig><CST>40</CST>") + c.campo + "</ICMS40>").indDeduzDeson,
                  c.esperado)
            << c.campo;
}

// A form present in the text decides the code whatever the direction, as 53 under direction 1 and
// 00 under direction 0 show. With neither form present, the direction chooses: 1 gives ipi03 and 0
// gives ipi53.
TEST(NFeRImpostos, IpiCodeFollowsItsFormOrTheNoteDirection) {
    struct Caso {
        const char* tpNF;
        const char* forma;
        TpcnCstIpi esperado;
    } casos[] = {
        {"1", "<IPINT><CST>53</CST></IPINT>", TpcnCstIpi::ipi53},
        {"1", "", TpcnCstIpi::ipi03},
        {"0", "", TpcnCstIpi::ipi53},
        {"0", "<IPITrib><CST>00</CST><vBC>10.00</vBC><pIPI>10.00</pIPI><vIPI>1.00</vIPI></IPITrib>", TpcnCstIpi::ipi00},
    };
    for (const auto& c : casos) {
        const auto item = LerItem(std::string("<imposto><IPI><cEnq>999</cEnq>") + c.forma + "</IPI></imposto>", c.tpNF);
        EXPECT_EQ(item.Imposto.IPI.CST, c.esperado) << c.tpNF << c.forma;
        // The cEnq field stands outside the form elements, so it must be read even when there is
        // no form at all.
        EXPECT_EQ(item.Imposto.IPI.cEnq, "999");
    }
}

// The taxed IPI's fields are those inside its group, whatever the IPI holds
// before or after it: another form's, a stray field, an end tag padded with
// white space inside where a plain one follows outside.
TEST(NFeRImpostos, TheTaxedIpisFieldsAreThoseInsideItsGroup) {
    // In the second case the base of 1.00 belongs to IPINT and must lose to the 21.00 inside
    // IPITrib. In the third, the 9.00 stands outside the group, so vIPI stays zero. In the last, a
    // search for the exact text "</vIPI>" would pass the padded end tag and run on to the one
    // outside; the value must still be 1.05.
    struct Caso {
        const char* conteudo;
        Currency vBC;
        Currency vIPI;
    } casos[] = {
        {"<IPITrib><CST>50</CST><vBC>21.00</vBC><vIPI>1.05</vIPI></IPITrib>", Currency(21),
         Currency::FromScaled(10500)},
        {"<IPINT><CST>53</CST><vBC>1.00</vBC></IPINT><IPITrib><CST>50</CST><vBC>21.00</vBC></IPITrib>", Currency(21),
         Currency()},
        {"<IPITrib><CST>50</CST><vBC>21.00</vBC></IPITrib><vIPI>9.00</vIPI>", Currency(21), Currency()},
        {"<IPITrib><CST>50</CST><vIPI>1.05</vIPI ></IPITrib><vIPI>9.00</vIPI>", Currency(),
         Currency::FromScaled(10500)},
    };
    for (const auto& c : casos) {
        const auto item = LerItem(std::string("<imposto><IPI><cEnq>999</cEnq>") + c.conteudo + "</IPI></imposto>");
        EXPECT_EQ(item.Imposto.IPI.vBC, c.vBC) << c.conteudo;
        EXPECT_EQ(item.Imposto.IPI.vIPI, c.vIPI) << c.conteudo;
    }
}

// PISST begins with the same letters as PIS, so a match on the start of the name alone would fill
// the wrong group. PIS must stay equal to a default one while the substitution fields are read;
// its rate of 1.65 is 16500 in ten-thousandths.
TEST(NFeRImpostos, SubstitutionPisAloneLeavesThePisGroupAlone) {
    const auto item = LerItem(
        "<imposto><PISST><vBC>10.00</vBC><pPIS>1.65</pPIS><vPIS>0.17</vPIS>"
        "<indSomaPISST>1</indSomaPISST></PISST></imposto>");
    EXPECT_EQ(item.Imposto.PIS, TPIS{});
    EXPECT_EQ(item.Imposto.PISST.vBc, Currency(10));
    EXPECT_EQ(item.Imposto.PISST.pPis, Currency::FromScaled(16500));
    EXPECT_EQ(item.Imposto.PISST.indSomaPISST, TIndSomaPISST::ispPISSTCompoe);
}

// All the groups stand in one item, so neighbours with similar names, such as COFINS and COFINSST,
// must each keep to their own fields. The only IPI element here is the one inside impostoDevol,
// outside imposto.
TEST(NFeRImpostos, TheOtherTaxGroupsAreReadAndTheReturnedIPIIsTheItems) {
    const auto item = LerItem(
        "<imposto><vTotTrib>4.56</vTotTrib>"
        "<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><pICMSInterPart>100.00</pICMSInterPart></ICMSUFDest>"
        "<II><vBC>50.00</vBC><vII>5.00</vII></II>"
        "<PIS><PISQtde><CST>03</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>1.00</vPIS></PISQtde></"
        "PIS>"
        "<COFINS><COFINSOutr><CST>99</CST><vBC>10.00</vBC><pCOFINS>3.00</pCOFINS><vCOFINS>0.30</vCOFINS></COFINSOutr>"
        "</COFINS><COFINSST><vBC>1.00</vBC><indSomaCOFINSST>0</indSomaCOFINSST></COFINSST>"
        "<ISSQN><vBC>20.00</vBC><vAliq>5.00</vAliq><vISSQN>1.00</vISSQN><cMunFG>3550308</cMunFG>"
        "<cListServ>01.01</cListServ><indISS>1</indISS><indIncentivo>2</indIncentivo></ISSQN></imposto>"
        "<impostoDevol><pDevol>100.00</pDevol><IPI><vIPIDevol>5.00</vIPIDevol></IPI></impostoDevol>");
    const auto& imposto = item.Imposto;
    EXPECT_EQ(imposto.vTotTrib, Currency::FromScaled(45600));
    EXPECT_EQ(imposto.ICMSUFDest.pICMSInterPart, Currency(100));
    EXPECT_EQ(imposto.II.vBc, Currency(50));
    EXPECT_EQ(imposto.PIS.CST, TpcnCstPis::pis03);
    EXPECT_EQ(imposto.PIS.vAliqProd, Currency::FromScaled(5000));
    EXPECT_EQ(imposto.COFINS.CST, quorlen::common::TpcnCstCofins::cof99);
    EXPECT_EQ(imposto.COFINSST.indSomaCOFINSST, TIndSomaCOFINSST::iscCOFINSSTNaoCompoe);
    EXPECT_EQ(imposto.ISSQN.cMunFG, 3550308);
    EXPECT_EQ(imposto.ISSQN.cListServ, "01.01");
    EXPECT_EQ(imposto.ISSQN.indIncentivo, quorlen::common::TpcnindIncentivo::iiNao);
    // The returned percentage and amount are fields of the item itself, beside Imposto and not
    // within it.
    EXPECT_EQ(item.pDevol, Currency(100));
    EXPECT_EQ(item.vIPIDevol, Currency(5));
    // The returned IPI is the item's, not its IPI group's.
    EXPECT_EQ(imposto.IPI, TIPI{});
}

// There is no imposto element at all here, so the groups must equal default ones and the amounts
// must be zero, with no exception raised.
TEST(NFeRImpostos, ItemWithoutTaxesKeepsTheGroupsEmpty) {
    const auto item = LerItem("");
    EXPECT_EQ(item.Imposto.vTotTrib, Currency());
    EXPECT_EQ(item.Imposto.ICMS, TICMS{});
    EXPECT_EQ(item.pDevol, Currency());
}

// With decimals written as bare digits, each ICMS field is read with the
// places of its own kind: the rates of the forms with two or four, the ad rem
// reduction with four, the Simples Nacional code as a whole number.
TEST(NFeRImpostos, WithDecimalsAsBareDigitsEachIcmsFieldIsReadWithThePlacesOfItsKind) {
    TNFe nfe;
    TNFeR leitor(nfe);
    // Must be set before LerXml, since it changes how the digits are turned into numbers.
    leitor.Leitor.FloatIsIntString = true;
    leitor.Leitor.SetArquivo(
        Documento("4.00",
                  "<det nItem=\"1\"><prod><cProd>P</cProd></prod><imposto><ICMS><ICMS15><orig>0</orig>"
                  "<CST>15</CST><CSOSN>0102</CSOSN><pICMS>1800</pICMS><pDif>123456</pDif><pRedAdRem>15000</pRedAdRem>"
                  "<motRedAdRem>9</motRedAdRem></ICMS15></ICMS><ICMSUFDest><pICMSInterPart>10000</pICMSInterPart>"
                  "</ICMSUFDest></imposto></det><total/>"));
    EXPECT_TRUE(leitor.LerXml());
    const TImposto& imposto = nfe.Det[0].Imposto;
    // The places cut from the right depend on the field: 1800 with two gives 18, 123456 with four
    // gives 12.3456 and 15000 with four gives 1.5. Reading a field with the wrong number of places
    // would put it out by a factor of 100.
    EXPECT_EQ(imposto.ICMS.pICMS, M("18"));
    EXPECT_EQ(imposto.ICMS.pDif, M("12.3456"));
    EXPECT_EQ(imposto.ICMS.pRedAdRem, M("1.5"));
    // The code 0102 has no decimals, so it must be read as 102; with two places cut off it would
    // become 1.02.
    EXPECT_EQ(imposto.ICMS.CSOSN, TpcnCSOSNIcms::csosn102);
    // The reason is read because the reduction of 1.5 is not zero, so this also depends on that
    // field having been read.
    EXPECT_EQ(imposto.ICMS.motRedAdRem, TmotRedAdRem::motOutros);
    EXPECT_EQ(imposto.ICMSUFDest.pICMSInterPart, M("100"));
}
