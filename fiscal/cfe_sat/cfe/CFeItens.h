#pragma once
// The items of a CF-e (group det): product, its observations and its taxes.
#include <cstdint>
#include <string>

#include "fiscal/cfe_sat/cfe/CFeImpostos.h"
#include "fiscal/common/conversao/Conversao.h"
#include "platform/Currency.h"
#include "platform/OwnedList.h"

namespace quorlen::sat {

// One observation of an item: an identifier and its content.
class TobsFiscoDetCollectionItem {
public:
    std::string xCampoDet;
    std::string xTextoDet;

    bool operator==(const TobsFiscoDetCollectionItem&) const = default;
};

using TobsFiscoDetCollection = platform::OwnedList<TobsFiscoDetCollectionItem>;

class TProd {
public:
    std::string cProd;
    std::string cEAN;
    // A fuel item: its prices are truncated, not rounded (indRegra).
    bool EhCombustivel = false;
    std::string xProd;
    std::string NCM;
    std::string CEST;
    std::string CFOP;
    std::string uCom;
    double qCom = 0;
    double vUnCom = 0;
    Currency vProd;
    common::TpcnindRegra indRegra = common::TpcnindRegra::irArredondamento;
    Currency vDesc;
    Currency vOutro;
    Currency vItem;
    Currency vRatDesc;
    Currency vRatAcr;
    TobsFiscoDetCollection obsFiscoDet;
    int32_t cANP = 0;

    void Clear() { *this = TProd{}; }
    bool operator==(const TProd&) const = default;
};

class TDetCollectionItem {
public:
    // Written as the nItem attribute of det.
    int32_t nItem = 0;
    TProd Prod;
    TImposto Imposto;
    std::string infAdProd;

    void Clear() { *this = TDetCollectionItem{}; }
    bool operator==(const TDetCollectionItem&) const = default;
};

using TDetCollection = platform::OwnedList<TDetCollectionItem>;

}  // namespace quorlen::sat
