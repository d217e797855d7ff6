#pragma once
// How the parts of a configuration keep the owner's facade in step: a changed
// value is stored and handed to the facade's setter; an unchanged one does
// nothing, and without an owner the value is only stored.
#include <functional>

#include "fiscal/nfe_component/configuracao/Configuracoes.h"
#include "fiscal/nfe_component/ssl/DFeSSL.h"

namespace quorlen::nfecomp {

template <class T, class Setter>
void EncaminharSSL(const TConfiguracoes& configuracoes, T& campo, const T& valor, Setter setter) {
    if (valor == campo) return;
    campo = valor;
    if (TDFeSSL* ssl = configuracoes.SSL()) std::invoke(setter, *ssl, valor);
}

}  // namespace quorlen::nfecomp
