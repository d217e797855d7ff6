#pragma once
// Attaching a SAT device's CF-e, or its cancellation, to a sales operation on
// the current row of the CF-e page's operations query: the CF-e record
// (TQNFCCFI of kind "SAT"), the coupon the operation carries and, for a
// cancellation, the trace. The operation's columns, status rules and script
// frame are those of the NFC-e attach.
#include <string>
#include <vector>

#include "app/loja/AnexoXML.h"
#include "fiscal/cfe_sat/canc/CFeCanc.h"
#include "fiscal/cfe_sat/cfe/CFe.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStatement.h"

namespace quorlen::app {

// A coupon file that did not load, or is not signed by its device.
inline constexpr const char* kCFeNaoCarregado = "Não foi possível carregar o XML ou o XML não é válido !";

// A CF-e or cancellation file's text as the documents read it: read as it is
// stored and turned back, so that quotes kept in their escaped forms parse.
std::string TextoXMLSAT(const std::string& arquivo);

// The statements of one attach of kind tipo (kAnexoAutorizacao: the coupon
// cfe; kAnexoCancelamento: cancelamento) in the order they run, looking
// things up on oSQL. A check that fails raises platform::Exception with its
// text.
std::vector<platform::DbStatement> MontarAnexoSAT(int tipo, const platform::DbQuery& query, const sat::TCFe& cfe,
                                                  const sat::TCFeCanc& cancelamento, const std::string& arquivo,
                                                  platform::DbQuery& oSQL);

// The whole attach through ExecutarAnexo, showing nothing: false with the
// reason in mensagem.
bool AnexarXMLSAT(int tipo, const platform::DbQuery& query, const sat::TCFe& cfe, const sat::TCFeCanc& cancelamento,
                  const std::string& arquivo, TContextoAnexo& contexto, std::string& mensagem);

}  // namespace quorlen::app
