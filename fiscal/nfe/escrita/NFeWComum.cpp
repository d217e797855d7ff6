/*
 * Checks values for the writers built on this base and turns a failed check into an alert on their
 * generator, leaving the value itself unchanged.
 */
#include "fiscal/nfe/escrita/NFeWComum.h"

#include "fiscal/nfe/campos/Campo.h"
#include "platform/Text.h"

namespace quorlen::nfe::escrita {

void EspeciaisComuns::AlertaInvalido(bool valido, std::string_view ID, std::string_view TAG,
                                     std::string_view Descricao) {
    if (!valido) gerador_.wAlerta(ID, TAG, Descricao, "Conteúdo inválido");
}

void EspeciaisComuns::ConfereNomeDoCampo(const campos::Campo<TobsItem>& linha, const TobsItem& obs) {
    const int tamanho = platform::LengthCP(platform::Trim(obs.xCampo));
    // Only one of the two alerts can come out: with a max of 20, a trimmed name of 21 is too long,
    // while blanks alone count as 0.
    if (tamanho > linha.max)
        gerador_.wAlerta(linha.ID, linha.tag, linha.descricao, "Tamanho maior que o máximo permitido");
    else if (tamanho == 0) gerador_.wAlerta(linha.ID, linha.tag, linha.descricao, "Nenhum valor informado");
}

}  // namespace quorlen::nfe::escrita
