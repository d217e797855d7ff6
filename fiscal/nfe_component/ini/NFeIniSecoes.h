#pragma once
// The section lists of the NF-e INI form, one unit each; NFeIni.cpp puts
// them in the document's order.
#include <span>

#include "fiscal/common/tabelas/IniSecoes.h"
#include "fiscal/common/tabelas/IniTabelas.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe_component/ini/NFeIniContexto.h"

namespace quorlen::nfecomp::ini {

// infNFe, Identificacao, the references, Emitente, Avulsa, Destinatario,
// Retirada and Entrega.
std::span<const common::tabelas::ini::Secao<nfe::TNFe, Contexto>> SecoesDoCabecalho();
// The parties allowed to obtain the XML.
std::span<const common::tabelas::ini::Secao<nfe::TNFe, Contexto>> SecoesDosAutorizados();
// The items, each with its product details, its taxes and its observations.
std::span<const common::tabelas::ini::Secao<nfe::TNFe, Contexto>> SecoesDosItens();
// What the form gives the tables of the product's Subgrupo rows.
std::span<const common::tabelas::ini::SecaoDeSubgrupo<Contexto>> SubgruposDosItens();
// The taxes of one item.
std::span<const common::tabelas::ini::Secao<nfe::TDetCollectionItem, Contexto>> SecoesDosImpostos();
// What the form gives the tables of the taxes' Subgrupo rows.
std::span<const common::tabelas::ini::SecaoDeSubgrupo<Contexto>> SubgruposDoImposto();
// Total, ISSQNtot and retTrib.
std::span<const common::tabelas::ini::Secao<nfe::TNFe, Contexto>> SecoesDosTotais();
// The carrier (Transportador).
std::span<const common::tabelas::ini::Secao<nfe::TNFe, Contexto>> SecoesDoTransportador();

// What the form gives the tables of Subgrupo rows (Contexto::SecaoDaTabela):
// the transport's groups (the carrier's, kept in its section, the trailers,
// the volumes and their seals); the totals' groups; the invoice and the
// instalments; the processes of the additional information.
std::span<const common::tabelas::ini::SecaoDeSubgrupo<Contexto>> SubgruposDoTransportador();
std::span<const common::tabelas::ini::SecaoDeSubgrupo<Contexto>> SubgruposDosTotais();
std::span<const common::tabelas::ini::SecaoDeSubgrupo<Contexto>> SubgruposDaCobranca();
std::span<const common::tabelas::ini::SecaoDeSubgrupo<Contexto>> SubgruposDosAdicionais();
// The trailers and the volumes with their seals.
std::span<const common::tabelas::ini::Secao<nfe::TNFe, Contexto>> SecoesDaCarga();
// The invoice, instalments, payments and the intermediary.
std::span<const common::tabelas::ini::Secao<nfe::TNFe, Contexto>> SecoesDaCobranca();
// Additional information, export, purchase, sugar cane, supplement,
// technical responsible, agricultural groups and the protocol.
std::span<const common::tabelas::ini::Secao<nfe::TNFe, Contexto>> SecoesDosAdicionais();

}  // namespace quorlen::nfecomp::ini
