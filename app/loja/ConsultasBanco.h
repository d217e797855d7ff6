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

}  // namespace quorlen::app
