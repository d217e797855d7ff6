#pragma once
// What a grid page's "Filtrar" takes from its edits, and the pieces that every
// filter's condition shares. The values typed by the user go to the server as
// bound parameters; the log shows them as literals.
#include <string>
#include <string_view>

#include "platform/db/DbStatement.h"

namespace quorlen::app {

struct TFiltro {
    std::string DataIni;  // "dd/mm/yyyy" as typed
    std::string DataFim;
    int Numero = 0;       // 0: no number filter
    bool Opcao = false;   // the page's own check box ("only without ..." / "only with ...")
    bool SemXML = false;  // "Apenas sem XML"
};

// The trimmed text as an integer; 0 when it is empty or not a number.
int NumeroDoFiltro(std::string_view texto);

// coluna + " BETWEEN " + start + " AND " + end, both dates "yyyy-mm-dd" and
// both ends included. A date that is not one is refused by the server.
platform::DbStatement CondicaoPeriodo(const std::string& coluna, const TFiltro& filtro);

// " AND ( " + coluna + " = '' OR " + coluna + " IS NULL )".
std::string SemValor(const std::string& coluna);

}  // namespace quorlen::app
