#pragma once
// The statements over the sales operations, orders ("PED") and account
// closings (any other origin), each joined to its NFC-e or CF-e record. A
// closing's columns are read under the order's names, so every row reads as
// "CFI" + field + "PED" whatever its origin.
#include <string_view>

#include "app/loja/Filtro.h"
#include "platform/db/DbStatement.h"

namespace quorlen::app {

// The NFC-e operations statement (tables aliased PED or FCO and NFC, the
// operation's item count in CFIITEPED) over the condition where; a limit of 0
// or more is appended as " LIMIT n ".
platform::DbStatement SQLOperacoes(std::string_view origem, const platform::DbStatement& where, int limite);

// The NFC-e page's condition; Opcao: "Apenas sem NFC-e relacionado".
platform::DbStatement CondicaoOperacoesNFC(std::string_view origem, const TFiltro& filtro);

// The CF-e page's whole statement (no aliases, no item count); Opcao:
// "Apenas sem CF-e relacionado".
platform::DbStatement SQLOperacoesSAT(std::string_view origem, const TFiltro& filtro);

}  // namespace quorlen::app
