/*
 * Builds small XML notes in memory, reads them, and checks what arrives in the item list nfe.Det.
 * Item and ComTotal assemble the det elements and the totals, Documento sets the result in a note
 * of the given layout version, and Ler reads that text into a TNFe whose fields are then compared.
 * Items without totals are not read, so each document meant to yield items goes through ComTotal.
 * Most tests read into a new TNFe; where one model is read into twice, what happens to the items
 * of the first reading is part of the check.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "tests/nfe/support/NFeRDocumentos.h"

using namespace quorlen::nfe;
using namespace quorlen::test;

namespace {

// Puts conteudo in as it is, so the caller passes finished XML with its entities already escaped.
// The number is an int and goes between double quotes; tests that need single quotes, a further
// attribute, leading zeros or a number that is not one write the det start tag by hand.
std::string Item(int numero, const std::string& conteudo) {
    return "<det nItem=\"" + std::to_string(numero) + "\">" + conteudo + "</det>";
}

// The totals go after the last item, which is the order the reader is tested with. Their one
// amount is a filler: no test here compares it, it is the presence of the group that matters.
std::string ComTotal(const std::string& itens) { return itens + "<total><ICMSTot><vNF>1.00</vNF></ICMSTot></total>"; }

}  // namespace

TEST(NFeRItens, ItemsAreReadInDocumentOrderOnlyBeforeTheTotals) {
    // The line breaks between the items belong to the case: text between two det elements must
    // neither end the list nor add an item to it.
    const std::string itens = Item(1, "<prod><cProd>A</cProd></prod>") + "\r\n" +
                              Item(2, "<prod><cProd>B</cProd></prod>") + "\r\n" +
                              Item(3, "<prod><cProd>C</cProd></prod>");
    TNFe nfe;
    Ler(nfe, Documento("4.00", ComTotal(itens)));
    ASSERT_EQ(nfe.Det.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(nfe.Det[i].Prod.nItem, i + 1);
        // The expected code follows from the index: i = 0 gives nItem 1 and "A", i = 2 gives nItem
        // 3 and "C". A wrong order would therefore fail in both fields.
        EXPECT_EQ(nfe.Det[i].Prod.cProd, std::string(1, static_cast<char>('A' + i)));
    }

    // Without totals no item is read, and the earlier ones are gone.
    Ler(nfe, Documento("4.00", itens));
    // The model still held three items from the first reading, so a count of zero shows that the
    // list is emptied even when nothing is read to replace them.
    EXPECT_EQ(nfe.Det.Count(), 0);
}

TEST(NFeRItens, AnItemIsReadWhateverItsStartTagHoldsBesideItsNumber) {
    TNFe nfe;
    // The first start tag has an attribute after nItem, so the number must end at its own closing
    // quote and not at the end of the tag. The second writes the number as 02.
    Ler(nfe, Documento("4.00", ComTotal("<det nItem=\"1\" extra=\"x\"><prod><cProd>A</cProd></prod></det>"
                                        "<det nItem=\"02\"><prod><cProd>B</cProd></prod></det>")));
    ASSERT_EQ(nfe.Det.Count(), 2);
    EXPECT_EQ(nfe.Det[0].Prod.cProd, "A");
    // A number with leading zeros is the number it writes.
    EXPECT_EQ(nfe.Det[1].Prod.nItem, 2);
    EXPECT_EQ(nfe.Det[1].Prod.cProd, "B");
}

TEST(NFeRItens, EachItemNumberIsCutWithItsOwnQuote) {
    TNFe nfe;
    // Item writes the first number in double quotes and the second is in single quotes. Both
    // styles stand in one document, so the quote found for one item cannot serve for the next.
    Ler(nfe, Documento("4.00", ComTotal(Item(1, "<prod><cProd>A</cProd></prod>") +
                                        "<det nItem='2'><prod><cProd>B</cProd></prod></det>")));
    ASSERT_EQ(nfe.Det.Count(), 2);
    EXPECT_EQ(nfe.Det[1].Prod.nItem, 2);
    EXPECT_EQ(nfe.Det[1].Prod.cProd, "B");

    // A number that is not one raises the strict conversion's error; the
    // items read before it stay.
    EXPECT_THROW(Ler(nfe, Documento("4.00", ComTotal(Item(1, "<prod/>") + "<det nItem=\"x\"><prod/></det>"))),
                 quorlen::platform::EConvertError);
    // The model held two items before the failed reading. One is left: the list was emptied, item
    // 1 was read again, and the item whose number failed to convert is not in it.
    ASSERT_EQ(nfe.Det.Count(), 1);
}

TEST(NFeRItens, AnItemWithoutProductOrTaxesReadsThemAsAbsent) {
    // The reader's level-2 group is what the first item cut last: its prod
    // when it has nothing after it, else its imposto. The second item has
    // neither prod nor imposto and must not read them from the first.
    const std::string produto =
        "<prod><cProd>A</cProd><NVE>AA0001</NVE><med><cProdANVISA>1</cProdANVISA></med>"
        "<comb><cProdANP>1</cProdANP><UFCons>SP</UFCons></comb></prod>";
    const std::string impostos =
        "<imposto><vTotTrib>1.00</vTotTrib><ICMS><ICMS00><CST>00</CST><vICMS>2.00</vICMS></ICMS00></ICMS>"
        "<PIS><PISNT><CST>07</CST></PISNT></PIS></imposto>";
    // The two first items end in different groups, prod in one round and imposto in the other,
    // which gives both states described above. The trace names the first item in use when a check
    // fails.
    for (const std::string& primeiro : {produto, produto + impostos}) {
        SCOPED_TRACE(primeiro);
        TNFe nfe;
        Ler(nfe, Documento("4.00", ComTotal(Item(1, primeiro) + Item(2, "<infAdProd>SO OBSERVACAO</infAdProd>"))));
        ASSERT_EQ(nfe.Det.Count(), 2);
        // Proves that the first item did fill its lists, so the zero counts below tell something
        // about the second item.
        EXPECT_EQ(nfe.Det[0].Prod.NVE.Count(), 1);
        const auto& item = nfe.Det[1];
        EXPECT_EQ(item.infAdProd, "SO OBSERVACAO");
        EXPECT_EQ(item.Prod.cProd, "");
        EXPECT_EQ(item.Prod.NVE.Count(), 0);
        EXPECT_EQ(item.Prod.med.Count(), 0);
        // Newly built groups are the measure of absence: a value left from the first item, such as
        // cProdANP 1 or vICMS 2.00, would make the comparison fail.
        const TComb semCombustivel;
        const TImposto semImpostos;
        EXPECT_EQ(item.Prod.comb, semCombustivel);
        EXPECT_EQ(item.Imposto, semImpostos);
    }
}

TEST(NFeRItens, PresumedCreditsAndTheNewProductFieldsComeWithLayout400) {
    const std::string item = Item(1,
                                  "<prod><cProd>A</cProd><indEscala>N</indEscala><CNPJFab>11222333000181</CNPJFab>"
                                  "<cBenef>SP000001</cBenef>"
                                  "<gCred><cCredPresumido>C1</cCredPresumido><pCredPresumido>1.50</pCredPresumido>"
                                  "<vCredPresumido>2.25</vCredPresumido></gCred>"
                                  "<gCred><cCredPresumido>C2</cCredPresumido><pCredPresumido>3.00</pCredPresumido>"
                                  "<vCredPresumido>4.75</vCredPresumido></gCred></prod>");
    TNFe v4;
    // The same item text is read under both versions, so the differences between v4 and v3 come
    // from the layout number alone.
    Ler(v4, Documento("4.00", ComTotal(item)));
    const auto& prod = v4.Det[0].Prod;
    // An assertion and not an expectation, because the lines below index both entries of the list.
    ASSERT_EQ(prod.CredPresumido->Count(), 2);
    EXPECT_EQ(prod.CredPresumido->GetItem(0).cCredPresumido, "C1");
    EXPECT_DOUBLE_EQ(prod.CredPresumido->GetItem(0).pCredPresumido, 1.5);
    EXPECT_DOUBLE_EQ(prod.CredPresumido->GetItem(1).pCredPresumido, 3.0);
    EXPECT_DOUBLE_EQ(prod.CredPresumido->GetItem(1).vCredPresumido, 4.75);
    // The letter N is a value of its own, ieNaoRelevante. It differs from ieNenhum, which the 3.10
    // reading below gives for the same text.
    EXPECT_EQ(prod.indEscala, TpcnIndEscala::ieNaoRelevante);
    EXPECT_EQ(prod.CNPJFab, "11222333000181");
    EXPECT_EQ(prod.cBenef, "SP000001");

    // A separate model, so that nothing read under 4.00 can be left in the fields expected to be
    // empty here.
    TNFe v3;
    Ler(v3, Documento("3.10", ComTotal(item)));
    EXPECT_EQ(v3.Det[0].Prod.CredPresumido->Count(), 0);
    EXPECT_EQ(v3.Det[0].Prod.indEscala, TpcnIndEscala::ieNenhum);
    EXPECT_EQ(v3.Det[0].Prod.CNPJFab, "");
}

TEST(NFeRItens, CodedProductFieldsConvertTheirNumbers) {
    TNFe nfe;
    Ler(nfe, Documento("4.00", ComTotal(Item(1,
                                             "<prod><indTot>1</indTot><DI><nDI>DI1</nDI><dDI>2024-01-02</dDI>"
                                             "<tpViaTransp>07</tpViaTransp><tpIntermedio>2</tpIntermedio>"
                                             "<CNPJ>11222333000181</CNPJ>"
                                             "<adi><nAdicao>1</nAdicao><nSeqAdic>1</nSeqAdic><nDraw>D1</nDraw></adi>"
                                             "<adi><nAdicao>1</nAdicao><nSeqAdic>2</nSeqAdic></adi></DI></prod>") +
                                        Item(2, "<prod><cProd>X</cProd></prod>"))));
    const auto& prod = nfe.Det[0].Prod;
    EXPECT_EQ(prod.IndTot, TpcnIndicadorTotal::itSomaTotalNFe);
    // The second item has no indTot, and reads as not counting towards the total; the code 1 of
    // the first item must not carry over.
    EXPECT_EQ(nfe.Det[1].Prod.IndTot, TpcnIndicadorTotal::itNaoSomaTotalNFe);
    ASSERT_EQ(prod.DI.Count(), 1);
    const auto& di = prod.DI[0];
    // Day and month differ, so swapping them would show: 2024-01-02 is the second of January.
    EXPECT_EQ(di.dDi, quorlen::platform::EncodeDate(2024, 1, 2));
    EXPECT_EQ(di.tpViaTransp, TpcnTipoViaTransp::tvRodoviaria);
    EXPECT_EQ(di.tpIntermedio, TpcnTipoIntermedio::tiContaOrdem);
    EXPECT_EQ(di.CNPJ, "11222333000181");
    ASSERT_EQ(di.adi.Count(), 2);
    EXPECT_EQ(di.adi[0].nDraw, "D1");
    // The element is nSeqAdic in the file and nSeqAdi in the model. Both adi entries have nAdicao
    // 1, so it is the sequence that tells them apart.
    EXPECT_EQ(di.adi[1].nSeqAdi, 2);
}

TEST(NFeRItens, TheProductListsAndSpecialGroupsAreRead) {
    TNFe nfe;
    Ler(nfe,
        Documento(
            "4.00",
            ComTotal(Item(
                1,
                "<prod><NVE>AA0001</NVE><NVE>BB0002</NVE>"
                "<detExport><nDraw>20240001</nDraw></detExport>"
                "<detExport><nDraw>20240002</nDraw><exportInd><nRE>123456789012</nRE><chNFe>" +
                    std::string(kChave) +
                    "</chNFe><qExport>3.5000</qExport></exportInd></detExport>"
                    "<veicProd><tpOp>2</tpOp><chassi>9BWZZZ377VT004251</chassi><cilin>1600</cilin><pesoL>1100.5</pesoL>"
                    "<tpComb>02</tpComb><anoMod>2024</anoMod><condVeic>2</condVeic></veicProd>"
                    "<med><cProdANVISA>1234567890123</cProdANVISA><qLote>2.000</qLote><vPMC>10.50</vPMC></med>"
                    "<arma><tpArma>1</tpArma><nSerie>S1</nSerie></arma><arma><tpArma>0</tpArma></arma></prod>"))));
    const auto& prod = nfe.Det[0].Prod;
    ASSERT_EQ(prod.NVE.Count(), 2);
    EXPECT_EQ(prod.NVE[1].NVE, "BB0002");
    ASSERT_EQ(prod.detExport->Count(), 2);
    // The first detExport has no exportInd. Its fields must stay empty although the next detExport
    // has one.
    EXPECT_EQ(prod.detExport->GetItem(0).nRE, "");
    EXPECT_EQ(prod.detExport->GetItem(0).qExport, Currency());
    EXPECT_EQ(prod.detExport->GetItem(1).chNFe, kChave);
    // FromScaled takes ten-thousandths: 3.5000 is 35000, and the 10.50 of vPMC below is 105000.
    EXPECT_EQ(prod.detExport->GetItem(1).qExport, Currency::FromScaled(35000));
    EXPECT_EQ(prod.veicProd.tpOP, TpcnTipoOperacao::toFaturamentoDireto);
    EXPECT_EQ(prod.veicProd.Cilin, "1600");
    // Compared as text: cylinder capacity and weight keep the digits of the file and are not
    // converted to numbers.
    EXPECT_EQ(prod.veicProd.pesoL, "1100.5");
    // The description is derived from tpComb, which the file gives as 02.
    EXPECT_EQ(prod.veicProd.CombDescricao(), "02 - GASOLINA");
    EXPECT_EQ(prod.veicProd.condVeic, TpcnCondicaoVeiculo::cvInacabado);
    ASSERT_EQ(prod.med.Count(), 1);
    EXPECT_EQ(prod.med[0].vPMC, Currency::FromScaled(105000));
    ASSERT_EQ(prod.arma.Count(), 2);
    EXPECT_EQ(prod.arma[0].tpArma, TpcnTipoArma::taUsoRestrito);
}

// Each batch reads the fields inside it alone: not the earlier batch's, not
// a later one's, nor a stray field of the product after it.
TEST(NFeRItens, EachBatchReadsTheFieldsInsideIt) {
    TNFe nfe;
    Ler(nfe, Documento("4.00", ComTotal(Item(1,
                                             "<prod><cProd>P</cProd>"
                                             "<rastro><nLote>L1</nLote><qLote>1.000</qLote><dFab>2024-01-10</dFab>"
                                             "<dVal>2025-01-10</dVal></rastro>"
                                             "<rastro><nLote>L2</nLote><dVal>2026-02-20</dVal><cAgreg>A2</cAgreg>"
                                             "</rastro><qLote>9.000</qLote></prod>"))));
    const auto& rastro = nfe.Det[0].Prod.rastro;
    ASSERT_EQ(rastro.Count(), 2);
    EXPECT_EQ(rastro[0].nLote, "L1");
    EXPECT_EQ(rastro[0].qLote, Currency(1));
    EXPECT_EQ(rastro[0].dVal, quorlen::platform::EncodeDate(2025, 1, 10));
    EXPECT_EQ(rastro[0].cAgreg, "");
    EXPECT_EQ(rastro[1].nLote, "L2");
    // The second batch has no qLote. Neither the 1.000 of the first batch nor the 9.000 that
    // follows the last rastro may fill it.
    EXPECT_EQ(rastro[1].qLote, Currency());
    // A date that is absent reads as 0; the first batch's dFab must not show here.
    EXPECT_EQ(rastro[1].dFab, 0);
    EXPECT_EQ(rastro[1].dVal, quorlen::platform::EncodeDate(2026, 2, 20));
    EXPECT_EQ(rastro[1].cAgreg, "A2");
}

TEST(NFeRItens, FuelKeepsItsOwnStateOfConsumptionUnlessItsIcmsGroupSaysOtherwise) {
    // A template for the cases below: %m marks the place of the gas percentage and %s that of the
    // ICMSCons group. They are replaced as plain text, not by a formatting function.
    const std::string comb =
        "<comb><cProdANP>320102001</cProdANP>%m<descANP>GASOLINA C COMUM</descANP>"
        "<UFCons>SP</UFCons>%s<origComb><indImport>1</indImport><cUFOrig>35</cUFOrig><pOrig>100.0000</pOrig>"
        "</origComb><CIDE><qBCProd>10.0000</qBCProd><vCIDE>1.00</vCIDE></CIDE>"
        "<encerrante><nBico>3</nBico><vEncIni>100.000</vEncIni><vEncFin>150.000</vEncFin></encerrante></comb>";
    // The gas percentage is pMixGN, or the older qMixGN when pMixGN is absent.
    struct Caso {
        const char* mistura;
        const char* icmsCons;
        const char* ufEsperada;
        Currency pMixGN;
    } casos[] = {
        {"<pMixGN>12.5000</pMixGN>", "", "SP", M("12.5")},
        {"<qMixGN>12.5000</qMixGN>", "<ICMSCons><vBCICMSSTCons>5.00</vBCICMSSTCons><UFCons>RJ</UFCons></ICMSCons>",
         "RJ", M("12.5")},
        {"<pMixGN>7.2500</pMixGN><qMixGN>12.5000</qMixGN>", "", "SP", M("7.25")},
        {"", "", "SP", Currency()},
    };
    for (const auto& c : casos) {
        // Works on a copy, so that comb keeps its marks for the next case. An empty string in a
        // case simply removes the mark. Both marks must be present, since replace throws when find
        // returns npos.
        std::string grupo = comb;
        grupo.replace(grupo.find("%m"), 2, c.mistura);
        grupo.replace(grupo.find("%s"), 2, c.icmsCons);
        TNFe nfe;
        Ler(nfe, Documento("3.10", ComTotal(Item(1, "<prod>" + grupo + "</prod>"))));
        const auto& combustivel = nfe.Det[0].Prod.comb;
        EXPECT_EQ(combustivel.UFcons, "SP");
        // Without an ICMSCons group its state is taken from the fuel, SP. With one, the group's RJ
        // counts here while the fuel's own field above stays SP.
        EXPECT_EQ(combustivel.ICMSCons.UFcons, c.ufEsperada);
        EXPECT_EQ(combustivel.cProdANP, 320102001);
        // The third case has both elements and expects 7.25, so pMixGN wins over the 12.5 of
        // qMixGN. With neither, the value is zero.
        EXPECT_EQ(combustivel.pMixGN, c.pMixGN) << c.mistura;
        ASSERT_EQ(combustivel.origComb->Count(), 1);
        EXPECT_EQ(combustivel.origComb->GetItem(0).indImport, TindImport::iiImportado);
        EXPECT_EQ(combustivel.CIDE.vCIDE, Currency(1));
        EXPECT_EQ(combustivel.encerrante.vEncFin, Currency(150));
    }
}

TEST(NFeRItens, ItemObservationsAreReadOnlyWhenPresent) {
    TNFe nfe;
    Ler(nfe, Documento("4.00", ComTotal(Item(1,
                                             "<prod/><infAdProd>NOTA &lt;1&gt;</infAdProd>"
                                             "<obsItem><obsFisco xCampo=\"Lei\"><xTexto>ISENTO</xTexto></obsFisco>"
                                             "</obsItem>") +
                                        Item(2, "<prod/>"))));
    // The entities are decoded on reading: the model holds the angle brackets themselves.
    EXPECT_EQ(nfe.Det[0].infAdProd, "NOTA <1>");
    EXPECT_EQ(nfe.Det[0].obsFisco.xCampo, "Lei");
    EXPECT_EQ(nfe.Det[0].obsFisco.xTexto, "ISENTO");
    // The obsItem group holds an obsFisco and no obsCont, so the one must not be read into the
    // other.
    EXPECT_EQ(nfe.Det[0].obsCont, TobsItem{});
    EXPECT_EQ(nfe.Det[1].obsFisco, TobsItem{});
}
