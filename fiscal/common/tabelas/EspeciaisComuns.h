#pragma once
// Internal to fiscal/common/tabelas, fiscal/nfe, fiscal/cfe_sat: what every
// owner of the field tables (the NF-e's TNFeW and TNFeWItens, the CF-e's
// TCFeW) writes the same way, as a base of each, so that a table's specials
// (Escrita.h) name these as the owner's own; and the checks of the rows
// several groups have.
#include <string>
#include <string_view>

#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/tabelas/Campo.h"
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "platform/Text.h"

namespace quorlen::common::tabelas::escrita {

class EspeciaisComuns {
public:
    // "Conteúdo inválido" under the ID and tag when valido is false.
    void AlertaInvalido(bool valido, std::string_view ID, std::string_view TAG, std::string_view Descricao = "");

    // The row's text as its digits (a phone, a CFOP, a key).
    template <typename T>
    void EscreveSoDigitos(const Campo<T>& linha, const T& objeto);
    // The row as its member holds it, then the alert of AlertaInvalido under
    // the row's ID and tag when Valido says the object's value is not valid;
    // EscreveConferidoDescrito names the row's description in the alert too.
    template <typename T, bool (*Valido)(const T&)>
    void EscreveConferido(const Campo<T>& linha, const T& objeto);
    template <typename T, bool (*Valido)(const T&)>
    void EscreveConferidoDescrito(const Campo<T>& linha, const T& objeto);

protected:
    // The owner's field writer, which outlives it.
    explicit EspeciaisComuns(common::TGerador& gerador) : gerador_(gerador) {}

private:
    common::TGerador& gerador_;
};

template <typename T>
void EspeciaisComuns::EscreveSoDigitos(const Campo<T>& linha, const T& objeto) {
    EscreverValor(gerador_, linha, platform::OnlyNumber(TextoDe(linha, objeto)));
}

template <typename T, bool (*Valido)(const T&)>
void EspeciaisComuns::EscreveConferido(const Campo<T>& linha, const T& objeto) {
    EscreverCampo(gerador_, linha, objeto);
    AlertaInvalido(Valido(objeto), linha.ID, linha.tag);
}

template <typename T, bool (*Valido)(const T&)>
void EspeciaisComuns::EscreveConferidoDescrito(const Campo<T>& linha, const T& objeto) {
    EscreverCampo(gerador_, linha, objeto);
    AlertaInvalido(Valido(objeto), linha.ID, linha.tag, linha.descricao);
}

// The municipality of the taxable event (the NF-e's ide, the transport's
// retention, ISSQN of both documents).
template <typename T>
bool MunicipioFGValido(const T& objeto) {
    return common::CodigoMunicipioValido(objeto.cMunFG);
}

}  // namespace quorlen::common::tabelas::escrita
