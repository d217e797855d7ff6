/*
 * Resets the fields renewed per document; the others keep their values.
 */
#include "fiscal/cfe_sat/IdentificacaoSAT.h"

namespace quorlen::sat {

void TIdentificacaoSAT::ClearSessao() {
    cNF = 0;
    nCFe = 0;
    FdhEmi = 0;
    cDV = 0;
    assinaturaQRCODE.clear();
}

}  // namespace quorlen::sat
