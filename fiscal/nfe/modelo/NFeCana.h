/*
 * Holds a cane supply as plain values, with the daily deliveries and the deductions in lists it
 * owns. The totals are stored as set: nothing here sums the lists, so code that changes an item
 * has to set them again.
 */
#pragma once
// Sugar-cane supply (group cana).
#include <cstdint>
#include <string>

#include "fiscal/nfe/modelo/NFeModelBase.h"

namespace quorlen::nfe {

// One day's supply.
class TForDiaCollectionItem : public Assignable<TForDiaCollectionItem> {
public:
    int32_t dia = 0;
    Currency qtde;

    bool operator==(const TForDiaCollectionItem&) const = default;
};

using TForDiaCollection = ModelList<TForDiaCollectionItem>;

class TDeducCollectionItem : public Assignable<TDeducCollectionItem> {
public:
    std::string xDed;
    Currency vDed;

    bool operator==(const TDeducCollectionItem&) const = default;
};

using TDeducCollection = ModelList<TDeducCollectionItem>;

class TCana : public Assignable<TCana> {
public:
    std::string safra;
    std::string ref;
    TForDiaCollection fordia;  // tag forDia
    // Binary floating point, unlike the Currency amounts below. Equality compares these exactly,
    // so totals reached by different roundings make two groups differ.
    double qTotMes = 0;
    double qTotAnt = 0;
    double qTotGer = 0;
    TDeducCollection deduc;
    Currency vFor;
    Currency vTotDed;
    Currency vLiqFor;

    bool operator==(const TCana&) const = default;
};

}  // namespace quorlen::nfe
