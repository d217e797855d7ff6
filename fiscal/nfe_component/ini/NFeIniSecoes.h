#pragma once
// The section lists of the NF-e INI form, one unit each; NFeIni.cpp puts
// them in the document's order.
#include <span>

#include "fiscal/nfe/NFe.h"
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

}  // namespace quorlen::nfecomp::ini
