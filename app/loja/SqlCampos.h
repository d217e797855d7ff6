#pragma once
// The column/value list from which the workbench builds each INSERT and
// UPDATE, and the value forms of the store's statements. Values are typed
// (platform::DbValue): the statement shows them as the store's literals and
// sends them to the server as parameters.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/db/DbStatement.h"
#include "platform/db/DbValue.h"

namespace quorlen::app {

struct TCampo {
    // A column, or an expression of the program such as "TRIM( CFIVALCFG )".
    std::string Coluna;
    platform::DbValue Valor;
};

// Ordered pairs; also the form of a condition (pairs "column = value" joined
// by " AND ").
class TCampos {
public:
    void LimparCampos() { itens_.clear(); }
    void AdicionarCampo(std::string coluna, platform::DbValue valor);

    const std::vector<TCampo>& Itens() const { return itens_; }
    int Count() const { return static_cast<int>(itens_.size()); }

private:
    std::vector<TCampo> itens_;
};

// Mode "U" (this capital letter only): "UPDATE " table " SET " col " = " value
// joined by ", " " WHERE " condition. Any other mode: "INSERT INTO " table
// " ( " columns " ) VALUES ( " values " )", the condition unused.
platform::DbStatement MontarSQLCampos(std::string_view modo, const std::string& tabela, const TCampos& lista,
                                      const TCampos& where);
// An INSERT of the pairs of both lists, those of primeira first: the
// MontarSQLCampos "I" of the two joined, neither copied.
platform::DbStatement MontarInsercao(const std::string& tabela, const TCampos& primeira, const TCampos& segunda);
// The pairs as "col = value" joined by " AND ".
platform::DbStatement CondicaoSQL(const TCampos& condicao);

// "dd/mm/yyyy" -> "yyyy-mm-dd" by position, without any check; callers send it
// as a date (SqlData), so a text that is no date is refused by the server.
std::string DataParaSQL(std::string_view data);

// The value forms of the store's statements: text (shown in apostrophes), text
// whose shown form doubles every "\" (XML and free texts), integers bare,
// decimals with "." (12.5), dates "YYYY/MM/DD" and times "hh:nn:ss" (a missing
// date or time, 0, gives 1899/12/30 and 00:00:00).
platform::DbValue SqlTexto(std::string texto);
platform::DbValue SqlTextoBarras(std::string texto);
platform::DbValue SqlInteiro(int64_t valor);
platform::DbValue SqlMoeda(platform::Currency valor);
platform::DbValue SqlData(platform::TDateTime valor);
platform::DbValue SqlHora(platform::TDateTime valor);
// A date already written as text ("yyyy-mm-dd" of DataParaSQL).
platform::DbValue SqlData(std::string texto);

}  // namespace quorlen::app
