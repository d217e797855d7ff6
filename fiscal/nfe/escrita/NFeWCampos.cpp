#include "fiscal/nfe/escrita/NFeWCampos.h"

namespace quorlen::nfe::escrita {

void GrupoSemEscritor(std::string_view tag) {
    throw platform::EDAZoException("Grupo da tabela de campos sem escritor: " + std::string(tag));
}

}  // namespace quorlen::nfe::escrita
