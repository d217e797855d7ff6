#pragma once
// What the event tests share: made-up keys with valid check digits, a batch
// builder and the states' own offsets for the written date-times.
#include <string>

#include "fiscal/nfe/eventos/EventoNFe.h"
#include "platform/DateTime.h"

namespace quorlen::test {

using namespace nfe;

// CNPJ 12345678000195, series 1, number 123, model 55 and 65.
inline const std::string kChave55 = "35240312345678000195550010000001231123456789";
inline const std::string kChave65 = "35240312345678000195650010000001231123456781";
// Series 920 (individuals): the issuer field holds CPF 12345678909.
inline const std::string kChaveSerie920 = "35240300012345678909559200000001231123456787";

inline platform::TDateTime Quando() { return platform::EncodeDateTime(2024, 3, 5, 14, 7, 9); }

inline TInfEvento& NovoEvento(TEventoNFe& lote, common::TpcnTpEvento tipo, const std::string& chave = kChave55) {
    TInfEvento& ev = lote.Evento.New().InfEvento;
    ev.tpAmb = common::TpcnTipoAmbiente::taHomologacao;
    ev.CNPJ = "12345678000195";
    ev.chNFe = chave;
    ev.dhEvento = Quando();
    ev.tpEvento = tipo;
    ev.nSeqEvento = 1;
    return ev;
}

inline TInfEvento& NovaCCe(TEventoNFe& lote) {
    TInfEvento& ev = NovoEvento(lote, common::TpcnTpEvento::teCCe);
    ev.detEvento.xCorrecao = "Correção do  endereço do destinatário: Rua das Flores, 100\r\nBairro Centro";
    ev.detEvento.DefinirxCondUso("");
    return ev;
}

}  // namespace quorlen::test
