// The hand-made authorised NF-e of layout 4.00 with five items (a vehicle, a
// medicine, weapons, fuel and a service), every kind of referenced document
// and every closing group, read into a new model and checked group by group
// against the file. Each expected group is built whole, so a field the reader
// fills by mistake fails as surely as one it misses.
#include <gtest/gtest.h>

#include <string>

#include "platform/DateTime.h"
#include "tests/nfe/support/NFeRDocumentos.h"

using namespace quorlen::nfe;
using namespace quorlen::test;
using quorlen::common::TIndicadorEx;
using quorlen::common::TpcnCstCofins;
using quorlen::common::TpcnCSTIcms;
using quorlen::common::TpcnCstPis;
using quorlen::common::TpcnOrigemMercadoria;
using quorlen::platform::EncodeDate;
using quorlen::platform::EncodeDateTime;

namespace {

// The expected values below mirror this file by hand, so a change to either needs the same change
// in the other.
constexpr const char* kArquivo = "nfeProc-55-v400-completo.xml";
// The key's 44 digits repeat values of the identification: 35 is cUF, 2403 the year and month, 55
// the modelo, 001 the serie, 000004321 the nNF, 1 the tpEmis, 87654321 the cNF and the last 8 the
// cDV. The 14 digits after 2403 are the CNPJ of the Avulsa group. The identifier, the signature's
// URI and the protocol are checked against this one constant.
constexpr const char* kChaveCompleta = "35240333400112000199550010000043211876543218";

// The file is read once, before the first test of the suite, and the tests share the resulting
// model. Each test only compares, so they can run in any order or singly.
class NFeRDocumentoCompleto : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The pointer is set before the read, so TearDownTestSuite has the model to delete
        // whatever the read reports.
        nfe_ = new TNFe;
        Ler(*nfe_, Fixture(kArquivo));
    }
    static void TearDownTestSuite() {
        delete nfe_;
        // Cleared so that no dangling pointer is left; a repeated run of the suite builds a new
        // model in SetUpTestSuite.
        nfe_ = nullptr;
    }
    // Handed out as const because the model is shared: a test that changed it would alter what the
    // later ones see. Valid only between SetUpTestSuite and TearDownTestSuite.
    static const TNFe& nfe() { return *nfe_; }

private:
    static TNFe* nfe_;
};

TNFe* NFeRDocumentoCompleto::nfe_ = nullptr;

// Builds the part of a product that the five items have in common. Unit, quantity and unit price
// go to both the commercial and the taxable fields, so an item where the two differ must overwrite
// one side. Fields not set here keep a new TProd's values, and each test adds only what its item
// has beyond them.
TProd ProdutoComum(int nItem, const char* cProd, const char* xProd, const char* NCM, const char* CFOP,
                   const char* unidade, const char* quantidade, double unitario, const char* total) {
    TProd prod;
    prod.nItem = nItem;
    prod.cProd = cProd;
    prod.cEAN = "SEM GTIN";
    prod.xProd = xProd;
    prod.NCM = NCM;
    prod.DefinirCFOP(CFOP);
    prod.uCom = unidade;
    // Quantity and total come as decimal text for M, while the unit price is a plain double.
    prod.qCom = M(quantidade);
    prod.vUnCom = unitario;
    prod.vProd = M(total);
    prod.cEANTrib = "SEM GTIN";
    prod.uTrib = unidade;
    prod.qTrib = M(quantidade);
    prod.vUnTrib = unitario;
    prod.IndTot = TpcnIndicadorTotal::itSomaTotalNFe;
    // Taken from the conversion TextoParaIndEscala instead of a named enumerator. The vehicle and
    // the medicine replace it with their own value.
    prod.indEscala = Codigo(TextoParaIndEscala, "");
    return prod;
}

// Starting point of each expected reference. It sets the coupon model even where the reference is
// no coupon, because the comparison covers RefECF in every reference; only the coupon itself then
// replaces RefECF whole.
TNFrefCollectionItem Referencia() {
    TNFrefCollectionItem ref;
    ref.RefECF.modelo = TpcnECFModRef::ECFModRefVazio;
    return ref;
}

}  // namespace

TEST_F(NFeRDocumentoCompleto, TheFrameAndTheIdentificationReadAsInTheFile) {
    EXPECT_EQ(nfe().infNFe.ID, std::string("NFe") + kChaveCompleta);
    EXPECT_EQ(nfe().infNFe.Versao, 4.0);

    TIde ide;
    ide.cUF = 35;
    ide.cNF = 87654321;
    ide.natOp = "VENDA DE MERCADORIAS E SERVICOS";
    // In layout 4.00 the payment indicator belongs to each payment and not to the identification;
    // the payments test checks it there.
    ide.indPag = TpcnIndicadorPagamento::ipNenhum;
    ide.modelo = 55;
    ide.serie = 1;
    ide.nNF = 4321;
    // Clock time and offset are kept apart: 09:15 stays 09:15 with "-03:00" in FusoDhEmi, and is
    // not moved to 12:15 UTC.
    ide.dEmi = EncodeDateTime(2024, 3, 10, 9, 15, 0);
    ide.dSaiEnt = EncodeDateTime(2024, 3, 10, 14, 30, 45);
    ide.tpNF = quorlen::common::TpcnTipoNFe::tnSaida;
    ide.idDest = TpcnDestinoOperacao::doInterestadual;
    ide.cMunFG = 3550308;
    ide.tpImp = quorlen::common::TpcnTipoImpressao::tiRetrato;
    ide.tpEmis = quorlen::common::TpcnTipoEmissao::teNormal;
    ide.cDV = 8;
    ide.tpAmb = quorlen::common::TpcnTipoAmbiente::taHomologacao;
    ide.finNFe = TpcnFinalidadeNFe::fnNormal;
    ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
    ide.indPres = TpcnPresencaComprador::pcInternet;
    ide.indIntermed = TindIntermed::iiOperacaoComIntermediador;
    ide.procEmi = quorlen::common::TpcnProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = "Quorlen 1.22";
    ide.FusoDhEmi = "-03:00";
    ide.FusoDhSaiEnt = "-03:00";

    // The chained assignment appends an element, copies the blank reference into it and binds the
    // name to the element in the list, so the next line changes the list and not a copy. Each
    // element is filled before the next New(), so no name is used after a later append.
    auto& chave = ide.NFref.New() = Referencia();
    chave.refNFe = "35240211222333000181550010000043001123456789";
    auto& assinada = ide.NFref.New() = Referencia();
    assinada.refNFeSig = "35240211444777000161550010000000771123456798";
    // The coupon's model is read from the first "mod" of the group, whatever
    // reference holds it: the codes 01 and 04 are not coupon models.
    auto& papel = ide.NFref.New() = Referencia();
    // The leading {} fills the aggregate's first subobject, and the values after it follow the
    // order of declaration. A field inserted into the type shifts them, so these lists must change
    // with it. The model 01 is held here as the number 1.
    papel.RefNF = {{}, 35, "2312", "11444777000161", 1, 2, 4567};
    auto& produtor = ide.NFref.New() = Referencia();
    // Here the model is text, and 04 is expected as "4", without its leading zero.
    produtor.RefNFP = {{}, 41, "2311", "52998224725", "ISENTO", "4", 0, 12};
    auto& cte = ide.NFref.New() = Referencia();
    cte.refCTe = "35240311444777000161570010000005551123400009";
    auto& cupom = ide.NFref.New() = Referencia();
    // The coupon's numbers are text and keep their leading zeros.
    cupom.RefECF = {{}, TpcnECFModRef::ECFModRef2D, "003", "000123"};

    // Compared one by one first, so that a failure names the reference, counted from 1; the
    // comparison of the whole identification follows.
    for (int i = 0; i < ide.NFref.Count(); ++i) EXPECT_EQ(nfe().Ide.NFref[i], ide.NFref[i]) << "NFref " << i + 1;
    EXPECT_EQ(nfe().Ide, ide);
}

TEST_F(NFeRDocumentoCompleto, ThePartiesAndPlacesReadAsInTheFile) {
    TEmit emit;
    emit.CNPJCPF = "11222333000181";
    emit.xNome = "COMERCIO DE TESTE LTDA";
    emit.xFant = "LOJA TESTE";
    // The CEP is a number, so 01001000 is held as 1001000. The telephone is text.
    emit.EnderEmit = {{},   "RUA DAS FLORES", "100", "SALA 2", "CENTRO",    3550308, "SAO PAULO",
                      "SP", 1001000,          1058,  "BRASIL", "1133334444"};
    emit.IE = "111222333444";
    emit.IEST = "222333444555";
    emit.IM = "12345";
    emit.CNAE = "4511101";
    emit.CRT = TpcnCRT::crtRegimeNormal;
    EXPECT_EQ(nfe().Emit, emit);

    TAvulsa avulsa;
    avulsa.CNPJ = "33400112000199";
    avulsa.xOrgao = "POSTO FISCAL CENTRO";
    avulsa.matr = "998877";
    avulsa.xAgente = "JOSE AGENTE";
    avulsa.fone = "1132320000";
    avulsa.UF = "SP";
    avulsa.nDAR = "DAR-55";
    // These are plain dates without a time, unlike the issue and exit moments of the
    // identification.
    avulsa.dEmi = EncodeDate(2024, 3, 9);
    avulsa.vDAR = M("12.34");
    avulsa.repEmi = "REPARTICAO CENTRAL";
    avulsa.dPag = EncodeDate(2024, 3, 9);
    EXPECT_EQ(nfe().Avulsa, avulsa);

    // The recipient's address has no country: it is Brazil.
    TDest dest;
    dest.CNPJCPF = "12345678909";
    dest.xNome = "FULANO DE TAL";
    dest.EnderDest = {{},   "AVENIDA BRASIL", "2000", "APTO 12", "JARDIM",     3304557, "RIO DE JANEIRO",
                      "RJ", 20040002,         1058,   "BRASIL",  "21988887777"};
    dest.indIEDest = quorlen::common::TpcnindIEDest::inNaoContribuinte;
    dest.Email = "fulano@example.com";
    EXPECT_EQ(nfe().Dest, dest);

    // A pick-up place without a country keeps none.
    TLocal retirada;
    retirada.CNPJCPF = "11222333000181";
    retirada.xNome = "CENTRO DE DISTRIBUICAO";
    retirada.xLgr = "RODOVIA DOS BANDEIRANTES";
    retirada.nro = "KM 30";
    retirada.xBairro = "INDUSTRIAL";
    retirada.cMun = 3509502;
    retirada.xMun = "CAMPINAS";
    retirada.UF = "SP";
    retirada.CEP = 13000000;
    retirada.fone = "1933330000";
    retirada.IE = "244555666777";
    EXPECT_EQ(nfe().Retirada, retirada);

    // Unlike the pick-up place, this one names its country, so code and name are both expected.
    // Setting the two places side by side shows that the reader fills them separately.
    TLocal entrega;
    entrega.CNPJCPF = "98765432100";
    entrega.xNome = "BELTRANO";
    entrega.xLgr = "RUA B";
    entrega.nro = "5";
    entrega.xCpl = "FUNDOS";
    entrega.xBairro = "TIJUCA";
    entrega.cMun = 3304557;
    entrega.xMun = "RIO DE JANEIRO";
    entrega.UF = "RJ";
    entrega.CEP = 20510000;
    entrega.cPais = 1058;
    entrega.xPais = "BRASIL";
    entrega.fone = "2133330000";
    entrega.Email = "beltrano@example.com";
    EXPECT_EQ(nfe().Entrega, entrega);

    // A wrong count ends the test here, before GetItem is asked for an entry that does not exist.
    ASSERT_EQ(nfe().autXML->Count(), 2);
    EXPECT_EQ(nfe().autXML->GetItem(0).CNPJCPF, "07210392000162");
    EXPECT_EQ(nfe().autXML->GetItem(1).CNPJCPF, "52998224725");
}

TEST_F(NFeRDocumentoCompleto, TheImportedVehicleItemReadsAsInTheFile) {
    // Guards the indexing that follows. Items keep the order of the file, so Det[0] is the item
    // with nItem 1.
    ASSERT_EQ(nfe().Det.Count(), 5);
    const auto& item = nfe().Det[0];

    TProd prod =
        ProdutoComum(1, "VEI-001", "AUTOMOVEL SEDAN 1.6 IMPORTADO", "87032310", "6102", "UN", "1", 80000, "80000");
    prod.NVE.New().NVE = "AA0001";
    prod.NVE.New().NVE = "BB0002";
    prod.CEST = "0104300";
    prod.indEscala = TpcnIndEscala::ieRelevante;
    prod.cBenef = "SP800001";
    // The amounts follow from the product's 80000: 1.5% is 1200 and 0.25% is 200.
    prod.CredPresumido->New() = {{}, "SP000001", 1.5, 1200};
    prod.CredPresumido->New() = {{}, "SP000002", 0.25, 200};
    prod.EXTIPI = "01";
    prod.vFrete = 500;
    prod.vSeg = 150;
    prod.vDesc = 1000;
    prod.vOutro = 50;
    prod.xPed = "PED-2024-77";
    prod.nItemPed = "000001";
    prod.nFCI = "B01F70AF-10BF-4B1F-848C-65FF57F616FE";
    auto& di = prod.DI.New();
    di.nDi = "2401234567";
    di.dDi = EncodeDate(2024, 2, 20);
    di.xLocDesemb = "PORTO DE SANTOS";
    di.UFDesemb = "SP";
    di.dDesemb = EncodeDate(2024, 2, 22);
    di.tpViaTransp = TpcnTipoViaTransp::tvMaritima;
    di.vAFRMM = M("321.45");
    di.tpIntermedio = TpcnTipoIntermedio::tiContaOrdem;
    di.CNPJ = "11444777000161";
    di.UFTerceiro = "RJ";
    di.cExportador = "EXP-JP-77";
    // Both entries go into the same declaration. The second has no discount and no drawback
    // number, so an amount carried over from the first, such as its 10, would fail the comparison.
    di.adi.New() = {{}, 1, 1, "FAB-TOKYO", 10, "20240000001"};
    di.adi.New() = {{}, 1, 2, "FAB-OSAKA", 0, ""};
    auto& veiculo = prod.veicProd;
    veiculo.tpOP = TpcnTipoOperacao::toVendaConcessionaria;
    veiculo.chassi = "9BWZZZ377VT004251";
    veiculo.cCor = "01";
    veiculo.xCor = "PRATA";
    veiculo.pot = "120";
    veiculo.Cilin = "1598";
    // The weights are text and keep the four decimals of the file; held as numbers, 1150.5000 and
    // 1150.5 could not be told apart.
    veiculo.pesoL = "1150.5000";
    veiculo.pesoB = "1250.0000";
    veiculo.nSerie = "SER123456";
    veiculo.tpComb = "16";
    veiculo.nMotor = "MOTOR987654321";
    veiculo.CMT = "1700.0000";
    veiculo.dist = "2600";
    veiculo.anoMod = 2024;
    veiculo.anoFab = 2023;
    veiculo.tpPint = "M";
    veiculo.tpVeic = 6;
    veiculo.espVeic = 1;
    veiculo.VIN = "N";
    veiculo.condVeic = TpcnCondicaoVeiculo::cvAcabado;
    veiculo.cMod = "123456";
    veiculo.cCorDENATRAN = "04";
    veiculo.lota = 5;
    veiculo.tpRest = 0;
    // The two large groups are compared before the whole product, so a failure inside one of them
    // shows on its own line as well.
    EXPECT_EQ(item.Prod.DI, prod.DI);
    EXPECT_EQ(item.Prod.veicProd, prod.veicProd);
    EXPECT_EQ(item.Prod, prod);

    TImposto imposto;
    imposto.vTotTrib = 25000;
    // Items with an ICMS group start from IcmsSemCampos and then set the fields their group has.
    // The service item, which has no such group, keeps a new item's ICMS instead.
    imposto.ICMS = IcmsSemCampos();
    imposto.ICMS.orig = TpcnOrigemMercadoria::oeEstrangeiraImportacaoDireta;
    imposto.ICMS.CST = TpcnCSTIcms::cst00;
    imposto.ICMS.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
    // The base is the product plus freight, insurance and other costs, less the discount: 80000 +
    // 500 + 150 + 50 - 1000 = 79700. At 12% it gives the 9564 of vICMS, and at 2% the 1594 of
    // vFCP.
    imposto.ICMS.vBC = 79700;
    imposto.ICMS.pICMS = 12;
    imposto.ICMS.vICMS = 9564;
    imposto.ICMS.pFCP = 2;
    imposto.ICMS.vFCP = 1594;
    auto& ipi = imposto.IPI;
    ipi.CNPJProd = "60316475000113";
    ipi.cSelo = "SELO-1";
    ipi.qSelo = 3;
    ipi.cEnq = "999";
    ipi.CST = TpcnCstIpi::ipi50;
    ipi.vBC = 79700;
    ipi.pIPI = 7;
    // 7% of 79700.
    ipi.vIPI = 5579;
    imposto.II = {{}, 60000, 1500, 21000, 180};
    imposto.PIS.CST = TpcnCstPis::pis01;
    imposto.PIS.vBC = 79700;
    imposto.PIS.pPIS = M("1.65");
    imposto.PIS.vPIS = M("1315.05");
    imposto.COFINS.CST = TpcnCstCofins::cof01;
    imposto.COFINS.vBC = 79700;
    imposto.COFINS.pCOFINS = M("7.6");
    imposto.COFINS.vCOFINS = M("6057.2");
    // The 6376 is the difference between the two rates on the base: 79700 x (20% - 12%). The 1594
    // is the 2% fund on the same base.
    imposto.ICMSUFDest = {{}, 79700, 79700, 2, 20, 12, 100, 1594, 6376, 0};
    EXPECT_EQ(item.Imposto.ICMS, imposto.ICMS);
    EXPECT_EQ(item.Imposto, imposto);

    EXPECT_EQ(item.infAdProd, "VEICULO NOVO");
    EXPECT_EQ(item.pDevol, Currency());
    // The item has no observation of its own, so the field must equal a new one; the weapons item
    // covers the filled case.
    EXPECT_EQ(item.obsCont, TobsItem{});
}

TEST_F(NFeRDocumentoCompleto, TheMedicineItemReadsWithItsBatchesAndSubstitutionTaxes) {
    const auto& item = nfe().Det[1];

    TProd prod = ProdutoComum(2, "MED-002", "DIPIRONA SODICA 500MG", "30049099", "6403", "CX", "10", 12.5, "125");
    // ProdutoComum put "SEM GTIN" in both code fields, so both are replaced.
    prod.cEAN = prod.cEANTrib = "7891234567895";
    prod.CEST = "1300100";
    prod.indEscala = TpcnIndEscala::ieNaoRelevante;
    prod.CNPJFab = "60316475000113";
    // The two batches, 6 and 4, make up the item's quantity of 10.
    prod.rastro.New() = {{}, "LOTE-A1", 6, EncodeDate(2023, 11, 1), EncodeDate(2025, 11, 1), "AGREG01"};
    prod.rastro.New() = {{}, "LOTE-B2", 4, EncodeDate(2023, 12, 15), EncodeDate(2025, 12, 15), ""};
    auto& med = prod.med.New();
    med.cProdANVISA = "1234567890123";
    med.vPMC = M("15.90");
    EXPECT_EQ(item.Prod, prod);

    TImposto imposto;
    imposto.vTotTrib = 30;
    // Copies the starting group into the tax and binds icms to that member, so the lines below
    // fill imposto itself.
    auto& icms = imposto.ICMS = IcmsSemCampos();
    icms.orig = TpcnOrigemMercadoria::oeNacional;
    icms.CST = TpcnCSTIcms::cst10;
    icms.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
    icms.vBC = 125;
    icms.pICMS = 12;
    icms.vICMS = 15;
    icms.vBCFCP = 125;
    icms.pFCP = 1;
    icms.vFCP = M("1.25");
    icms.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
    icms.pMVAST = M("33.05");
    icms.pRedBCST = 10;
    icms.vBCST = M("149.63");
    icms.pICMSST = 18;
    // The item's own tax is taken off: 18% of 149.63 is 26.93, less the 15 of vICMS leaves 11.93.
    icms.vICMSST = M("11.93");
    icms.vBCFCPST = M("149.63");
    icms.pFCPST = 2;
    icms.vFCPST = M("2.99");
    // Code 99 allows a tax by quantity or by percentage, and the item uses one of each: PIS is 10
    // x 0.12 = 1.2, while COFINS is 3% of 125 = 3.75. The fields of the form not used keep their
    // new values.
    imposto.PIS.CST = TpcnCstPis::pis99;
    imposto.PIS.qBCProd = 10;
    imposto.PIS.vAliqProd = M("0.12");
    imposto.PIS.vPIS = M("1.2");
    // The substitution groups cross the forms over: PIS by percentage, 0.65% of 125 rounded to
    // 0.81, and COFINS by quantity, 10 x 0.25 = 2.5. Their indicators also differ, one counted in
    // the total and the other not.
    imposto.PISST = {{}, 125, M("0.65"), 0, 0, M("0.81"), TIndSomaPISST::ispPISSTCompoe};
    imposto.COFINS.CST = TpcnCstCofins::cof99;
    imposto.COFINS.vBC = 125;
    imposto.COFINS.pCOFINS = 3;
    imposto.COFINS.vCOFINS = M("3.75");
    imposto.COFINSST = {{}, 0, 0, 10, M("0.25"), M("2.5"), TIndSomaCOFINSST::iscCOFINSSTNaoCompoe};
    EXPECT_EQ(item.Imposto.ICMS, imposto.ICMS);
    EXPECT_EQ(item.Imposto, imposto);
    EXPECT_EQ(item.infAdProd, "");
}

TEST_F(NFeRDocumentoCompleto, TheWeaponsItemReadsExportedWithItsReturnedTax) {
    const auto& item = nfe().Det[2];

    TProd prod = ProdutoComum(3, "ARM-003", "CARABINA CALIBRE 22", "93033000", "6102", "UN", "2", 3500, "7000");
    prod.CEST = "9999999";
    // The first export entry has only its drawback number; the second also has the registration,
    // the key and the quantity. Its extra fields must not show up in the first.
    prod.detExport->New().nDraw = "20240000002";
    prod.detExport->New() = {{}, "20240000003", "123456789012", "35240111444777000161550010000099991123456708", 2};
    // One entry for each of the two weapons sold, with a permitted and a restricted one so that
    // both codes are read.
    prod.arma.New() = {
        {}, TpcnTipoArma::taUsoPermitido, "CB22-0001", "CN-0001", "CARABINA 22 SEMIAUTOMATICA CANO 20 POL"};
    prod.arma.New() = {{}, TpcnTipoArma::taUsoRestrito, "CB22-0002", "CN-0002", "CARABINA 22 DE REPETICAO"};
    EXPECT_EQ(item.Prod, prod);

    TImposto imposto;
    imposto.vTotTrib = 2100;
    auto& icms = imposto.ICMS = IcmsSemCampos();
    icms.orig = TpcnOrigemMercadoria::oeNacional;
    icms.CST = TpcnCSTIcms::cst20;
    icms.modBC = TpcnDeterminacaoBaseIcms::dbiMargemValorAgregado;
    // The base is 7000 reduced by 33.33%, which is 4666.9, and 12% of it is 560.03. The relieved
    // tax is what the full base would have added: 840 - 560.03 = 279.97.
    icms.pRedBC = M("33.33");
    icms.vBC = M("4666.9");
    icms.pICMS = 12;
    icms.vICMS = M("560.03");
    icms.vICMSDeson = M("279.97");
    icms.motDesICMS = TpcnMotivoDesoneracaoICMS::mdiOutros;
    icms.indDeduzDeson = TIndicadorEx::tieSim;
    // An IPI group without tax: only the framing code and the CST are set, and the amounts stay as
    // in a new item.
    imposto.IPI.cEnq = "301";
    imposto.IPI.CST = TpcnCstIpi::ipi53;
    imposto.PIS.CST = TpcnCstPis::pis02;
    imposto.PIS.vBC = 7000;
    imposto.PIS.pPIS = 2;
    imposto.PIS.vPIS = 140;
    imposto.COFINS.CST = TpcnCstCofins::cof02;
    imposto.COFINS.vBC = 7000;
    imposto.COFINS.pCOFINS = M("9.6");
    imposto.COFINS.vCOFINS = 672;
    EXPECT_EQ(item.Imposto.ICMS, imposto.ICMS);
    EXPECT_EQ(item.Imposto, imposto);

    // The returned percentage and its IPI belong to the item itself and not to its taxes, so the
    // comparison of Imposto does not cover them.
    EXPECT_EQ(item.pDevol, 100);
    EXPECT_EQ(item.vIPIDevol, 5);
    EXPECT_EQ(item.infAdProd, "REGISTRO NO EXERCITO 1234");
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, and
    // would split the list at its commas into more macro arguments.
    EXPECT_EQ(item.obsCont, (TobsItem{{}, "Lote", "LOTE DE ARMAS 7"}));
    EXPECT_EQ(item.obsFisco, (TobsItem{{}, "Autorizacao", "AUT 2024/99"}));
}

TEST_F(NFeRDocumentoCompleto, TheFuelItemReadsWithItsGroupsAndPassedOnTax) {
    const auto& item = nfe().Det[3];

    TProd prod = ProdutoComum(4, "CMB-004", "GAS LIQUEFEITO DE PETROLEO A GRANEL", "27111910", "6656", "KG", "500",
                              5.9876, "2993.8");
    prod.CEST = "0600100";
    auto& comb = prod.comb;
    comb.cProdANP = 210203001;
    comb.descANP = "GLP";
    // The three shares of the gas add up to 100: 60.5 + 30.25 + 9.25.
    comb.pGLP = M("60.5");
    comb.pGNn = M("30.25");
    comb.pGNi = M("9.25");
    comb.vPart = M("4.5");
    comb.CODIF = "123456789";
    comb.qTemp = M("499.1234");
    comb.UFcons = "RJ";
    // Without ICMSCons the fuel's own state of consumption stands for it.
    comb.ICMSCons.UFcons = "RJ";
    // The contribution is 500 x 0.05 = 25.
    comb.CIDE = {{}, 500, M("0.05"), 25};
    // The meter readings 1000 and 1500 differ by the 500 sold.
    comb.encerrante = {{}, 3, 2, 1, 1000, 1500};
    comb.pBio = 12;
    // Two origins, 70 from within the country and 30 imported, together the whole of the fuel.
    comb.origComb->New() = {{}, TindImport::iiNacional, 35, 70};
    comb.origComb->New() = {{}, TindImport::iiImportado, 33, 30};
    EXPECT_EQ(item.Prod.comb, prod.comb);
    EXPECT_EQ(item.Prod, prod);

    TImposto imposto;
    imposto.vTotTrib = 900;
    auto& icms = imposto.ICMS = IcmsSemCampos();
    icms.orig = TpcnOrigemMercadoria::oeNacional;
    // The passed-on form of code 60 has its own value, cstRep60. Besides the tax already withheld,
    // 18% of 2800 = 504, it has the amounts for the state of destination.
    icms.CST = TpcnCSTIcms::cstRep60;
    icms.vBCSTRet = 2800;
    icms.pST = 18;
    icms.vICMSSubstituto = 120;
    icms.vICMSSTRet = 504;
    icms.vBCSTDest = 2900;
    icms.vICMSSTDest = 348;
    icms.pRedBCEfet = 5;
    icms.vBCEfet = M("2844.11");
    icms.pICMSEfet = 18;
    icms.vICMSEfet = M("538.88");
    imposto.PIS.CST = TpcnCstPis::pis03;
    // PIS and COFINS are both charged by quantity here: 500 x 0.15 = 75 and 500 x 0.7 = 350. Base
    // and percentage therefore stay unset.
    imposto.PIS.qBCProd = 500;
    imposto.PIS.vAliqProd = M("0.15");
    imposto.PIS.vPIS = 75;
    imposto.COFINS.CST = TpcnCstCofins::cof03;
    imposto.COFINS.qBCProd = 500;
    imposto.COFINS.vAliqProd = M("0.7");
    imposto.COFINS.vCOFINS = 350;
    EXPECT_EQ(item.Imposto.ICMS, imposto.ICMS);
    EXPECT_EQ(item.Imposto, imposto);
}

TEST_F(NFeRDocumentoCompleto, TheServiceItemReadsUnderTheMunicipalTaxAlone) {
    const auto& item = nfe().Det[4];

    const TProd prod = ProdutoComum(5, "SRV-005", "INSTALACAO E REVISAO", "00", "6933", "SV", "1", 300, "300");
    EXPECT_EQ(item.Prod, prod);

    TImposto imposto;
    imposto.vTotTrib = 45;
    // The municipal tax is 5% of 300 = 15. The deduction, the discounts and the withheld part have
    // amounts that differ from one another, so two of them read into each other's place would
    // fail.
    auto& iss = imposto.ISSQN;
    iss.vBC = 300;
    iss.vAliq = 5;
    iss.vISSQN = 15;
    iss.cMunFG = 3550308;
    iss.cListServ = "14.01";
    iss.cSitTrib = Codigo(TextoParaISSQNcSitTrib, "");
    iss.vDeducao = 10;
    iss.vOutro = 2;
    iss.vDescIncond = 3;
    iss.vDescCond = 4;
    iss.vISSRet = M("1.5");
    iss.indISS = TpcnindISS::iiExigivel;
    iss.cServico = "SRV123";
    iss.cMun = 3550308;
    iss.cPais = 1058;
    iss.nProcesso = "PROC-ISS-1";
    iss.indIncentivo = quorlen::common::TpcnindIncentivo::iiNao;
    // Only the codes are set, as neither tax has an amount here. The codes differ, 07 and 08, so
    // one read from the other's group would show.
    imposto.PIS.CST = TpcnCstPis::pis07;
    imposto.COFINS.CST = TpcnCstCofins::cof08;
    // No ICMS and no IPI group: both keep a new item's values.
    EXPECT_EQ(item.Imposto, imposto);
}

TEST_F(NFeRDocumentoCompleto, TheTotalsReadAsInTheFile) {
    TICMSTot icms;
    // The totals agree with the items checked above. This base is 79700 + 125 + 4666.9; a change
    // to an item's amounts in the file should be carried on to here.
    icms.vBC = M("84491.9");
    icms.vICMS = M("10139.03");
    icms.vICMSDeson = M("279.97");
    icms.vFCPUFDest = 1594;
    icms.vICMSUFDest = 6376;
    icms.vFCP = M("1595.25");
    icms.vBCST = M("149.63");
    icms.vST = M("11.93");
    icms.vFCPST = M("2.99");
    // The goods alone, 80000 + 125 + 7000 + 2993.8; the service's 300 is in vServ of the service
    // totals below.
    icms.vProd = M("90118.8");
    icms.vFrete = 500;
    icms.vSeg = 150;
    icms.vDesc = 1000;
    icms.vII = 21000;
    icms.vIPI = 5579;
    icms.vIPIDevol = 5;
    icms.vPIS = M("1531.25");
    icms.vCOFINS = M("7082.95");
    icms.vOutro = 50;
    icms.vNF = M("95417.72");
    // Unlike vProd, this sum takes in the service: 25000 + 30 + 2100 + 900 + 45.
    icms.vTotTrib = 28075;
    EXPECT_EQ(nfe().Total.ICMSTot, icms);

    TISSQNtot iss;
    iss.vServ = 300;
    iss.vBC = 300;
    iss.vISS = 15;
    iss.vPIS = M("1.95");
    iss.vCOFINS = 9;
    iss.dCompet = EncodeDate(2024, 3, 10);
    iss.vDeducao = 10;
    iss.vOutro = 2;
    iss.vDescIncond = 3;
    iss.vDescCond = 4;
    iss.vISSRet = M("1.5");
    iss.cRegTrib = quorlen::common::TpcnRegTribISSQN::RTISSMEEPP;
    EXPECT_EQ(nfe().Total.ISSQNtot, iss);

    // Apart from the two bases of 300 the amounts are all different, so a value read into its
    // neighbour's field is caught.
    const TretTrib retencoes{{}, M("1.1"), M("2.2"), M("3.3"), 300, M("4.5"), 300, 33};
    EXPECT_EQ(nfe().Total.retTrib, retencoes);
}

TEST_F(NFeRDocumentoCompleto, TransportAndBillingReadAsInTheFile) {
    TTransp transp;
    transp.modFrete = TpcnModalidadeFrete::mfContaEmitente;
    transp.Transporta = {{},  "11444777000161", "TRANSPORTES TESTE LTDA", "555666777888", "RUA DO PORTO 9", "SANTOS",
                         "SP"};
    // 12% of 500 is the 60 withheld.
    transp.retTransp = {{}, 500, 500, 12, 60, "5353", 3548500};
    transp.veicTransp = {{}, "ABC1D23", "SP", "RNTC0001"};
    transp.Reboque.New() = {{}, "XYZ9A87", "PR", "RNTC0002"};
    // The seals are appended through this name, so they belong to the boxes' volume and not to the
    // transport. The name is not used again once the second volume is appended.
    auto& caixas = transp.Vol.New();
    caixas.qVol = 2;
    caixas.esp = "CAIXA";
    caixas.marca = "QUORLEN";
    caixas.nVol = "V-1";
    caixas.pesoL = M("120.5");
    caixas.pesoB = M("130.75");
    caixas.Lacres.New().nLacre = "LC-1";
    caixas.Lacres.New().nLacre = "LC-2";
    // A volume without brand, number or seals, after one that has them: nothing of the first may
    // carry over.
    auto& tambor = transp.Vol.New();
    tambor.qVol = 1;
    tambor.esp = "TAMBOR";
    tambor.pesoL = 450;
    tambor.pesoB = 470;
    EXPECT_EQ(nfe().Transp, transp);

    TCobr cobr;
    // The invoice's net value is 95417.72 - 17.72 = 95400, which the two instalments of 47700
    // share equally.
    cobr.Fat = {{}, "FAT-4321", M("95417.72"), M("17.72"), 95400};
    cobr.Dup.New() = {{}, "001", EncodeDate(2024, 4, 10), 47700};
    cobr.Dup.New() = {{}, "002", EncodeDate(2024, 5, 10), 47700};
    EXPECT_EQ(nfe().Cobr, cobr);
}

TEST_F(NFeRDocumentoCompleto, TwoPaymentsReadOneByCardWithTheChange) {
    const auto& pag = nfe().pag;
    // The change is held by the payment list itself and not by a payment: 95000 + 500 - 95417.72 =
    // 82.28.
    EXPECT_EQ(pag.vTroco, M("82.28"));
    ASSERT_EQ(pag.Count(), 2);

    // The three CNPJ fields hold different numbers, so a mix-up between the payer, the card
    // institution and the receiver would fail.
    TpagCollectionItem cartao;
    cartao.indPag = TpcnIndicadorPagamento::ipPrazo;
    cartao.tPag = TpcnFormaPagamento::fpCartaoCredito;
    cartao.vPag = 95000;
    cartao.dPag = EncodeDate(2024, 3, 10);
    cartao.CNPJPag = "11222333000181";
    cartao.UFPag = "SP";
    cartao.tpIntegra = quorlen::common::TtpIntegra::tiPagIntegrado;
    cartao.CNPJ = "01989235000110";
    cartao.tBand = TpcnBandeiraCartao::bcMasterCard;
    cartao.cAut = "AUT123456";
    cartao.CNPJReceb = "45278190000141";
    cartao.idTermPag = "TERM-01";
    EXPECT_EQ(pag[0], cartao);

    // Without a card group the card fields keep a new payment's values.
    TpagCollectionItem dinheiro;
    dinheiro.indPag = TpcnIndicadorPagamento::ipVista;
    dinheiro.tPag = TpcnFormaPagamento::fpDinheiro;
    dinheiro.vPag = 500;
    EXPECT_EQ(pag[1], dinheiro);
}

TEST_F(NFeRDocumentoCompleto, TheClosingGroupsReadAsInTheFile) {
    EXPECT_EQ(nfe().infIntermed, (TinfIntermed{{}, "33400112000199", "loja-quorlen-1"}));

    TInfAdic adicionais;
    adicionais.infAdFisco = "DOCUMENTO EMITIDO POR ME OU EPP";
    // XML cannot hold a bare ampersand in element text, so this line also checks that the free
    // text is decoded.
    adicionais.infCpl = "PEDIDO 77; ENTREGA & MONTAGEM";
    // At the level of the note the observations are lists kept in file order, whereas an item has
    // a single one of each kind.
    adicionais.obsCont.New() = {{}, "Vendedor", "MARIA"};
    adicionais.obsCont.New() = {{}, "Loja", "MATRIZ"};
    adicionais.obsFisco.New() = {{}, "Regime", "ESPECIAL"};
    adicionais.procRef.New() = {{}, "PROC-0001", TpcnIndicadorProcesso::ipJusticaFederal, TtpAto::taTermoAcordo};
    EXPECT_EQ(nfe().InfAdic, adicionais);

    EXPECT_EQ(nfe().exporta, (TExporta{{}, "", "", "SP", "PORTO DE SANTOS", "RECINTO ALFANDEGADO"}));
    EXPECT_EQ(nfe().compra, (TCompra{{}, "NE-2024-1", "PED-9", "CONTRATO-3"}));

    TCana cana;
    cana.safra = "2023/2024";
    cana.ref = "03/2024";
    cana.fordia.New() = {{}, 1, M("10.5")};
    cana.fordia.New() = {{}, 2, M("11.25")};
    // The month's total is the sum of the two days, 10.5 + 11.25, and with the earlier 100 it
    // gives 121.75. Both literals are exact in binary, so they compare equal without going through
    // text.
    cana.qTotMes = 21.75;
    cana.qTotAnt = 100;
    cana.qTotGer = 121.75;
    cana.deduc.New() = {{}, "TAXA DE TRANSPORTE", M("1.5")};
    cana.deduc.New() = {{}, "CONTRIBUICAO", M("2.25")};
    cana.vFor = 100;
    cana.vTotDed = M("3.75");
    // The net value is 100 less the deductions, 1.5 + 2.25 = 3.75.
    cana.vLiqFor = M("96.25");
    EXPECT_EQ(nfe().cana, cana);

    EXPECT_EQ(nfe().infRespTec, (TinfRespTec{{},
                                             "07210392000162",
                                             "SUPORTE QUORLEN",
                                             "suporte@example.com",
                                             "1133335555",
                                             1,
                                             "AAECAwQFBgcICQoLDA0ODxAREhM="}));
    // Neither a consumer note's supplement nor an agricultural group here.
    EXPECT_EQ(nfe().infNFeSupl, TinfNFeSupl{});
    EXPECT_EQ(nfe().agropecuario, Tagropecuario{});
}

TEST_F(NFeRDocumentoCompleto, TheSignatureAndTheProtocolReadAsInTheFile) {
    const auto& assinatura = nfe().signature;
    // The URI is "#" followed by the identifier checked in the first test; it ties the signature
    // to the signed group.
    EXPECT_EQ(assinatura.URI, std::string("#NFe") + kChaveCompleta);
    EXPECT_EQ(assinatura.DigestValue, "AAECAwQFBgcICQoLDA0ODxAREhM=");
    EXPECT_EQ(assinatura.SignatureValue, "ZmFrZS1zaWduYXR1cmUtZm9yLXRlc3RzLW9ubHk=");
    EXPECT_EQ(assinatura.X509Certificate, "ZmFrZS1jZXJ0aWZpY2F0ZS1mb3ItdGVzdHM=");

    const auto& protocolo = nfe().procNFe;
    EXPECT_EQ(protocolo.tpAmb, quorlen::common::TpcnTipoAmbiente::taHomologacao);
    EXPECT_EQ(protocolo.verAplic, "SP_NFE_PL009_V4");
    EXPECT_EQ(protocolo.chNFe, kChaveCompleta);
    EXPECT_EQ(protocolo.dhRecbto, EncodeDateTime(2024, 3, 10, 9, 16, 7));
    EXPECT_EQ(protocolo.nProt, "135240000043210");
    // The protocol repeats the signature's DigestValue, though each is read from its own place in
    // the file.
    EXPECT_EQ(protocolo.digVal, "AAECAwQFBgcICQoLDA0ODxAREhM=");
    EXPECT_EQ(protocolo.cStat, 100);
    EXPECT_EQ(protocolo.xMotivo, "Autorizado o uso da NF-e");
    // The protocol has no extra message, so its code stays 0, apart from the status 100 in cStat.
    EXPECT_EQ(protocolo.cMsg, 0);
    EXPECT_EQ(protocolo.xMsg, "");
    // Neither the protocol's versao nor its Id is read.
    EXPECT_EQ(protocolo.Versao, "");
}
