#pragma once
// The columns of the four grids, in their order, with field, title, kind and
// bold title. A money value shows with its two decimals; numbers and money
// stand to the right.
#include <span>

namespace quorlen::app {

enum class TTipoColuna { Texto, Numero, Valor, Data };

struct TColunaGrade {
    const char* Campo;
    const char* Titulo;
    TTipoColuna Tipo;
    bool Negrito;
};

extern const std::span<const TColunaGrade> kColunasNFE;  // dgNFE: issued notes
extern const std::span<const TColunaGrade> kColunasNOE;  // dgNOE: received notes
extern const std::span<const TColunaGrade> kColunasNFC;  // dgNFC: operations with their NFC-e
extern const std::span<const TColunaGrade> kColunasSAT;  // dgSAT: operations with their CF-e

}  // namespace quorlen::app
