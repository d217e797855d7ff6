#pragma once
// Internal to the NF-e writers: the special of a row the writer checks after
// writing it (a state, a municipality, a country), shared by the group
// writers that have such rows.
#include <string>

#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/escrita/NFeWCampos.h"

namespace quorlen::nfe {

// The row as its member holds it, then "Conteúdo inválido" under the row's ID
// and tag when Valido says the object's value is not valid.
template <typename T, bool (*Valido)(const T&)>
void TNFeW::EscreveConferido(const campos::Campo<T>& linha, const T& objeto) {
    escrita::EscreverCampo(Gerador, linha, objeto);
    AlertaInvalido(Valido(objeto), std::string(linha.ID), std::string(linha.tag));
}

}  // namespace quorlen::nfe
