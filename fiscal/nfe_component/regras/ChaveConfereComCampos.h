#pragma once
// Whether the access key in infNFe.ID was composed from the note's own fields.
// The document set's NotaFiscal.ChaveConfereComCampos and the business rules
// both answer through this one function.
#include "fiscal/nfe/modelo/NFe.h"

namespace quorlen::nfecomp {

// Compares the digits of infNFe.ID, part by part and stopping at the first
// difference, with: Ide.cUF (2 digits), the year (last two digits) and month of
// Ide.dEmi, the digits of Emit.CNPJCPF (zero-padded or cut to 14), Ide.modelo
// (2), Ide.serie (3), Ide.nNF (9), the code of Ide.tpEmis (1) and Ide.cNF (8).
// The check digit is not compared. A key shorter than its parts differs.
bool ChaveConfereComCampos(const nfe::TNFe& nfe);

}  // namespace quorlen::nfecomp
