#include "fiscal/common/tabelas/EspeciaisComuns.h"

#include <string>

#include "platform/Text.h"

namespace quorlen::common::tabelas::escrita {

void EspeciaisComuns::AlertaInvalido(bool valido, std::string_view ID, std::string_view TAG,
                                     std::string_view Descricao) {
    if (!valido) gerador_.wAlerta(ID, TAG, Descricao, "Conteúdo inválido");
}

void EspeciaisComuns::ConfereTexto(const Colunas& linha, const std::string& texto) {
    const int tamanho = platform::LengthCP(platform::Trim(texto));
    if (tamanho > linha.max)
        gerador_.wAlerta(linha.ID, linha.tag, linha.descricao, "Tamanho maior que o máximo permitido");
    else if (tamanho == 0) gerador_.wAlerta(linha.ID, linha.tag, linha.descricao, "Nenhum valor informado");
}

}  // namespace quorlen::common::tabelas::escrita
