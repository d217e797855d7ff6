// The presence of an optional group, which the writer and the INI form ask
// alike: the general rule (a value a fresh group does not hold) and a group's
// own rule named on its row.
#include "fiscal/common/tabelas/Subgrupo.h"

#include <gtest/gtest.h>

#include <string>

#include "fiscal/common/conversao/ConversaoEngine.h"
#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/tabelas/IniTabelas.h"
#include "platform/Currency.h"

namespace quorlen::common::tabelas {
namespace {

using platform::Currency;

enum class TpTeste { tpPrimeiro, tpSegundo };
constexpr common::TLinhaConversao<TpTeste> kTiposTeste[] = {{"1", TpTeste::tpPrimeiro}, {"2", TpTeste::tpSegundo}};

struct TNeto {
    std::string nome;
};

// A group of every kind of member, one of them starting at a value other
// than the kind's empty one.
struct TFilho {
    std::string texto;
    int32_t vezes = 1;
    Currency valor;
    TpTeste tipo = TpTeste::tpPrimeiro;
    std::string documento;
    TNeto neto;
};

struct TPai {
    TFilho geral;
    TFilho proprio;
};

constexpr Campo<TNeto> kNeto[] = {
    Valor("N01", "nome", tcStr, 1, 9, 1, &TNeto::nome, "Nome"),
};

constexpr Campo<TFilho> kFilho[] = {
    Valor("F01", "texto", tcStr, 1, 9, 0, &TFilho::texto, "Texto"),
    Valor("F02", "vezes", tcInt, 1, 3, 0, &TFilho::vezes, "Vezes"),
    Valor("F03", "valor", tcDe2, 1, 15, 0, &TFilho::valor, "Valor"),
    Codigo<&TFilho::tipo, kTiposTeste>("F04", "tipo", tcStr, 1, 1, 1, "Tipo"),
    CNPJouCPF("F05", "F06", 0, &TFilho::documento),
    Subgrupo<&TFilho::neto, kNeto>("F07", "gNeto", 0),
};

// The test's own rule: the group goes out with its document, whatever else it
// holds or lacks.
bool ComDocumento(const TFilho& filho) { return !filho.documento.empty(); }

constexpr Campo<TPai> kPai[] = {
    Subgrupo<&TPai::geral, kFilho>("P01", "gGeral", 0),
    Subgrupo<&TPai::proprio, kFilho>("P02", "gProprio", 0).PresenteSe<&ComDocumento>(),
};

TEST(TabelasSubgrupo, AnOptionalGroupIsPresentWhenItHoldsAnyValueAFreshGroupDoesNot) {
    const auto com = [](auto mudar) {
        TFilho filho;
        mudar(filho);
        return filho;
    };
    const struct {
        const char* caso;
        TFilho grupo;
        bool presente;
    } casos[] = {
        {"fresh", TFilho(), false},
        {"blank texts", com([](TFilho& f) {
             f.texto = "  ";
             f.documento = " ";
         }),
         false},
        {"a text", com([](TFilho& f) { f.texto = "x"; }), true},
        {"a CNPJ or CPF", com([](TFilho& f) { f.documento = "12345678909"; }), true},
        {"a number at the fresh one's non-zero start", com([](TFilho& f) { f.vezes = 1; }), false},
        {"a zero where the fresh one starts at 1", com([](TFilho& f) { f.vezes = 0; }), true},
        {"a number below zero", com([](TFilho& f) { f.valor = Currency::FromDouble(-1); }), true},
        {"money", com([](TFilho& f) { f.valor = Currency::FromDouble(0.01); }), true},
        {"a code other than the fresh one's", com([](TFilho& f) { f.tipo = TpTeste::tpSegundo; }), true},
        {"a child group holding a value", com([](TFilho& f) { f.neto.nome = "x"; }), true},
        {"a child group holding a blank", com([](TFilho& f) { f.neto.nome = " "; }), false},
    };
    for (const auto& c : casos) EXPECT_EQ(GrupoPresente(c.grupo, kFilho), c.presente) << c.caso;
}

struct SemContexto {
    static constexpr bool kAusenteMantem = true;
};

// The groups of the parent as the writer puts them out, and the sections the
// INI form writes.
std::string Xml(const TPai& pai) {
    struct Dono {};
    Dono dono;
    common::TGerador gerador;
    escrita::EscritaDeTabelas<Dono>(dono, gerador, 4.00).Campos(pai, escrita::kTabela<kPai>);
    return gerador.ArquivoFormatoXML;
}

std::string Ini(const TPai& pai) {
    static constexpr auto kLinhas = ini::LinhasDe<kPai, SemContexto>();
    ini::EscritaCom<SemContexto> escrita(std::nullopt, SemContexto{});
    ini::EscreverCampos(escrita, "S", pai, ini::Linhas(kLinhas));
    return escrita.Resultado();
}

TEST(TabelasSubgrupo, AGroupsOwnRuleDecidesInPlaceOfTheGeneralOneForTheWriterAndTheIniForm) {
    const struct {
        const char* caso;
        TFilho grupo;
        bool geral;
        bool proprio;
    } casos[] = {
        {"a text: the general rule only", {"x", 1, Currency(), TpTeste::tpPrimeiro, "", {}}, true, false},
        {"a document: both", {"", 1, Currency(), TpTeste::tpPrimeiro, "12345678909", {}}, true, true},
        {"fresh: neither", TFilho(), false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const TPai pai{c.grupo, c.grupo};
        const std::string xml = Xml(pai);
        const std::string ini = Ini(pai);
        EXPECT_EQ(xml.find("<gGeral>") != std::string::npos, c.geral) << xml;
        EXPECT_EQ(xml.find("<gProprio>") != std::string::npos, c.proprio) << xml;
        EXPECT_EQ(ini.find("[gGeral]") != std::string::npos, c.geral) << ini;
        EXPECT_EQ(ini.find("[gProprio]") != std::string::npos, c.proprio) << ini;
    }
}

// A code table given as data: the row reads a code through the one engine
// (an unknown code is refused and stores the first row's
// value) and writes the member's code.
TEST(TabelasSubgrupo, ACodeRowOverATableGivenAsDataReadsAndWritesThroughTheEngine) {
    const auto& codigo = std::get<MembroCodigo<TFilho>>(kFilho[3].membro);
    TFilho filho;
    EXPECT_TRUE(codigo.ler(filho, "2"));
    EXPECT_EQ(filho.tipo, TpTeste::tpSegundo);
    EXPECT_EQ(codigo.escrever(filho), "2");
    EXPECT_FALSE(codigo.ler(filho, "9"));
    EXPECT_EQ(filho.tipo, TpTeste::tpPrimeiro);
    EXPECT_EQ(codigo.escrever(filho), "1");
}

}  // namespace
}  // namespace quorlen::common::tabelas
