/*
 * Builds TNFe objects in layers. PreencherNFe55 and PreencherNFCe65 take identification and issuer
 * from shared helpers and add the groups of their own model; the ComItens variants call them
 * first, append items through NovoItemModelo and then overwrite the figures that depend on the
 * items. Collections grow through New(), so each builder expects a freshly constructed TNFe: a
 * second call on the same note would append its references, volumes and payments again. Amounts
 * are typed in, not computed, so a changed price or rate has to be carried by hand into the item
 * taxes, the totals and the payments.
 */
#pragma once
// Hand-made documents for the NF-e writer tests: an NF-e (model 55) with every
// group the head and closing writers know, and an NFC-e (model 65) as a
// point-of-sale note carries it, both without items for the tests that add
// items of their own; and the same two notes with items, totals and
// signature as the golden documents have them. Made-up CNPJs, CPFs and GTINs
// with valid check digits; the time zone is pinned by the tests, not here.
#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "platform/DateTime.h"

namespace quorlen::test {

using namespace nfe;

// CNPJs and the CPF are held as bare digits, 14 and 11 long. The issuer's CNPJ is also typed
// inside the QR code literal of PreencherNFCe65, which does not follow a change made here.
inline constexpr const char* kCNPJEmitente = "12345678000195";
// Shared by the buyer, the delivery place and both referenced notes of PreencherNFe55, so those
// four groups agree.
inline constexpr const char* kCNPJDestinatario = "98765432000198";
inline constexpr const char* kCNPJTransportadora = "45612378000184";
inline constexpr const char* kCNPJRespTec = "74185296000107";
inline constexpr const char* kCPFConsumidor = "12345678909";

// Expects nothing from the note beforehand. It sets the normal regime, which
// PreencherNFCe65ComItens replaces afterwards.
inline void PreencherEmitente(TNFe& nfe) {
    TEmit& emit = nfe.Emit;
    emit.CNPJCPF = kCNPJEmitente;
    emit.xNome = "Comercio de Utilidades Quorlen Ltda";
    emit.xFant = "Quorlen";
    emit.EnderEmit.xLgr = "Rua das Flores";
    emit.EnderEmit.nro = "100";
    emit.EnderEmit.xCpl = "Sala 2";
    emit.EnderEmit.xBairro = "Centro";
    // The municipality code starts with the state code, here 35, the same number
    // PreencherIdentificacao puts in cUF.
    emit.EnderEmit.cMun = 3550308;
    emit.EnderEmit.xMun = "Sao Paulo";
    emit.EnderEmit.UF = "SP";
    // A CEP has eight digits, so this number stands for 01001000. Typed with its leading zero the
    // literal would be octal and give another value.
    emit.EnderEmit.CEP = 1001000;
    emit.EnderEmit.fone = "(11) 3333-4444";
    emit.IE = "110.042.490.114";
    emit.CRT = TpcnCRT::crtRegimeNormal;
}

// Sets what both models share. The caller still has to fill tpImp, indFinal and indPres, whose
// values differ between 55 and 65.
inline void PreencherIdentificacao(TNFe& nfe, int modelo) {
    nfe.infNFe.Versao = 4.0;
    TIde& ide = nfe.Ide;
    ide.cUF = 35;
    // State, month of issue, model, series, number, emission type and this code are repeated digit
    // by digit in the QR code literal of PreencherNFCe65. Changing one of them here means
    // rebuilding that key and its check digit.
    ide.cNF = 24681357;
    ide.natOp = "Venda de mercadoria";
    ide.modelo = modelo;
    ide.serie = 1;
    ide.nNF = 1234;
    ide.dEmi = platform::EncodeDateTime(2024, 3, 5, 14, 7, 9);
    ide.tpNF = common::TpcnTipoNFe::tnSaida;
    ide.idDest = TpcnDestinoOperacao::doInterna;
    ide.cMunFG = 3550308;
    ide.tpEmis = common::TpcnTipoEmissao::teNormal;
    ide.tpAmb = common::TpcnTipoAmbiente::taProducao;
    ide.finNFe = TpcnFinalidadeNFe::fnNormal;
    ide.procEmi = common::TpcnProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = "Quorlen 1.0";
}

// Placeholder signature values; no test checks them cryptographically.
inline void PreencherAssinaturaModelo(TNFe& nfe) {
    nfe.signature.DigestValue = "dGVzdGUgZGUgZGlnZXN0";
    nfe.signature.SignatureValue = "YXNzaW5hdHVyYSBkZSB0ZXN0ZQ==";
    nfe.signature.X509Certificate = "Y2VydGlmaWNhZG8gZGUgdGVzdGU=";
}

// An NF-e 4.00 between two companies, authorised (nfeProc), without items.
inline void PreencherNFe55(TNFe& nfe) {
    PreencherIdentificacao(nfe, 55);
    TIde& ide = nfe.Ide;
    // Departure is the morning after the issue date of 5 March set by PreencherIdentificacao.
    ide.dSaiEnt = platform::EncodeDateTime(2024, 3, 6, 8, 0, 0);
    ide.tpImp = common::TpcnTipoImpressao::tiRetrato;
    ide.indFinal = TpcnConsumidorFinal::cfNao;
    ide.indPres = TpcnPresencaComprador::pcNao;
    ide.indIntermed = TindIntermed::iiOperacaoSemIntermediador;
    TNFrefCollectionItem& ref = ide.NFref.New();
    // This entry refers to an electronic note by its access key, assembled at run time from the
    // buyer's CNPJ constant and a date in February 2024.
    ref.refNFe =
        common::MontarChaveAcesso(35, platform::EncodeDate(2024, 2, 10), kCNPJDestinatario, 2, 77, 1, 13572468, 55, -1);
    TNFrefCollectionItem& refNF = ide.NFref.New();
    // The second entry describes its note field by field instead of by key, so the two entries
    // cover both forms of reference. AAMM is year then month: 2401 is January 2024.
    refNF.RefNF.cUF = 35;
    refNF.RefNF.AAMM = "2401";
    refNF.RefNF.CNPJ = kCNPJDestinatario;
    refNF.RefNF.modelo = 1;
    refNF.RefNF.serie = 3;
    refNF.RefNF.nNF = 4567;

    // Has to run before ChaveDaNFe further down, because the issuer's CNPJ is part of an access
    // key.
    PreencherEmitente(nfe);

    TDest& dest = nfe.Dest;
    dest.CNPJCPF = kCNPJDestinatario;
    // The ampersand must be escaped in XML, so this name exercises escaping in element text.
    dest.xNome = "Distribuidora Exemplo S/A & Filhos";
    dest.EnderDest.xLgr = "Avenida Brasil";
    dest.EnderDest.nro = "2000";
    dest.EnderDest.xBairro = "Jardim America";
    dest.EnderDest.cMun = 3304557;
    dest.EnderDest.xMun = "Rio de Janeiro";
    dest.EnderDest.UF = "RJ";
    dest.EnderDest.CEP = 20040002;
    dest.EnderDest.fone = "21 2222-1111";
    dest.indIEDest = common::TpcnindIEDest::inContribuinte;
    dest.IE = "12.345.678";
    dest.Email = "compras@exemplo.com.br";

    TEntrega& entrega = nfe.Entrega;
    entrega.CNPJCPF = kCNPJDestinatario;
    entrega.xNome = "Deposito Exemplo";
    entrega.xLgr = "Rua do Porto";
    entrega.nro = "5";
    entrega.xBairro = "Caju";
    entrega.cMun = 3304557;
    entrega.xMun = "Rio de Janeiro";
    entrega.UF = "RJ";

    // autXML is reached through a pointer, unlike the other collections filled here, so the TNFe
    // constructor must already have created it.
    nfe.autXML->New().CNPJCPF = kCNPJRespTec;

    // ICMS is 18% of 1000 = 180, and the note is worth goods 1000 + freight 50 = 1050.
    // PreencherNFe55ComItens overwrites each of the six figures set here.
    TICMSTot& tot = nfe.Total.ICMSTot;
    tot.vBC = platform::Currency::FromDouble(1000);
    tot.vICMS = platform::Currency::FromDouble(180);
    tot.vProd = platform::Currency::FromDouble(1000);
    tot.vFrete = platform::Currency::FromDouble(50);
    tot.vNF = platform::Currency::FromDouble(1050);
    tot.vTotTrib = platform::Currency::FromDouble(312.45);

    TTransp& transp = nfe.Transp;
    transp.modFrete = TpcnModalidadeFrete::mfContaEmitente;
    transp.Transporta.CNPJCPF = kCNPJTransportadora;
    transp.Transporta.xNome = "Transportes Rapidos Ltda";
    transp.Transporta.IE = "ISENTO";
    transp.Transporta.xEnder = "Rodovia 1, km 2";
    transp.Transporta.xMun = "Campinas";
    transp.Transporta.UF = "SP";
    transp.veicTransp.placa = "ABC1D23";
    transp.veicTransp.UF = "SP";
    // One volume with a seal nested inside it; the net weight of 12.5 stays below the gross weight
    // of 13.25.
    TVolCollectionItem& vol = transp.Vol.New();
    vol.qVol = 3;
    vol.esp = "CAIXA";
    vol.pesoL = platform::Currency::FromDouble(12.5);
    vol.pesoB = platform::Currency::FromDouble(13.25);
    vol.Lacres.New().nLacre = "L-001";

    nfe.Cobr.Fat.nFat = "1234";
    // Invoice, single instalment and payment repeat the note's 1050, with no discount between
    // vOrig and vLiq. A change to vNF has to reach all four amounts.
    nfe.Cobr.Fat.vOrig = platform::Currency::FromDouble(1050);
    nfe.Cobr.Fat.vLiq = platform::Currency::FromDouble(1050);
    TDupCollectionItem& dup = nfe.Cobr.Dup.New();
    dup.nDup = "001";
    dup.dVenc = platform::EncodeDate(2024, 4, 5);
    dup.vDup = platform::Currency::FromDouble(1050);

    TpagCollectionItem& pag = nfe.pag.New();
    pag.indPag = TpcnIndicadorPagamento::ipPrazo;
    pag.tPag = TpcnFormaPagamento::fpBoletoBancario;
    pag.vPag = platform::Currency::FromDouble(1050);

    // Angle brackets inside free text have to come out escaped, or they would read as an element.
    nfe.InfAdic.infCpl = "Pedido 998 <urgente>";
    TobsItem& obs = nfe.InfAdic.obsCont.New();
    // In the NF-e layout xCampo is an attribute, so this ampersand exercises escaping there and
    // not in element text.
    obs.xCampo = "Vendedor & Cia";
    obs.xTexto = "Maria";
    TobsItem& fisco = nfe.InfAdic.obsFisco.New();
    // The blanks around the word are part of the test data; tidying the literal would change what
    // the writer is given.
    fisco.xCampo = " Regime ";
    fisco.xTexto = "Especial";
    TprocRefCollectionItem& proc = nfe.InfAdic.procRef.New();
    proc.nProc = "PROC-42";
    proc.indProc = TpcnIndicadorProcesso::ipSEFAZ;

    nfe.compra.xPed = "998";

    nfe.infRespTec.CNPJ = kCNPJRespTec;
    nfe.infRespTec.xContato = "Suporte Quorlen";
    nfe.infRespTec.email = "suporte@quorlen.com.br";
    nfe.infRespTec.fone = "1140041234";

    TProcNFe& prot = nfe.procNFe;
    prot.tpAmb = common::TpcnTipoAmbiente::taProducao;
    prot.verAplic = "SP_NFE_PL009_V4";
    // The key is worked out from the note as it stands now, so identification and issuer must be
    // complete. A test that later changes the number, series, date or CNPJ leaves the old key in
    // the protocol.
    prot.chNFe = ChaveDaNFe(nfe);
    // Receipt falls 81 seconds after the issue time, 14:07:09, so the protocol never predates the
    // note.
    prot.dhRecbto = platform::EncodeDateTime(2024, 3, 5, 14, 8, 30);
    prot.nProt = "135240000123456";
    prot.digVal = "ZGlnZXN0IGRvIHByb3RvY29sbyE=";
    prot.cStat = 100;
    prot.xMotivo = "Autorizado o uso da NF-e";
}

// An NFC-e 4.00 to an unidentified consumer, signed, with its QR code.
inline void PreencherNFCe65(TNFe& nfe) {
    // Dest is left untouched, which is what makes the consumer unidentified.
    PreencherIdentificacao(nfe, 65);
    TIde& ide = nfe.Ide;
    ide.tpImp = common::TpcnTipoImpressao::tiNFCe;
    ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
    ide.indPres = TpcnPresencaComprador::pcPresencial;
    PreencherEmitente(nfe);

    TICMSTot& tot = nfe.Total.ICMSTot;
    // 35.9 is already the sum of the two items that PreencherNFCe65ComItens adds, 7.9 + 28.
    tot.vProd = platform::Currency::FromDouble(35.9);
    tot.vNF = platform::Currency::FromDouble(35.9);
    nfe.Transp.modFrete = TpcnModalidadeFrete::mfSemFrete;

    TpagCollectionItem& dinheiro = nfe.pag.New();
    dinheiro.tPag = TpcnFormaPagamento::fpDinheiro;
    dinheiro.vPag = platform::Currency::FromDouble(20);
    TpagCollectionItem& cartao = nfe.pag.New();
    cartao.tPag = TpcnFormaPagamento::fpCartaoDebito;
    cartao.vPag = platform::Currency::FromDouble(20);
    cartao.tpIntegra = common::TtpIntegra::tiPagNaoIntegrado;
    cartao.tBand = TpcnBandeiraCartao::bcVisa;
    // Two payments of 20 make 40; less the note's 35.9 that leaves 4.1 in change.
    nfe.pag.vTroco = platform::Currency::FromDouble(4.1);

    // The two literals join into one string. The 44-digit key in it reads 35, 2403, issuer CNPJ,
    // 65, 001, 000001234, 1, 24681357 and check digit 8, matching PreencherIdentificacao and
    // PreencherEmitente. The modulo 11 sum of the first 43 digits is 685, which leaves 3, and 11 -
    // 3 = 8.
    nfe.infNFeSupl.qrCode =
        "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=35240312345678000195650010000012341246813578|2|1|1|"
        "0123456789ABCDEF0123456789ABCDEF01234567";
    nfe.infNFeSupl.urlChave = "https://www.nfce.fazenda.sp.gov.br/consulta";

    PreencherAssinaturaModelo(nfe);
}

// The product fields every golden item fills; the rest stays per item.
struct TProdutoModelo {
    // Callers fill this struct by position, so reordering or inserting a field silently shifts
    // their values wherever the types still match.
    const char* cProd;
    const char* cEAN;  // also cEANTrib; empty becomes "SEM GTIN" in layout 4.00
    const char* xProd;
    const char* NCM;
    // Left empty by the items that have no CEST.
    const char* CEST;
    const char* CFOP;
    const char* uCom;
    double qCom;
    double vUnCom;
    // Typed by the caller, not multiplied out here; it has to equal qCom times vUnCom, as in 40 x
    // 12.5 = 500.
    double vProd;
    // The taxable unit may differ from the commercial one as long as the value agrees: 10 CX at 30
    // and 60 UN at 5 both give 300.
    const char* uTrib;
    double qTrib;
    double vUnTrib;
};

// Appends an item and fills its product fields, leaving taxes, freight and discount to the caller.
// The reference points into nfe.Det, so finish with one item before asking for the next; the
// callers here do.
inline TDetCollectionItem& NovoItemModelo(TNFe& nfe, const TProdutoModelo& modelo) {
    TDetCollectionItem& det = nfe.Det.New();
    TProd& prod = det.Prod;
    // Read after New(), so the count includes this item and numbering starts at 1.
    prod.nItem = nfe.Det.Count();
    prod.cProd = modelo.cProd;
    prod.cEAN = modelo.cEAN;
    prod.cEANTrib = modelo.cEAN;
    prod.xProd = modelo.xProd;
    prod.NCM = modelo.NCM;
    prod.CEST = modelo.CEST;
    prod.CFOP = modelo.CFOP;
    prod.uCom = modelo.uCom;
    prod.qCom = platform::Currency::FromDouble(modelo.qCom);
    // Unit prices go over as plain doubles, while quantities and the product value are converted
    // to Currency.
    prod.vUnCom = modelo.vUnCom;
    prod.vProd = platform::Currency::FromDouble(modelo.vProd);
    prod.uTrib = modelo.uTrib;
    prod.qTrib = platform::Currency::FromDouble(modelo.qTrib);
    prod.vUnTrib = modelo.vUnTrib;
    // Counts the item's vProd into the note's total, which the vProd totals typed by the ComItens
    // builders rely on.
    prod.IndTot = TpcnIndicadorTotal::itSomaTotalNFe;
    return det;
}

// The NF-e 55 with three goods items of the normal regime: ICMS 00 with IPI
// and PIS/COFINS by rate; ICMS 10 with substitution and the poverty fund, no
// GTIN, not-taxed PIS/COFINS and no IPI; ICMS 60 charged earlier, with a
// discount, other PIS/COFINS and an item observation. Totals, invoice and
// payment add up to the items; signed with placeholder values.
inline void PreencherNFe55ComItens(TNFe& nfe) {
    using platform::Currency;
    // Must come first: the end of this function edits the instalment and the payment created there
    // through Items(0).
    PreencherNFe55(nfe);
    PreencherAssinaturaModelo(nfe);

    TDetCollectionItem& cafe = NovoItemModelo(nfe, {"CAFE-500", "7891000315507", "Cafe torrado e moido 500g",
                                                    "09012100", "", "5.102", "UN", 40, 12.5, 500, "UN", 40, 12.5});
    cafe.Prod.vFrete = Currency(30);
    cafe.Prod.xPed = "998";
    cafe.Prod.nItemPed = "1";
    TImposto& ic = cafe.Imposto;
    ic.vTotTrib = Currency::FromDouble(120.5);
    ic.ICMS.orig = common::TpcnOrigemMercadoria::oeNacional;
    ic.ICMS.CST = common::TpcnCSTIcms::cst00;
    ic.ICMS.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
    // The ICMS base is goods 500 + freight 30 = 530, without the IPI, and 18% of it is 95.4.
    ic.ICMS.vBC = Currency(530);
    ic.ICMS.pICMS = Currency(18);
    ic.ICMS.vICMS = Currency::FromDouble(95.4);
    ic.IPI.CST = TpcnCstIpi::ipi50;
    // IPI, PIS and COFINS leave the freight out and work on 500: 5% is 25, 1.65% is 8.25 and 7.6%
    // is 38.
    ic.IPI.vBC = Currency(500);
    ic.IPI.pIPI = Currency(5);
    ic.IPI.vIPI = Currency(25);
    ic.PIS.CST = common::TpcnCstPis::pis01;
    ic.PIS.vBC = Currency(500);
    ic.PIS.pPIS = Currency::FromDouble(1.65);
    ic.PIS.vPIS = Currency::FromDouble(8.25);
    ic.COFINS.CST = common::TpcnCstCofins::cof01;
    ic.COFINS.vBC = Currency(500);
    ic.COFINS.pCOFINS = Currency::FromDouble(7.6);
    ic.COFINS.vCOFINS = Currency(38);

    TDetCollectionItem& refri = NovoItemModelo(nfe, {"REFRI-2L", "", "Refrigerante de cola 2 litros", "22021000",
                                                     "03.007.00", "5.401", "CX", 10, 30, 300, "UN", 60, 5});
    refri.Prod.indEscala = TpcnIndEscala::ieRelevante;
    refri.Prod.vFrete = Currency(20);
    TImposto& ir = refri.Imposto;
    ir.vTotTrib = Currency::FromDouble(95.3);
    ir.ICMS.orig = common::TpcnOrigemMercadoria::oeNacional;
    ir.ICMS.CST = common::TpcnCSTIcms::cst10;
    ir.ICMS.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
    // Goods 300 + freight 20 = 320, giving 57.6 of ICMS at 18% and 6.4 for the poverty fund at 2%.
    ir.ICMS.vBC = Currency(320);
    ir.ICMS.pICMS = Currency(18);
    ir.ICMS.vICMS = Currency::FromDouble(57.6);
    ir.ICMS.vBCFCP = Currency(320);
    ir.ICMS.pFCP = Currency(2);
    ir.ICMS.vFCP = Currency::FromDouble(6.4);
    ir.ICMS.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
    ir.ICMS.pMVAST = Currency(40);
    // The substitution base adds the 40% margin: 320 x 1.4 = 448. The tax due is 18% of that less
    // the item's own ICMS, 80.64 - 57.6 = 23.04.
    ir.ICMS.vBCST = Currency(448);
    ir.ICMS.pICMSST = Currency(18);
    ir.ICMS.vICMSST = Currency::FromDouble(23.04);
    ir.ICMS.vBCFCPST = Currency(448);
    ir.ICMS.pFCPST = Currency(2);
    // The fund works the same way: 2% of 448 is 8.96, less the 6.4 already in vFCP, leaves 2.56.
    ir.ICMS.vFCPST = Currency::FromDouble(2.56);
    ir.PIS.CST = common::TpcnCstPis::pis04;
    ir.COFINS.CST = common::TpcnCstCofins::cof04;

    TDetCollectionItem& acucar = NovoItemModelo(nfe, {"ACUCAR-1KG", "7897654321000", "Acucar refinado 1kg", "17019900",
                                                      "", "5.405", "KG", 125.5, 1.6, 200.8, "KG", 125.5, 1.6});
    acucar.Prod.vDesc = Currency::FromDouble(0.8);
    acucar.infAdProd = "Fardo de 5 kg";
    acucar.obsCont.xCampo = "Lote";
    acucar.obsCont.xTexto = "A-77";
    TImposto& ia = acucar.Imposto;
    ia.vTotTrib = Currency::FromDouble(40.1);
    ia.ICMS.orig = common::TpcnOrigemMercadoria::oeEstrangeiraAdquiridaBrasil;
    ia.ICMS.CST = common::TpcnCSTIcms::cst60;
    // What was charged earlier adds up as 18% of 180 = 32.4, split into 20 of the substitute's own
    // ICMS and 12.4 retained. The fund's 2% of 180 is 3.6.
    ia.ICMS.vBCSTRet = Currency(180);
    ia.ICMS.pST = Currency(18);
    ia.ICMS.vICMSSubstituto = Currency(20);
    ia.ICMS.vICMSSTRet = Currency::FromDouble(12.4);
    ia.ICMS.vBCFCPSTRet = Currency(180);
    ia.ICMS.pFCPSTRet = Currency(2);
    ia.ICMS.vFCPSTRet = Currency::FromDouble(3.6);
    ia.PIS.CST = common::TpcnCstPis::pis49;
    ia.COFINS.CST = common::TpcnCstCofins::cof99;
    // COFINS by quantity instead of by percentage: 125.5 units at 0.1 each make 12.55. PIS carries
    // a CST without values and adds nothing to the totals.
    ia.COFINS.qBCProd = Currency::FromDouble(125.5);
    ia.COFINS.vAliqProd = Currency::FromDouble(0.1);
    ia.COFINS.vCOFINS = Currency::FromDouble(12.55);

    TICMSTot& tot = nfe.Total.ICMSTot;
    // Only the first two items carry a current ICMS base: 530 + 320 = 850 and 95.4 + 57.6 = 153.
    tot.vBC = Currency(850);
    tot.vICMS = Currency(153);
    tot.vFCP = Currency::FromDouble(6.4);
    tot.vBCST = Currency(448);
    tot.vST = Currency::FromDouble(23.04);
    tot.vFCPST = Currency::FromDouble(2.56);
    tot.vFCPSTRet = Currency::FromDouble(3.6);
    tot.vProd = Currency::FromDouble(1000.8);
    tot.vFrete = Currency(50);
    tot.vDesc = Currency::FromDouble(0.8);
    tot.vIPI = Currency(25);
    tot.vPIS = Currency::FromDouble(8.25);
    // 38 from the coffee and 12.55 from the sugar.
    tot.vCOFINS = Currency::FromDouble(50.55);
    // Goods 1000.8 - discount 0.8 + ST 23.04 + fund ST 2.56 + freight 50 + IPI 25 = 1100.6. The
    // plain fund of 6.4 and the 3.6 retained earlier stay out of the sum.
    tot.vNF = Currency::FromDouble(1100.6);
    tot.vTotTrib = Currency::FromDouble(255.9);
    // Replaces the 1050 of the item-less note in the invoice, its instalment and the payment.
    nfe.Cobr.Fat.vOrig = tot.vNF;
    nfe.Cobr.Fat.vLiq = tot.vNF;
    nfe.Cobr.Dup.Items(0).vDup = tot.vNF;
    nfe.pag.Items(0).vPag = tot.vNF;
}

// The NFC-e 65 of a Simples Nacional issuer with two items: CSOSN 102 without
// GTIN and with not-taxed PIS/COFINS, and CSOSN 500 with substitution charged
// earlier, whose PIS/COFINS without values an NFC-e leaves out. The totals
// keep the payments of the item-less note.
inline void PreencherNFCe65ComItens(TNFe& nfe) {
    using platform::Currency;
    PreencherNFCe65(nfe);
    // Has to follow PreencherNFCe65, whose issuer helper sets the normal regime. The items below
    // are classified by CSOSN, the code set of Simples Nacional, instead of CST.
    nfe.Emit.CRT = TpcnCRT::crtSimplesNacional;

    TDetCollectionItem& pao = NovoItemModelo(
        nfe, {"PAO-01", "", "Pao frances", "19059090", "", "5102", "KG", 0.5, 15.8, 7.9, "KG", 0.5, 15.8});
    pao.Imposto.vTotTrib = Currency::FromDouble(1.2);
    pao.Imposto.ICMS.orig = common::TpcnOrigemMercadoria::oeNacional;
    pao.Imposto.ICMS.CSOSN = common::TpcnCSOSNIcms::csosn102;
    pao.Imposto.PIS.CST = common::TpcnCstPis::pis07;
    pao.Imposto.COFINS.CST = common::TpcnCstCofins::cof07;

    TDetCollectionItem& lata = NovoItemModelo(nfe, {"REFRI-350", "7897654321017", "Refrigerante lata 350ml", "22021000",
                                                    "0300700", "5405", "UN", 8, 3.5, 28, "UN", 8, 3.5});
    TImposto& il = lata.Imposto;
    il.vTotTrib = Currency::FromDouble(9.5);
    il.ICMS.orig = common::TpcnOrigemMercadoria::oeNacional;
    il.ICMS.CSOSN = common::TpcnCSOSNIcms::csosn500;
    // 18% of 33.6 is 6.048, held as 5.04 + 1.01 = 6.05 after rounding to cents; 2% of 33.6 is
    // 0.672, held as 0.67.
    il.ICMS.vBCSTRet = Currency::FromDouble(33.6);
    il.ICMS.pST = Currency(18);
    il.ICMS.vICMSSubstituto = Currency::FromDouble(5.04);
    il.ICMS.vICMSSTRet = Currency::FromDouble(1.01);
    il.ICMS.vBCFCPSTRet = Currency::FromDouble(33.6);
    il.ICMS.pFCPSTRet = Currency(2);
    il.ICMS.vFCPSTRet = Currency::FromDouble(0.67);
    il.PIS.CST = common::TpcnCstPis::pis01;
    il.COFINS.CST = common::TpcnCstCofins::cof01;

    TICMSTot& tot = nfe.Total.ICMSTot;
    // The retained fund comes from the can alone, and vTotTrib is 1.2 + 9.5 = 10.7. vNF stays at
    // 35.9, so the payments of 40 and the change of 4.1 still fit.
    tot.vFCPSTRet = Currency::FromDouble(0.67);
    tot.vProd = Currency::FromDouble(35.9);
    tot.vNF = Currency::FromDouble(35.9);
    tot.vTotTrib = Currency::FromDouble(10.7);
}

}  // namespace quorlen::test
