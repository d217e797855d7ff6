/*
 * Turns a vehicle's fuel code, held as text, into its printed description by using the number as a
 * position in a fixed table.
 */
#include "fiscal/nfe/modelo/NFeProdutoEspecifico.h"

#include <array>
#include <string_view>

#include "platform/Numbers.h"

namespace quorlen::nfe {

namespace {

// Descriptions of the fuel types 1 to 18, in code order.
constexpr std::array<std::string_view, 18> kDescricaoCombustivel = {
    "01 - ALCOOL",
    "02 - GASOLINA",
    "03 - DIESEL",
    "04 - GASOGENIO",
    "05 - GAS METANO",
    "06 - ELETRICO/FONTE INTERNA",
    "07 - ELETRICO/FONTE EXTERNA",
    "08 - GASOL/GAS NATURAL COMBUSTIVEL",
    "09 - ALCOOL/GAS NATURAL COMBUSTIVEL",
    "10 - DIESEL/GAS NATURAL COMBUSTIVEL",
    "11 - VIDE/CAMPO/OBSERVACAO",
    "12 - ALCOOL/GAS NATURAL VEICULAR",
    "13 - GASOLINA/GAS NATURAL VEICULAR",
    "14 - DIESEL/GAS NATURAL VEICULAR",
    "15 - GAS NATURAL VEICULAR",
    "16 - ALCOOL/GASOLINA",
    "17 - GASOLINA/ALCOOL/GAS NATURAL",
    "18 - GASOLINA/ELETRICO",
};

}  // namespace

std::string TveicProd::CombDescricao() const {
    const int32_t codigo = platform::StrToIntDef(tpComb, 0);
    // Text that isn't a number became 0 above, so it falls out here with codes such as 19. The
    // check must precede the cast below, where 0 - 1 would become a huge index.
    if (codigo < 1 || codigo > static_cast<int32_t>(kDescricaoCombustivel.size())) return tpComb;
    // Codes start at 1, the table at 0: code 16 reads element 15, "16 - ALCOOL/GASOLINA".
    return std::string(kDescricaoCombustivel[static_cast<std::size_t>(codigo - 1)]);
}

}  // namespace quorlen::nfe
