/*
 * Keeps the invoice and its instalments as values. No code here ties the instalments' sum to the
 * invoice amounts, and equality compares instalments position by position.
 */
#pragma once
// Billing (group cobr): the invoice and its instalments.
#include <string>

#include "fiscal/nfe/modelo/NFeModelBase.h"

namespace quorlen::nfe {

class TFat : public Assignable<TFat> {
public:
    std::string nFat;
    Currency vOrig;
    Currency vDesc;
    Currency vLiq;

    bool operator==(const TFat&) const = default;
};

// An instalment.
class TDupCollectionItem : public Assignable<TDupCollectionItem> {
public:
    std::string nDup;
    // The default 0 is also a real date, 30/12/1899, so that day can't be told from a date not
    // set.
    TDateTime dVenc = 0;
    Currency vDup;

    bool operator==(const TDupCollectionItem&) const = default;
};

using TDupCollection = ModelList<TDupCollectionItem>;

class TCobr : public Assignable<TCobr> {
public:
    TFat Fat;
    TDupCollection Dup;  // tag dup

    bool operator==(const TCobr&) const = default;
};

}  // namespace quorlen::nfe
