#pragma once
// The small look-ups of the store database that the workflows share. They run
// on the given query (the window's oSQL), leave it closed, and let a failing
// statement's error reach the caller.
#include <string>

#include "app/loja/SqlCampos.h"
#include "platform/db/DbQuery.h"

namespace quorlen::app {

// CFIVALCFG of the first TQCFGCFI row whose CFICMPCFG is chave, as stored
// (not trimmed); empty when there is none.
std::string LerValorConfig(platform::DbQuery& oSQL, const std::string& chave);

// Whether at least one row of tabela meets the condition (pairs "col = value").
bool RegistroExiste(platform::DbQuery& oSQL, const std::string& tabela, const TCampos& condicao);

// Opens the look-up, one that holds the rows it reads (FOR UPDATE), on oSQL:
// as the first statement of a new transaction, in the same round trip as its
// BEGIN, or inside the transaction already open. The rows stay held until
// that transaction ends, so a write built from them cannot overwrite what
// another session commits meanwhile: that session's own hold waits for this
// one. The query is left open on the rows.
void AbrirRetendo(platform::DbQuery& oSQL, const platform::DbStatement& leitura);

}  // namespace quorlen::app
