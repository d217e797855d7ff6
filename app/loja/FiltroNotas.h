#pragma once
// The statements of the two note grids: issued notes with their NF-e record
// (qryNFE) and received notes with theirs (qryNOE).
#include "app/loja/Filtro.h"
#include "platform/db/DbStatement.h"

namespace quorlen::app {

// Opcao: "Apenas sem NF-e relacionada", the notes whose third flag position
// is empty or blank (no flags at all included).
platform::DbStatement SQLNotasEmitidas(const TFiltro& filtro);

// Opcao: "Apenas com NF-e relacionada". The number is compared as text, as the
// store keeps it; SemXML is not used.
platform::DbStatement SQLNotasRecebidas(const TFiltro& filtro);

}  // namespace quorlen::app
