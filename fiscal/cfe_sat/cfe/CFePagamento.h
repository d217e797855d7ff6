#pragma once
// The payments of a CF-e (group pgto) and the change given.
#include <cstdint>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "platform/Currency.h"
#include "platform/OwnedList.h"

namespace quorlen::sat {

using platform::Currency;

class TMPCollectionItem {
public:
    common::TpcnCodigoMP cMP = common::TpcnCodigoMP::mpDinheiro;
    Currency vMP;
    // Card acquirer.
    int32_t cAdmC = 0;
    // Authorisation number.
    std::string cAut;

    bool operator==(const TMPCollectionItem&) const = default;
};

class TMPCollection : public platform::OwnedList<TMPCollectionItem> {
public:
    Currency vTroco;

    // Removes the payments and zeroes the change.
    void Clear() {
        OwnedList::Clear();
        vTroco = Currency();
    }

    bool operator==(const TMPCollection&) const = default;
};

}  // namespace quorlen::sat
