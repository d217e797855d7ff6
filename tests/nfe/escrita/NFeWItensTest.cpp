// The item writer: det and prod with their lists, the GTIN rule and the changes
// it makes to the model, and the special product groups.
#include <gtest/gtest.h>

#include <algorithm>

#include "fiscal/common/validacao/Validador.h"
#include "tests/nfe/support/NFeWItensDocumento.h"

namespace quorlen::nfe {
namespace {

using platform::Currency;
using test::AlertasDoID;
using test::GerarItem;
using test::Grupo;
using test::TagsTexto;

// The tests fill the product of an item, run the writer and compare the XML, the alerts and, where
// the writer changes it, the model. Most generate a single item with GerarItem. Those that depend
// on the item's position, the number of items or the text form run GerarXml and read the output
// from the writer's Gerador. A recurring rule is that a questionable value or an overlong list is
// still written as given, with the problem reported as an alert. Alerts are filled during
// generation, so they are read after it.
bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

TEST(NFeWItensGTIN, FromLayout400ABlankGTINBecomesSemGtinInTheXmlAndTheModel) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    // Kept as a reference so that the checks at the end see what the writer did to the document.
    TProd& prod = nfe.Det.Items(0).Prod;
    // A single space here and an empty string in the other field cover the two kinds of blank.
    prod.cEAN = " ";
    prod.cEANTrib.clear();
    TNFeW w(nfe);
    const std::string det = GerarItem(w);
    EXPECT_TRUE(Contem(det, "<cEAN>SEM GTIN</cEAN>")) << det;
    EXPECT_TRUE(Contem(det, "<cEANTrib>SEM GTIN</cEANTrib>"));
    EXPECT_EQ(prod.cEAN, "SEM GTIN");
    EXPECT_EQ(prod.cEANTrib, "SEM GTIN");
    // The substituted text must pass the GTIN check, although it is not a number.
    EXPECT_TRUE(AlertasDoID(w, "I03").empty());
}

TEST(NFeWItensGTIN, BeforeLayout400AnEmptyGTINStaysEmpty) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 3.1);
    TProd& prod = nfe.Det.Items(0).Prod;
    prod.cEAN.clear();
    prod.cEANTrib.clear();
    TNFeW w(nfe);
    const std::string det = GerarItem(w);
    // The tag itself is still required, so an empty value gives an empty element and not a missing
    // one.
    EXPECT_TRUE(Contem(det, "<cEAN/>")) << det;
    EXPECT_TRUE(Contem(det, "<cEANTrib/>"));
    EXPECT_TRUE(prod.cEAN.empty());
    EXPECT_TRUE(prod.cEANTrib.empty());
}

TEST(NFeWItensGTIN, AWrongCheckDigitIsWrittenAndAlerted) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    // For the first twelve digits 789100031550, the sum with weights 1 and 3 is 73, so the check
    // digit is 7. Ending in 8 makes the code wrong by that digit alone.
    nfe.Det.Items(0).Prod.cEANTrib = "7891000315508";
    TNFeW w(nfe);
    const std::string det = GerarItem(w);
    EXPECT_TRUE(Contem(det, "<cEANTrib>7891000315508</cEANTrib>"));
    const auto alertas = AlertasDoID(w, "I12");
    ASSERT_EQ(alertas.size(), 1U);
    EXPECT_TRUE(Contem(alertas[0],
                       "/cEANTrib(Código de Barra do Item Tributação) - " + common::MensagemErroGTIN("7891000315508")));
    // The commercial GTIN keeps its valid value, so the alert must name the taxable one and not
    // both.
    EXPECT_TRUE(AlertasDoID(w, "I03").empty());
}

TEST(NFeWItensProd, TheFixedDescriptionReplacesOnlyTheFirstItemOfAnNFCeInHomologation) {
    const std::string fixa = "<xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xProd>";
    for (const int modelo : {65, 55}) {
        TNFe nfe;
        test::DocumentoComItem(nfe, 4.0, modelo);
        // The second item shows that the replacement stops at the first, even for an NFC-e.
        test::NovoItem(nfe);
        nfe.Ide.tpAmb = common::TpcnTipoAmbiente::taHomologacao;
        TNFeW w(nfe);
        // The whole document is generated because the rule depends on the item's position.
        w.GerarXml();
        const std::string xml = w.Gerador.ArquivoFormatoXML;
        const std::string item1 = Grupo(xml, "det");
        // Starting the search at the first closing tag skips item 1, so the next det found is item
        // 2.
        const std::string item2 = Grupo(xml.substr(xml.find("</det>")), "det");
        EXPECT_EQ(Contem(item1, fixa), modelo == 65) << modelo;
        EXPECT_TRUE(Contem(item2, "<xProd>Cafe torrado e moido 500g</xProd>")) << modelo;
    }
}

TEST(NFeWItensProd, AnNCMHasTwoOrEightDigitsAndAnyOtherLengthIsAlerted) {
    // "00" has two digits and "09012100" eight, so both pass. "0901" has four, and it is written
    // unchanged with an alert.
    for (const auto& [ncm, alerta] : {std::pair{"00", false}, std::pair{"09012100", false}, std::pair{"0901", true}}) {
        TNFe nfe;
        test::DocumentoComItem(nfe, 4.0);
        nfe.Det.Items(0).Prod.NCM = ncm;
        TNFeW w(nfe);
        EXPECT_TRUE(Contem(GerarItem(w), std::string("<NCM>") + ncm + "</NCM>"));
        EXPECT_EQ(AlertasDoID(w, "I05").size(), alerta ? 1U : 0U) << ncm;
    }
}

TEST(NFeWItensProd, TheScaleIndicatorAndMakerComeWithACESTAndOnlyFromLayout400) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    TProd& prod = nfe.Det.Items(0).Prod;
    // Scale indicator and maker are filled but there is no CEST yet, so the first check finds
    // cBenef directly after the NCM.
    prod.indEscala = TpcnIndEscala::ieRelevante;
    prod.CNPJFab = test::kCNPJEmitente;
    prod.cBenef = "SP123456";
    TNFeW w(nfe);
    EXPECT_TRUE(Contem(GerarItem(w), "<NCM>09012100</NCM><cBenef>SP123456</cBenef><CFOP>5102</CFOP>"));

    // The dots are removed on writing: 01.003.00 becomes 0100300. With a CEST present, the
    // indicator and the maker now appear between it and cBenef.
    prod.CEST = "01.003.00";
    EXPECT_TRUE(Contem(GerarItem(w), "<NCM>09012100</NCM><CEST>0100300</CEST><indEscala>S</indEscala><CNPJFab>" +
                                         std::string(test::kCNPJEmitente) + "</CNPJFab><cBenef>SP123456</cBenef>"));

    // The CEST survives in 3.1, but CFOP follows it at once: the indicator, the maker and cBenef
    // are all left out despite still being set.
    nfe.infNFe.Versao = 3.1;
    const std::string det310 = GerarItem(w);
    EXPECT_TRUE(Contem(det310, "<NCM>09012100</NCM><CEST>0100300</CEST><CFOP>5102</CFOP>")) << det310;
}

TEST(NFeWItensProd, TheUnitValueHasTenDecimalsFromLayout200AndFourBefore) {
    for (const auto& [versao, esperado] :
         {std::pair{2.0, "<vUnCom>1.2345678901</vUnCom>"}, std::pair{1.1, "<vUnCom>1.2346</vUnCom>"}}) {
        TNFe nfe;
        test::DocumentoComItem(nfe, versao);
        // The value has exactly ten decimals, so 2.0 keeps it whole, while 1.1 rounds it to 1.2346
        // instead of cutting it to 1.2345.
        nfe.Det.Items(0).Prod.vUnCom = 1.2345678901;
        TNFeW w(nfe);
        EXPECT_TRUE(Contem(GerarItem(w), esperado)) << versao;
    }
}

// After impostoDevol the item's own record takes infAdProd again.
TEST(NFeWItensProd, TheTextFormWritesTheItemsRecordsWithItsAdditionalInformation) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    TDetCollectionItem& det = nfe.Det.Items(0);
    det.infAdProd = "Info do item";
    // Brings in the returned tax, whose UA record is checked below, so that the additional
    // information is tested together with it.
    det.pDevol = Currency(10);
    TNFeW w(nfe);
    // Must be set before GerarXml, which fills the text form in the same run as the XML.
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const std::string& txt = w.Gerador.ArquivoFormatoTXT;
    // The expected text spans the end of record H and the start of I, so it also fixes their order
    // and the line break. The empty field between the NCM and the CFOP keeps its separators.
    EXPECT_TRUE(Contem(txt, "H|1|Info do item\r\nI|P-1|7891000315507|Cafe torrado e moido 500g|09012100||5102|"))
        << txt;
    // The tax agrees with its base and rate: 18% of 25.00 is 4.50.
    EXPECT_TRUE(Contem(txt, "N02|0|00|3|25.00|18.0000|4.50|"));
    EXPECT_TRUE(Contem(txt, "UA|10.00"));
}

// The amount is never set. By sea it is written as 0.00 because it is required, and by road the
// tag is absent.
TEST(NFeWItensListas, TheAFRMMIsRequiredOnlyForTransportBySea) {
    for (const auto via : {TpcnTipoViaTransp::tvMaritima, TpcnTipoViaTransp::tvRodoviaria}) {
        TNFe nfe;
        test::DocumentoComItem(nfe, 4.0);
        TDICollectionItem& di = nfe.Det.Items(0).Prod.DI.New();
        di.nDi = "2401234567";
        di.dDi = platform::EncodeDate(2024, 1, 10);
        di.xLocDesemb = "Santos";
        di.UFDesemb = "SP";
        di.dDesemb = platform::EncodeDate(2024, 1, 12);
        di.tpViaTransp = via;
        di.tpIntermedio = TpcnTipoIntermedio::tiContaPropria;
        di.cExportador = "EXP-1";
        TAdiCollectionItem& adi = di.adi.New();
        adi.nAdicao = 1;
        adi.nSeqAdi = 1;
        adi.cFabricante = "FAB-1";
        TNFeW w(nfe);
        const std::string grupoDI = Grupo(GerarItem(w), "DI");
        EXPECT_EQ(Contem(grupoDI, "<vAFRMM>0.00</vAFRMM>"), via == TpcnTipoViaTransp::tvMaritima) << grupoDI;
        // The addition is cut out of the DI group, which proves the nesting. The model's nSeqAdi
        // is written as nSeqAdic.
        EXPECT_EQ(TagsTexto(Grupo(grupoDI, "adi")), "adi nAdicao nSeqAdic cFabricante");
    }
}

TEST(NFeWItensListas, AnExportDetailWithOnlyADrawbackHasNoExportIndGroup) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    // The drawback number is the only field given, so there is nothing to put in exportInd and the
    // group is omitted rather than written empty.
    nfe.Det.Items(0).Prod.detExport->New().nDraw = "20240001";
    TNFeW w(nfe);
    EXPECT_EQ(TagsTexto(Grupo(GerarItem(w), "detExport")), "detExport nDraw");
}

// Nine NVE codes go over the limit of 8 and five credits over the limit of 4. Each list gives one
// alert, and no entry is lost.
TEST(NFeWItensListas, ListsPastTheirLimitAreWrittenWholeWithAnAlert) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    TProd& prod = nfe.Det.Items(0).Prod;
    // The codes are identical on purpose or not at no cost to the count: repeated values are
    // written as many times as they occur.
    for (int i = 0; i < 9; ++i) prod.NVE.New().NVE = "AA0001";
    for (int i = 0; i < 5; ++i) {
        TCredPresumidoCollectionItem& cred = prod.CredPresumido->New();
        cred.cCredPresumido = "SP000001";
        cred.pCredPresumido = 1;
        cred.vCredPresumido = 1;
    }
    // The last entry's code is short: its alert comes before the list's.
    prod.CredPresumido->Items(4).cCredPresumido = "SP1";
    TNFeW w(nfe);
    const std::string prodXml = Grupo(GerarItem(w), "prod");
    EXPECT_EQ(test::Ocorrencias(prodXml, "NVE"), 9);
    EXPECT_EQ(test::Ocorrencias(prodXml, "gCred"), 5);
    const auto nve = AlertasDoID(w, "I05a");
    ASSERT_EQ(nve.size(), 1U);
    EXPECT_TRUE(Contem(nve[0], "Número de ocorrências maior que o máximo permitido - Máximo 8."));
    const auto cred = AlertasDoID(w, "I05g");
    ASSERT_EQ(cred.size(), 1U);
    EXPECT_TRUE(Contem(cred[0], "- Máximo 4."));
    const auto& alertas = w.Gerador.ListaDeAlertas;
    // The slash after the ID makes the match exact, so a longer ID with the same beginning is not
    // taken for it.
    const auto codigoCurto =
        std::find_if(alertas.begin(), alertas.end(), [](const std::string& a) { return Contem(a, "ID:I05h/"); });
    // Without this check, a missing alert would leave the iterator at the end of the list and the
    // comparison below would not test the order.
    ASSERT_NE(codigoCurto, alertas.end());
    EXPECT_LT(codigoCurto, std::find(alertas.begin(), alertas.end(), cred[0]));
}

TEST(NFeWItensListas, MoreThan990ItemsAreWrittenWithAnAlert) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    // Starts at 1 because the document already has an item: 990 more make 991, one above the
    // limit.
    for (int i = 1; i < 991; ++i) test::NovoItem(nfe);
    TNFeW w(nfe);
    w.GerarXml();
    EXPECT_TRUE(Contem(w.Gerador.ArquivoFormatoXML, "<det nItem=\"991\">"));
    const auto alertas = AlertasDoID(w, "H02");
    ASSERT_EQ(alertas.size(), 1U);
    EXPECT_TRUE(Contem(alertas[0],
                       "/nItem(Numero do item) - Número de ocorrências maior que o máximo permitido - "
                       "Máximo 990."));
}

// Two model fields change tag name with the layout: Cilin is written as CM3 in 1.1 and cilin in
// 2.0, and CMT as CMKG and then CMT.
TEST(NFeWItensEspeciais, TheVehicleFieldsFollowTheLayout) {
    for (const auto& [versao, campos] :
         {std::pair{1.1,
                    "veicProd tpOp chassi cCor xCor pot CM3 pesoL pesoB nSerie tpComb nMotor CMKG dist anoMod "
                    "anoFab tpPint tpVeic espVeic VIN condVeic cMod"},
          std::pair{2.0,
                    "veicProd tpOp chassi cCor xCor pot cilin pesoL pesoB nSerie tpComb nMotor CMT dist anoMod "
                    "anoFab tpPint tpVeic espVeic VIN condVeic cMod cCorDENATRAN lota tpRest"}}) {
        TNFe nfe;
        test::DocumentoComItem(nfe, versao);
        TveicProd& veic = nfe.Det.Items(0).Prod.veicProd;
        veic.chassi = "9BWZZZ377VT004251";
        veic.cCor = "1";
        veic.xCor = "BRANCO";
        veic.pot = "100";
        veic.Cilin = "1600";
        veic.tpComb = "16";
        veic.CMT = "150000000";
        veic.anoMod = 2024;
        veic.anoFab = 2023;
        // Set for both layouts, so their absence in 1.1 comes from the layout. In 2.0 tpRest is
        // written although its value is 0.
        veic.lota = 5;
        veic.tpRest = 0;
        TNFeW w(nfe);
        EXPECT_EQ(TagsTexto(Grupo(GerarItem(w), "veicProd")), campos) << versao;
    }
}

TEST(NFeWItensEspeciais, TheMedicineCodeIsCheckedAndFromLayout400ASecondMedicineIsAlerted) {
    // The word ISENTO and a code of thirteen digits are accepted. ABCDEF is neither, so it gets an
    // alert, but the group is written the same way in all three cases.
    for (const auto& [codigo, alerta] :
         {std::pair{"ABCDEF", true}, std::pair{"ISENTO", false}, std::pair{"1234567890123", false}}) {
        TNFe nfe;
        test::DocumentoComItem(nfe, 4.0);
        nfe.Det.Items(0).Prod.med.New().cProdANVISA = codigo;
        TNFeW w(nfe);
        EXPECT_EQ(TagsTexto(Grupo(GerarItem(w), "med")), "med cProdANVISA vPMC");
        const auto alertas = AlertasDoID(w, "K01a");
        ASSERT_EQ(alertas.size(), alerta ? 1U : 0U) << codigo;
        if (alerta) {
            EXPECT_TRUE(Contem(alertas[0], "/cProdANVISA(Código de Produto da ANVISA) - Valor inválido.."));
        }
    }
    // Two medicines with an accepted code are tried in each layout, so the alert under K01
    // concerns their number and not their codes.
    for (const auto& [versao, alerta] : {std::pair{4.0, true}, std::pair{3.1, false}}) {
        TNFe nfe;
        test::DocumentoComItem(nfe, versao);
        for (int i = 0; i < 2; ++i) {
            TmedCollectionItem& med = nfe.Det.Items(0).Prod.med.New();
            med.cProdANVISA = "ISENTO";
            med.nLote = "L1";
        }
        TNFeW w(nfe);
        // The second medicine is written in both layouts, with or without the alert.
        EXPECT_EQ(test::Ocorrencias(GerarItem(w), "med"), 2);
        EXPECT_EQ(AlertasDoID(w, "K01").size(), alerta ? 1U : 0U) << versao;
    }
}

TEST(NFeWItensEspeciais, TheFuelGroupIsWrittenOnlyWithAnANPCode) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    // The consuming state is filled but the ANP code is not, and that is not enough to open the
    // group.
    nfe.Det.Items(0).Prod.comb.UFcons = "SP";
    TNFeW w(nfe);
    EXPECT_FALSE(Contem(GerarItem(w), "<comb>"));
}

TEST(NFeWItensEspeciais, TheGLPPercentagesAreWrittenWithTheirOwnDecimals) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    TComb& comb = nfe.Det.Items(0).Prod.comb;
    comb.cProdANP = 210203001;
    comb.descANP = "GLP";
    comb.pGLP = Currency(100);
    // pGLP is written with two decimals and the two gas percentages with four. pGNn was not set
    // and still appears, as 0.0000.
    comb.pGNi = Currency::FromDouble(40.5);
    comb.vPart = Currency(10);
    comb.UFcons = "SP";
    TNFeW w(nfe);
    EXPECT_TRUE(Contem(Grupo(GerarItem(w), "comb"),
                       "<descANP>GLP</descANP><pGLP>100.00</pGLP><pGNn>0.0000</pGNn><pGNi>40.5000</pGNi>"
                       "<vPart>10.00</vPart><UFCons>SP</UFCons>"));
}

TEST(NFeWItensEspeciais, AFuelInLayout310WritesNeitherCIDENorThePumpReading) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 3.1);
    TComb& comb = nfe.Det.Items(0).Prod.comb;
    comb.cProdANP = 320102001;
    // Every fuel field set here must appear in the output, so the exact tag list shows that no
    // CIDE or pump reading group slips in between or after them.
    comb.pMixGN = Currency(5);
    comb.CODIF = "123";
    comb.qTemp = Currency(40);
    comb.UFcons = "SP";
    comb.pBio = Currency(12);
    TNFeW w(nfe);
    EXPECT_EQ(TagsTexto(Grupo(GerarItem(w), "comb")), "comb cProdANP pMixGN CODIF qTemp UFCons pBio");
    EXPECT_TRUE(AlertasDoID(w, "L120").empty());
}

TEST(NFeWItensEspeciais, AFuelInLayout110WithItsOwnICMSUsesTheOldGroups) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 1.1);
    TComb& comb = nfe.Det.Items(0).Prod.comb;
    comb.cProdANP = 320102001;
    comb.UFcons = "SP";
    // The fuel's own ICMS value opens ICMSComb, where all four fields are written although one was
    // given. The state set above does not appear in this layout's output.
    comb.ICMS.vICMS = Currency(3);
    TNFeW w(nfe);
    EXPECT_EQ(TagsTexto(Grupo(GerarItem(w), "comb")), "comb cProdANP ICMSComb vBCICMS vICMS vBCICMSST vICMSST");
}

}  // namespace
}  // namespace quorlen::nfe
