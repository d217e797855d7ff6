// The total group: ICMSTot always, ISSQNtot and retTrib when they hold a value.
// The fields are the rows of the totals' tables (campos/CamposTotais.h); the
// walk writes ICMSTot and retTrib by their Subgrupo rows.
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/nfe/campos/CamposTotais.h"
#include "fiscal/nfe/escrita/NFeW.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

void TNFeW::EscreveTotal() {
    static constexpr Especial<TNFeW, TTotal> kPresencaPropria[] = {
        {"ISSQNtot", &TNFeW::EscreveISSQNtot},
    };
    Tabelas().Grupo("total", "W01", NFe.Total, kTabela<campos::kTotal, kPresencaPropria>);
}

// The service totals are written when one of the values the group held before
// 3.10 is there.
void TNFeW::EscreveISSQNtot(const Campo<TTotal>& grupo, const TTotal& total) {
    static constexpr auto kValoresQueDecidem = Trecho(campos::kISSQNtot, "vServ", "vCOFINS");
    if (!AlgumValor(total.ISSQNtot, kValoresQueDecidem)) return;
    Tabelas().Grupo(grupo, total.ISSQNtot, kTabela<campos::kISSQNtot>);
}

}  // namespace quorlen::nfe
