#pragma once
// Internal to fiscal/nfe/escrita: what the item's writer checks in the
// product's lists after writing a field (the NVE code, the states of the
// clearance and of the third party, the drawback act and the export
// register; the third party's state and the act only when given), shared by
// the product's walk and the lists written by hand.
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "fiscal/nfe/modelo/NFeProduto.h"
#include "platform/Text.h"

namespace quorlen::nfe {

inline bool NVEValido(const TNVECollectionItem& nve) { return common::CodigoNVEValido(nve.NVE); }
inline bool UFDesembaracoValida(const TDICollectionItem& di) { return common::SiglaUFValida(di.UFDesemb); }
inline bool UFTerceiroDadaValida(const TDICollectionItem& di) {
    return di.UFTerceiro.empty() || common::SiglaUFValida(di.UFTerceiro);
}
template <typename T>
bool AtoDrawbackDadoValido(const T& objeto) {
    return platform::Trim(objeto.nDraw).empty() || common::AtoDrawbackValido(objeto.nDraw);
}
inline bool NREValido(const TdetExportCollectionItem& exportacao) {
    return common::RegistroExportacaoValido(exportacao.nRE);
}

}  // namespace quorlen::nfe
