#pragma once
// Attaching a SAT device's CF-e, or its cancellation, to a sales operation on
// the current row of the CF-e page's operations query: the CF-e record
// (TQNFCCFI of kind "SAT"), the coupon the operation carries and, for a
// cancellation, the trace. The operation's columns, status rules and script
// frame are those of the NFC-e attach.
#include <string>

#include "app/loja/AnexoXML.h"
#include "fiscal/cfe_sat/canc/CFeCanc.h"
#include "fiscal/cfe_sat/cfe/CFe.h"
#include "platform/AnsiString.h"
#include "platform/db/DbQuery.h"

namespace quorlen::app {

// A coupon file that did not load, or is not signed by its device.
inline constexpr const char* kCFeNaoCarregado = "Não foi possível carregar o XML ou o XML não é válido !";

// Reads the file's bytes once into the document of kind tipo (kAnexoAutorizacao:
// the coupon cfe; kAnexoCancelamento: cancelamento), cleared first, and gives
// the text the store keeps for them (TextoArmazenado). The document is read
// from that very text as the store gives it back (TrocarAspasXML mode 1), which
// is the file's document, so what is attached and what is stored are one.
// Raises platform::Exception for an encoding the program does not read
// (naming it), a coupon its device did not sign (kCFeNaoCarregado) and what
// the reader raises.
platform::AnsiString CarregarXMLSAT(int tipo, const std::string& arquivo, sat::TCFe& cfe, sat::TCFeCanc& cancelamento);

// The whole attach of the file through ExecutarAnexo, showing nothing: loaded
// (CarregarXMLSAT), the operation the query's current row names read and held
// (OperacaoRetida), checked and stored, or false with the reason in mensagem
// and the store as it was.
bool AnexarXMLSAT(int tipo, const platform::DbQuery& query, sat::TCFe& cfe, sat::TCFeCanc& cancelamento,
                  const std::string& arquivo, TContextoAnexo& contexto, std::string& mensagem);

}  // namespace quorlen::app
