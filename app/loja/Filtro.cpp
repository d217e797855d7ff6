/*
 * Turns the typed filter text into a number and into condition pieces; column names are joined
 * into the SQL as they come, so callers pass constant names.
 */
#include "app/loja/Filtro.h"

#include "app/loja/SqlCampos.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::app {

int NumeroDoFiltro(std::string_view texto) { return platform::StrToIntDef(platform::Trim(texto), 0); }

platform::DbStatement CondicaoPeriodo(const std::string& coluna, const TFiltro& filtro) {
    platform::DbStatement sql(coluna + " BETWEEN ");
    sql.Value(SqlData(DataParaSQL(filtro.DataIni))).Sql(" AND ").Value(SqlData(DataParaSQL(filtro.DataFim)));
    return sql;
}

// Begins with AND, so it must follow a started condition; the parentheses keep its OR from
// widening what precedes it.
std::string SemValor(const std::string& coluna) { return " AND ( " + coluna + " = '' OR " + coluna + " IS NULL )"; }

}  // namespace quorlen::app
