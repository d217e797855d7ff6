/*
 * Checks the model of a document's items: the values a new item starts with, the fuel description
 * worked out from a code, the CFOP setter, and copying. The copy tests fill a source and a target
 * that already holds other data, call Assign, and then change the source. That shows both that
 * nothing old stays in the target and that the nested lists are not shared.
 */
#include "fiscal/nfe/modelo/NFeItens.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorlen::nfe;
using quorlen::common::TIndicadorEx;
using quorlen::common::TpcnCSOSNIcms;
using quorlen::common::TpcnCSTIcms;
using quorlen::common::TpcnOrigemMercadoria;

// Several defaults are ordinary members of their enumerations and not a "none" value, for instance
// mdiTaxi and dbisPrecoTabelado. Code that needs to say "not given" has to set that itself.
TEST(NFeItens, NewItemStartsWithTheGroupDefaults) {
    TDetCollection det;
    const auto& item = det.New();
    EXPECT_EQ(item.Prod.indEscala, TpcnIndEscala::ieNenhum);
    EXPECT_EQ(item.Prod.IndTot, TpcnIndicadorTotal::itSomaTotalNFe);

    const auto& icms = item.Imposto.ICMS;
    EXPECT_EQ(icms.CST, TpcnCSTIcms::cst00);
    EXPECT_EQ(icms.CSOSN, TpcnCSOSNIcms::csosnVazio);
    EXPECT_EQ(icms.orig, TpcnOrigemMercadoria::oeNacional);
    EXPECT_EQ(icms.modBC, TpcnDeterminacaoBaseIcms::dbiMargemValorAgregado);
    EXPECT_EQ(icms.modBCST, TpcnDeterminacaoBaseIcmsST::dbisPrecoTabelado);
    EXPECT_EQ(icms.motDesICMS, TpcnMotivoDesoneracaoICMS::mdiTaxi);
    EXPECT_EQ(icms.indDeduzDeson, TIndicadorEx::tieNenhum);
    EXPECT_EQ(icms, TICMS{});
    EXPECT_EQ(icms.vICMS, Currency());

    const auto& prod = item.Prod;
    EXPECT_EQ(prod.veicProd, TveicProd{});
    EXPECT_EQ(prod.comb.CIDE, TCIDE{});
    EXPECT_EQ(prod.comb.encerrante, Tencerrante{});
    EXPECT_EQ(prod.comb.origComb->Count(), 0);
    for (int n : {prod.NVE.Count(), prod.DI.Count(), prod.detExport->Count(), prod.rastro.Count(), prod.med.Count(),
                  prod.arma.Count(), prod.CredPresumido->Count()})
        EXPECT_EQ(n, 0);
}

// The code is taken as a number, so "2" and "02" give the same padded result. Outside 1 to 18, or
// when it is no number, the text comes back unchanged: "19", "-3" and the empty text are their own
// descriptions.
TEST(NFeItens, FuelDescriptionKnowsCodesOneToEighteenOnly) {
    struct Caso {
        const char* tpComb;
        const char* esperado;
        // clang-format off
    } casos[] = {
        {"02", "02 - GASOLINA"}, {"2", "02 - GASOLINA"}, {"1", "01 - ALCOOL"},
        // clang-format on
        {"18", "18 - GASOLINA/ELETRICO"},
        {"19", "19"},
        {"0", "0"},
        {"", ""},
        {"XX", "XX"},
        {"-3", "-3"},
    };
    TveicProd veiculo;
    for (const auto& c : casos) {
        veiculo.tpComb = c.tpComb;
        EXPECT_EQ(veiculo.CombDescricao(), c.esperado) << "tpComb '" << c.tpComb << "'";
    }
}

// The setter neither checks nor trims: a short code, letters and an empty text are stored as they
// come.
TEST(NFeItens, CfopIsStoredAsGiven) {
    TProd prod;
    for (const char* cfop : {"5102", "51", "ABCD", ""}) {
        prod.DefinirCFOP(cfop);
        EXPECT_EQ(prod.CFOP, cfop);
    }
}

TEST(NFeItens, CopiedItemSharesNothingWithItsSource) {
    TDetCollectionItem origem;
    origem.Prod.cProd = "P1";
    origem.Prod.DefinirCFOP("5102");
    origem.Prod.vUnCom = 1.2345678901;
    auto& di = origem.Prod.DI.New();
    di.nDi = "DI-1";
    di.adi.New().nDraw = "D1";
    origem.Prod.detExport->New().chNFe = "35";
    origem.Prod.CredPresumido->New().pCredPresumido = 1.5;
    origem.Prod.comb.origComb->New().cUFOrig = 35;
    origem.Prod.comb.ICMSCons.UFcons = "SP";
    origem.Prod.veicProd.chassi = "9BW";
    origem.Imposto.ICMS.motDesICMSST = TpcnMotivoDesoneracaoICMS::mdiNenhum;
    origem.Imposto.ICMS.motRedAdRem = TmotRedAdRem::motOutros;
    origem.Imposto.ICMS.qBCMonoRet = Currency::FromScaled(12345);
    origem.Imposto.ICMS.cBenefRBC = "SP000001";
    origem.Imposto.PISST.indSomaPISST = TIndSomaPISST::ispPISSTCompoe;
    origem.obsFisco.xTexto = "fisco";

    // The target starts with two DI entries, one med entry and a vICMS of 99, none of which the
    // source has in that form. After Assign the counts must be 1 and 0 and the amount zero, so
    // Assign replaces and does not merge.
    TDetCollectionItem destino;
    destino.Prod.DI.New();
    destino.Prod.DI.New();
    destino.Prod.med.New();
    destino.Imposto.ICMS.vICMS = 99;
    destino.Assign(origem);
    EXPECT_EQ(destino, origem);
    EXPECT_EQ(destino.Prod.CFOP, "5102");
    EXPECT_EQ(destino.Prod.DI.Count(), 1);
    EXPECT_EQ(destino.Prod.med.Count(), 0);
    EXPECT_EQ(destino.Imposto.ICMS.vICMS, Currency());
    // Compares the addresses of the list objects, since equal contents alone would not rule out a
    // shared list.
    EXPECT_NE(&*destino.Prod.detExport, &*origem.Prod.detExport);

    // Changes the source two lists deep; a copy that shared an inner list would change with it.
    origem.Prod.DI[0].adi[0].nDraw = "mudado";
    origem.Prod.comb.origComb->GetItem(0).cUFOrig = 41;
    EXPECT_EQ(destino.Prod.DI[0].adi[0].nDraw, "D1");
    EXPECT_EQ(destino.Prod.comb.origComb->GetItem(0).cUFOrig, 35);
}

TEST(NFeItens, ListCopyLeavesAsManyItemsAsTheSource) {
    TDetCollection tres;
    TDetCollection cinco;
    for (int i = 1; i <= 3; ++i) tres.New().Prod.nItem = i;
    // Numbered from 11 to 15, so that an item left over from the longer list could not pass for a
    // copied 3.
    for (int i = 1; i <= 5; ++i) cinco.New().Prod.nItem = 10 + i;
    cinco.Assign(tres);
    ASSERT_EQ(cinco.Count(), 3);
    EXPECT_EQ(cinco[2].Prod.nItem, 3);
}
