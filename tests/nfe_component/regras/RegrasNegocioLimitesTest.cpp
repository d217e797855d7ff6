// The edges of the rules that compare times, amounts and codes: each case
// says how often its rule fires on the changed baseline.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/nfe_component/regras/RegrasNegocioSupport.h"

namespace quorlen::test {
namespace {

using common::TpcnTipoEmissao;
using nfe::TNFe;
using nfecomp::TContextoRegras;
using platform::IncMinute;

// The qualified name reaches the helper of namespace test itself, because such a lookup prefers a
// direct member to one in the unnamed namespace. Without the qualifier this function would call
// itself.
platform::Currency M(std::string_view texto) { return test::M(texto); }

// The key contains the year and month of emission, so it is rebuilt after the date moves;
// otherwise a date in another month would leave the two in disagreement.
void EmitidaEm(TNFe& n, platform::TDateTime quando) {
    n.Ide.dEmi = quando;
    Rechavear(n);
}

// Sets the commercial and the taxable side alike, so both products stay equal. With 3 units at
// 3.333 the product is 9.999: a total of 10.00 is 0.001 away and passes, while 10.02 is 0.021 away
// and fires 629.
void ProdutoDe(TNFe& n, double vUnCom, std::string_view vProd) {
    nfe::TProd& prod = n.Det.Items(0).Prod;
    prod.qCom = prod.qTrib = M("3");
    prod.vUnCom = prod.vUnTrib = vUnCom;
    prod.vProd = M(vProd);
}

void Exterior(TNFe& n, int municipio) {
    n.Ide.idDest = nfe::TpcnDestinoOperacao::doExterior;
    n.Dest.EnderDest.UF = "EX";
    n.Dest.EnderDest.cMun = municipio;
}

struct TLimite {
    const char* caso;
    TBase base;
    // May be null, in which case ValidarBase() checks the baseline as it was read.
    TMutacao mutar;
    int codigo;
    int vezes;
};

// Rows mostly come in pairs that stand on either side of one edge, such as 4 and 6 minutes for a
// 5-minute allowance. A count of 0 only means that this code is absent; other rules may still
// fire.
constexpr TLimite kLimites[] = {
    {"703: dated 4 minutes after now", TBase::NFe,
     [](TNFe& n, TContextoRegras&) { EmitidaEm(n, IncMinute(platform::Now(), 4)); }, 703, 0},
    {"703: dated 6 minutes after now", TBase::NFe,
     [](TNFe& n, TContextoRegras&) { EmitidaEm(n, IncMinute(platform::Now(), 6)); }, 703, 1},
    {"228: dated 29 days before now", TBase::NFe,
     [](TNFe& n, TContextoRegras&) { EmitidaEm(n, platform::Now() - 29); }, 228, 0},
    {"228: dated 31 days before now", TBase::NFe,
     [](TNFe& n, TContextoRegras&) { EmitidaEm(n, platform::Now() - 31); }, 228, 1},
    {"704: NFC-e dated 4 minutes before now", TBase::NFCe,
     [](TNFe& n, TContextoRegras&) { EmitidaEm(n, IncMinute(platform::Now(), -4)); }, 704, 0},
    {"704: NFC-e dated 6 minutes before now, normal emission", TBase::NFCe,
     [](TNFe& n, TContextoRegras&) { EmitidaEm(n, IncMinute(platform::Now(), -6)); }, 704, 1},
    {"704: NFC-e dated 6 minutes before now, in contingency", TBase::NFCe,
     [](TNFe& n, TContextoRegras&) {
         // Set before EmitidaEm(), which rebuilds the key and must see the new emission type.
         n.Ide.tpEmis = TpcnTipoEmissao::teContingencia;
         EmitidaEm(n, IncMinute(platform::Now(), -6));
     },
     704, 0},
    {"629: 3.333 x 3 against 10.00", TBase::NFCe, [](TNFe& n, TContextoRegras&) { ProdutoDe(n, 3.333, "10.00"); },
     629, 0},
    {"629: 3.333 x 3 against 10.02", TBase::NFCe, [](TNFe& n, TContextoRegras&) { ProdutoDe(n, 3.333, "10.02"); },
     629, 1},
    {"610: total off by 0.009", TBase::NFe,
     [](TNFe& n, TContextoRegras&) { n.Total.ICMSTot.vNF = M("28.609"); }, 610, 0},
    {"610: total off by 0.01", TBase::NFe, [](TNFe& n, TContextoRegras&) { n.Total.ICMSTot.vNF = M("28.61"); },
     610, 1},
    {"610: total off by 0.01, the relieved ICMS left in it", TBase::NFe,
     [](TNFe& n, TContextoRegras&) {
         // Item and total get the same 0.01, so their sums still agree. The note's total stays as
         // it was, without the 0.01 deducted, and 610 must accept that.
         n.Det.Items(0).Imposto.ICMS.vICMSDeson = M("0.01");
         n.Total.ICMSTot.vICMSDeson = M("0.01");
     },
     610, 0},
    {"610: an imported item, total off by 10", TBase::NFe,
     [](TNFe& n, TContextoRegras&) {
         n.Det.Items(0).Prod.CFOP = "3102";
         // 38.60 is 10.00 above the baseline's 28.60, a gap that would fire 610 if the item's CFOP
         // did not start with 3.
         n.Total.ICMSTot.vNF = M("38.60");
     },
     610, 0},
    {"725: CFOP 5102", TBase::NFCe, [](TNFe& n, TContextoRegras&) { n.Det.Items(1).Prod.CFOP = "5102"; }, 725, 0},
    {"725: CFOP 5.102", TBase::NFCe, [](TNFe& n, TContextoRegras&) { n.Det.Items(1).Prod.CFOP = "5.102"; }, 725,
     0},
    {"725: CFOP 6102", TBase::NFCe, [](TNFe& n, TContextoRegras&) { n.Det.Items(1).Prod.CFOP = "6102"; }, 725, 1},
    {"725: no CFOP", TBase::NFCe, [](TNFe& n, TContextoRegras&) { n.Det.Items(1).Prod.CFOP.clear(); }, 725, 1},
    {"509: EX with 9999999", TBase::NFe, [](TNFe& n, TContextoRegras&) { Exterior(n, 9999999); }, 509, 0},
    {"509: EX with another code", TBase::NFe, [](TNFe& n, TContextoRegras&) { Exterior(n, 3304557); }, 509, 1},
    {"867: two installments each earlier than the one before", TBase::NFe,
     [](TNFe& n, TContextoRegras&) {
         const platform::TDateTime emissao = platform::DateOf(n.Ide.dEmi);
         n.Cobr.Dup.Clear();
         // Each date is compared with the one just before it: 30 comes before 60 and 75 before 90,
         // while 90 follows 30, which makes two failures.
         for (const int dias : {60, 30, 90, 75}) n.Cobr.Dup.Add().dVenc = emissao + dias;
     },
     867, 2},
    {"701: version 3.10", TBase::NFe, [](TNFe& n, TContextoRegras&) { n.infNFe.Versao = 3.10; }, 701, 0},
    {"701: version 3.00", TBase::NFe, [](TNFe& n, TContextoRegras&) { n.infNFe.Versao = 3.00; }, 701, 1},
    {"767: NFC-e 3.10 paying more than its total", TBase::NFCe,
     [](TNFe& n, TContextoRegras&) { n.infNFe.Versao = 3.10; }, 767, 1},
    {"767: NFC-e 4.00 paying more than its total", TBase::NFCe, nullptr, 767, 0},
    {"866: NFC-e 3.10 without change", TBase::NFCe,
     [](TNFe& n, TContextoRegras&) {
         // Under 4.00 a missing change amount fires 866 when the payments exceed the total; under
         // 3.10 it must not.
         n.infNFe.Versao = 3.10;
         n.pag.vTroco = 0;
     },
     866, 0},
    {"871: NF-e 3.10 returned with a payment", TBase::NFe,
     [](TNFe& n, TContextoRegras&) {
         n.infNFe.Versao = 3.10;
         n.Ide.finNFe = nfe::TpcnFinalidadeNFe::fnDevolucao;
     },
     871, 0},
};

TEST(RegrasNegocioLimites, EachRuleFiresExactlyPastItsEdge) {
    for (const TLimite& limite : kLimites) {
        SCOPED_TRACE(limite.caso);
        // The baseline is read again for each row, and the clock is pinned before the mutation
        // runs, so platform::Now() inside a row is one minute after the original emission.
        const std::string erros = ValidarBase(limite.base, limite.mutar).Erros;
        const std::vector<int> codigos = Codigos(erros);
        EXPECT_EQ(std::count(codigos.begin(), codigos.end(), limite.codigo), limite.vezes) << erros;
    }
}

}  // namespace
}  // namespace quorlen::test
