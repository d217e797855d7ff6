/*
 * Bounds each decimal count as it is stored, so readers need no range check: 12 for vUnCom becomes
 * 10.
 */
#include "fiscal/nfe_component/relatorios/CasasDecimais.h"

#include <algorithm>

namespace quorlen::nfecomp {

void TCasasDecimais::SetqCom(int32_t AValue) { FqCom = std::clamp(AValue, 0, 4); }
void TCasasDecimais::SetvUnCom(int32_t AValue) { FvUnCom = std::clamp(AValue, 0, 10); }
void TCasasDecimais::SetAliquota(int32_t AValue) { FAliquota = std::clamp(AValue, 0, 4); }

}  // namespace quorlen::nfecomp
