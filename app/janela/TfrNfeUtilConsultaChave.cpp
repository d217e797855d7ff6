#include "app/janela/TfrNfeUtil.h"

namespace quorlen::app {

bool TfrNfeUtil::ConsultarChave([[maybe_unused]] const std::string& chave) { return false; }

}  // namespace quorlen::app
