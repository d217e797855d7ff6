// Must not build: a Subgrupo row given a rule of presence over another
// group's class. The walks would hand the rule an object it does not take, so
// the build stops at the check that says so (the compiler takes the marks of
// two classes as no constant to compare, and shows the check's line).
#include <string>

#include "fiscal/common/tabelas/Subgrupo.h"

namespace quorlen::common::tabelas {

struct TFilho {
    std::string texto;
};

struct TOutro {
    std::string nome;
};

struct TPai {
    TFilho filho;
};

constexpr Campo<TFilho> kFilho[] = {
    Valor("F01", "texto", tcStr, 1, 10, 1, &TFilho::texto, "Texto"),
};

bool ComNome(const TOutro& outro) { return !outro.nome.empty(); }

constexpr Campo<TPai> kPai[] = {
    Subgrupo<&TPai::filho, kFilho>("P01", "gFilho", 0).PresenteSe<&ComNome>(),
};

}  // namespace quorlen::common::tabelas
