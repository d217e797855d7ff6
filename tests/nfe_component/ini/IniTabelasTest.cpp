// The INI form's rows made from the field tables: moving a row to where the
// form writes it, and joining a child group's table to its parent's.
#include "fiscal/nfe_component/ini/IniTabelas.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fiscal/nfe/campos/CamposTributos.h"

namespace quorlen::nfecomp::ini {
namespace {

using namespace nfe;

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
