// Must not build: a table with a group row that is no Subgrupo, given to the
// writer's walk with specials that leave that row out. The walk would not
// know how to reach the group's table, so the build stops and says so.
#include <string>

#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/tabelas/Escrita.h"

namespace quorlen::common::tabelas {

struct TGrupoSemEscritor {
    std::string texto;
};

constexpr Campo<TGrupoSemEscritor> kGrupoSemEscritor[] = {
    Valor("T01", "texto", tcStr, 1, 10, 1, &TGrupoSemEscritor::texto, "Texto"),
    Grupo{"T02", "filho", 0},
};

class DonoSemEscritor {
public:
    void EscreveTexto(const Campo<TGrupoSemEscritor>&, const TGrupoSemEscritor&) {}
};

constexpr escrita::Especial<DonoSemEscritor, TGrupoSemEscritor> kSoOTexto[] = {
    {"texto", &DonoSemEscritor::EscreveTexto},
};

void EscreverSemEscritor(DonoSemEscritor& dono, common::TGerador& gerador, const TGrupoSemEscritor& grupo) {
    escrita::EscritaDeTabelas<DonoSemEscritor>(dono, gerador, 4.00)
        .Campos(grupo, escrita::kTabela<kGrupoSemEscritor, kSoOTexto>);
}

}  // namespace quorlen::common::tabelas
