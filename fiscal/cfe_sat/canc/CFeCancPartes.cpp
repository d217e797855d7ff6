/*
 * Clears three fields one by one, so the inherited FdhEmi survives.
 */
#include "fiscal/cfe_sat/canc/CFeCancPartes.h"

namespace quorlen::sat::canc {

void TInfCFe::Clear() {
    versao = platform::Currency();
    ID.clear();
    chCanc.clear();
}

}  // namespace quorlen::sat::canc
