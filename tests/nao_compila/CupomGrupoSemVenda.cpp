// Must not build: a group row added to the coupon's item that says nothing of
// the sale data the application sends. The writer would leave the group out
// of the sale data unseen, so the build stops and says so.
#include <cstddef>

#include "fiscal/cfe_sat/cfe/CFeWVenda.h"
#include "fiscal/cfe_sat/cfe/campos/CamposItens.h"

namespace quorlen::sat {

// The item's rows but its taxes, whose forms only the writer's specials reach,
// and the new group's.
constexpr common::tabelas::Campo<TDetCollectionItem> kItemComGrupoNovo[] = {
    campos::kDet[0],
    campos::kDet[2],
    common::tabelas::Subgrupo<&TDetCollectionItem::Prod, campos::kProd>("I01a", "prodNovo", 0),
};

std::size_t LinhasDoItem() { return cfew::kTabelaDoCupom<kItemComGrupoNovo>.linhas.size(); }

}  // namespace quorlen::sat
