// The total group: ICMSTot always, ISSQNtot and retTrib when they hold a value.
// The fields are the rows of the totals' tables (campos/CamposTotais.h); the
// walk writes the three groups by their Subgrupo rows.
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/nfe/campos/CamposTotais.h"
#include "fiscal/nfe/escrita/NFeW.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

void TNFeW::EscreveTotal() { Tabelas().Grupo("total", "W01", NFe.Total, kTabela<campos::kTotal>); }

}  // namespace quorlen::nfe
