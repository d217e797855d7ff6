/*
 * Raises the shared invalid-content alert on the owner's field writer, and leaves that writer
 * untouched when the check passed.
 */
#include "fiscal/common/tabelas/EspeciaisComuns.h"

#include <string_view>

namespace quorlen::common::tabelas::escrita {

void EspeciaisComuns::AlertaInvalido(bool valido, std::string_view ID, std::string_view TAG,
                                     std::string_view Descricao) {
    if (!valido) gerador_.wAlerta(ID, TAG, Descricao, "Conteúdo inválido");
}

}  // namespace quorlen::common::tabelas::escrita
