// The INI form's rows made from the field tables: moving a row to where the
// form writes it, a row neither walk touches, the part of a group a section
// keeps, joining a child group's table to its parent's, what a key the text
// leaves out does in each kind of form, and the sections the form gives the
// tables of Subgrupo rows.
#include "fiscal/common/tabelas/IniTabelas.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/nfe/campos/CamposParticipantes.h"
#include "fiscal/nfe/campos/CamposTributos.h"
#include "fiscal/nfe_component/ini/NFeIniContexto.h"
#include "platform/IniFile.h"

namespace quorlen::nfecomp::ini {
namespace {

using namespace common::tabelas;
using namespace common::tabelas::ini;
using namespace nfe;

// Four members of one type, so the ordering tests depend on nothing but the position of the rows.
struct TQuatro {
    std::string a, b, c, d;
};

// The third row is tagged c but written as C, so a test can tell whether a row was found by its
// tag or by its written key.
constexpr Campo<TQuatro> kQuatro[] = {
    Valor("T1", "a", tcStr, 1, 9, 0, &TQuatro::a, ""),
    Valor("T2", "b", tcStr, 1, 9, 0, &TQuatro::b, ""),
    Valor("T3", "c", tcStr, 1, 9, 0, &TQuatro::c, "").IniEscrita("C"),
    Valor("T4", "d", tcStr, 1, 9, 0, &TQuatro::d, ""),
};

using Ordem = std::vector<std::string_view>;

// The keys the form writes, in its order.
template <typename T>
Ordem Escritas(std::span<const LinhaIni<T, Contexto>> linhas) {
    Ordem chaves;
    for (const LinhaIni<T, Contexto>& linha : linhas) chaves.push_back(linha.escrita);
    return chaves;
}
// This overload is needed because template deduction does not look through the conversion from a
// table to a span; Linhas makes the span first.
template <typename T, std::size_t N>
Ordem Escritas(const TabelaIni<T, N, Contexto>& tabela) {
    return Escritas(Linhas(tabela));
}

// The first argument of Mover is the row to move and the second the row it must follow. Moving d
// up to a pushes b and C one place down; moving a down to c pulls b and C one place up.
TEST(IniTabelas, AMovedRowComesJustAfterItsAnchorWhicheverSideItStood) {
    constexpr auto paraCima = LinhasDe<kQuatro, Contexto>().Mover("d", "a");
    EXPECT_EQ(Escritas(paraCima), (Ordem{"a", "d", "b", "C"}));
    constexpr auto paraBaixo = LinhasDe<kQuatro, Contexto>().Mover("a", "c");
    EXPECT_EQ(Escritas(paraBaixo), (Ordem{"b", "C", "a", "d"}));
    // The row b already follows a, so moving it there must leave the order alone.
    constexpr auto noLugar = LinhasDe<kQuatro, Contexto>().Mover("b", "a");
    EXPECT_EQ(Escritas(noLugar), (Ordem{"a", "b", "C", "d"}));
    // The tags move with their rows, so later changes still find them.
    constexpr auto depois = LinhasDe<kQuatro, Contexto>().Mover("d", "a").Trocar("d", "c");
    // The move gives a, d, b, C; exchanging d with c then gives a, C, b, d. Had the tags stayed
    // behind, the exchange would have picked other rows.
    EXPECT_EQ(Escritas(depois), (Ordem{"a", "C", "b", "d"}));
}

// The tags of the rows and the writer's key of each, in the table's order:
// a row and its tag must move together.
template <typename T, std::size_t N>
std::vector<std::string> TagsEChaves(const TabelaIni<T, N, Contexto>& tabela) {
    // Tags and rows sit in two parallel arrays, so pairing them by index exposes a move that
    // shifted one array and not the other.
    std::vector<std::string> descritas;
    for (std::size_t i = 0; i < N; ++i)
        descritas.push_back(std::string(tabela.tags[i]) + "=" + std::string(tabela.linhas[i].escrita));
    return descritas;
}

TEST(IniTabelas, AMovedRowGoesFirstOrJustAfterTheNamedRowAndTheRowsBetweenShiftByOne) {
    // Moved as the forms move them, while the program is built.
    constexpr auto kII = LinhasDe<campos::kII, Contexto>();
    // An empty second argument names no row and means the front of the table.
    constexpr auto kPrimeira = kII.Mover("vIOF", "");
    // Moving down: vDespAdu and vII each go up one place and vBC lands right behind vII, not at
    // the end.
    constexpr auto kAdiante = kII.Mover("vBC", "vII");
    // Moving up: vIOF lands behind vBC, and vDespAdu and vII each go down one place.
    constexpr auto kAtras = kII.Mover("vIOF", "vBC");
    // This move and the next ask for the place the row already has, the boundary where an index
    // off by one would disturb the neighbours.
    constexpr auto kJaDepois = kII.Mover("vII", "vDespAdu");
    constexpr auto kJaPrimeira = kII.Mover("vBC", "");
    using Linhas = std::vector<std::string>;
    // The row tagged vBC is written as vBc, so the listing shows that the tag and the key are held
    // separately.
    EXPECT_EQ(TagsEChaves(kII), (Linhas{"vBC=vBc", "vDespAdu=vDespAdu", "vII=vII", "vIOF=vIOF"}));
    EXPECT_EQ(TagsEChaves(kPrimeira), (Linhas{"vIOF=vIOF", "vBC=vBc", "vDespAdu=vDespAdu", "vII=vII"}));
    EXPECT_EQ(TagsEChaves(kAdiante), (Linhas{"vDespAdu=vDespAdu", "vII=vII", "vBC=vBc", "vIOF=vIOF"}));
    EXPECT_EQ(TagsEChaves(kAtras), (Linhas{"vBC=vBc", "vIOF=vIOF", "vDespAdu=vDespAdu", "vII=vII"}));
    EXPECT_EQ(TagsEChaves(kJaDepois), TagsEChaves(kII));
    EXPECT_EQ(TagsEChaves(kJaPrimeira), TagsEChaves(kII));
}

TEST(IniTabelas, AMovedRowComesRightAfterTheOtherAndCanBeMovedAgainByItsTag) {
    // Uses a longer table from the real form. xNome stood before xLgr and nro, so both go up one
    // place when it moves behind nro.
    constexpr auto kMovida = LinhasDe<campos::kRetirada, Contexto>().Mover("xNome", "nro");
    const Ordem chaves = Escritas(kMovida);
    const Ordem esperadas = {"CNPJCPF", "xLgr", "nro", "xNome", "xCpl"};
    EXPECT_EQ(std::vector(chaves.begin(), chaves.begin() + 5), esperadas);
    // Just the first five keys are compared, so the size check shows that the move neither lost
    // nor doubled a row.
    EXPECT_EQ(chaves.size(), std::size(campos::kRetirada));
    // The second move starts from the moved table, so it finds xNome only if the tag followed its
    // row the first time.
    const Ordem deNovo = Escritas(kMovida.Mover("xNome", "xCpl"));
    EXPECT_EQ(std::vector(deNovo.begin(), deNovo.begin() + 5), (Ordem{"CNPJCPF", "xLgr", "nro", "xCpl", "xNome"}));
}

TEST(IniTabelas, ATagOutsideTheTableIsRefused) {
    // Evaluated at run time, a tag that is not found throws. In a constexpr table the same throw
    // stops the build, so a mistyped tag in a form cannot compile. The extra parentheses keep the
    // template's comma from splitting the macro's arguments.
    EXPECT_THROW((LinhasDe<campos::kRetirada, Contexto>().Mover("semTag", "nro")), std::logic_error);
    EXPECT_THROW((LinhasDe<campos::kRetirada, Contexto>().Trecho("nro", "semTag")), std::logic_error);
}

TEST(IniTabelas, ARowOutOfTheFormKeepsItsPlaceWithNoKeyToReadOrWrite) {
    // Com changes the row with the given tag in place; ForaDoIni empties its reading and writing
    // keys instead of removing the row.
    constexpr auto kSemBairro = LinhasDe<campos::kRetirada, Contexto>().Com("xBairro", ForaDoIni);
    const std::span<const LinhaIni<TLocal, Contexto>> linhas = kSemBairro;
    ASSERT_EQ(linhas.size(), std::size(campos::kRetirada));
    // Nothing was moved, so index i means the same field in both tables. This is why the row has
    // to stay: taking it out would shift the ones after it.
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const bool fora = campos::kRetirada[i].tag == "xBairro";
        EXPECT_EQ(linhas[i].chaves.Vazia(), fora) << campos::kRetirada[i].tag;
        EXPECT_EQ(linhas[i].escrita.empty(), fora) << campos::kRetirada[i].tag;
    }
}

TEST(IniTabelas, APartOfTheRowsRunsFromTheFirstTagToTheLastBothIncluded) {
    constexpr auto kLocal = LinhasDe<campos::kRetirada, Contexto>();
    // Both ends are named by tag and belong to the part; giving the same tag twice yields a single
    // row, not an empty part.
    EXPECT_EQ(Escritas(kLocal.Trecho("cMun", "UF")), (Ordem{"cMun", "xMun", "UF"}));
    EXPECT_EQ(Escritas(kLocal.Trecho("IE", "IE")), (Ordem{"IE"}));
}

TEST(IniTabelas, JoinedTablesKeepTheParentsRowsThenTheChildsWithTheGroupRowsPassedOver) {
    // The parent gives seven rows and the child six. IPITrib and IPINT are groups without a value
    // of their own, so they hold places 5 and 6 with empty keys, and the child's CST starts at 7.
    constexpr auto kIPI = Juntar(LinhasDe<campos::kIPI, Contexto>(), LinhasDe<campos::kIPITrib, Contexto>());
    using Linhas = std::vector<std::string>;
    EXPECT_EQ(TagsEChaves(kIPI), (Linhas{"clEnq=clEnq", "CNPJProd=CNPJProd", "cSelo=cSelo", "qSelo=qSelo", "cEnq=cEnq",
                                         "IPITrib=", "IPINT=", "CST=CST", "vBC=vBC", "pIPI=pIPI", "qUnid=qUnid",
                                         "vUnid=vUnid", "vIPI=vIPI"}));
    EXPECT_TRUE(kIPI.linhas[5].chaves.Vazia());
    EXPECT_TRUE(kIPI.linhas[6].chaves.Vazia());
    // Place 8 is the child's vBC; its second name is one more key to read by, and joining must
    // keep it along with the written one.
    EXPECT_EQ(kIPI.linhas[8].chaves.nomes[1], "ValorBase");
}

// ---- an absent key ----

struct TFilho {
    std::string x;
    int32_t n = 0;
};

// One member of each kind that can be absent: a text, a whole number, an amount that will have a
// default, and a child group.
struct TComFilho {
    std::string texto;
    int32_t inteiro = 0;
    platform::Currency moeda;
    TFilho filho;
};

constexpr Campo<TFilho> kFilho[] = {
    Valor("F1", "x", tcStr, 1, 9, 0, &TFilho::x, ""),
    Valor("F2", "n", tcInt, 1, 9, 0, &TFilho::n, ""),
};

// The child is declared by a pointer to its member and its own field table; its tag gFilho is also
// the section the test text uses.
constexpr Campo<TComFilho> kComFilho[] = {
    Valor("P1", "texto", tcStr, 1, 9, 0, &TComFilho::texto, ""),
    Valor("P2", "inteiro", tcInt, 1, 9, 0, &TComFilho::inteiro, ""),
    Valor("P3", "moeda", tcDe2, 1, 9, 0, &TComFilho::moeda, ""),
    Subgrupo<&TComFilho::filho, kFilho>("P4", "gFilho", 0),
};

// The smallest context the reader needs for this: the flag tells it to leave a member alone when
// its key is absent.
struct ContextoQueMantem {
    static constexpr bool kAusenteMantem = true;
};

// A template because the row type depends on the context, so each form needs its own table. Only
// moeda gets a default, written as text just as it would stand in the INI.
template <typename C>
constexpr auto kLinhasComFilho = LinhasDe<kComFilho, C>().Com("moeda", Padrao("1.5"));

// A filled object after reading a text that leaves out texto's key, gives a
// whole number no key holds, leaves moeda (which has a default) out and
// gives the child group one of its two keys.
template <typename C>
TComFilho Lido(const C& contexto) {
    platform::IniFile ini;
    ini.LoadFromText("[S]\ninteiro=abc\n[gFilho]\nn=7\n");
    LeituraCom<C> leitura(ini, contexto);
    // The starting values differ from both the empty ones and the default: an amount of 3 is
    // neither 0 nor 1.5, so each outcome can be told apart.
    TComFilho alvo{"velho", 5, platform::Currency::FromDouble(3), {"x velho", 9}};
    LerCampos(leitura, "S", alvo, Linhas(kLinhasComFilho<C>));
    return alvo;
}

TEST(IniTabelas, AnAbsentKeyTakesTheDefaultOrKeepsTheMemberAsTheFormSays) {
    const TConfiguracoesNFeIni configuracoes;
    const nfe::TNFe nfe;
    // In both cases moeda becomes 1.5 and the child's n becomes 7. The differences are texto,
    // inteiro and the child's x, emptied in the first form and kept in the second; inteiro=abc is
    // treated like an absent key.
    const struct {
        const char* forma;
        TComFilho lido;
        TComFilho esperado;
    } casos[] = {
        {"the NF-e's: the default, else the empty value",
         Lido(Contexto(configuracoes, nfe)),
         {"", 0, platform::Currency::FromDouble(1.5), {"", 7}}},
        {"one that keeps the member: the row's own default only",
         Lido(ContextoQueMantem{}),
         {"velho", 5, platform::Currency::FromDouble(1.5), {"x velho", 7}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma);
        EXPECT_EQ(c.lido.texto, c.esperado.texto);
        EXPECT_EQ(c.lido.inteiro, c.esperado.inteiro);
        EXPECT_EQ(c.lido.moeda, c.esperado.moeda);
        EXPECT_EQ(c.lido.filho.x, c.esperado.filho.x);
        EXPECT_EQ(c.lido.filho.n, c.esperado.filho.n);
    }
}

// ---- the section the form gives a Subgrupo's table ----

// A group numbered as an item's, with a child the form gives a section of its
// own (a descriptive name, the tag as its alias, a default) and a child it
// keeps in the parent's section.
struct TDoisFilhos {
    std::string texto;
    TFilho proprio;
    TQuatro junto;
};

// The two children are declared the same way here. Which section each one goes to is decided by
// the context below, not by the field table.
constexpr Campo<TDoisFilhos> kDoisFilhos[] = {
    Valor("D1", "texto", tcStr, 1, 9, 0, &TDoisFilhos::texto, ""),
    Subgrupo<&TDoisFilhos::proprio, kFilho>("D2", "gFilho", 0),
    Subgrupo<&TDoisFilhos::junto, kQuatro>("D3", "gJunto", 0),
};

// The function is only declared here because its list of sections is a list of objects typed on
// this context, which has to exist first.
struct ContextoComSecoes {
    static constexpr bool kAusenteMantem = false;
    static const SecaoDeSubgrupo<ContextoComSecoes>* SecaoDaTabela(const Colunas* tabela);
};

constexpr auto kLinhasDoFilho = LinhasDe<kFilho, ContextoComSecoes>().Com("x", Padrao("padrao"));
// The first name is the one written; the second is accepted when reading.
constexpr DescSecao<TFilho, ContextoComSecoes> kSecaoDoFilho{{"Filho", "gFilho"}, kLinhasDoFilho};
constexpr auto kLinhasJuntas = LinhasDe<kQuatro, ContextoComSecoes>();
// Ties each child's field table to its place: a section of its own for the first, the parent's
// section for the second.
constexpr SecaoDeSubgrupo<ContextoComSecoes> kSecoesDosFilhos[] = {
    NaSecaoPropria<kFilho, kSecaoDoFilho>(),
    NaSecaoDoPai<kQuatro, kLinhasJuntas>(),
};

// Tables are matched by address, so the entry must refer to the very array used in the Subgrupo,
// not an equal copy. A table without an entry gives null.
const SecaoDeSubgrupo<ContextoComSecoes>* ContextoComSecoes::SecaoDaTabela(const Colunas* tabela) {
    for (const SecaoDeSubgrupo<ContextoComSecoes>& secao : kSecoesDosFilhos)
        if (secao.tabela == tabela) return &secao;
    return nullptr;
}

constexpr auto kLinhasDoisFilhos = LinhasDe<kDoisFilhos, ContextoComSecoes>();

// The target starts out empty, so whatever is found in it came from the text or from a default of
// the form.
TDoisFilhos LidoDe(const std::string& texto) {
    platform::IniFile ini;
    ini.LoadFromText(texto);
    LeituraCom<ContextoComSecoes> leitura(ini, ContextoComSecoes{});
    TDoisFilhos alvo;
    LerCampos(leitura, "Item002", alvo, Linhas(kLinhasDoisFilhos));
    return alvo;
}

TEST(IniTabelas, ASubgruposGroupGoesInTheSectionTheFormGivesItsTableNumberedAsItsParent) {
    const TDoisFilhos grupo{"t", {"x1", 7}, {"a", "b", "c", "d"}};
    EscritaCom<ContextoComSecoes> escrita(std::nullopt, ContextoComSecoes{});
    EscreverCampos(escrita, "Item002", grupo, Linhas(kLinhasDoisFilhos));
    platform::IniFile escrito;
    escrito.LoadFromText(escrita.Resultado());
    // The child's section takes the 002 of Item002, and there is no section for gJunto because its
    // rows went to the parent.
    EXPECT_EQ(escrito.Sections(), (std::vector<std::string>{"Item002", "Filho002"}));
    // The keys of the second child stand where its group row stands, after texto, with c written
    // as C.
    EXPECT_EQ(escrito.Keys("Item002"), (std::vector<std::string>{"texto", "a", "b", "C", "d"}));
    EXPECT_EQ(escrito.Keys("Filho002"), (std::vector<std::string>{"x", "n"}));

    // Reading the same text back proves that the reader looks in the places the writer chose, for
    // the separate child and the shared one.
    const TDoisFilhos lido = LidoDe(escrita.Resultado());
    EXPECT_EQ(lido.proprio.x, "x1");
    EXPECT_EQ(lido.proprio.n, 7);
    EXPECT_EQ(lido.junto.c, "c");
    EXPECT_EQ(lido.junto.d, "d");
}

TEST(IniTabelas, ASubgruposOwnSectionIsReadByItsAliasAndTakesTheFormsDefaults) {
    // The section uses the alias gFilho and leaves x out. The gJunto002 section is a decoy: that
    // child belongs to the parent's section, so b must be j, not fora.
    const TDoisFilhos lido = LidoDe("[Item002]\nb=j\n[gFilho002]\nn=3\n[gJunto002]\nb=fora\n");
    EXPECT_EQ(lido.proprio.x, "padrao");
    EXPECT_EQ(lido.proprio.n, 3);
    EXPECT_EQ(lido.junto.b, "j");
}

}  // namespace
}  // namespace quorlen::nfecomp::ini
