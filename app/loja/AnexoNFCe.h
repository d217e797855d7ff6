#pragma once
// Attaching an NFC-e document or its cancellation to a sales operation of the
// store, an order ("PED") or an account closing ("FCO"), on the current row of
// an operations query (whose columns carry the order's names whatever the
// origin): the NFC-e record (TQNFCCFI), the coupon the operation carries in
// its own table and, for a cancellation, the trace (TQMTCCFI). What it checks
// and rewrites of the operation it takes from the store, the row held.
#include <string>
#include <vector>

#include "app/loja/AnexoOperacao.h"
#include "app/loja/AnexoXML.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStatement.h"

namespace quorlen::app {

// The statements of one attach of kind tipo (kAnexoAutorizacao or
// kAnexoCancelamento) to the operation as the store holds it
// (OperacaoRetida), in the order they run, looking things up on oSQL. A check
// that fails raises platform::Exception with its text.
std::vector<platform::DbStatement> MontarAnexoNFCe(int tipo, const TOperacaoAnexo& operacao,
                                                   const TDocumentosAnexo& documentos, const std::string& arquivo,
                                                   platform::DbQuery& oSQL);

// The whole attach through ExecutarAnexo: the checks the document alone
// decides, then the operation the query's current row names read and held
// (OperacaoRetida), then MontarAnexoNFCe; the query is not read otherwise,
// nor moved. Without interativo nothing is shown and the reason of a false
// result is only in mensagem.
bool AnexarXMLNFCe(int tipo, const platform::DbQuery& query, const TDocumentosAnexo& documentos,
                   const std::string& arquivo, TContextoAnexo& contexto, std::string& mensagem, std::string& script,
                   bool interativo);

}  // namespace quorlen::app
