// The rows of the totals, checked against the sums of the items once every
// item has been through its rows.
#include "fiscal/nfe_component/regras/RegrasNegocioTabela.h"

namespace quorlen::nfecomp::regras {

namespace {

using Alvo = const TAlvoRegra&;
constexpr auto Todos = TModeloRegra::Todos;
constexpr auto NFe = TModeloRegra::NFe;
constexpr auto Nota = TEscopoRegra::Nota;

const nfe::TICMSTot& Tot(Alvo a) { return a.NFe.Total.ICMSTot; }
// Rows read these sums and never change them. The sums must be complete before a row runs: with
// two items of 50.00 and a vBC of 100.00, a run after the first item would compare 50.00 with
// 100.00 and reject a correct note.
const TValoresRegras& Soma(Alvo a) { return a.Valores; }

// Each row pairs a predicate with the rejection that applies when it returns true. The number is
// repeated at the start of the message, so both must change together. Most comparisons are exact,
// while vProd and vNF go through a margin of 0.009. Goods and services are kept apart for PIS and
// COFINS: the Mercadorias sums are held against ICMSTot and the Servicos sums against ISSQNtot.
constexpr TRegraNegocio kTotais[] = {
    {"F1", 772, Todos, Nota,
     [](Alvo a) {
         // The state of the emitter is the reference for both the recipient and the delivery
         // place. With SP everywhere, an interstate note to another taxpayer is rejected. With
         // delivery in RJ, or with no delivery state given, the last comparison fails and the note
         // passes.
         const std::string& ufEmitente = a.NFe.Emit.EnderEmit.UF;
         // EstadoConsumo switches the row off, and so does a recipient with the emitter's own
         // CNPJCPF.
         return !Soma(a).EstadoConsumo && a.NFe.Ide.idDest == nfe::TpcnDestinoOperacao::doInterestadual &&
                a.NFe.Dest.EnderDest.UF == ufEmitente && a.NFe.Dest.CNPJCPF != a.NFe.Emit.CNPJCPF &&
                a.NFe.Entrega.UF == ufEmitente;
     },
     "772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente"},
    {"F2", 531, Todos, Nota, [](Alvo a) { return Soma(a).vBC != Tot(a).vBC; },
     "531-Rejeição: Total da BC ICMS difere do somatório dos itens"},
    {"F3", 532, Todos, Nota, [](Alvo a) { return Soma(a).vICMS != Tot(a).vICMS; },
     "532-Rejeição: Total do ICMS difere do somatório dos itens"},
    {"F4", 795, Todos, Nota, [](Alvo a) { return Soma(a).vICMSDeson != Tot(a).vICMSDeson; },
     "795-Rejeição: Total do ICMS desonerado difere do somatório dos itens"},
    {"F5", 533, Todos, Nota, [](Alvo a) { return Soma(a).vBCST != Tot(a).vBCST; },
     "533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens"},
    {"F6", 534, Todos, Nota, [](Alvo a) { return Soma(a).vICMSST != Tot(a).vST; },
     "534-Rejeição: Total do ICMS-ST difere do somatório dos itens"},
    {"F7", 564, Todos, Nota, [](Alvo a) { return DifereMaisQue(Soma(a).vProdutos, Tot(a).vProd, 0.009); },
     "564-Rejeição: Total do Produto / Serviço difere do somatório dos itens"},
    {"F8", 535, Todos, Nota, [](Alvo a) { return Soma(a).vFrete != Tot(a).vFrete; },
     "535-Rejeição: Total do Frete difere do somatório dos itens"},
    {"F9", 536, Todos, Nota, [](Alvo a) { return Soma(a).vSeg != Tot(a).vSeg; },
     "536-Rejeição: Total do Seguro difere do somatório dos itens"},
    {"F10", 537, Todos, Nota, [](Alvo a) { return Soma(a).vDesc != Tot(a).vDesc; },
     "537-Rejeição: Total do Desconto difere do somatório dos itens"},
    {"F11", 601, Todos, Nota, [](Alvo a) { return Soma(a).vII != Tot(a).vII; },
     "601-Rejeição: Total do II difere do somatório dos itens"},
    {"F12", 538, Todos, Nota, [](Alvo a) { return Soma(a).vIPI != Tot(a).vIPI; },
     "538-Rejeição: Total do IPI difere do somatório dos itens"},
    {"F13", 602, Todos, Nota, [](Alvo a) { return Soma(a).vPISMercadorias != Tot(a).vPIS; },
     "602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS"},
    {"F14", 603, Todos, Nota, [](Alvo a) { return Soma(a).vCOFINSMercadorias != Tot(a).vCOFINS; },
     "603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS"},
    {"F15", 604, Todos, Nota, [](Alvo a) { return Soma(a).vOutro != Tot(a).vOutro; },
     "604-Rejeição: Total do vOutro difere do somatório dos itens"},
    {"F16", 608, Todos, Nota, [](Alvo a) { return Soma(a).vPISServicos != a.NFe.Total.ISSQNtot.vPIS; },
     "608-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ISSQN"},
    {"F17", 609, Todos, Nota, [](Alvo a) { return Soma(a).vCOFINSServicos != a.NFe.Total.ISSQNtot.vCOFINS; },
     "609-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ISSQN"},
    {"F18", 861, Todos, Nota, [](Alvo a) { return Soma(a).vFCP != Tot(a).vFCP; },
     "861-Rejeição: Total do FCP difere do somatório dos itens"},
    {"F19", 862, NFe, Nota, [](Alvo a) { return Soma(a).vFCPST != Tot(a).vFCPST; },
     "862-Rejeição: Total do FCP ST difere do somatório dos itens"},
    {"F20", 859, NFe, Nota, [](Alvo a) { return Soma(a).vFCPSTRet != Tot(a).vFCPSTRet; },
     "859-Rejeição: Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos itens"},
    {"F21", 863, NFe, Nota, [](Alvo a) { return Soma(a).vIPIDevol != Tot(a).vIPIDevol; },
     "863-Rejeição: Total do IPI devolvido difere do somatório dos itens"},
    {"F22", 610, Todos, Nota,
     [](Alvo a) {
         // Some emitters leave the relieved ICMS in the note's total; either
         // reading of the total is accepted.
         const Currency total = Soma(a).TotalCalculado;
         const Currency vNF = Tot(a).vNF;
         // Both readings must miss vNF for a rejection. With a computed total of 110.00 and
         // relieved ICMS of 10.00, a vNF of 110.00 or 120.00 passes, while 115.00 is 5.00 away
         // from each and is rejected. Notes flagged Importacao are not held to this sum.
         return !Soma(a).Importacao && total != vNF && DifereMaisQue(total, vNF, 0.009) &&
                DifereMaisQue(total + Soma(a).vICMSDeson, vNF, 0.009);
     },
     "610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF."},
    {"F23", 685, Todos, Nota, [](Alvo a) { return Soma(a).vTotTrib != Tot(a).vTotTrib; },
     "685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens"},
};

}  // namespace

// The span points at an array with static storage, so callers may keep it. Its length comes from
// the array, so a new row needs no count updated.
std::span<const TRegraNegocio> RegrasTotais() { return kTotais; }

}  // namespace quorlen::nfecomp::regras
