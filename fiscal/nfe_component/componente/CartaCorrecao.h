#pragma once
// TCartaCorrecao: the correction letter of the NF-e component, the event batch
// (CCe) that the correction-letter service sends.
#include "fiscal/nfe/eventos/EventoNFe.h"

namespace quorlen::nfecomp {

class TCartaCorrecao {
public:
    nfe::TEventoNFe& CCe() { return FCCe; }

private:
    nfe::TEventoNFe FCCe;
};

}  // namespace quorlen::nfecomp
