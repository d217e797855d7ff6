#pragma once
// The options of the NF-e writer that the item groups read, copied by TNFeW
// from its own options before it writes the items.
#include "fiscal/nfe/ConversaoNFe.h"

namespace quorlen::nfe {

struct TNFeWItensOpcoes {
    // A not-taxed IPI situation still gets its IPI group.
    bool GerarTagIPIparaNaoTributado = true;
    // Checks the service-list item of ISSQN.
    bool ValidarListaServicos = false;
    // Make the retained-substitution fields of ICMS required.
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
    // Force the effective-taxation block of ICMS for a final consumer.
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtNunca;
};

}  // namespace quorlen::nfe
