#pragma once
// ExecutarSQL over a real database query: one statement, its values bound as
// parameters, with the text of the statement given back as the store's staff
// know it (a change wrapped in "BEGIN;" and ";COMMIT").
#include <string>

#include "app/loja/ExecutarSQL.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStatement.h"

namespace quorlen::app {

// textoSQL receives PrepararSQL of the statement's shown text. A statement
// whose text begins with "SELECT " is opened on query; any other runs as a
// change, one transaction kept whole or not at all, whose count of rows
// touched query.RowsAffected() gives. With codificacao the session's client
// encoding becomes WIN1252 first.
//
// At most two attempts. A failure sets UltimoErroSQL; with reconectar and a
// lost connection (its message holds "no connection to the server") it is opened
// again (errors of that ignored) and the statement runs once more. After the
// last failed attempt the result is false, or, with levantarErro, the error
// (EDatabaseError with UltimoErroSQL) is raised.
bool ExecutarSQL(platform::DbQuery& query, const platform::DbStatement& sql, std::string& textoSQL, bool codificacao,
                 bool levantarErro, bool reconectar);

}  // namespace quorlen::app
