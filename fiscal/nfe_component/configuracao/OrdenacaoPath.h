#pragma once
// The order of the sub-folders that the folder builder adds to a document
// folder: one item per level (CNPJ, IE, model, date, literal).
#include <string>

#include "platform/OwnedList.h"

namespace quorlen::nfecomp {

enum class TTagOrdenacaoPath { opNenhum, opCNPJ, opModelo, opData, opLiteral, opIE };

struct TOrdenacaoPathItem {
    TTagOrdenacaoPath Item = TTagOrdenacaoPath::opNenhum;

    // "(nenhum)", "CNPJ", "Modelo", "Data", "Literal" or "IE".
    std::string GetDisplayName() const;
};

using TOrdenacaoPath = platform::OwnedList<TOrdenacaoPathItem>;

}  // namespace quorlen::nfecomp
