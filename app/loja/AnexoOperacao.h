#pragma once
// What the NFC-e and the CF-e attaches share: the sales operation on the
// current row of an operations query (an order "PED" or an account closing
// "FCO", whose columns the query shows under the order's names), the key of
// its fiscal record, the coupon it carries in its own table, and the trace of
// a cancelled coupon.
#include <cstdint>
#include <string>

#include "app/loja/SqlCampos.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStatement.h"

namespace quorlen::app {

// What differs between an order and an account closing: the NFC-e's coupon
// date column and the status that a coupon turns into another and back.
struct TOrigemAnexo {
    const char* sigla;
    const char* colunaDataNFCe;
    const char* statusSemCupom;
    const char* statusComCupom;
};

// The operation of the row.
struct TOperacaoAnexo {
    const TOrigemAnexo& origem;
    int64_t codigo;
    int64_t loja;
};

// The query's column "CFI" + campo + "PED".
platform::DbField ValorCampoNFC(const platform::DbQuery& query, const std::string& campo);
// The operation's own column: "CFI" + campo + its origin (CFITIPPED). Any
// origin other than "PED" and "FCO" raises platform::Exception.
std::string CampoOrigemNFC(const platform::DbQuery& query, const std::string& campo);

// The row's origin, code and store; raises as CampoOrigemNFC does.
TOperacaoAnexo OperacaoDaLinha(const platform::DbQuery& query);

// The operation's fiscal record of kind tipoDocumento ("NFC", "SAT") in
// TQNFCCFI: kind, origin, operation and store.
TCampos CondicaoRegistro(const TOperacaoAnexo& operacao, const char* tipoDocumento);

// The document's number against the coupon the operation carries: 0 or null
// means it carries none yet, and any number is accepted.
bool NumeroCupomConfere(const platform::DbQuery& query, int64_t numero);

// The UPDATE of the operation's table: the coupon's own columns (cupom), then
// "CF" put in front of a type that has none, the status before the first
// coupon kept once, and an order's "Reser" (a closing's "Cupom") turned into
// "Venda" ("CupCF").
platform::DbStatement GravarCupomOperacao(const platform::DbQuery& query, const TOperacaoAnexo& operacao,
                                          TCampos cupom);
// The UPDATE that takes the coupon off the operation: no kind, till or
// number, "CF" out of the type, and, when nothing else is left of the type,
// the status back to what the coupon turned.
platform::DbStatement RetirarCupomOperacao(const platform::DbQuery& query, const TOperacaoAnexo& operacao);

// The trace row of a cancelled coupon (TQMTCCFI, kind "NFC", by the coupon's
// number and the store): an UPDATE of colunas on it when it exists, else an
// INSERT of its key and colunas.
platform::DbStatement GravarRastroCancelamento(platform::DbQuery& oSQL, const TOperacaoAnexo& operacao,
                                               int64_t numeroCupom, const TCampos& colunas);

}  // namespace quorlen::app
