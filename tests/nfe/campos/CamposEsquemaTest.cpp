// The field tables against the shipped NF-e 4.00 schema package: every simple
// element of a group that has a table has its row, of the sizes and
// occurrence the schema gives, in the schema's order; where the program
// differs from the schema on purpose, the difference is listed below.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/campos/CamposTotais.h"
#include "fiscal/nfe/campos/CamposTransporte.h"
#include "tests/nfe/support/ConferenciaEsquema.h"
#include "tests/nfe/support/EsquemaNFe.h"

namespace quorlen::nfe {
namespace {

using namespace test;

struct TabelaDoGrupo {
    const char* grupo;  // its path below infNFe
    std::vector<LinhaConferida> (*linhas)();
};

// The groups that have a table. A group converted to a table joins the list.
const TabelaDoGrupo kTabelas[] = {
    {"total", LinhasDe<campos::kTotal>},
    {"total/ICMSTot", LinhasDe<campos::kICMSTot>},
    {"total/ISSQNtot", LinhasDe<campos::kISSQNtot>},
    {"total/retTrib", LinhasDe<campos::kRetTrib>},
    {"transp", LinhasDe<campos::kTransp>},
    {"transp/transporta", LinhasDe<campos::kTransporta>},
    {"transp/retTransp", LinhasDe<campos::kRetTransp>},
    {"transp/veicTransp", LinhasDe<campos::kVeicTransp>},
    {"transp/reboque", LinhasDe<campos::kReboque>},
    {"transp/vol", LinhasDe<campos::kVol>},
    {"transp/vol/lacres", LinhasDe<campos::kLacres>},
    // The item's product groups.
    {"det", LinhasDe<campos::kDet>},
    {"det/prod", LinhasDe<campos::kProd>},
    {"det/prod/gCred", LinhasDe<campos::kGCred>},
    {"det/obsItem", LinhasDe<campos::kObsItem>},
    {"det/obsItem/obsCont", LinhasDe<campos::kObsContItem>},
    {"det/obsItem/obsFisco", LinhasDe<campos::kObsFiscoItem>},
    {"det/prod/DI", LinhasDe<campos::kDI>},
    {"det/prod/DI/adi", LinhasDe<campos::kAdi>},
    {"det/prod/detExport", LinhasDe<campos::kDetExport>},
    {"det/prod/detExport/exportInd", LinhasDe<campos::kExportInd>},
    {"det/prod/rastro", LinhasDe<campos::kRastro>},
    {"det/prod/veicProd", LinhasDe<campos::kVeicProd>},
    {"det/prod/med", LinhasDe<campos::kMed>},
    {"det/prod/arma", LinhasDe<campos::kArma>},
    {"det/prod/comb", LinhasDe<campos::kComb>},
    {"det/prod/comb/CIDE", LinhasDe<campos::kCIDE>},
    {"det/prod/comb/encerrante", LinhasDe<campos::kEncerrante>},
    {"det/prod/comb/origComb", LinhasDe<campos::kOrigComb>},
};

// Where the writer keeps sizes and occurrences of its own against the
// schema's.
struct Deliberada {
    const char* grupo;
    const char* tag;
    const char* aspecto;
    const char* motivo;
};

// The writer puts out the item's quantities and values at zero without an alert.
constexpr const char* kValorDoItemSemAlertaDeVazio = "the writer keeps its least size of 0 for the item's values";
// The writer takes these vehicle fields empty, as the layouts before 4.00 did.
constexpr const char* kVeiculoSemAlertaDeVazio = "the writer puts out the field empty without an alert";

const Deliberada kDeliberadas[] = {
    {"transp/transporta", "xNome", "tamanho", "the writer takes a one-letter name; the schema wants two"},
    {"transp/transporta", "UF", "tamanho", "the writer takes a one-letter state and reports it as invalid"},
    {"transp/vol", "qVol", "ocorrência", "the writer always puts out the number of volumes, 0 included"},
    // The item's product groups.
    {"det/prod", "NVE", "tipo", "a list of single elements: a list row in prod, its element in its own table"},
    {"det/prod", "cBenef", "tamanho",
     "the writer takes the code of 8 or 10 characters; the schema also allows it empty"},
    {"det/prod", "qCom", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "vUnCom", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "vProd", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "qTrib", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "vUnTrib", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "vFrete", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "vSeg", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "vDesc", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "vOutro", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "infProdNFF", "linha", "the model has no fiscal-storage group; the program never writes it"},
    {"det/prod", "infProdEmb", "linha", "the model has no packaging group; the program never writes it"},
    {"det/obsItem/obsCont", "xCampo", "linha",
     "the schema has the name as an attribute, which its reader here does not list"},
    {"det/obsItem/obsFisco", "xCampo", "linha",
     "the schema has the name as an attribute, which its reader here does not list"},
    {"det/prod/DI", "vAFRMM", "tamanho", "the writer puts out a zero fee of a declaration by sea without an alert"},
    {"det/prod/DI/adi", "vDescDI", "tamanho",
     "the writer keeps its least size of 0; the field is optional, so nothing written changes"},
    {"det/prod/detExport/exportInd", "qExport", "tamanho",
     "the writer puts out a zero exported quantity without an alert"},
    {"det/prod/rastro", "qLote", "tamanho", "the writer puts out a zero batch quantity without an alert"},
    {"det/prod/med", "vPMC", "tamanho", "the writer puts out a zero maximum consumer price without an alert"},
    {"det/prod/veicProd", "pesoL", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "pesoB", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "nSerie", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "nMotor", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "dist", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "anoMod", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "anoFab", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "tpPint", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "tpVeic", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "espVeic", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "VIN", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "condVeic", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "cMod", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "cCorDENATRAN", "tamanho", kVeiculoSemAlertaDeVazio},
};

bool Listada(const Divergencia& d, const Deliberada& l) {
    return d.grupo == l.grupo && d.tag == l.tag && d.aspecto == l.aspecto;
}

bool Deliberadamente(const Divergencia& d) {
    return std::any_of(std::begin(kDeliberadas), std::end(kDeliberadas),
                       [&](const Deliberada& l) { return Listada(d, l); });
}

TEST(CamposEsquema, EveryTableAgreesWithTheSchemaSaveTheDifferencesListedOnPurpose) {
    const EsquemaNFe esquema;
    std::vector<Divergencia> todas;
    for (const TabelaDoGrupo& tabela : kTabelas) {
        const std::vector<Divergencia> divergencias = Conferir(esquema, tabela.grupo, tabela.linhas());
        todas.insert(todas.end(), divergencias.begin(), divergencias.end());
    }
    for (const Divergencia& d : todas) EXPECT_TRUE(Deliberadamente(d)) << d;
    for (const Deliberada& l : kDeliberadas) {
        const bool achada =
            std::any_of(todas.begin(), todas.end(), [&](const Divergencia& d) { return Listada(d, l); });
        EXPECT_TRUE(achada) << "listed but no longer different: " << l.grupo << "/" << l.tag << " " << l.aspecto;
    }
}

// A copy of a table's rows, changed by the case.
template <const auto& Tabela, typename Mudanca>
std::vector<LinhaConferida> Alterada(Mudanca mudanca) {
    std::vector linhas(std::begin(Tabela), std::end(Tabela));
    mudanca(linhas);
    return Descrever(std::span(std::as_const(linhas)));
}

template <typename Linhas>
auto PelaTag(Linhas& linhas, std::string_view tag) {
    return std::find_if(linhas.begin(), linhas.end(), [&](const auto& linha) { return linha.tag == tag; });
}

struct CasoAlterado {
    const char* caso;
    const char* grupo;
    std::function<std::vector<LinhaConferida>()> linhas;
    const char* tag;
    const char* aspecto;
};

void PrintTo(const CasoAlterado& caso, std::ostream* os) { *os << caso.caso; }

class CamposEsquemaAlterado : public testing::TestWithParam<CasoAlterado> {};

TEST_P(CamposEsquemaAlterado, ATableChangedAwayFromTheSchemaFailsTheCheckAtThatRow) {
    const CasoAlterado& caso = GetParam();
    std::vector<Divergencia> divergencias = Conferir(EsquemaNFe(), caso.grupo, caso.linhas());
    std::erase_if(divergencias, Deliberadamente);
    ASSERT_FALSE(divergencias.empty());
    for (const Divergencia& d : divergencias) EXPECT_EQ(d.tag, caso.tag) << d;
    EXPECT_TRUE(std::any_of(divergencias.begin(), divergencias.end(), [&](const Divergencia& d) {
        return d.aspecto == caso.aspecto;
    })) << testing::PrintToString(divergencias);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Casos, CamposEsquemaAlterado, testing::Values(
    CasoAlterado{"a row removed", "total/ICMSTot",
        [] { return Alterada<campos::kICMSTot>([](auto& l) { l.erase(PelaTag(l, "vNF")); }); }, "vNF", "linha"},
    CasoAlterado{"a size changed", "total/ICMSTot",
        [] { return Alterada<campos::kICMSTot>([](auto& l) { PelaTag(l, "vBC")->max = 13; }); }, "vBC", "tamanho"},
    CasoAlterado{"a decimal kind changed", "transp/vol",
        [] { return Alterada<campos::kVol>([](auto& l) { PelaTag(l, "pesoL")->tipo = campos::tcDe2; }); }, "pesoL",
        "decimais"},
    CasoAlterado{"a text's least size changed", "transp/veicTransp",
        [] { return Alterada<campos::kVeicTransp>([](auto& l) { PelaTag(l, "placa")->min = 7; }); }, "placa",
        "tamanho"},
    CasoAlterado{"a required field made optional", "transp/vol/lacres",
        [] { return Alterada<campos::kLacres>([](auto& l) { PelaTag(l, "nLacre")->ocorrencias = 0; }); }, "nLacre",
        "ocorrência"},
    CasoAlterado{"a field written only on a condition", "total/ICMSTot",
        [] { return Alterada<campos::kICMSTot>([](auto& l) {
            PelaTag(l, "vNF")->quando = [](const TICMSTot& t) { return t.vNF > Currency(); };
        }); }, "vNF", "ocorrência"},
    CasoAlterado{"a list's limit changed", "transp",
        [] { return Alterada<campos::kTransp>([](auto& l) { PelaTag(l, "reboque")->membro = campos::MembroGrupo{6}; }); },
        "reboque", "repetição"},
    CasoAlterado{"two rows out of the schema's order", "transp",
        [] { return Alterada<campos::kTransp>([](auto& l) { std::iter_swap(PelaTag(l, "vagao"), PelaTag(l, "balsa")); }); },
        "balsa", "ordem"},
    CasoAlterado{"a row the layout does not have", "total/retTrib",
        [] { return Alterada<campos::kRetTrib>([](auto& l) { l.push_back(l.back()); l.back().tag = "vRetIRRF"; }); },
        "vRetIRRF", "linha"},
    CasoAlterado{"a row the 4.00 layout no longer carries", "total/retTrib",
        [] { return Alterada<campos::kRetTrib>([](auto& l) { l.back().versoes.ate = 4.00; }); }, "vRetPrev", "linha"}));
// clang-format on

}  // namespace
}  // namespace quorlen::nfe
