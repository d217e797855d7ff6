#pragma once
// What the NFC-e and the CF-e attaches share: the sales operation a row of an
// operations query names (an order "PED" or an account closing "FCO", whose
// columns the query shows under the order's names), what it carries of its
// coupon as the store holds it, the key of its fiscal record, the coupon
// written into its own table, and the trace of a cancelled coupon.
#include <cstdint>
#include <string>

#include "app/loja/SqlCampos.h"
#include "platform/Currency.h"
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

// The operation: which one (origin, code, store) and, once read under its
// hold (OperacaoRetida), the coupon columns as the store holds them.
struct TOperacaoAnexo {
    const TOrigemAnexo& origem;
    int64_t codigo = 0;
    int64_t loja = 0;
    int64_t numeroCupom = 0;       // NCF; a null number reads as 0, no coupon yet
    platform::Currency valor{};    // VAL
    std::string tipo{};            // TPN
    std::string status{};          // STA
    std::string statusAnterior{};  // STO, the status before the first coupon
};

// The query's column "CFI" + campo + "PED".
platform::DbField ValorCampoNFC(const platform::DbQuery& query, const std::string& campo);
// The operation's own column: "CFI" + campo + its origin (CFITIPPED). Any
// origin other than "PED" and "FCO" raises platform::Exception.
std::string CampoOrigemNFC(const platform::DbQuery& query, const std::string& campo);
// The same for an operation already read.
std::string CampoOrigem(const TOperacaoAnexo& operacao, const std::string& campo);

// The operation the row names (its origin, code and store); raises as
// CampoOrigemNFC does.
TOperacaoAnexo OperacaoDaLinha(const platform::DbQuery& query);

// The operation as the store holds it, its row held to the end of the
// transaction (AbrirRetendo on oSQL): another session's attach to it waits
// for this one's, and then reads what this one committed. An operation no
// longer in the store raises platform::Exception.
TOperacaoAnexo OperacaoRetida(platform::DbQuery& oSQL, const TOperacaoAnexo& operacao);

// The operation's fiscal record of kind tipoDocumento ("NFC", "SAT") in
// TQNFCCFI: kind, origin, operation and store.
TCampos CondicaoRegistro(const TOperacaoAnexo& operacao, const char* tipoDocumento);

// The document's number against the coupon the operation carries: 0 means
// it carries none yet, and any number is accepted.
bool NumeroCupomConfere(const TOperacaoAnexo& operacao, int64_t numero);

// The UPDATE of the operation's table: the coupon's own columns (cupom), then
// "CF" put in front of a type that has none, the status before the first
// coupon kept once, and an order's "Reser" (a closing's "Cupom") turned into
// "Venda" ("CupCF").
platform::DbStatement GravarCupomOperacao(const TOperacaoAnexo& operacao, TCampos cupom);
// The UPDATE that takes the coupon off the operation: no kind, till or
// number, "CF" out of the type, and, when nothing else is left of the type,
// the status back to what the coupon turned.
platform::DbStatement RetirarCupomOperacao(const TOperacaoAnexo& operacao);

// The trace row of the operation's cancelled coupon (TQMTCCFI, kind "NFC",
// by the number the operation carries and the store): an UPDATE of colunas
// on it when it exists, else an INSERT of its key and colunas.
platform::DbStatement GravarRastroCancelamento(platform::DbQuery& oSQL, const TOperacaoAnexo& operacao,
                                               const TCampos& colunas);

}  // namespace quorlen::app
