// The service totals' presence rule. The walk writes the total group by its
// row in infNFe's table, ICMSTot and retTrib by their Subgrupo rows
// (campos/CamposTotais.h).
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/nfe/campos/CamposTotais.h"
#include "fiscal/nfe/escrita/NFeW.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

// The service totals are written when one of the values the group held before
// 3.10 is there.
void TNFeW::EscreveISSQNtot(const Campo<TTotal>& grupo, const TTotal& total) {
    static constexpr auto kValoresQueDecidem = Trecho(campos::kISSQNtot, "vServ", "vCOFINS");
    if (!AlgumValor(total.ISSQNtot, kValoresQueDecidem)) return;
    Tabelas().Grupo(grupo, total.ISSQNtot, kTabela<campos::kISSQNtot>);
}

}  // namespace quorlen::nfe
