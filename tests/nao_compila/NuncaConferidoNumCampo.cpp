// Must not build: a field row (no attribute) said to be written unchecked.
// The field writer checks every field it writes, so the row would say what
// the writer does not do; the build stops at the modifier that says so (the
// compiler shows its line).
#include <string>

#include "fiscal/common/tabelas/Campo.h"

namespace quorlen::common::tabelas {

struct TGrupo {
    std::string texto;
};

constexpr Campo<TGrupo> kGrupo[] = {
    Valor("G01", "texto", tcStr, 1, 10, 1, &TGrupo::texto, "Texto").NuncaConferido(),
};

}  // namespace quorlen::common::tabelas
