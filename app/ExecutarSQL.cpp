/*
 * Builds the SQL text to send: anything not starting with upper-case "SELECT " goes between BEGIN
 * and COMMIT, after any encoding setting.
 */
#include "app/ExecutarSQL.h"

#include "platform/Text.h"

namespace quorlen::app {

std::string UltimoErroSQL;

std::string PrepararSQL(std::string_view sql, bool codificacao) {
    std::string texto(sql);
    if (!platform::Trim(sql).starts_with("SELECT "))
        texto = "BEGIN;" + texto + ";COMMIT";
    if (codificacao) texto = "SET CLIENT_ENCODING='WIN1252';" + texto;
    return texto;
}

}  // namespace quorlen::app
