#pragma once
// The tables of the item's product groups: the lists of prod (batch
// traceability, ...) and its special groups (fire arms, ...). Internal to the
// document layers; the row's columns are told in Campo.h.
#include "fiscal/nfe/campos/Campo.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeProduto.h"

namespace quorlen::nfe::campos {

// Every list of an item names the item in the alert of its limit.
inline constexpr std::string_view kDescListaDoItem = "Numero do item";

// The product's child groups that have a table, as rows of prod.
inline constexpr Campo<TProd> kProdRastro = Grupo{"I80", "rastro", 0, 500, kDescListaDoItem};
inline constexpr Campo<TProd> kProdArma = Grupo{"L01", "arma", 0, 500, kDescListaDoItem};

inline constexpr Campo<TRastroCollectionItem> kRastro[] = {
    Valor("I81", "nLote", tcStr, 1, 20, 1, &TRastroCollectionItem::nLote, "Número do Lote do medicamento"),
    Valor("I82", "qLote", tcDe3, 0, 11, 1, &TRastroCollectionItem::qLote,
          "Quantidade de produto no Lote do medicamento"),
    Valor("I83", "dFab", tcDat, 10, 10, 1, &TRastroCollectionItem::dFab, "Data de fabricação"),
    Valor("I84", "dVal", tcDat, 10, 10, 1, &TRastroCollectionItem::dVal, "Data de validade"),
    Valor("I85", "cAgreg", tcStr, 1, 20, 0, &TRastroCollectionItem::cAgreg, "Código de Agregação"),
};

inline constexpr Campo<TarmaCollectionItem> kArma[] = {
    Codigo<&TarmaCollectionItem::tpArma, TextoParaTipoArma, TipoArmaParaTexto>("L02", "tpArma", tcStr, 1, 1, 1,
                                                                               "Indicador do tipo de arma de fogo"),
    Valor("L03", "nSerie", tcStr, 1, 15, 1, &TarmaCollectionItem::nSerie, "Número de série"),
    Valor("L04", "nCano", tcStr, 1, 15, 1, &TarmaCollectionItem::nCano, "Numero de série do cano"),
    Valor("L05", "descr", tcStr, 1, 256, 1, &TarmaCollectionItem::descr, "Descrição completa"),
};

}  // namespace quorlen::nfe::campos
