#pragma once
// The field tables of the CF-e, internal to the coupon's reader, writer and
// INI form: rows of the same kind as the NF-e's (fiscal/nfe/campos/Campo.h),
// walked by the same engines. The columns are the layout's; the layout a row
// belongs to is the coupon's versao (the reader's) or versaoDadosEnt (the
// writer's). What the sale data the application sends carries of each group
// is the writer's to say (CFeW.cpp).
#include "fiscal/nfe/campos/Campo.h"

namespace quorlen::sat::campos {

using nfe::campos::Campo;
using nfe::campos::CNPJouCPF;
using nfe::campos::Codigo;
using nfe::campos::Grupo;
using nfe::campos::Valor;
using enum common::TpcnTipoCampo;

}  // namespace quorlen::sat::campos
