#pragma once
// The section lists of the NF-e INI form, one unit each; NFeIni.cpp puts
// them in the document's order.
#include <span>

#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe_component/ini/IniSecoes.h"

namespace quorlen::nfecomp::ini {

// infNFe, Identificacao, the references, Emitente, Avulsa, Destinatario,
// Retirada and Entrega.
std::span<const Secao<nfe::TNFe>> SecoesDoCabecalho();
// The parties allowed to obtain the XML.
std::span<const Secao<nfe::TNFe>> SecoesDosAutorizados();
// The items, each with its product details, its taxes and its observations.
std::span<const Secao<nfe::TNFe>> SecoesDosItens();
// The taxes of one item.
std::span<const Secao<nfe::TDetCollectionItem>> SecoesDosImpostos();
// Total, ISSQNtot and retTrib.
std::span<const Secao<nfe::TNFe>> SecoesDosTotais();
// The carrier (Transportador).
std::span<const Secao<nfe::TNFe>> SecoesDoTransportador();
// The trailers and the volumes with their seals.
std::span<const Secao<nfe::TNFe>> SecoesDaCarga();
// The invoice, instalments, payments and the intermediary.
std::span<const Secao<nfe::TNFe>> SecoesDaCobranca();
// Additional information, export, purchase, sugar cane, supplement,
// technical responsible, agricultural groups and the protocol.
std::span<const Secao<nfe::TNFe>> SecoesDosAdicionais();

}  // namespace quorlen::nfecomp::ini
