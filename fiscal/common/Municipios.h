#pragma once
// Municipality look-ups of the document writers over the program's one locality
// table, created on first use and kept until the program ends.
#include <string>
#include <string_view>

#include "fiscal/common/MunicipiosIBGE.h"

namespace quorlen::common {

// The program's table with its CacheArquivo set to the folder (the program's own
// folder when empty) and the file name of its current path, or "DAZoIBGE.txt"
// when it has none yet. Every call sets the path again.
TDAZoIBGE& ObterTabelaIBGE(std::string_view pastaCache);

// The name and UF of the municipality with that IBGE code; both empty when it
// is not found. A code whose first two digits are no state code never reaches
// the table. A failure of the table raises EDAZoDFeException with its message
// when levantarExcecao is set, else leaves both empty.
std::string BuscarMunicipioPorCodigo(int codigo, std::string& uf, std::string_view pastaCache,
                                     bool levantarExcecao);

// The IBGE code of the first municipality whose name contains the given one in
// that UF (an exact name first), 0 when none; failures of the table pass on.
int BuscarCodigoMunicipio(std::string_view municipio, std::string_view uf, std::string_view pastaCache);

}  // namespace quorlen::common
