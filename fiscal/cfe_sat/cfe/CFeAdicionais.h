#pragma once
// The additional information of a CF-e and the tax authority's observations.
#include <string>

#include "platform/OwnedList.h"

namespace quorlen::sat {

class TobsFiscoCollectionItem {
public:
    std::string xCampo;
    std::string xTexto;

    bool operator==(const TobsFiscoCollectionItem&) const = default;
};

// Serves both the observations inside infAdic (layouts up to 0.07) and those
// at infCFe level (layouts from 0.08).
using TobsFiscoCollection = platform::OwnedList<TobsFiscoCollectionItem>;

class TInfAdic {
public:
    std::string infCpl;
    TobsFiscoCollection obsFisco;

    void Clear() { *this = TInfAdic{}; }
    bool operator==(const TInfAdic&) const = default;
};

}  // namespace quorlen::sat
