// Must not build: a reading of its own, in the owner's table of groups,
// whose tag names no row. The walk would never call it, so the build stops
// and says so.
#include <cstddef>
#include <string>

#include "fiscal/common/tabelas/Leitura.h"
#include "fiscal/common/tabelas/Subgrupo.h"

namespace quorlen::common::tabelas {

struct TRaizComLeitura {
    std::string texto;
};

constexpr Campo<TRaizComLeitura> kRaizComLeitura[] = {
    Valor("R01", "texto", tcStr, 1, 10, 1, &TRaizComLeitura::texto, "Texto"),
    Grupo{"R02", "filho", 0},
};

class LeitorDaRaiz {
public:
    void LerFilho() {}
};

constexpr leitura::LeituraPropria<LeitorDaRaiz> kFilhoComOutraTag[] = {
    {"filho", &LeitorDaRaiz::LerFilho},
    {"filhos", &LeitorDaRaiz::LerFilho},
};

std::size_t LinhasDaRaiz() { return leitura::kLeitura<kRaizComLeitura, kFilhoComOutraTag>.linhas.size(); }

}  // namespace quorlen::common::tabelas
