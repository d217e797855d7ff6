#pragma once
// The tables of an item's ICMS: the destination state's share of the
// interstate ICMS (ICMSUFDest). Internal to the document layers; the row's
// columns are told in Campo.h.
#include "fiscal/nfe/campos/Campo.h"
#include "fiscal/nfe/modelo/NFeImpostos.h"

namespace quorlen::nfe::campos {

inline constexpr std::string_view kDescBCUFDest = "Valor da BC do ICMS na UF do destinatário";

// The writer puts out every field, zeros included, once the share is written;
// its base of the poverty fund carries the base's own description.
inline constexpr Campo<TICMSUFDest> kICMSUFDest[] = {
    Valor("NA03", "vBCUFDest", tcDe2, 1, 15, 1, &TICMSUFDest::vBCUFDest, kDescBCUFDest),
    Valor("NA04", "vBCFCPUFDest", tcDe2, 1, 15, 1, &TICMSUFDest::vBCFCPUFDest, kDescBCUFDest).Desde(4.00),
    Valor("NA05", "pFCPUFDest", tcDe2, 1, 5, 1, &TICMSUFDest::pFCPUFDest,
          "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza")
        .Percentual(),
    Valor("NA07", "pICMSUFDest", tcDe2, 1, 5, 1, &TICMSUFDest::pICMSUFDest, "Alíquota interna da UF do destinatário")
        .Percentual(),
    Valor("NA09", "pICMSInter", tcDe2, 1, 5, 1, &TICMSUFDest::pICMSInter, "Alíquota interestadual das UF envolvidas"),
    Valor("NA11", "pICMSInterPart", tcDe2, 1, 5, 1, &TICMSUFDest::pICMSInterPart,
          "Percentual provisório de partilha entre os Estados")
        .Percentual(),
    Valor("NA13", "vFCPUFDest", tcDe2, 1, 15, 1, &TICMSUFDest::vFCPUFDest,
          "Valor do ICMS realtivo ao Fundo de Combate à Pobreza"),
    Valor("NA15", "vICMSUFDest", tcDe2, 1, 15, 1, &TICMSUFDest::vICMSUFDest,
          "Valor do ICMS de partilha para a UF do destinatário"),
    Valor("NA17", "vICMSUFRemet", tcDe2, 1, 15, 1, &TICMSUFDest::vICMSUFRemet,
          "Valor do ICMS de partilha para a UF do remetente"),
};

}  // namespace quorlen::nfe::campos
