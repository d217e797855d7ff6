#pragma once
// The tables of the billing group (cobr) with its invoice (fat) and
// instalments (dup), and of the payments (pag, detPag, card). Internal to the
// document layers; the row's columns are told in Campo.h.
#include "fiscal/common/Conversao.h"
#include "fiscal/nfe/campos/Campo.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeCobranca.h"
#include "fiscal/nfe/modelo/NFePagamento.h"

namespace quorlen::nfe::campos {

inline constexpr Campo<TCobr> kCobr[] = {
    Grupo{"Y02", "fat", 0},
    Grupo{"Y07", "dup", 0, 120, "Numero do item"},
};

// The writer may require every field of the invoice (an option of its own).
inline constexpr Campo<TFat> kFat[] = {
    Valor("Y03", "nFat", tcStr, 1, 60, 0, &TFat::nFat, "Número da fatura").Alias("Numero"),
    Valor("Y04", "vOrig", tcDe2, 1, 15, 0, &TFat::vOrig, "Valor Original da Fatura").Alias("ValorOriginal"),
    Valor("Y05", "vDesc", tcDe2, 1, 15, 0, &TFat::vDesc, "Valor do desconto").Alias("ValorDesconto"),
    Valor("Y06", "vLiq", tcDe2, 1, 15, 0, &TFat::vLiq, "Valor Líquido da Fatura").Alias("ValorLiquido"),
};

// From 4.00 the writer requires the number and the due date.
inline constexpr Campo<TDupCollectionItem> kDup[] = {
    Valor("Y08", "nDup", tcStr, 1, 60, 0, &TDupCollectionItem::nDup, "Número da duplicata").Alias("Numero"),
    Valor("Y09", "dVenc", tcDat, 10, 10, 0, &TDupCollectionItem::dVenc, "Data de vencimento").Alias("DataVencimento"),
    Valor("Y10", "vDup", tcDe2, 1, 15, 1, &TDupCollectionItem::vDup, "Valor da duplicata").Alias("Valor"),
};

}  // namespace quorlen::nfe::campos
