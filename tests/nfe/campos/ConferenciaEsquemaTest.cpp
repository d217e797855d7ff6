// The schema check on packages made for the case: the shipped package, with
// or without a small group put into total by the package builder, against
// total's rows with that group's Subgrupo row, as a developer adding a group
// of a newer layout meets it.
#include "tests/nfe/support/ConferenciaEsquema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fiscal/common/tabelas/Subgrupo.h"
#include "fiscal/nfe/campos/CamposFechamento.h"
#include "fiscal/nfe/campos/CamposTotais.h"
#include "tests/nfe/support/EsquemaNFe.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfe {
namespace {

using namespace common::tabelas;
using namespace test;
using Lado = EsquemaNFe::Fragmento::Lado;

// The group of tests/fixtures/nfe/esquema/gAmostra.xsd: a code and a rate
// (dAmostra.xsd, a date, goes into it).
struct TgAmostra {
    std::string cAmostra;
    platform::Currency pAmostra;
};

struct TComAmostra {
    TgAmostra gAmostra;
};

inline constexpr Campo<TgAmostra> kGAmostra[] = {
    Valor("T01", "cAmostra", tcStr, 2, 2, 1, &TgAmostra::cAmostra, "Código da amostra"),
    Valor("T02", "pAmostra", tcDe2, 1, 5, 1, &TgAmostra::pAmostra, "Alíquota da amostra"),
};
inline constexpr Campo<TComAmostra> kComAmostra[] = {Subgrupo<&TComAmostra::gAmostra, kGAmostra>("T00", "gAmostra", 0)};

// The same group with a rate of more digits than its type allows.
inline constexpr Campo<TgAmostra> kGAmostraLarga[] = {
    kGAmostra[0],
    Valor("T02", "pAmostra", tcDe2, 1, 7, 1, &TgAmostra::pAmostra, "Alíquota da amostra"),
};
inline constexpr Campo<TComAmostra> kComAmostraLarga[] = {
    Subgrupo<&TComAmostra::gAmostra, kGAmostraLarga>("T00", "gAmostra", 0)};

// total's rows with the group's row between ICMSTot and ISSQNtot.
template <const auto& Grupo>
std::vector<LinhaConferida> TotalCom() {
    std::vector<LinhaConferida> linhas = LinhasDe<campos::kTotal>();
    const std::vector<LinhaConferida> grupo = LinhasDe<Grupo>();
    linhas.insert(linhas.begin() + 1, grupo.begin(), grupo.end());
    return linhas;
}

std::vector<LinhaConferida> ICMSTotSemVNF() {
    std::vector<LinhaConferida> linhas = LinhasDe<campos::kICMSTot>();
    std::erase_if(linhas, [](const LinhaConferida& linha) { return linha.tag == "vNF"; });
    return linhas;
}

EsquemaNFe::Fragmento Amostra(Lado lado, const char* vizinho) {
    return {FixturePath("nfe/esquema/gAmostra.xsd"), "total", lado, vizinho};
}

struct CasoDePacote {
    const char* caso;
    // Put into the shipped package.
    std::vector<EsquemaNFe::Fragmento> fragmentos;
    std::vector<TabelaDoGrupo> tabelas;
    // As the schema test's kForaDoPacote.
    std::vector<const char*> foraDoPacote;
    // The divergences left once those of groups listed outside the package
    // are set aside, as the test prints them.
    std::vector<std::string> divergencias;
    // The listed groups the package has, which the schema test flags.
    std::vector<std::string> listadasNoPacote;
};

void PrintTo(const CasoDePacote& caso, std::ostream* os) { *os << caso.caso; }

class ConferenciaEsquemaPacote : public testing::TestWithParam<CasoDePacote> {
protected:
    void SetUp() override { pasta_ = MakeTempDir("pacote-fragmento"); }
    void TearDown() override { std::filesystem::remove_all(pasta_); }

    std::filesystem::path pasta_;
};

TEST_P(ConferenciaEsquemaPacote, TheCheckReportsEveryDivergenceOfTheTablesAgainstThePackageGiven) {
    const CasoDePacote& caso = GetParam();
    EsquemaNFe::GravarComFragmentos(EsquemaNFe::PacoteDado(), pasta_, caso.fragmentos);
    const EsquemaNFe esquema(pasta_);

    std::vector<std::string> divergencias;
    for (const Divergencia& d : ConferirTabelas(esquema, caso.tabelas))
        if (!ForaDoPacote(d, caso.foraDoPacote)) divergencias.push_back(testing::PrintToString(d));
    EXPECT_EQ(divergencias, caso.divergencias);

    std::vector<std::string> listadasNoPacote;
    for (const char* grupo : caso.foraDoPacote)
        if (esquema.TemGrupo(grupo)) listadasNoPacote.push_back(grupo);
    EXPECT_EQ(listadasNoPacote, caso.listadasNoPacote);
}

constexpr const char* kAmostraForaDoPacote = "total/gAmostra: grupo, na tabela, fora do pacote";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Casos, ConferenciaEsquemaPacote, testing::Values(
    CasoDePacote{"a package lacking the group reports it once and compares the rest",
        {}, {{"total", TotalCom<kComAmostra>}, {"total/ICMSTot", ICMSTotSemVNF}}, {},
        {kAmostraForaDoPacote, "total/ICMSTot/vNF: linha, no esquema, sem linha na tabela"}, {}},
    CasoDePacote{"a group whose table is also checked on its own is reported once",
        {}, {{"total", TotalCom<kComAmostra>}, {"total/gAmostra", LinhasDe<kGAmostra>}}, {},
        {kAmostraForaDoPacote}, {}},
    CasoDePacote{"a package with the group before ISSQNtot agrees with the rows",
        {Amostra(Lado::Antes, "ISSQNtot")}, {{"total", TotalCom<kComAmostra>}}, {}, {}, {}},
    CasoDePacote{"the group's own rows are compared once the package has it",
        {Amostra(Lado::Antes, "ISSQNtot")}, {{"total", TotalCom<kComAmostraLarga>}}, {},
        {"total/gAmostra/pAmostra: tamanho, 1-7 dígitos na tabela, 1-5 no esquema"}, {}},
    CasoDePacote{"a group put after retTrib stands out of the rows' order",
        {Amostra(Lado::Depois, "retTrib")}, {{"total", TotalCom<kComAmostra>}}, {},
        {"total/gAmostra: ordem, antes de uma linha que o esquema põe antes dela"}, {}},
    CasoDePacote{"a fragment goes into a group an earlier fragment brought",
        {Amostra(Lado::Antes, "ISSQNtot"),
         {FixturePath("nfe/esquema/dAmostra.xsd"), "total/gAmostra", Lado::Depois, "pAmostra"}},
        {{"total", TotalCom<kComAmostra>}}, {},
        {"total/gAmostra/dAmostra: linha, no esquema, sem linha na tabela"}, {}},
    CasoDePacote{"a group listed outside the package by its path is set aside",
        {}, {{"total", TotalCom<kComAmostra>}}, {"total/gAmostra"}, {}, {}},
    CasoDePacote{"a group listed outside a package that has it is flagged and compared",
        {Amostra(Lado::Antes, "ISSQNtot")}, {{"total", TotalCom<kComAmostraLarga>}}, {"total/gAmostra"},
        {"total/gAmostra/pAmostra: tamanho, 1-7 dígitos na tabela, 1-5 no esquema"}, {"total/gAmostra"}},
    CasoDePacote{"a listed path covers the groups below it, not a group whose name it begins",
        {}, {{"agropecuario/defensivo", LinhasDe<campos::kDefensivo>}, {"total", TotalCom<kComAmostra>}},
        {"agropecuario", "total/gAmo"}, {kAmostraForaDoPacote}, {}}));
// clang-format on

TEST(ConferenciaEsquema, ThePackageBuilderRefusesAPlaceTheLayoutDoesNotHave) {
    const std::filesystem::path pasta = MakeTempDir("pacote-fragmento");
    for (const EsquemaNFe::Fragmento& fragmento :
         {Amostra(Lado::Antes, "vNF"),
          EsquemaNFe::Fragmento{FixturePath("nfe/esquema/gAmostra.xsd"), "totais", Lado::Antes, "ICMSTot"}}) {
        EXPECT_THROW(EsquemaNFe::GravarComFragmentos(EsquemaNFe::PacoteDado(), pasta, {fragmento}),
                     std::invalid_argument)
            << fragmento.grupo << "/" << fragmento.vizinho;
    }
    std::filesystem::remove_all(pasta);
}

}  // namespace
}  // namespace quorlen::nfe
