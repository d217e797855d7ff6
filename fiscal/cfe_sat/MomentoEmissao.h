#pragma once
// The emission moment of the SAT documents: one date-time that the layouts
// carry as two fields, dEmi and hEmi, and the models expose as two halves.
#include "platform/DateTime.h"

namespace quorlen::sat {

class TMomentoEmissao {
public:
    // The date (time 00:00:00) and the time of day (date 0).
    platform::TDateTime dEmi() const;
    platform::TDateTime hEmi() const;
    // Setting one half keeps the other, so either may be set first.
    void SetdEmi(platform::TDateTime valor);
    void SethEmi(platform::TDateTime valor);

    bool operator==(const TMomentoEmissao&) const = default;

protected:
    platform::TDateTime FdhEmi = 0;
};

}  // namespace quorlen::sat
