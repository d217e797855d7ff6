// Must not build: a Subgrupo whose table holds a group row that is no
// Subgrupo, given to the writer's walk with a list that lacks that table's
// specials. Only those specials reach the row's group, so the build stops
// and says so.
#include <string>

#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/tabelas/Subgrupo.h"

namespace quorlen::common::tabelas {

struct TFilhoComGrupo {
    std::string texto;
};

struct TPaiSemEspeciais {
    TFilhoComGrupo filho;
};

constexpr Campo<TFilhoComGrupo> kFilhoComGrupo[] = {
    Valor("T01", "texto", tcStr, 1, 10, 0, &TFilhoComGrupo::texto, "Texto"),
    Grupo{"T02", "neto", 0},
};

constexpr Campo<TPaiSemEspeciais> kPaiSemEspeciais[] = {
    Subgrupo<&TPaiSemEspeciais::filho, kFilhoComGrupo>("T00", "filho", 0),
};

class DonoSemEspeciais {};

void EscreverSemEspeciais(DonoSemEspeciais& dono, common::TGerador& gerador, const TPaiSemEspeciais& pai) {
    escrita::EscritaDeTabelas<DonoSemEspeciais>(dono, gerador, 4.00).Campos(pai, escrita::kTabela<kPaiSemEspeciais>);
}

}  // namespace quorlen::common::tabelas
