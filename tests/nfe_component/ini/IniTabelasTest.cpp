// The INI form's adjustments of a table's rows: a row moved further on, a
// row neither walk touches, and the part of a group a section keeps. A
// place's table serves: its rows are plain and their keys known.
#include "fiscal/nfe_component/ini/IniTabelas.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "fiscal/nfe/campos/CamposParticipantes.h"

namespace quorlen::nfecomp::ini {
namespace {

using nfe::TLocal;

std::vector<std::string_view> ChavesEscritas(std::span<const Campo<TLocal>> linhas) {
    std::vector<std::string_view> chaves;
    for (const Campo<TLocal>& linha : linhas) chaves.push_back(linha.escrita);
    return chaves;
}

TEST(IniTabelas, AMovedRowComesRightAfterTheOtherAndTheRowsBetweenMoveUpOnePlace) {
    constexpr auto kMovida = LinhasDe<nfe::campos::kRetirada>().Mover("xNome", "nro");
    const std::vector<std::string_view> chaves = ChavesEscritas(kMovida);
    const std::vector<std::string_view> esperadas = {"CNPJCPF", "xLgr", "nro", "xNome", "xCpl"};
    EXPECT_EQ(std::vector(chaves.begin(), chaves.begin() + 5), esperadas);
    EXPECT_EQ(chaves.size(), std::size(nfe::campos::kRetirada));
    // The tags move with their rows: the row can be moved again by its tag.
    const std::vector<std::string_view> deNovo = ChavesEscritas(kMovida.Mover("xNome", "xCpl"));
    EXPECT_EQ(std::vector(deNovo.begin(), deNovo.begin() + 5),
              (std::vector<std::string_view>{"CNPJCPF", "xLgr", "nro", "xCpl", "xNome"}));
}

TEST(IniTabelas, ARowIsNeverMovedBackwards) {
    EXPECT_THROW(LinhasDe<nfe::campos::kRetirada>().Mover("nro", "xNome"), std::logic_error);
    EXPECT_THROW(LinhasDe<nfe::campos::kRetirada>().Mover("semTag", "nro"), std::logic_error);
}

TEST(IniTabelas, ARowLeftOutKeepsItsPlaceWithNoKeyToReadOrWrite) {
    constexpr auto kSemBairro = LinhasDe<nfe::campos::kRetirada>().Sem("xBairro");
    const std::span<const Campo<TLocal>> linhas = kSemBairro;
    ASSERT_EQ(linhas.size(), std::size(nfe::campos::kRetirada));
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const bool fora = nfe::campos::kRetirada[i].tag == "xBairro";
        EXPECT_EQ(linhas[i].chaves.Vazia(), fora) << nfe::campos::kRetirada[i].tag;
        EXPECT_EQ(linhas[i].escrita.empty(), fora) << nfe::campos::kRetirada[i].tag;
    }
}

TEST(IniTabelas, APartOfTheRowsRunsFromTheFirstTagToTheLastBothIncluded) {
    constexpr auto kLocal = LinhasDe<nfe::campos::kRetirada>();
    EXPECT_EQ(ChavesEscritas(kLocal.Trecho("cMun", "UF")), (std::vector<std::string_view>{"cMun", "xMun", "UF"}));
    EXPECT_EQ(ChavesEscritas(kLocal.Trecho("IE", "IE")), (std::vector<std::string_view>{"IE"}));
}

}  // namespace
}  // namespace quorlen::nfecomp::ini
