/*
 * Resets the identification group, wholly or only in what changes per sale.
 */
#include "fiscal/cfe_sat/cfe/CFeIdentificacao.h"

namespace quorlen::sat {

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
