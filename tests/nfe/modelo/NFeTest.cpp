/*
 * Checks the whole document model: the defaults of a new TNFe, the payment list with its own
 * change amount, and copying a document in full. Preencher fills a document the same way each
 * time, so a second one filled by it serves as the expected value after a copy, and
 * ConferirDocumento compares the two. The copy tests cover a target that already holds data, a
 * source destroyed afterwards, a document copied onto itself and a list installed from outside.
 */
#include "fiscal/nfe/modelo/NFe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/nfe/support/NFeComparacao.h"

using namespace quorlen::nfe;
using quorlen::common::TpcnTipoAmbiente;

namespace {

// Fills one entry of every list family, nested lists included, with values
// that differ from every default.
void Preencher(TNFe& nfe) {
    // The prefix "NFe" and the 44 digits of the key. The signature's URI further down is the same
    // text after a "#".
    nfe.infNFe.ID = "NFe35240111222333000181550010000000011000000014";
    nfe.infNFe.Versao = 4;
    nfe.Ide.nNF = 1;
    nfe.Ide.tpAmb = TpcnTipoAmbiente::taHomologacao;
    auto& ref = nfe.Ide.NFref.New();
    ref.refNFe = "35240111222333000181550010000000021000000029";
    ref.RefNF.CNPJ = "11222333000181";
    ref.RefNFP.modelo = "04";
    ref.RefECF.modelo = TpcnECFModRef::ECFModRef2D;
    nfe.Emit.xNome = "EMITENTE LTDA";
    nfe.Emit.EnderEmit.xMun = "SAO PAULO";
    nfe.Emit.CRT = TpcnCRT::crtSimplesNacional;
    nfe.Avulsa.vDAR = 10;
    // A new recipient has 1058 here, so another code is needed to show that the field is copied.
    nfe.Dest.EnderDest.cPais = 1600;
    nfe.Retirada.xNome = "RETIRADA";
    // The delivery place starts at 0, unlike the two addresses, so 1058 does differ from the
    // default.
    nfe.Entrega.cPais = 1058;
    // Three entries, a number the copy tests count on.
    nfe.autXML->New().CNPJCPF = "12345678909";
    nfe.autXML->New().CNPJCPF = "11222333000181";
    nfe.autXML->New().CNPJCPF = "98765432100";

    auto& item = nfe.Det.New();
    item.Prod.nItem = 1;
    item.Prod.DefinirCFOP("5102");
    item.Prod.NVE.New().NVE = "AA0001";
    auto& di = item.Prod.DI.New();
    di.nDi = "DI-1";
    di.adi.New().nDraw = "D1";
    item.Prod.detExport->New().nRE = "RE";
    item.Prod.rastro.New().nLote = "L1";
    item.Prod.med.New().cProdANVISA = "1234";
    item.Prod.arma.New().tpArma = TpcnTipoArma::taUsoRestrito;
    item.Prod.CredPresumido->New().cCredPresumido = "SP1";
    item.Prod.comb.origComb->New().pOrig = 100;
    item.Prod.veicProd.tpComb = "02";
    // The default is dbisPrecoTabelado, so the "none" value is the one that reveals a field left
    // uncopied.
    item.Imposto.ICMS.modBCST = TpcnDeterminacaoBaseIcmsST::dbisNenhum;
    item.Imposto.ISSQN.cListServ = "01.01";
    item.obsCont.xTexto = "obs";

    nfe.Total.ICMSTot.vNF = 123;
    nfe.Total.ISSQNtot.dCompet = 45000;
    auto& vol = nfe.Transp.Vol.New();
    vol.qVol = 2;
    // Two entries in a list inside a list item, checked by count after the copy.
    vol.Lacres.New().nLacre = "LACRE-1";
    vol.Lacres.New().nLacre = "LACRE-2";
    nfe.Transp.Reboque.New().placa = "ABC1D23";
    nfe.Transp.veicTransp.placa = "XYZ9A87";
    nfe.Cobr.Fat.nFat = "F1";
    nfe.Cobr.Dup.New().nDup = "001";
    nfe.pag.vTroco = 5;
    auto& pagamento = nfe.pag.New();
    pagamento.vPag = 128;
    pagamento.tBand = TpcnBandeiraCartao::bcElo;
    nfe.infIntermed.CNPJ = "11222333000181";
    nfe.InfAdic.infCpl = "complementar";
    nfe.InfAdic.obsCont.New().xCampo = "campo";
    nfe.InfAdic.obsFisco.New().xTexto = "fisco";
    nfe.InfAdic.procRef.New().tpAto = TtpAto::taConvenioICMS;
    nfe.exporta.UFSaidaPais = "SP";
    nfe.compra.xPed = "PED";
    nfe.cana.fordia.New().dia = 3;
    nfe.cana.deduc.New().xDed = "DED";
    nfe.cana.qTotMes = 1.23456789;
    nfe.infNFeSupl.qrCode = "https://qr";
    nfe.signature.URI = "#NFe35240111222333000181550010000000011000000014";
    nfe.signature.DigestValue = "digest";
    nfe.procNFe.nProt = "135240000000001";
    nfe.procNFe.cStat = 100;
    nfe.infRespTec.idCSRT = 1;
    nfe.agropecuario.guiaTransito.tpGuia = TtpGuia::tpgGTA;
    nfe.agropecuario.defensivo.nReceituario = "R1";
}

}  // namespace

TEST(NFe, NewDocumentHasTheDefaults) {
    TNFe nfe;
    for (const auto* endereco : {&nfe.Emit.EnderEmit, &nfe.Dest.EnderDest}) {
        EXPECT_EQ(endereco->cPais, 1058);
        EXPECT_EQ(endereco->xPais, "BRASIL");
    }
    // Unlike the issuer's and the recipient's addresses, these places have no country until one is
    // given.
    for (const auto* local : {&nfe.Retirada, &nfe.Entrega}) {
        EXPECT_EQ(local->cPais, 0);
        EXPECT_EQ(local->xPais, "");
    }
    EXPECT_EQ(nfe.infNFe.Versao, 0);
    EXPECT_EQ(nfe.infNFe.ID, "");
    EXPECT_EQ(nfe.Emit.CRT, TpcnCRT::crtRegimeNormal);
    EXPECT_EQ(nfe.Ide.tpAmb, TpcnTipoAmbiente::taProducao);
    EXPECT_EQ(nfe.pag.vTroco, Currency());
    EXPECT_EQ(nfe.agropecuario.guiaTransito.tpGuia, TtpGuia::tpgNenhum);
    for (int n :
         {nfe.Ide.NFref.Count(), nfe.autXML->Count(), nfe.Det.Count(), nfe.pag.Count(), nfe.Transp.Vol.Count(),
          nfe.Transp.Reboque.Count(), nfe.Cobr.Dup.Count(), nfe.InfAdic.obsCont.Count(), nfe.InfAdic.obsFisco.Count(),
          nfe.InfAdic.procRef.Count(), nfe.cana.fordia.Count(), nfe.cana.deduc.Count()})
        EXPECT_EQ(n, 0);
}

TEST(NFe, NewPaymentHasNoIndicatorAndNoBrand) {
    TNFe nfe;
    auto& pagamento = nfe.pag.New();
    EXPECT_EQ(pagamento.indPag, TpcnIndicadorPagamento::ipNenhum);
    // The "no brand" member has the number 255 and not 0, so a zero-initialised field would stand
    // for something else.
    EXPECT_EQ(static_cast<int>(pagamento.tBand), 255);
    EXPECT_EQ(pagamento.tpIntegra, quorlen::common::TtpIntegra::tiNaoInformado);
    // Add and New must give an item with the same defaults.
    EXPECT_EQ(nfe.pag.Add().tBand, TpcnBandeiraCartao::bcNenhum);
}

// The change amount belongs to the collection itself and not to an item, so copying only the items
// would lose it. The first copy, from a list without items, must still carry the amount and drop
// the two payments the target had.
TEST(NFe, PaymentCopyTakesChangeAndItemCount) {
    TpagCollection a;
    a.New();
    a.New();
    TpagCollection b;
    b.vTroco = Currency::FromScaled(50000);
    a.Assign(b);
    EXPECT_EQ(a.vTroco, b.vTroco);
    EXPECT_EQ(a.Count(), 0);

    b.New().vPag = 7;
    a.Assign(b);
    ASSERT_EQ(a.Count(), 1);
    EXPECT_EQ(a[0].vPag, Currency(7));
}

TEST(NFe, CopySurvivesTheSourceAndDropsWhatTheTargetHeld) {
    // Filled separately, because the source of the copy no longer exists when the comparison is
    // made.
    TNFe referencia;
    Preencher(referencia);

    TNFe copia;
    copia.Ide.NFref.New();
    copia.Ide.NFref.New();
    copia.Det.New();
    copia.Det.New();
    copia.Transp.Vol.New().Lacres.New();
    // Preencher leaves this field alone, so it must be blank again after the copy. A copy that
    // skipped empty values would keep "antigo".
    copia.agropecuario.defensivo.CPFRespTec = "antigo";
    {
        // Freed at the end of this block, so a list shared with the copy would be dangling in the
        // checks that follow.
        auto origem = std::make_unique<TNFe>();
        Preencher(*origem);
        copia.Assign(*origem);
        EXPECT_NE(&copia.Transp.Vol[0].Lacres[0], &origem->Transp.Vol[0].Lacres[0]);
    }
    quorlen::test::ConferirDocumento(copia, referencia);
    EXPECT_EQ(copia.autXML->Count(), 3);
    // The target had two references before and the source has one.
    EXPECT_EQ(copia.Ide.NFref.Count(), 1);
    EXPECT_EQ(copia.Transp.Vol[0].Lacres.Count(), 2);

    // Still usable: the lists are the copy's own.
    copia.Det[0].Prod.DI[0].adi.New().nDraw = "D2";
    copia.autXML->New();
    EXPECT_EQ(copia.Det[0].Prod.DI[0].adi.Count(), 2);
}

TEST(NFe, CopyOntoItselfKeepsTheDocument) {
    TNFe nfe;
    Preencher(nfe);
    // Copies onto itself at three levels: document, payment list and item. An Assign that cleared
    // the target before reading the source would lose the data.
    nfe.Assign(nfe);
    nfe.pag.Assign(nfe.pag);
    nfe.Det[0].Assign(nfe.Det[0]);
    // Filled afresh, since comparing the document with itself would prove nothing.
    TNFe referencia;
    Preencher(referencia);
    quorlen::test::ConferirDocumento(nfe, referencia);
}

TEST(NFe, CopyFillsAnInstalledAuthorisedList) {
    TNFe nfe;
    auto propria = std::make_unique<TautXMLCollection>();
    propria->New().CNPJCPF = "antigo";
    // Taken before the move, after which propria is null.
    TautXMLCollection* instalada = propria.get();
    nfe.autXML.Install(std::move(propria));

    TNFe origem;
    Preencher(origem);
    nfe.Assign(origem);
    // Assign fills the list that was installed and does not put another in its place, so whoever
    // kept the pointer sees the three new entries.
    EXPECT_EQ(&*nfe.autXML, instalada);
    ASSERT_EQ(instalada->Count(), 3);
    EXPECT_EQ(instalada->GetItem(0).CNPJCPF, "12345678909");
}
