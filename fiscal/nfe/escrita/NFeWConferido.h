#pragma once
// Internal to the NF-e writers: the specials both owners share (NFeWComum.h),
// and the checks of the rows several groups have.
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "fiscal/nfe/escrita/NFeWCampos.h"
#include "fiscal/nfe/escrita/NFeWComum.h"
#include "platform/Text.h"

namespace quorlen::nfe::escrita {

template <typename T>
void EspeciaisComuns::EscreveSoDigitos(const campos::Campo<T>& linha, const T& objeto) {
    EscreverValor(gerador_, linha, platform::OnlyNumber(TextoDe(linha, objeto)));
}

template <typename T, bool (*Valido)(const T&)>
void EspeciaisComuns::EscreveConferido(const campos::Campo<T>& linha, const T& objeto) {
    EscreverCampo(gerador_, linha, objeto);
    AlertaInvalido(Valido(objeto), linha.ID, linha.tag);
}

template <typename T, bool (*Valido)(const T&)>
void EspeciaisComuns::EscreveConferidoDescrito(const campos::Campo<T>& linha, const T& objeto) {
    EscreverCampo(gerador_, linha, objeto);
    AlertaInvalido(Valido(objeto), linha.ID, linha.tag, linha.descricao);
}

// The municipality of the taxable event (ide, the transport's retention, ISSQN).
template <typename T>
bool MunicipioFGValido(const T& objeto) {
    return common::CodigoMunicipioValido(objeto.cMunFG);
}

}  // namespace quorlen::nfe::escrita
