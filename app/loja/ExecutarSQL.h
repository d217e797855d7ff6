#pragma once
// Running one SQL text against a database, as the upload does against the
// central one.
#include <string>
#include <string_view>

namespace quorlen::app {

// The message of the last error caught by ExecutarSQL; emptied at each call.
extern std::string UltimoErroSQL;

// A change is anything whose trimmed text does not begin with "SELECT " in
// capitals; a "select " in small letters is a change too.
bool EhMudanca(std::string_view sql);

// The text that ExecutarSQL sends: a change wrapped in "BEGIN;" and ";COMMIT";
// with codificacao, "SET CLIENT_ENCODING='WIN1252';" in front.
std::string PrepararSQL(std::string_view sql, bool codificacao);

}  // namespace quorlen::app
