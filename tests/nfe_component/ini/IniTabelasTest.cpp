// The INI form's rows made from the field tables: moving a row to where the
// form writes it, a row neither walk touches, the part of a group a section
// keeps, and joining a child group's table to its parent's.
#include "fiscal/nfe_component/ini/IniTabelas.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/nfe/campos/CamposParticipantes.h"
#include "fiscal/nfe/campos/CamposTributos.h"

namespace quorlen::nfecomp::ini {
namespace {

using namespace nfe;

struct TQuatro {
    std::string a, b, c, d;
};

constexpr nfe::campos::Campo<TQuatro> kQuatro[] = {
    nfe::campos::Valor("T1", "a", nfe::campos::tcStr, 1, 9, 0, &TQuatro::a, ""),
    nfe::campos::Valor("T2", "b", nfe::campos::tcStr, 1, 9, 0, &TQuatro::b, ""),
    nfe::campos::Valor("T3", "c", nfe::campos::tcStr, 1, 9, 0, &TQuatro::c, "").IniEscrita("C"),
    nfe::campos::Valor("T4", "d", nfe::campos::tcStr, 1, 9, 0, &TQuatro::d, ""),
};

using Ordem = std::vector<std::string_view>;

// The keys the form writes, in its order.
template <typename T>
Ordem Escritas(std::span<const LinhaIni<T>> linhas) {
    Ordem chaves;
    for (const LinhaIni<T>& linha : linhas) chaves.push_back(linha.escrita);
    return chaves;
}
template <typename T, std::size_t N>
Ordem Escritas(const TabelaIni<T, N>& tabela) {
    return Escritas(Linhas(tabela));
}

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

// The tags of the rows and the writer's key of each, in the table's order:
// a row and its tag must move together.
template <typename T, std::size_t N>
std::vector<std::string> TagsEChaves(const TabelaIni<T, N>& tabela) {
    std::vector<std::string> descritas;
    for (std::size_t i = 0; i < N; ++i)
        descritas.push_back(std::string(tabela.tags[i]) + "=" + std::string(tabela.linhas[i].escrita));
    return descritas;
}

TEST(IniTabelas, AMovedRowGoesFirstOrJustAfterTheNamedRowAndTheRowsBetweenShiftByOne) {
    constexpr auto kII = LinhasDe<campos::kII>();
    using Linhas = std::vector<std::string>;
    EXPECT_EQ(TagsEChaves(kII), (Linhas{"vBC=vBc", "vDespAdu=vDespAdu", "vII=vII", "vIOF=vIOF"}));
    EXPECT_EQ(TagsEChaves(kII.Mover("vIOF", "")), (Linhas{"vIOF=vIOF", "vBC=vBc", "vDespAdu=vDespAdu", "vII=vII"}));
    EXPECT_EQ(TagsEChaves(kII.Mover("vBC", "vII")), (Linhas{"vDespAdu=vDespAdu", "vII=vII", "vBC=vBc", "vIOF=vIOF"}));
    EXPECT_EQ(TagsEChaves(kII.Mover("vIOF", "vBC")), (Linhas{"vBC=vBc", "vIOF=vIOF", "vDespAdu=vDespAdu", "vII=vII"}));
    EXPECT_EQ(TagsEChaves(kII.Mover("vII", "vDespAdu")), TagsEChaves(kII));
    EXPECT_EQ(TagsEChaves(kII.Mover("vBC", "")), TagsEChaves(kII));
}

TEST(IniTabelas, AMovedRowComesRightAfterTheOtherAndCanBeMovedAgainByItsTag) {
    constexpr auto kMovida = LinhasDe<campos::kRetirada>().Mover("xNome", "nro");
    const Ordem chaves = Escritas(kMovida);
    const Ordem esperadas = {"CNPJCPF", "xLgr", "nro", "xNome", "xCpl"};
    EXPECT_EQ(std::vector(chaves.begin(), chaves.begin() + 5), esperadas);
    EXPECT_EQ(chaves.size(), std::size(campos::kRetirada));
    const Ordem deNovo = Escritas(kMovida.Mover("xNome", "xCpl"));
    EXPECT_EQ(std::vector(deNovo.begin(), deNovo.begin() + 5), (Ordem{"CNPJCPF", "xLgr", "nro", "xCpl", "xNome"}));
}

TEST(IniTabelas, ATagOutsideTheTableIsRefused) {
    EXPECT_THROW(LinhasDe<campos::kRetirada>().Mover("semTag", "nro"), std::logic_error);
    EXPECT_THROW(LinhasDe<campos::kRetirada>().Trecho("nro", "semTag"), std::logic_error);
}

TEST(IniTabelas, ARowOutOfTheFormKeepsItsPlaceWithNoKeyToReadOrWrite) {
    constexpr auto kSemBairro = LinhasDe<campos::kRetirada>().Com("xBairro", ForaDoIni);
    const std::span<const LinhaIni<TLocal>> linhas = kSemBairro;
    ASSERT_EQ(linhas.size(), std::size(campos::kRetirada));
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const bool fora = campos::kRetirada[i].tag == "xBairro";
        EXPECT_EQ(linhas[i].chaves.Vazia(), fora) << campos::kRetirada[i].tag;
        EXPECT_EQ(linhas[i].escrita.empty(), fora) << campos::kRetirada[i].tag;
    }
}

TEST(IniTabelas, APartOfTheRowsRunsFromTheFirstTagToTheLastBothIncluded) {
    constexpr auto kLocal = LinhasDe<campos::kRetirada>();
    EXPECT_EQ(Escritas(kLocal.Trecho("cMun", "UF")), (Ordem{"cMun", "xMun", "UF"}));
    EXPECT_EQ(Escritas(kLocal.Trecho("IE", "IE")), (Ordem{"IE"}));
}

TEST(IniTabelas, JoinedTablesKeepTheParentsRowsThenTheChildsWithTheGroupRowsPassedOver) {
    constexpr auto kIPI = Juntar(LinhasDe<campos::kIPI>(), LinhasDe<campos::kIPITrib>());
    using Linhas = std::vector<std::string>;
    EXPECT_EQ(TagsEChaves(kIPI), (Linhas{"clEnq=clEnq", "CNPJProd=CNPJProd", "cSelo=cSelo", "qSelo=qSelo", "cEnq=cEnq",
                                         "IPITrib=", "IPINT=", "CST=CST", "vBC=vBC", "pIPI=pIPI", "qUnid=qUnid",
                                         "vUnid=vUnid", "vIPI=vIPI"}));
    EXPECT_TRUE(kIPI.linhas[5].chaves.Vazia());
    EXPECT_TRUE(kIPI.linhas[6].chaves.Vazia());
    EXPECT_EQ(kIPI.linhas[8].chaves.nomes[1], "ValorBase");
}

}  // namespace
}  // namespace quorlen::nfecomp::ini
