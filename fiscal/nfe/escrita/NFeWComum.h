#pragma once
// Internal to the NF-e writers: what both owners of the field tables (TNFeW
// and TNFeWItens) write the same way, as a base of each, so that a table's
// specials (NFeWCampos.h) name these as the owner's own. The templates are
// defined in NFeWConferido.h, which the group writers that register them include.
#include <string_view>

#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/nfe/modelo/NFeAdicionais.h"

namespace quorlen::nfe {

namespace campos {
template <typename T>
struct Campo;
}

namespace escrita {

class EspeciaisComuns {
public:
    // "Conteúdo inválido" under the ID and tag when valido is false.
    void AlertaInvalido(bool valido, std::string_view ID, std::string_view TAG, std::string_view Descricao = "");

    // The row's text as its digits (a phone, a CFOP, a key).
    template <typename T>
    void EscreveSoDigitos(const campos::Campo<T>& linha, const T& objeto);
    // The row as its member holds it, then the alert of AlertaInvalido under
    // the row's ID and tag when Valido says the object's value is not valid;
    // EscreveConferidoDescrito names the row's description in the alert too.
    template <typename T, bool (*Valido)(const T&)>
    void EscreveConferido(const campos::Campo<T>& linha, const T& objeto);
    template <typename T, bool (*Valido)(const T&)>
    void EscreveConferidoDescrito(const campos::Campo<T>& linha, const T& objeto);
    // An observation's name, which the group's start tag carries: only
    // checked here, for its size and for being given.
    void ConfereNomeDoCampo(const campos::Campo<TobsItem>& linha, const TobsItem& obs);

protected:
    // The owner's field writer, which outlives it.
    explicit EspeciaisComuns(common::TGerador& gerador) : gerador_(gerador) {}

private:
    common::TGerador& gerador_;
};

}  // namespace escrita

}  // namespace quorlen::nfe
