// The INI form's rows made from a field table, and the form's own changes to
// their order: a row moved elsewhere, a row left out.
#include "fiscal/nfe_component/ini/IniTabelas.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quorlen::nfecomp::ini {
namespace {

struct TQuatro {
    std::string a, b, c, d;
};

constexpr nfe::campos::Campo<TQuatro> kQuatro[] = {
    nfe::campos::Valor("T1", "a", nfe::campos::tcStr, 1, 9, 0, &TQuatro::a, ""),
    nfe::campos::Valor("T2", "b", nfe::campos::tcStr, 1, 9, 0, &TQuatro::b, ""),
    nfe::campos::Valor("T3", "c", nfe::campos::tcStr, 1, 9, 0, &TQuatro::c, "").IniEscrita("C"),
    nfe::campos::Valor("T4", "d", nfe::campos::tcStr, 1, 9, 0, &TQuatro::d, ""),
};

// The keys the form writes, in its order.
std::vector<std::string_view> Escritas(std::span<const Campo<TQuatro>> linhas) {
    std::vector<std::string_view> chaves;
    for (const Campo<TQuatro>& linha : linhas) chaves.push_back(linha.escrita);
    return chaves;
}

using Ordem = std::vector<std::string_view>;

TEST(IniTabelas, AMovedRowComesJustAfterItsAnchorWhicheverSideItStood) {
    constexpr auto paraCima = LinhasDe<kQuatro>().Mover("d", "a");
    EXPECT_EQ(Escritas(paraCima), (Ordem{"a", "d", "b", "C"}));
    constexpr auto paraBaixo = LinhasDe<kQuatro>().Mover("a", "c");
    EXPECT_EQ(Escritas(paraBaixo), (Ordem{"b", "C", "a", "d"}));
    constexpr auto noLugar = LinhasDe<kQuatro>().Mover("b", "a");
    EXPECT_EQ(Escritas(noLugar), (Ordem{"a", "b", "C", "d"}));
    // The tags move with their rows, so later changes still find them.
    constexpr auto depois = LinhasDe<kQuatro>().Mover("d", "a").Trocar("d", "c");
    EXPECT_EQ(Escritas(depois), (Ordem{"a", "C", "b", "d"}));
}

TEST(IniTabelas, ARowLeftOutIsGoneAndTheOthersKeepTheirOrderAndTags) {
    constexpr auto sem = LinhasDe<kQuatro>().Sem("b");
    EXPECT_EQ(Escritas(sem), (Ordem{"a", "C", "d"}));
    constexpr auto semDois = sem.Sem("a").Mover("d", "c");
    EXPECT_EQ(Escritas(semDois), (Ordem{"C", "d"}));
}

}  // namespace
}  // namespace quorlen::nfecomp::ini
