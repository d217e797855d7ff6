/*
 * Fills sat::TCFe objects with fixed values, giving tests coupons whose content is known in full.
 * M turns text into Currency, Produto fills the product part of an item, and each Preencher
 * function sets one coupon's key, header, issuer, items, taxes, totals and payments. Pass a new,
 * empty model: the functions add to its lists and do not clear fields they leave unset. The
 * ICMSTot figures and vCFe are literals that agree with the item literals, so a change to an item
 * must be carried into them by hand.
 */
#pragma once
// The two coupons of the golden texts in tests/fixtures/cfe, as models: a
// store under the normal regime (layout 0.10, six items covering ICMS00,
// ICMS40, an empty ICMS, ISSQN, every PIS and COFINS form and both forms of
// their substitution groups, a fuel item, delivery, observations and a
// signature) and a Simples Nacional bakery (layout 0.07, ICMSSN102 and
// ICMSSN900, observations inside infAdic, unsigned).
#include <string>

#include "fiscal/cfe_sat/cfe/CFe.h"
#include "platform/DateTime.h"

namespace quorlen::test {

using common::TpcnCSOSNIcms;
using common::TpcnCSTIcms;
using common::TpcnCstCofins;
using common::TpcnCstPis;
using platform::Currency;

// Money from its text, exactly.
inline Currency M(const char* texto) {
    Currency valor;
    // Rates pass through here as well as amounts, so the text may need four decimals, as 0.0165
    // does. It must be a plain number with a dot, since the outcome of the parse is not reported
    // to the caller.
    Currency::TryParse(texto, valor);
    return valor;
}

// 344 characters, the field's fixed size.
inline const std::string kAssinaturaQRCODE = [] {
    std::string texto;
    // 86 blocks of 4 characters: 86 x 4 = 344.
    for (int i = 0; i < 86; ++i) texto += "QUJD";
    return texto;
}();
inline const std::string kSignAC = "U0dFIGFwbGljYXRpdm8gY29tZXJjaWFsIGRlIHRlc3Rl";

// Returns the product so that the caller can go on to optional fields such as CEST. vItem starts
// equal to vProd, which holds for an item without discount or surcharge; item 1 of the normal
// coupon has both and sets vItem again. vProd is given, not multiplied out, so keep it in step
// with quantity and price: 10.5 x 5.899 = 61.9395, given as 61.94.
inline sat::TProd& Produto(sat::TDetCollectionItem& item, const char* cProd, const char* cEAN, const char* xProd,
                           const char* NCM, const char* CFOP, const char* uCom, double qCom, double vUnCom,
                           const char* vProd) {
    sat::TProd& p = item.Prod;
    p.cProd = cProd;
    p.cEAN = cEAN;
    p.xProd = xProd;
    p.NCM = NCM;
    p.CFOP = CFOP;
    p.uCom = uCom;
    p.qCom = qCom;
    p.vUnCom = vUnCom;
    p.vProd = M(vProd);
    p.vItem = M(vProd);
    return p;
}

inline void PreencherCFeNormal(sat::TCFe& cfe) {
    cfe.infCFe.versao = M("0.10");
    cfe.infCFe.versaoDadosEnt = M("0.10");
    cfe.infCFe.versaoSB = 10000;
    // The 44 digits repeat fields set below: cUF 35, year and month 2403, emit.CNPJ, modelo 59,
    // nserieSAT, nCFe as 000123, cNF 482913 and cDV 6. Change one and the key must follow, check
    // digit included: the first 43 digits have the weighted sum 797, 797 mod 11 = 5, and 11 - 5 =
    // 6.
    cfe.infCFe.ID = "35240327345678000162599000040190001234829136";

    sat::Tide& ide = cfe.ide;
    ide.cUF = 35;
    ide.cNF = 482913;
    ide.modelo = 59;
    ide.nserieSAT = 900004019;
    ide.nCFe = 123;
    // Time first, then date; PreencherCFeSimples sets them the other way round. Between them the
    // two coupons would show a setter that overwrote the other's part.
    ide.SethEmi(platform::EncodeTime(14, 30, 5));
    ide.SetdEmi(platform::EncodeDate(2024, 3, 15));
    ide.cDV = 6;
    ide.tpAmb = common::TpcnTipoAmbiente::taHomologacao;
    // Not the issuer's CNPJ, which is emit.CNPJ and the one inside the key.
    ide.CNPJ = "18407251000150";
    ide.signAC = kSignAC;
    ide.assinaturaQRCODE = kAssinaturaQRCODE;
    ide.numeroCaixa = 1;

    sat::TEmit& emit = cfe.Emit;
    emit.CNPJ = "27345678000162";
    emit.xNome = "Mercearia Bom Preço Ltda";
    emit.xFant = "Bom Preço";
    // The postal code is a number, so 01310-100 loses its leading zero. Do not write the zero
    // back: 01310100 would be an octal literal with another value.
    emit.EnderEmit = {"Rua das Laranjeiras", "7", "Loja 2", "Centro", "São Paulo", 1310100};
    emit.IE = "111.222.333.444";
    emit.IM = "12345678";
    emit.cRegTrib = common::TpcnRegTrib::RTRegimeNormal;
    emit.cRegTribISSQN = common::TpcnRegTribISSQN::RTISSMicroempresaMunicipal;
    emit.indRatISSQN = common::TpcnindRatISSQN::irNao;

    cfe.Dest.CNPJCPF = "386.152.904-15";
    cfe.Dest.xNome = "José da Silva";
    cfe.Entrega = {"Avenida Paulista", "1000", "Apto 12", "Bela Vista", "São Paulo", "SP"};

    {
        sat::TDetCollectionItem& item = cfe.Det.New();
        item.nItem = 1;
        sat::TProd& p = Produto(item, "0001", "7891000315507", "Café torrado 500g", "09012100", "5102", "UN", 2, 12.5,
                                "25.00");
        p.CEST = "1709600";
        p.vDesc = M("1.00");
        p.vOutro = M("0.50");
        // 25.00 - 1.00 + 0.50 = 24.50, replacing the value Produto set; the apportioned amounts
        // below are not part of it. The PIS and COFINS bases repeat this figure.
        p.vItem = M("24.50");
        p.vRatDesc = M("0.10");
        p.vRatAcr = M("0.05");
        p.obsFiscoDet.New() = {"Cod.Prod", "Lote 42"};
        sat::TImposto& i = item.Imposto;
        i.vItem12741 = M("3.20");
        i.ICMS.CST = TpcnCSTIcms::cst00;
        // A percentage: 24.50 x 18% = 4.41. The PIS and COFINS rates are fractions instead: 24.50
        // x 0.0165 = 0.40425, kept as 0.40.
        i.ICMS.pICMS = M("18");
        i.ICMS.vICMS = M("4.41");
        i.PIS = {TpcnCstPis::pis01, M("24.50"), M("0.0165"), M("0.40"), {}, {}};
        i.PISST = {M("10.00"), M("0.0165"), {}, {}, M("0.17")};
        i.COFINS = {TpcnCstCofins::cof01, M("24.50"), M("0.0760"), M("1.86"), {}, {}};
        i.COFINSST = {M("10.00"), M("0.0760"), {}, {}, M("0.76")};
        item.infAdProd = "Produto com lote";
    }
    {
        sat::TDetCollectionItem& item = cfe.Det.New();
        item.nItem = 2;
        Produto(item, "0002", "", "Azeite extra virgem", "15091000", "5102", "UN", 3, 30, "90.00");
        sat::TImposto& i = item.Imposto;
        i.ICMS.orig = common::TpcnOrigemMercadoria::oeEstrangeiraImportacaoDireta;
        i.ICMS.CST = TpcnCSTIcms::cst40;
        // The form by quantity: base and percentage stay empty, and 3 units x 0.15 = 0.45.
        i.PIS = {TpcnCstPis::pis03, {}, {}, M("0.45"), M("3"), M("0.15")};
        i.PISST = {{}, {}, M("3"), M("0.05"), M("0.15")};
        // The last two members come in the opposite order to PIS, unit rate before quantity: 0.70
        // x 3 = 2.10. Swapping them would keep the product right and the fields wrong.
        i.COFINS = {TpcnCstCofins::cof03, {}, {}, M("2.10"), M("0.70"), M("3")};
        i.COFINSST = {{}, {}, M("3"), M("0.10"), M("0.30")};
    }
    {
        sat::TDetCollectionItem& item = cfe.Det.New();
        item.nItem = 3;
        Produto(item, "0003", "7896005800027", "Água mineral 500ml", "22011000", "5405", "UN", 1, 2.5, "2.50");
        sat::TImposto& i = item.Imposto;
        i.vItem12741 = M("0.40");
        // Neither rate nor amount is set, and PIS and COFINS carry just their CST, so this item
        // adds nothing to the tax sums.
        i.ICMS.CST = TpcnCSTIcms::cst10;
        i.PIS.CST = TpcnCstPis::pis04;
        i.COFINS.CST = TpcnCstCofins::cof06;
    }
    {
        sat::TDetCollectionItem& item = cfe.Det.New();
        item.nItem = 4;
        Produto(item, "0004", "7891000100103", "Serviço de instalação", "00", "5933", "SV", 1, 50, "50.00");
        sat::TImposto& i = item.Imposto;
        i.vItem12741 = M("8.15");
        // 50.00 x 5% = 2.50. The item is taxed as a service, so its ICMS is left as New made it.
        i.ISSQN = {{}, M("50.00"), M("5"), M("2.50"), 3550308, "14.01", "12345678901234567890", 1,
                   common::TpcnindIncentivo::iiNao};
        i.PIS.CST = TpcnCstPis::pis49;
        i.COFINS.CST = TpcnCstCofins::cof49;
    }
    {
        sat::TDetCollectionItem& item = cfe.Det.New();
        item.nItem = 5;
        sat::TProd& p = Produto(item, "0005", "7891000000011", "Gasolina comum", "27101259", "5656", "L", 10.5,
                                5.899, "61.94");
        p.CEST = "0600200";
        p.EhCombustivel = true;
        p.cANP = 320102001;
        sat::TImposto& i = item.Imposto;
        i.vItem12741 = M("12.33");
        i.ICMS.CST = TpcnCSTIcms::cst60;
        i.PIS = {TpcnCstPis::pis99, M("61.94"), M("0.0165"), M("1.02"), {}, {}};
        i.COFINS = {TpcnCstCofins::cof99, M("61.94"), M("0.0760"), M("4.71"), {}, {}};
        item.infAdProd = "Bico 03";
    }
    {
        sat::TDetCollectionItem& item = cfe.Det.New();
        item.nItem = 6;
        Produto(item, "0006", "7891000055120", "Biscoito recheado", "19053100", "5102", "PCT", 2, 2.5, "5.00");
        sat::TImposto& i = item.Imposto;
        i.ICMS.CST = TpcnCSTIcms::cst20;
        i.ICMS.pICMS = M("12");
        i.ICMS.vICMS = M("0.60");
        i.PIS = {TpcnCstPis::pis50, {}, {}, M("1.00"), M("2"), M("0.50")};
        i.COFINS = {TpcnCstCofins::cof50, {}, {}, M("2.40"), M("1.20"), M("2")};
    }

    sat::TTotal& t = cfe.Total;
    // Sums over the items, in member order: ICMS 4.41 + 0.60, products 234.44, discount 1.00, PIS
    // 0.40 + 0.45 + 1.02 + 1.00 = 2.87, COFINS 11.07, the substitution amounts 0.17 + 0.15 and
    // 0.76 + 0.30, and other charges 0.50.
    t.ICMSTot = {M("5.01"), M("234.44"), M("1.00"), M("2.87"), M("11.07"), M("0.32"), M("1.06"), M("0.50")};
    // 234.44 - 1.00 + 0.50 from the items, then - 2.00 + 1.00 from DescAcrEntr below, gives
    // 232.94.
    t.vCFe = M("232.94");
    t.ISSQNtot = {M("50.00"), M("2.50"), M("0.33"), M("1.52"), {}, {}};
    t.DescAcrEntr = {M("2.00"), M("1.00")};
    // 3.20 + 0.40 + 8.15 + 12.33; items 2 and 6 state no such amount.
    t.vCFeLei12741 = M("24.08");

    cfe.Pagto.New() = {common::TpcnCodigoMP::mpDinheiro, M("100.00"), 0, ""};
    cfe.Pagto.New() = {common::TpcnCodigoMP::mpCartaodeCredito, M("140.00"), 4, "123456"};
    // 100.00 + 140.00 - 232.94 = 7.06.
    cfe.Pagto.vTroco = M("7.06");
    // The two adjacent spaces belong to the value; a reader that collapsed them would give an
    // unequal model.
    cfe.InfAdic.infCpl = "Obrigado pela preferência  volte sempre";
    cfe.obsFisco.New() = {"xCampo1", "texto fisco 1"};

    cfe.signature.DigestValue = "bm9zc28gZGlnZXN0IGRlIHRlc3Rl";
    cfe.signature.SignatureValue = "YXNzaW5hdHVyYSBkZSB0ZXN0ZQ==";
    cfe.signature.X509Certificate = "Y2VydGlmaWNhZG8gZGUgdGVzdGU=";
}

// Dest, Entrega, xFant and the signature are not touched, so this coupon also stands for one whose
// optional groups are absent.
inline void PreencherCFeSimples(sat::TCFe& cfe) {
    cfe.infCFe.versao = M("0.07");
    cfe.infCFe.versaoDadosEnt = M("0.07");
    cfe.infCFe.versaoSB = 10000;
    // Built like the other key, from cUF, 2403, emit.CNPJ, 59, nserieSAT, 000045, 731650 and cDV
    // 9.
    cfe.infCFe.ID = "35240330291465000100599000040190000457316509";

    sat::Tide& ide = cfe.ide;
    ide.cUF = 35;
    ide.cNF = 731650;
    ide.modelo = 59;
    ide.nserieSAT = 900004019;
    ide.nCFe = 45;
    ide.SetdEmi(platform::EncodeDate(2024, 3, 15));
    ide.SethEmi(platform::EncodeTime(9, 5, 0));
    ide.cDV = 9;
    ide.tpAmb = common::TpcnTipoAmbiente::taProducao;
    ide.CNPJ = "18407251000150";
    ide.signAC = kSignAC;
    ide.assinaturaQRCODE = kAssinaturaQRCODE;
    ide.numeroCaixa = 12;

    sat::TEmit& emit = cfe.Emit;
    emit.CNPJ = "30291465000100";
    emit.xNome = "Padaria Pão Quente ME";
    emit.EnderEmit = {"Rua Augusta", "12", "", "Consolação", "São Paulo", 1305000};
    emit.IE = "123.456.789.110";
    emit.IM = "98765432";
    emit.cRegTrib = common::TpcnRegTrib::RTSimplesNacional;
    emit.cRegTribISSQN = common::TpcnRegTribISSQN::RTISSNenhum;
    emit.indRatISSQN = common::TpcnindRatISSQN::irSim;

    {
        sat::TDetCollectionItem& item = cfe.Det.New();
        item.nItem = 1;
        Produto(item, "101", "", "Pão francês", "19059090", "5102", "KG", 0.525, 14.9, "7.82");
        sat::TImposto& i = item.Imposto;
        i.vItem12741 = M("1.05");
        i.ICMS.CSOSN = TpcnCSOSNIcms::csosn102;
        i.PIS.CST = TpcnCstPis::pis49;
        i.COFINS.CST = TpcnCstCofins::cof49;
    }
    {
        sat::TDetCollectionItem& item = cfe.Det.New();
        item.nItem = 2;
        sat::TProd& p =
            Produto(item, "102", "7891000244210", "Bolo de fubá", "19052090", "5102", "UN", 1, 10, "10.00");
        p.CEST = "1706700";
        sat::TImposto& i = item.Imposto;
        i.ICMS.CSOSN = TpcnCSOSNIcms::csosn900;
        i.ICMS.pICMS = M("2.50");
        i.ICMS.vICMS = M("0.25");
        i.PIS = {TpcnCstPis::pis01, M("10.00"), M("0.0065"), M("0.07"), {}, {}};
        i.COFINS = {TpcnCstCofins::cof01, M("10.00"), M("0.0300"), M("0.30"), {}, {}};
    }

    // ICMS and PIS/COFINS come from item 2 alone: 10.00 x 2.5% = 0.25, 0.065 kept as 0.07, and
    // 0.30. Products are 7.82 + 10.00.
    cfe.Total.ICMSTot = {M("0.25"), M("17.82"), {}, M("0.07"), M("0.30"), {}, {}, {}};
    cfe.Total.vCFe = M("17.82");
    cfe.Total.vCFeLei12741 = M("2.40");
    cfe.Pagto.New() = {common::TpcnCodigoMP::mpCartaodeDebito, M("20.00"), 15, "A1B2C3"};
    cfe.Pagto.vTroco = M("2.18");
    cfe.InfAdic.infCpl = "Volte sempre";
    // Two entries, so that a lost or reordered one shows.
    cfe.InfAdic.obsFisco.New() = {"ident1", "valor um"};
    cfe.InfAdic.obsFisco.New() = {"ident2", "valor dois"};
}

}  // namespace quorlen::test
