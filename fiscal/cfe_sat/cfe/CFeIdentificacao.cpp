#include "fiscal/cfe_sat/cfe/CFeIdentificacao.h"

namespace quorlen::sat {

TDateTime Tide::dEmi() const {
    return platform::DateOf(FdhEmi);
}

TDateTime Tide::hEmi() const {
    return platform::TimeOf(FdhEmi);
}

void Tide::SetdEmi(TDateTime valor) {
    FdhEmi = platform::DateOf(valor) + platform::TimeOf(FdhEmi);
}

void Tide::SethEmi(TDateTime valor) {
    FdhEmi = platform::DateOf(FdhEmi) + platform::TimeOf(valor);
}

void Tide::Clear() {
    *this = Tide{};
}

void Tide::ClearSessao() {
    cNF = 0;
    nCFe = 0;
    FdhEmi = 0;
    cDV = 0;
    assinaturaQRCODE.clear();
}

}  // namespace quorlen::sat
