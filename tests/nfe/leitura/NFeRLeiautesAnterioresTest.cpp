// The hand-made documents of the older layouts, read into a model whose
// values the layouts do not carry are set beforehand, and checked group by
// group against the file: a consumer note of layout 3.10 in single quotes and
// CR LF, and a bare note of layout 2.00 written on one line.
#include <gtest/gtest.h>

#include <string>

#include "platform/DateTime.h"
#include "tests/nfe/support/NFeRDocumentos.h"

using namespace quorlen::nfe;
using namespace quorlen::test;
using quorlen::common::TpcnindIEDest;
using quorlen::platform::EncodeDate;
using quorlen::platform::EncodeDateTime;
using quorlen::platform::EncodeTime;

namespace {

// The access key appears bare in the protocol, after NFe in the ID and after #NFe in the
// signature's URI. It repeats values checked separately below: it starts with cUF 35, holds the
// issuer's CNPJ, then 65, 001 and 000000042 for modelo, serie and nNF, and ends with cNF 87654320
// and cDV 9. A change to one of these in the fixture has to be made here too.
constexpr const char* kChave310 = "35160511222333000181650010000000421876543209";

// The issuer's address in both documents. The values are matched to the members of TEndereco by
// position, so a member added or moved there changes what they mean here.
TEndereco EnderecoDaLoja() {
    return {{}, "RUA DAS FLORES", "100", "", "CENTRO", 3550308, "SAO PAULO", "SP", 1001000, 1058, "BRASIL", ""};
}

// Builds the expected product of an item whose taxable unit is its commercial one: code, unit,
// quantity and price each fill both fields of their pair. What it does not set keeps the value of
// a new TProd, and the caller adds fields such as CEST or vDesc afterwards.
TProd Produto(int nItem, const char* cProd, const char* cEAN, const char* xProd, const char* NCM, const char* CFOP,
              const char* unidade, int quantidade, double unitario, const char* total) {
    TProd prod;
    prod.nItem = nItem;
    prod.cProd = cProd;
    prod.cEAN = prod.cEANTrib = cEAN;
    prod.xProd = xProd;
    prod.NCM = NCM;
    prod.DefinirCFOP(CFOP);
    prod.uCom = prod.uTrib = unidade;
    prod.qCom = prod.qTrib = quantidade;
    prod.vUnCom = prod.vUnTrib = unitario;
    // The total is passed as text and not computed, so the expected amount comes from the document
    // and not from a product of doubles.
    prod.vProd = M(total);
    prod.IndTot = TpcnIndicadorTotal::itSomaTotalNFe;
    return prod;
}

}  // namespace

TEST(NFeRLeiautesAnteriores, AConsumerNoteOfLayout310WithSingleQuotesAndCrLfReadsInFull) {
    const std::string texto = Fixture("NFCe-65-v310-aspas-simples.xml");
    // Guards the fixture itself: if an editor changed its quotes or line ends, the test would go
    // on passing without covering the case it is named for.
    ASSERT_NE(texto.find("nItem='1'"), std::string::npos);
    ASSERT_NE(texto.find("\r\n"), std::string::npos);
    TNFe nfe;
    // Values set before the reading, to tell a field left alone from one overwritten with a
    // default.
    nfe.Dest.xNome = "ANTERIOR";
    nfe.Ide.indIntermed = TindIntermed::iiOperacaoComIntermediador;
    Ler(nfe, SemNamespace(texto));

    EXPECT_EQ(nfe.infNFe.ID, std::string("NFe") + kChave310);
    // 3.1 has no exact binary form, hence the tolerant comparison; the 2.0 of the older note is
    // exact and is compared directly.
    EXPECT_DOUBLE_EQ(nfe.infNFe.Versao, 3.1);

    // The whole group is compared at once, so a field not set here is expected to have the value
    // of a new TIde.
    TIde ide;
    ide.cUF = 35;
    ide.cNF = 87654320;
    ide.natOp = "VENDA AO CONSUMIDOR";
    ide.indPag = TpcnIndicadorPagamento::ipVista;
    ide.modelo = 65;
    ide.serie = 1;
    ide.nNF = 42;
    // The time is the one written in the file. Its offset is kept apart in FusoDhEmi, and the time
    // is not shifted by it.
    ide.dEmi = EncodeDateTime(2016, 5, 20, 18, 45, 10);
    ide.tpNF = quorlen::common::TpcnTipoNFe::tnSaida;
    ide.idDest = TpcnDestinoOperacao::doInterna;
    ide.cMunFG = 3550308;
    ide.tpImp = quorlen::common::TpcnTipoImpressao::tiNFCe;
    ide.tpEmis = quorlen::common::TpcnTipoEmissao::teNormal;
    ide.cDV = 9;
    ide.tpAmb = quorlen::common::TpcnTipoAmbiente::taProducao;
    ide.finNFe = TpcnFinalidadeNFe::fnNormal;
    ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
    ide.indPres = TpcnPresencaComprador::pcPresencial;
    // Not a field of layout 3.10: the model's value stays.
    ide.indIntermed = TindIntermed::iiOperacaoComIntermediador;
    ide.procEmi = quorlen::common::TpcnProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = "PDV 3.1";
    ide.FusoDhEmi = "-03:00";
    EXPECT_EQ(nfe.Ide, ide);

    TEmit emit;
    emit.CNPJCPF = "11222333000181";
    emit.xNome = "RESTAURANTE TESTE LTDA";
    emit.EnderEmit = EnderecoDaLoja();
    emit.IE = "111222333444";
    emit.CRT = TpcnCRT::crtSimplesNacional;
    EXPECT_EQ(nfe.Emit, emit);

    // An unidentified consumer: the recipient stays as it was (a new model's
    // with the name set above), but for the indicator.
    TDest dest = TNFe().Dest;
    dest.xNome = "ANTERIOR";
    dest.indIEDest = TpcnindIEDest::inNaoContribuinte;
    EXPECT_EQ(nfe.Dest, dest);
    EXPECT_EQ(nfe.autXML->Count(), 0);

    ASSERT_EQ(nfe.Det.Count(), 2);
    // Layout 3.10 has no scale indicator: the items keep a new item's value.
    const TProd prato = Produto(1, "101", "", "PRATO EXECUTIVO", "21069090", "5102", "UN", 2, 25.9, "51.8");
    EXPECT_EQ(nfe.Det[0].Prod, prato);
    TImposto pratoImposto;
    pratoImposto.vTotTrib = M("7.25");
    // The expected tax starts from IcmsSemCampos() and not from the ICMS of a new TImposto; the
    // fields the item does carry are then set on top of it.
    pratoImposto.ICMS = IcmsSemCampos();
    pratoImposto.ICMS.orig = quorlen::common::TpcnOrigemMercadoria::oeNacional;
    pratoImposto.ICMS.CSOSN = quorlen::common::TpcnCSOSNIcms::csosn102;
    pratoImposto.PIS.CST = quorlen::common::TpcnCstPis::pis99;
    pratoImposto.COFINS.CST = quorlen::common::TpcnCstCofins::cof99;
    EXPECT_EQ(nfe.Det[0].Imposto, pratoImposto);

    // Here 3 x 5.5 = 16.5. The discount is not taken off vProd: it stands in vDesc alone.
    TProd refrigerante =
        Produto(2, "202", "7894900011517", "REFRIGERANTE LATA 350ML", "22021000", "5405", "LT", 3, 5.5, "16.5");
    refrigerante.CEST = "0300700";
    refrigerante.vDesc = M("1.5");
    EXPECT_EQ(nfe.Det[1].Prod, refrigerante);
    TImposto refrigeranteImposto;
    refrigeranteImposto.vTotTrib = M("4.1");
    refrigeranteImposto.ICMS = IcmsSemCampos();
    refrigeranteImposto.ICMS.orig = quorlen::common::TpcnOrigemMercadoria::oeNacional;
    refrigeranteImposto.ICMS.CSOSN = quorlen::common::TpcnCSOSNIcms::csosn500;
    refrigeranteImposto.ICMS.vBCSTRet = 14;
    refrigeranteImposto.ICMS.vICMSSTRet = M("2.52");
    refrigeranteImposto.PIS.CST = quorlen::common::TpcnCstPis::pis04;
    refrigeranteImposto.COFINS.CST = quorlen::common::TpcnCstCofins::cof04;
    EXPECT_EQ(nfe.Det[1].Imposto, refrigeranteImposto);

    // The totals agree with the items: 51.8 + 16.5 = 68.3 for vProd, 68.3 - 1.5 = 66.8 for vNF,
    // and 7.25 + 4.1 = 11.35 for vTotTrib. If an item of the fixture changes, these change with
    // it.
    TICMSTot total;
    total.vProd = M("68.3");
    total.vDesc = M("1.5");
    total.vNF = M("66.8");
    total.vTotTrib = M("11.35");
    EXPECT_EQ(nfe.Total.ICMSTot, total);
    TTransp transp;
    transp.modFrete = TpcnModalidadeFrete::mfSemFrete;
    EXPECT_EQ(nfe.Transp, transp);

    // Layout 3.10: each payment is a pag element of its own, and there is no
    // change to read.
    ASSERT_EQ(nfe.pag.Count(), 2);
    TpagCollectionItem cartao;
    // The expected value is what the converter gives for empty text, not what a new payment entry
    // holds. The same goes for tpIntegra below.
    cartao.indPag = Codigo(TextoParaIndicadorPagamento, "");
    cartao.tPag = TpcnFormaPagamento::fpCartaoCredito;
    cartao.vPag = 50;
    cartao.tpIntegra = Codigo(quorlen::common::TextoParaTpIntegra, "");
    cartao.CNPJ = "01989235000110";
    cartao.tBand = TpcnBandeiraCartao::bcVisa;
    cartao.cAut = "123456";
    EXPECT_EQ(nfe.pag[0], cartao);
    // The cash payment sets none of the card fields, so they must equal those of a new entry and
    // take nothing from the card payment read before it.
    TpagCollectionItem dinheiro;
    dinheiro.indPag = Codigo(TextoParaIndicadorPagamento, "");
    dinheiro.tPag = TpcnFormaPagamento::fpDinheiro;
    dinheiro.vPag = 20;
    EXPECT_EQ(nfe.pag[1], dinheiro);
    // The payments come to 50 + 20 = 70 for a note of 66.8. The 3.20 of change appears in this
    // document as text in infCpl, and vTroco stays zero.
    EXPECT_EQ(nfe.pag.vTroco, Currency());

    TInfAdic adicionais;
    adicionais.infCpl = "MESA 12; TROCO R$ 3,20";
    EXPECT_EQ(nfe.InfAdic, adicionais);
    // The address of the QR code keeps its ampersands; the CDATA markers go.
    EXPECT_EQ(nfe.infNFeSupl.qrCode,
              "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx?"
              "chNFe=35160511222333000181650010000000421876543209&nVersao=100&tpAmb=1&dhEmi="
              "323031362d30352d32305431383a34353a31302d30333a3030&vNF=66.80&vICMS=0.00&digVal="
              "4141454341775146426763494351634c4441304f4478415245684d3d&cIdToken=000001&cHashQRCode="
              "0123456789ABCDEF0123456789ABCDEF01234567");
    EXPECT_EQ(nfe.infNFeSupl.urlChave, "");

    EXPECT_EQ(nfe.signature.URI, std::string("#NFe") + kChave310);
    EXPECT_EQ(nfe.signature.DigestValue, "AAECAwQFBgcICQoLDA0ODxAREhM=");
    EXPECT_EQ(nfe.signature.SignatureValue, "c2lnbmF0dXJlLW9mLWEtY29uc3VtZXItbm90ZQ==");
    EXPECT_EQ(nfe.signature.X509Certificate, "Y2VydGlmaWNhdGUtb2YtYS1zdG9yZQ==");
    const auto& protocolo = nfe.procNFe;
    EXPECT_EQ(protocolo.tpAmb, quorlen::common::TpcnTipoAmbiente::taProducao);
    EXPECT_EQ(protocolo.verAplic, "SP_NFCE_PL_008i2");
    EXPECT_EQ(protocolo.chNFe, kChave310);
    // Two seconds after dEmi, so the time of receipt cannot be mistaken for the time of issue.
    EXPECT_EQ(protocolo.dhRecbto, EncodeDateTime(2016, 5, 20, 18, 45, 12));
    EXPECT_EQ(protocolo.nProt, "135160000000042");
    // The same digest as in the signature, here read from the protocol into a field of its own.
    EXPECT_EQ(protocolo.digVal, "AAECAwQFBgcICQoLDA0ODxAREhM=");
    EXPECT_EQ(protocolo.cStat, 100);
    EXPECT_EQ(protocolo.xMotivo, "Autorizado o uso da NF-e");

    // Left with its namespace declarations, the text reads the same.
    TNFe comNamespace;
    comNamespace.Dest.xNome = "ANTERIOR";
    // Has to match the value given to nfe. The reading leaves indIntermed as it was, so without
    // this line the two Ide groups would differ for a reason unrelated to namespaces.
    comNamespace.Ide.indIntermed = TindIntermed::iiOperacaoComIntermediador;
    Ler(comNamespace, texto);
    EXPECT_EQ(comNamespace.Ide, nfe.Ide);
    EXPECT_EQ(comNamespace.Det, nfe.Det);
    EXPECT_EQ(comNamespace.pag, nfe.pag);
    EXPECT_EQ(comNamespace.infNFeSupl, nfe.infNFeSupl);
    EXPECT_EQ(comNamespace.procNFe.nProt, nfe.procNFe.nProt);
}

TEST(NFeRLeiautesAnteriores, ABareNoteOfLayout200OnOneLineReadsWhatThatLayoutHas) {
    const std::string texto = Fixture("NFe-55-v200-minima.xml");
    // Another guard on the fixture: the reader must manage without any line break, and a
    // reformatted file would no longer test that.
    ASSERT_EQ(texto.find('\n'), std::string::npos);
    TNFe nfe;
    // Each of these lies outside what layout 2.00 carries and must come through the reading
    // unchanged. The values are chosen to stand out, so that a reset would be noticed.
    nfe.Ide.idDest = TpcnDestinoOperacao::doExterior;
    nfe.Dest.indIEDest = TpcnindIEDest::inIsento;
    nfe.pag.New().vPag = 9;
    // Read as the file stands, without SemNamespace.
    Ler(nfe, texto);

    EXPECT_EQ(nfe.infNFe.ID, "NFe35110211222333000181550010000007771000007779");
    EXPECT_EQ(nfe.infNFe.Versao, 2.0);

    // Layout 2.00 dates have no time; the exit time is a field of its own.
    // Destination, final consumer and presence are not fields of it.
    TIde ide;
    ide.cUF = 35;
    ide.cNF = 777;
    ide.natOp = "VENDA";
    ide.indPag = TpcnIndicadorPagamento::ipPrazo;
    ide.modelo = 55;
    ide.serie = 1;
    ide.nNF = 777;
    // A date alone, with no time part. The time of exit goes to hSaiEnt and is not added to
    // dSaiEnt.
    ide.dEmi = EncodeDate(2011, 2, 14);
    ide.dSaiEnt = EncodeDate(2011, 2, 15);
    ide.hSaiEnt = EncodeTime(8, 30, 15);
    ide.tpNF = quorlen::common::TpcnTipoNFe::tnSaida;
    // The value set before the reading, not one from the file.
    ide.idDest = TpcnDestinoOperacao::doExterior;
    ide.cMunFG = 3550308;
    ide.tpImp = quorlen::common::TpcnTipoImpressao::tiRetrato;
    ide.tpEmis = quorlen::common::TpcnTipoEmissao::teNormal;
    ide.cDV = 9;
    ide.tpAmb = quorlen::common::TpcnTipoAmbiente::taHomologacao;
    ide.finNFe = TpcnFinalidadeNFe::fnNormal;
    ide.procEmi = quorlen::common::TpcnProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = "EMISSOR 2.0";
    EXPECT_EQ(nfe.Ide, ide);

    TEmit emit;
    emit.CNPJCPF = "11222333000181";
    emit.xNome = "COMERCIO DE TESTE LTDA";
    emit.EnderEmit = EnderecoDaLoja();
    emit.IE = "111222333444";
    emit.CRT = TpcnCRT::crtRegimeNormal;
    EXPECT_EQ(nfe.Emit, emit);

    TDest dest;
    dest.CNPJCPF = "11444777000161";
    dest.xNome = "CLIENTE ATACADO LTDA";
    dest.EnderDest = {{}, "RUA A", "1", "", "CENTRO", 3509502, "CAMPINAS", "SP", 0, 1058, "BRASIL", ""};
    // Also the value set beforehand. It stays although the recipient has a state registration, so
    // the reader does not derive the indicator from IE.
    dest.indIEDest = TpcnindIEDest::inIsento;
    dest.IE = "244555666777";
    dest.Email = "compras@example.com";
    EXPECT_EQ(nfe.Dest, dest);

    ASSERT_EQ(nfe.Det.Count(), 1);
    // Here 3 x 10 = 30, the amount on which the three taxes below are based.
    TProd parafuso = Produto(1, "0001", "", "PARAFUSO", "73181500", "5102", "CX", 3, 10, "30");
    EXPECT_EQ(nfe.Det[0].Prod, parafuso);
    TImposto imposto;
    imposto.ICMS = IcmsSemCampos();
    imposto.ICMS.orig = quorlen::common::TpcnOrigemMercadoria::oeNacional;
    imposto.ICMS.CST = quorlen::common::TpcnCSTIcms::cst00;
    imposto.ICMS.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
    // The rate is held as a percentage: 30 at 18 percent gives 5.4.
    imposto.ICMS.vBC = 30;
    imposto.ICMS.pICMS = 18;
    imposto.ICMS.vICMS = M("5.4");
    // Filled by position, in the order of the type's members: after the CST come base 30, rate
    // 1.65 and amount 0.5. The exact product is 0.495, so the amount is the rounded one. COFINS
    // below comes out exactly, 30 x 7.6 percent = 2.28.
    imposto.PIS = {{}, quorlen::common::TpcnCstPis::pis01, 30, M("1.65"), M("0.5"), 0, 0};
    imposto.COFINS.CST = quorlen::common::TpcnCstCofins::cof01;
    imposto.COFINS.vBC = 30;
    imposto.COFINS.pCOFINS = M("7.6");
    imposto.COFINS.vCOFINS = M("2.28");
    EXPECT_EQ(nfe.Det[0].Imposto, imposto);

    // With a single item the totals repeat its amounts. vNF equals vProd: the taxes are not added
    // to it.
    TICMSTot total;
    total.vBC = 30;
    total.vICMS = M("5.4");
    total.vProd = 30;
    total.vPIS = M("0.5");
    total.vCOFINS = M("2.28");
    total.vNF = 30;
    EXPECT_EQ(nfe.Total.ICMSTot, total);
    EXPECT_EQ(nfe.Transp.modFrete, TpcnModalidadeFrete::mfContaDestinatario);

    // Layout 2.00 has no payment group: the list is not touched. The note is
    // neither signed nor authorised.
    ASSERT_EQ(nfe.pag.Count(), 1);
    // Still the entry made before the reading. A cleared list would fail the count above, and a
    // replaced entry would fail here.
    EXPECT_EQ(nfe.pag[0].vPag, 9);
    EXPECT_EQ(nfe.signature.URI, "");
    EXPECT_EQ(nfe.signature.DigestValue, "");
    // Without a protocol the status keeps the zero of a new model.
    EXPECT_EQ(nfe.procNFe.cStat, 0);
}
