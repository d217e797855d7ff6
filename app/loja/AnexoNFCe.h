#pragma once
// Attaching an NFC-e document or its cancellation to a sales operation of the
// store, an order ("PED") or an account closing ("FCO"), on the current row of
// an operations query (whose columns carry the order's names whatever the
// origin): the NFC-e record (TQNFCCFI), the coupon the operation carries in
// its own table and, for a cancellation, the trace (TQMTCCFI). What it checks
// and rewrites of the operation it takes from the store, the row held.
#include <string>

#include "app/loja/AnexoXML.h"
#include "platform/db/DbQuery.h"

namespace quorlen::app {

// The whole attach of kind tipo (kAnexoAutorizacao or kAnexoCancelamento)
// through ExecutarAnexo: the checks the document alone decides, then the
// operation the query's current row names read and held (OperacaoRetida),
// checked and written in statements built from what the store holds; the
// query is not read otherwise, nor moved. A check that fails gives false with
// its text. Without interativo nothing is shown and the reason of a false
// result is only in mensagem.
bool AnexarXMLNFCe(int tipo, const platform::DbQuery& query, const TDocumentosAnexo& documentos,
                   const std::string& arquivo, TContextoAnexo& contexto, std::string& mensagem, std::string& script,
                   bool interativo);

}  // namespace quorlen::app
