#pragma once
// Internal to fiscal/nfe, fiscal/nfe_component: the names the NF-e's field
// tables are written with, one header per group of the document beside this
// one. The rows are the field-table engine's (fiscal/common/tabelas/Campo.h
// tells their columns, Subgrupo.h the groups the walks reach by themselves);
// the layout a row belongs to is infNFe's versao.
#include "fiscal/common/tabelas/Campo.h"
#include "fiscal/common/tabelas/Subgrupo.h"

namespace quorlen::nfe::campos {

using common::tabelas::Campo;
using common::tabelas::CNPJouCPF;
using common::tabelas::Codigo;
using common::tabelas::Grupo;
using common::tabelas::kListaSemLimite;
using common::tabelas::MembroCodigo;
using common::tabelas::Subgrupo;
using common::tabelas::SubgrupoLista;
using common::tabelas::SubgrupoNoDono;
using common::tabelas::Valor;
using enum common::TpcnTipoCampo;

}  // namespace quorlen::nfe::campos
