#pragma once
// Internal to fiscal/cfe_sat/cfe: the sale data the application sends carries
// of each group only the fields the application supplies, some of them from a
// layout on or when a condition holds. The writer walks, for the sale data, a
// copy of the group's table in which every other row is out of every layout.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/tabelas/Campo.h"
#include "fiscal/common/tabelas/Escrita.h"

namespace quorlen::sat {
class TCFeW;
}  // namespace quorlen::sat

namespace quorlen::sat::cfew {

// A row of the sale data: its tag and the layout it is sent from.
struct NaVenda {
    std::string_view tag;
    double desde = 0;
};

template <typename T, std::size_t N, std::size_t M>
constexpr std::array<common::tabelas::Campo<T>, N> DadosDeVenda(const common::tabelas::Campo<T> (&linhas)[N],
                                                                const NaVenda (&venda)[M]) {
    std::array<common::tabelas::Campo<T>, N> copia{};
    for (std::size_t i = 0; i < N; ++i) {
        copia[i] = linhas[i];
        copia[i].versoes = {0, 0};
        for (const NaVenda& v : venda) {
            if (v.tag != linhas[i].tag) continue;
            copia[i].versoes = linhas[i].versoes;
            if (v.desde > copia[i].versoes.desde) copia[i].versoes.desde = v.desde;
        }
    }
    return copia;
}

// The group of the table Tabela written, in the sale data, with the rows of
// Venda (its copy made by DadosDeVenda) and the owner's specials Especiais: an
// entry of the walk's list, found by the group's own table as kFilho's are.
template <const auto& Tabela, const auto& Venda, const auto& Especiais = common::tabelas::escrita::kNenhumEspecial>
inline constexpr auto kFilhoNaVenda = [] {
    common::tabelas::escrita::FilhoDaEscrita<TCFeW> filho = common::tabelas::escrita::kFilho<Venda, Especiais>;
    filho.tabela = &Tabela[0];
    return filho;
}();

}  // namespace quorlen::sat::cfew
