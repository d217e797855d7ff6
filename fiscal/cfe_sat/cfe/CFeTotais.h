/*
 * Holds the coupon's total amounts as plain values: nothing here sums the items or checks that the
 * amounts agree. TTotal contains the other three groups by value, so copying it copies them whole.
 */
#pragma once
// The totals of a CF-e (group total).
#include "platform/Currency.h"

namespace quorlen::sat {

using platform::Currency;

class TICMSTot {
public:
    Currency vICMS;
    Currency vProd;
    Currency vDesc;
    Currency vPIS;
    Currency vCOFINS;
    Currency vPISST;
    Currency vCOFINSST;
    Currency vOutro;

    // Assigning a fresh object resets every field, so one added later needs no change here.
    void Clear() { *this = TICMSTot{}; }
    bool operator==(const TICMSTot&) const = default;
};

class TISSQNtot {
public:
    Currency vBC;
    Currency vISS;
    // Kept apart from TICMSTot's field of the same name; nothing here adds the two.
    Currency vPIS;
    Currency vCOFINS;
    Currency vPISST;
    Currency vCOFINSST;

    void Clear() { *this = TISSQNtot{}; }
    bool operator==(const TISSQNtot&) const = default;
};

// Discount and surcharge on the subtotal.
class TDescAcrEntr {
public:
    Currency vDescSubtot;
    Currency vAcresSubtot;

    void Clear() { *this = TDescAcrEntr{}; }
    bool operator==(const TDescAcrEntr&) const = default;
};

class TTotal {
public:
    TICMSTot ICMSTot;
    Currency vCFe;
    TISSQNtot ISSQNtot;
    TDescAcrEntr DescAcrEntr;
    // Approximate taxes of the coupon (law 12741).
    Currency vCFeLei12741;

    void Clear() { *this = TTotal{}; }
    // Compares memberwise through the nested groups' own operators: one differing amount makes two
    // totals unequal.
    bool operator==(const TTotal&) const = default;
};

}  // namespace quorlen::sat
