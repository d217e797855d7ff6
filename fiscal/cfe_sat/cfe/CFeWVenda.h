#pragma once
// Internal to fiscal/cfe_sat/cfe: the coupon's tables as its writer walks
// them, in the full coupon and in the sale data the application sends its
// device (escrita::FormaDoDocumento::DadosDeVenda), which carries the rows
// that say so (Campo::NaVenda). Every group row of a table the writer walks,
// and of the groups below it that the sale data carries, says whether the
// sale data carries it (NaVenda, ForaDaVenda): a group added to the coupon
// that says nothing stops the build, rather than being left out of the sale
// data unseen.
#include <span>

#include "fiscal/common/tabelas/Campo.h"
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/tabelas/Subgrupo.h"

namespace quorlen::sat::cfew {

// Whether the sale data carries the row in some layout.
constexpr bool NaVenda(const common::tabelas::Colunas& linha) { return linha.venda.desde < linha.venda.ate; }

// Whether every group row of a child group's rows says whether the sale data
// carries it, and so does every group row below those the sale data carries.
constexpr bool VendaDita(std::span<const common::tabelas::LinhaDeSubgrupo> linhas) {
    for (const common::tabelas::LinhaDeSubgrupo& linha : linhas) {
        if (linha.membro != common::tabelas::TipoMembro::Grupo) continue;
        if (!linha.colunas->vendaDita) return false;
        if (linha.subgrupo && NaVenda(*linha.colunas) && !VendaDita(linha.filho->linhas)) return false;
    }
    return true;
}

// The same of a table's rows.
template <const auto& Linhas>
constexpr bool TodoGrupoDizSeVaiNaVenda() {
    for (const auto& linha : Linhas) {
        if (!linha.EhGrupo()) continue;
        if (!linha.vendaDita) return false;
        if (linha.EhSubgrupo() && NaVenda(linha) && !VendaDita(linha.Filho()->linhas)) return false;
    }
    return true;
}

// The coupon's table Linhas with the writer's specials and list, as the walk
// takes it (escrita::kTabela) in either form of the coupon.
template <const auto& Linhas, const auto& Especiais = common::tabelas::escrita::kNenhumEspecial,
          const auto& Filhos = common::tabelas::escrita::kNenhumFilho>
inline constexpr auto kTabelaDoCupom = [] {
    static_assert(TodoGrupoDizSeVaiNaVenda<Linhas>(),
                  "grupo do cupom que não diz se vai nos dados de venda: dê à sua linha NaVenda() ou ForaDaVenda()");
    return common::tabelas::escrita::kTabela<Linhas, Especiais, Filhos>;
}();

}  // namespace quorlen::sat::cfew
