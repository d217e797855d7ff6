/*
 * Tells reads from changes by how the text begins, and wraps changes in a transaction.
 */
#include "app/loja/ExecutarSQL.h"

#include "platform/Text.h"

namespace quorlen::app {

std::string UltimoErroSQL;

bool EhMudanca(std::string_view sql) { return !platform::Trim(sql).starts_with("SELECT "); }

std::string PrepararSQL(std::string_view sql, bool codificacao) {
    std::string texto(sql);
    if (EhMudanca(sql)) texto = "BEGIN;" + texto + ";COMMIT";
    // Added last so that it precedes BEGIN.
    if (codificacao) texto = "SET CLIENT_ENCODING='WIN1252';" + texto;
    return texto;
}

}  // namespace quorlen::app
