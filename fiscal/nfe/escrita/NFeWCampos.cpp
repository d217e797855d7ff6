#include "fiscal/nfe/escrita/NFeWCampos.h"

#include <string>

#include "platform/Exception.h"

namespace quorlen::nfe::escrita {

void GrupoSemEscritor(std::string_view tag) {
    throw platform::EDAZoException("Grupo da tabela de campos sem escritor: " + std::string(tag));
}

}  // namespace quorlen::nfe::escrita
