// Must not build: a special whose tag names no row of its table, here a
// misspelt one. The walk would never call it and would write the row as
// any other, so the build stops and says so.
#include <string>

#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/tabelas/Escrita.h"

namespace quorlen::common::tabelas {

struct TGrupoComEspecial {
    std::string CFOP;
};

constexpr Campo<TGrupoComEspecial> kGrupoComEspecial[] = {
    Valor("T01", "CFOP", tcEsp, 4, 4, 1, &TGrupoComEspecial::CFOP, "CFOP"),
};

class DonoDoEspecial {
public:
    void EscreveCFOP(const Campo<TGrupoComEspecial>&, const TGrupoComEspecial&) {}
};

constexpr escrita::Especial<DonoDoEspecial, TGrupoComEspecial> kCFOPComOutraTag[] = {
    {"CFOp", &DonoDoEspecial::EscreveCFOP},
};

void EscreverComEspecial(DonoDoEspecial& dono, common::TGerador& gerador, const TGrupoComEspecial& grupo) {
    escrita::EscritaDeTabelas<DonoDoEspecial>(dono, gerador, 4.00)
        .Campos(grupo, escrita::kTabela<kGrupoComEspecial, kCFOPComOutraTag>);
}

}  // namespace quorlen::common::tabelas
