#include "fiscal/cfe_sat/canc/CFeCancPartes.h"

namespace quorlen::sat::canc {

void TInfCFe::Clear() {
    versao = platform::Currency();
    ID.clear();
    chCanc.clear();
}

void Tide::ClearSessao() {
    cNF = 0;
    nCFe = 0;
    FdhEmi = 0;
    cDV = 0;
    assinaturaQRCODE.clear();
}

}  // namespace quorlen::sat::canc
