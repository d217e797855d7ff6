#pragma once
// Internal to fiscal/cfe_sat/cfe, fiscal/cfe_sat/ini: the names the CF-e's
// field tables are written with, walked by the coupon's reader, writer and INI
// form. The rows are the field-table engine's, as the NF-e's are
// (fiscal/common/tabelas/Campo.h tells their columns, Subgrupo.h the groups
// the walks reach by themselves); the layout a row belongs to is the coupon's
// versao (the reader's) or versaoDadosEnt (the writer's). A row the sale
// data the application sends carries says so (NaVenda, from a layout on
// where it is sent from that layout), and so does a group row out of it
// (ForaDaVenda): every group row the writer walks says one or the other.
#include "fiscal/common/tabelas/Campo.h"
#include "fiscal/common/tabelas/Subgrupo.h"

namespace quorlen::sat::campos {

using common::tabelas::Campo;
using common::tabelas::CNPJouCPF;
using common::tabelas::Codigo;
using common::tabelas::Grupo;
using common::tabelas::kListaSemLimite;
using common::tabelas::Subgrupo;
using common::tabelas::SubgrupoLista;
using common::tabelas::Valor;
using enum common::TpcnTipoCampo;

}  // namespace quorlen::sat::campos
