// The NF-e codes of the payment forms and card brands.
#include "fiscal/common/conversao/ConversaoEngine.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"

namespace quorlen::nfe {
namespace {

using common::TLinhaConversao;

// The newer codes "20" to "22" follow "99" because they follow it among the members.
using FP = TpcnFormaPagamento;
// clang-format off
constexpr TLinhaConversao<FP> kFormaPagamento[] = {
    {"01", FP::fpDinheiro}, {"02", FP::fpCheque}, {"03", FP::fpCartaoCredito},
    {"04", FP::fpCartaoDebito}, {"05", FP::fpCreditoLoja}, {"10", FP::fpValeAlimentacao},
    {"11", FP::fpValeRefeicao}, {"12", FP::fpValePresente}, {"13", FP::fpValeCombustivel},
    {"14", FP::fpDuplicataMercantil}, {"15", FP::fpBoletoBancario}, {"16", FP::fpDepositoBancario},
    {"17", FP::fpPagamentoInstantaneo}, {"18", FP::fpTransfBancario}, {"19", FP::fpProgramaFidelidade},
    {"90", FP::fpSemPagamento}, {"98", FP::fpRegimeEspecial}, {"99", FP::fpOutro},
    {"20", FP::fpPagamentoInstantaneoEstatico}, {"21", FP::fpCreditoEmLojaPorDevolucao},
    {"22", FP::fpFalhaHardware},
};
// clang-format on

using BC = TpcnBandeiraCartao;
// clang-format off
constexpr TLinhaConversao<BC> kBandeiraCartao[] = {
    {"01", BC::bcVisa}, {"02", BC::bcMasterCard}, {"03", BC::bcAmericanExpress}, {"04", BC::bcSorocred},
    {"05", BC::bcDinersClub}, {"06", BC::bcElo}, {"07", BC::bcHipercard}, {"08", BC::bcAura},
    {"09", BC::bcCabal}, {"10", BC::bcAlelo}, {"11", BC::bcBanesCard}, {"12", BC::bcCalCard},
    {"13", BC::bcCredz}, {"14", BC::bcDiscover}, {"15", BC::bcGoodCard}, {"16", BC::bcGreenCard},
    {"17", BC::bcHiper}, {"18", BC::bcJcB}, {"19", BC::bcMais}, {"20", BC::bcMaxVan},
    {"21", BC::bcPolicard}, {"22", BC::bcRedeCompras}, {"23", BC::bcSodexo}, {"24", BC::bcValeCard},
    {"25", BC::bcVerocheque}, {"26", BC::bcVR}, {"27", BC::bcTicket}, {"99", BC::bcOutros},
    {"", BC::bcNenhum},
};
// clang-format on

}  // namespace

using common::EnumeradoParaTexto;
using common::TextoParaEnumerado;

// The codes are two characters long with gaps between "05" and "10" and between "22" and "90", so
// fpDinheiro is written "01", not "1". Having no payment is a code of its own, "90", and not empty
// text.
std::string FormaPagamentoParaTexto(FP valor) { return EnumeradoParaTexto(valor, kFormaPagamento); }
// Some codes lie close in meaning and must stay apart: "17" and "20" are both instant payments,
// the second one static, and "05" and "21" are both store credit, the second one arising from a
// return.
FP TextoParaFormaPagamento(bool& ok, std::string_view texto) { return TextoParaEnumerado<kFormaPagamento>(ok, texto); }

// bcOutros is written "99" and means a brand outside the list, while bcNenhum is written as empty
// text and means that no brand is given.
std::string BandeiraCartaoParaTexto(BC valor) { return EnumeradoParaTexto(valor, kBandeiraCartao); }
// The same digits mean something else in the payment form table: "10" is a card brand here and a
// food voucher there, so the text must come from the brand field.
BC TextoParaBandeiraCartao(bool& ok, std::string_view texto) { return TextoParaEnumerado<kBandeiraCartao>(ok, texto); }

}  // namespace quorlen::nfe
