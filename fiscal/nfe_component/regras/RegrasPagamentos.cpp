// The rows of the payments. From layout 4.00 on, sales and complements are
// checked against the note's total and change, and a returned note must carry
// "no payment"; an adjustment takes no row. Before 4.00 only an NFC-e's
// payments are compared with its total.
#include "fiscal/nfe_component/regras/RegrasNegocioTabela.h"

namespace quorlen::nfecomp::regras {

namespace {

using nfe::TpcnFinalidadeNFe;
using nfe::TpcnFormaPagamento;
using Alvo = const TAlvoRegra&;
constexpr auto Todos = TModeloRegra::Todos;
constexpr auto NFCe = TModeloRegra::NFCe;
constexpr auto Nota = TEscopoRegra::Nota;

bool SemPagamento(const nfe::TpagCollectionItem& pagamento) {
    return pagamento.tPag == TpcnFormaPagamento::fpSemPagamento;
}

const Currency& vNF(Alvo a) { return a.NFe.Total.ICMSTot.vNF; }

constexpr TRegraNegocio kPagamentos[] = {
    {"G1", 899, NFCe, Nota,
     [](Alvo a) {
         if (!Versao4VendaOuComplemento(a.NFe)) return false;
         for (int i = 0; i < a.NFe.pag.Count(); ++i)
             if (SemPagamento(a.NFe.pag.Items(i))) return true;
         return false;
     },
     "899-Rejeição: Informado incorretamente o campo meio de pagamento"},
    {"G2", 865, NFCe, Nota,
     [](Alvo a) { return Versao4VendaOuComplemento(a.NFe) && vNF(a) > a.Valores.vPagamentos; },
     "865-Rejeição: Total dos pagamentos menor que o total da nota"},
    {"G3", 866, Todos, Nota,
     [](Alvo a) {
         return Versao4VendaOuComplemento(a.NFe) && a.NFe.pag.vTroco == 0 && vNF(a) < a.Valores.vPagamentos;
     },
     "866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota"},
    {"G4", 869, Todos, Nota,
     [](Alvo a) {
         const Currency troco = a.NFe.pag.vTroco;
         return Versao4VendaOuComplemento(a.NFe) && troco > 0 && vNF(a) != a.Valores.vPagamentos - troco;
     },
     "869-Rejeição: Valor do troco incorreto"},
    {"G5", 871, Todos, TEscopoRegra::Pagamento,
     [](Alvo a) {
         return Versao4(a.NFe) && a.NFe.Ide.finNFe == TpcnFinalidadeNFe::fnDevolucao &&
                !SemPagamento(a.NFe.pag.Items(a.Entrada));
     },
     "871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento"},
    {"G6", 767, NFCe, Nota, [](Alvo a) { return !Versao4(a.NFe) && a.Valores.vPagamentos != vNF(a); },
     "767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal"},
};

}  // namespace

std::span<const TRegraNegocio> RegrasPagamentos() { return kPagamentos; }

}  // namespace quorlen::nfecomp::regras
