/*
 * Takes the session number and the integrator's status out of a reply, with a reader of its own so
 * that the caller's reader is not disturbed.
 */
#include "fiscal/nfe_component/integrador/IntegradorResposta.h"

namespace quorlen::nfecomp {

using common::TpcnTipoCampo;

void TIntegradorResposta::Clear() {
    Identificador = 0;
    Codigo.clear();
    Valor.clear();
}

void TIntegradorResposta::LerResposta(const std::string& XML) {
    FLeitor.SetArquivo(XML);
    if (FLeitor.rExtrai(1, "Integrador").empty()) return;
    // Both blocks hold a Valor element, so each is extracted before its fields are read.
    if (!FLeitor.rExtrai(2, "Identificador").empty())
        Identificador = FLeitor.rCampo(TpcnTipoCampo::tcInt, "valor").AsInteger();
    if (!FLeitor.rExtrai(2, "IntegradorResposta").empty()) {
        Codigo = FLeitor.rCampo(TpcnTipoCampo::tcStr, "Codigo").AsString();
        Valor = FLeitor.rCampo(TpcnTipoCampo::tcStr, "Valor").AsString();
    }
}

}  // namespace quorlen::nfecomp
