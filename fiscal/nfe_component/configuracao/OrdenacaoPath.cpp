/*
 * Finds the display text of a sub-folder kind by a linear search of a constant table.
 */
#include "fiscal/nfe_component/configuracao/OrdenacaoPath.h"

namespace quorlen::nfecomp {
namespace {

struct NomeItem {
    TTagOrdenacaoPath item;
    const char* nome;
};

constexpr NomeItem kNomes[] = {
    {TTagOrdenacaoPath::opNenhum, "(nenhum)"}, {TTagOrdenacaoPath::opCNPJ, "CNPJ"},
    {TTagOrdenacaoPath::opModelo, "Modelo"},   {TTagOrdenacaoPath::opData, "Data"},
    {TTagOrdenacaoPath::opLiteral, "Literal"}, {TTagOrdenacaoPath::opIE, "IE"},
};

}  // namespace

std::string TOrdenacaoPathItem::GetDisplayName() const {
    for (const auto& nome : kNomes)
        if (nome.item == Item) return nome.nome;
    // Reached only by a value with no row in kNomes, so a new enumerator needs a row too.
    return {};
}

}  // namespace quorlen::nfecomp
