#pragma once
// The items of an NF-e (group det): product, taxes, returned tax and the
// item's observations.
#include <string>

#include "fiscal/nfe/modelo/NFeAdicionais.h"
#include "fiscal/nfe/modelo/NFeImpostos.h"
#include "fiscal/nfe/modelo/NFeModelBase.h"
#include "fiscal/nfe/modelo/NFeProduto.h"

namespace quorlen::nfe {

class TDetCollectionItem : public Assignable<TDetCollectionItem> {
public:
    TProd Prod;
    TImposto Imposto;
    Currency pDevol;     // impostoDevol/pDevol
    Currency vIPIDevol;  // impostoDevol/IPI/vIPIDevol
    std::string infAdProd;
    TobsItem obsCont;   // obsItem/obsCont
    TobsItem obsFisco;  // obsItem/obsFisco

    bool operator==(const TDetCollectionItem&) const = default;
};

using TDetCollection = ModelList<TDetCollectionItem>;

}  // namespace quorlen::nfe
