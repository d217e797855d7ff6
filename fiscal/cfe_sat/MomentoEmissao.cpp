/*
 * Splits and rebuilds one date-time.
 */
#include "fiscal/cfe_sat/MomentoEmissao.h"

namespace quorlen::sat {

platform::TDateTime TMomentoEmissao::dEmi() const { return platform::DateOf(FdhEmi); }

platform::TDateTime TMomentoEmissao::hEmi() const { return platform::TimeOf(FdhEmi); }

void TMomentoEmissao::SetdEmi(platform::TDateTime valor) {
    // With 05/03/2024 10:21 held, setting 06/03/2024 09:00 gives 06/03/2024 10:21: the time passed
    // in is dropped.
    FdhEmi = platform::DateOf(valor) + platform::TimeOf(FdhEmi);
}

void TMomentoEmissao::SethEmi(platform::TDateTime valor) {
    FdhEmi = platform::DateOf(FdhEmi) + platform::TimeOf(valor);
}

}  // namespace quorlen::sat
