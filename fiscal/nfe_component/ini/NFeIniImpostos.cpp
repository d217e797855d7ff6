// The taxes of an item in the INI form.
#include "fiscal/nfe_component/ini/NFeIniSecoes.h"

namespace quorlen::nfecomp::ini {

std::span<const Secao<nfe::TDetCollectionItem>> SecoesDosImpostos() { return {}; }

}  // namespace quorlen::nfecomp::ini
