// The reader's walk of a field table: each row read in its reading kind, the
// rows the reader never reads left as they were.
#include "fiscal/common/tabelas/Leitura.h"

#include <gtest/gtest.h>

#include <exception>
#include <span>
#include <string>

#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/leitura/LeitorConversao.h"
#include "platform/Currency.h"
#include "platform/OwnedList.h"

namespace quorlen::common::tabelas {
namespace {

struct TLido {
    std::string digitos;
    std::string bruto;
    std::string antigo = "mantido";
    int32_t novo = 0;
};

constexpr Campo<TLido> kLido[] = {
    Valor("T1", "digitos", tcEsp, 1, 44, 1, &TLido::digitos, "").LidoComo(tcStr),
    Valor("T2", "bruto", tcEsp, 1, 44, 1, &TLido::bruto, ""),
    Valor("T3", "antigo", tcStr, 1, 9, 1, &TLido::antigo, "").Ate(2.00).NuncaLido(),
    Valor("T4", "novo", tcInt, 1, 9, 1, &TLido::novo, "").Desde(4.00),
};

TLido Ler(const std::string& grupo, double versao) {
    common::TLeitor leitor;
    leitor.SetArquivo("<g>" + grupo + "</g>");
    leitor.rExtrai(1, "g");
    TLido lido;
    leitura::LerCampos(leitor, lido, kLido, versao);
    return lido;
}

TEST(TabelasLeitura, ARowIsReadInItsReadingKindWhereThatIsNotTheWritersKind) {
    // A text decodes as XML decodes it (what a reference gives is never
    // decoded again); a digit string as canonical XML gives it.
    const TLido lido = Ler("<digitos>A&amp;lt;B</digitos><bruto>A&amp;lt;B</bruto>", 4.00);
    EXPECT_EQ(lido.digitos, "A&lt;B");
    EXPECT_EQ(lido.bruto, "A&lt;B");
}

TEST(TabelasLeitura, TheWritersLayoutsDoNotLimitTheReaderButARowNeverReadKeepsItsValue) {
    for (double versao : {1.10, 4.00}) {
        const TLido lido = Ler("<antigo>X</antigo><novo>7</novo>", versao);
        EXPECT_EQ(lido.antigo, "mantido") << versao;
        EXPECT_EQ(lido.novo, 7) << versao;
    }
}

// One table read in several layouts and with specials or without, by one
// thread: each reading takes the rows its own layout reads and its own
// specials, whatever readings came before; a run of the rows reads those
// alone.
struct TCamadas {
    std::string sempre;
    std::string novo = "antes";
    std::string especial;
};

constexpr Campo<TCamadas> kCamadas[] = {
    Valor("C1", "sempre", tcStr, 1, 9, 1, &TCamadas::sempre, ""),
    Valor("C2", "novo", tcStr, 1, 9, 1, &TCamadas::novo, "").LidoDesde(4.00),
    Valor("C3", "especial", tcStr, 1, 9, 1, &TCamadas::especial, ""),
};

void EntreColchetes(common::TLeitor& leitor, TCamadas& alvo, const Campo<TCamadas>& linha) {
    alvo.especial = "[" + leitor.rCampo(linha.tipo, linha.tag).AsString() + "]";
}

constexpr leitura::EspecialLeitura<TCamadas> kEntreColchetes[] = {{"especial", &EntreColchetes}};

TEST(TabelasLeitura, EachReadingOfATableTakesTheRowsAndSpecialsOfItsOwnLayout) {
    struct Caso {
        double versao;
        bool especiais;
        std::string novo;
        std::string especial;
    };
    const Caso casos[] = {{3.10, false, "antes", "e"},
                          {4.00, false, "n", "e"},
                          {3.10, true, "antes", "[e]"},
                          {4.00, true, "n", "[e]"},
                          {3.10, false, "antes", "e"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.versao) + (caso.especiais ? " com especial" : ""));
        common::TLeitor leitor;
        leitor.SetArquivo("<g><sempre>s</sempre><novo>n</novo><especial>e</especial></g>");
        leitor.rExtrai(1, "g");
        TCamadas lido;
        const leitura::TabelaLida<TCamadas> tabela =
            caso.especiais ? leitura::kTabelaLida<kCamadas, kEntreColchetes> : leitura::TabelaLida<TCamadas>{kCamadas};
        leitura::LerCampos<TCamadas>(leitor, lido, tabela, caso.versao);
        EXPECT_EQ(lido.sempre, "s");
        EXPECT_EQ(lido.novo, caso.novo);
        EXPECT_EQ(lido.especial, caso.especial);
    }
}

TEST(TabelasLeitura, ARunOfATablesRowsReadsThoseRowsAlone) {
    common::TLeitor leitor;
    leitor.SetArquivo("<g><sempre>s</sempre><novo>n</novo><especial>e</especial></g>");
    leitor.rExtrai(1, "g");
    const std::span<const Campo<TCamadas>> linhas(kCamadas);
    leitura::GrupoLocalizado grupo(leitor, leitura::NomesDe(linhas));
    TCamadas lido;
    lido.sempre = "fora";
    lido.especial = "fora";
    leitura::LerLinhas(grupo, lido, linhas, 1, 2, 4.00);
    EXPECT_EQ(lido.sempre, "fora");
    EXPECT_EQ(lido.novo, "n");
    EXPECT_EQ(lido.especial, "fora");
}

// A decimal read from a table goes into every kind of member as the general
// conversion's value would: plain decimals of up to four places (the money
// kept exactly), more places, the largest such amount and past it, and forms
// only the general conversion reads.
struct TDecimais {
    std::string texto;
    int32_t inteiro = 0;
    double real = 0;
    platform::Currency moeda;
    common::TpcnTipoAmbiente ambiente = common::TpcnTipoAmbiente::taHomologacao;
};

constexpr Campo<TDecimais> kDecimais[] = {
    Valor("D1", "t", tcDe2, 1, 15, 1, &TDecimais::texto, ""),
    Valor("D2", "i", tcDe4, 1, 15, 1, &TDecimais::inteiro, ""),
    Valor("D3", "r", tcDe6, 1, 15, 1, &TDecimais::real, ""),
    Valor("D4", "m", tcDe4, 1, 15, 1, &TDecimais::moeda, ""),
    Codigo<&TDecimais::ambiente, &common::TextoParaTipoAmbiente, &common::TipoAmbienteParaTexto>("D5", "a", tcDe2, 1,
                                                                                                 15, 1, ""),
};

TEST(TabelasLeitura, ADecimalGoesIntoEveryKindOfMemberAsTheGeneralConversionsValue) {
    const std::string textos[] = {"10.50",
                                  "1.00",
                                  "2",
                                  "0",
                                  "0.0001",
                                  "0.00005",
                                  "1234567.8912",
                                  "54975581.3887",
                                  "54975581.3888",
                                  "2147483647",
                                  "000012.3400",
                                  "0.1",
                                  "2.675",
                                  "1e3",
                                  "1,5",
                                  "5.",
                                  "-2.25",
                                  ""};
    for (const std::string& texto : textos) {
        SCOPED_TRACE(texto);
        common::TLeitor leitor;
        leitor.SetArquivo("<g><t>" + texto + "</t><i>" + texto + "</i><r>" + texto + "</r><m>" + texto + "</m><a>" +
                          texto + "</a></g>");
        leitor.rExtrai(1, "g");
        TDecimais lido;
        leitura::LerCampos(leitor, lido, kDecimais, 4.00);

        const auto geral = [&](common::TpcnTipoCampo tipo) {
            return common::ConverterConteudoCampo(tipo, {}, texto, false);
        };
        TDecimais esperado;
        Guardar(esperado.texto, geral(tcDe2));
        Guardar(esperado.inteiro, geral(tcDe4));
        Guardar(esperado.real, geral(tcDe6));
        Guardar(esperado.moeda, geral(tcDe4));
        bool ok = false;
        esperado.ambiente = common::TextoParaTipoAmbiente(ok, geral(tcDe2).AsString());
        EXPECT_EQ(lido.texto, esperado.texto);
        EXPECT_EQ(lido.inteiro, esperado.inteiro);
        EXPECT_EQ(lido.real, esperado.real);
        EXPECT_EQ(lido.moeda, esperado.moeda);
        EXPECT_EQ(lido.ambiente, esperado.ambiente);
    }
}

// A plain field of a located group is read into its member as the field
// reader's own value for the tag would be stored, a code looked up in its
// table as that value's text: texts with references,
// padding, comments and character data, numbers in forms each kind reads
// its own way, with decimals as digit strings or not; a content some row
// cannot take raises as that value's store does.
struct TDiretos {
    std::string texto;
    std::string bruto;
    int32_t inteiro = 0;
    double real = 0;
    platform::Currency moeda;
    common::TpcnTipoAmbiente ambiente = common::TpcnTipoAmbiente::taHomologacao;
};

constexpr Campo<TDiretos> kDiretos[] = {
    Valor("R1", "t", tcStr, 1, 60, 1, &TDiretos::texto, ""),
    Valor("R2", "b", tcEsp, 1, 60, 1, &TDiretos::bruto, ""),
    Valor("R3", "i", tcInt, 1, 9, 1, &TDiretos::inteiro, ""),
    Valor("R4", "r", tcDe3, 1, 15, 1, &TDiretos::real, ""),
    Valor("R5", "m", tcDe2, 1, 15, 1, &TDiretos::moeda, ""),
    Codigo<&TDiretos::ambiente, &common::TextoParaTipoAmbiente, &common::TipoAmbienteParaTexto>("R6", "a", tcStr, 1, 1,
                                                                                                1, ""),
};

TEST(TabelasLeitura, APlainFieldIsStoredAsTheFieldReadersValueForItsTag) {
    const std::string textos[] = {"A&amp;B",
                                  "  com folga  ",
                                  "a<!-- nota -->b",
                                  "<![CDATA[x<y]]>",
                                  "&lt;&#65;",
                                  "",
                                  "12a3",
                                  "99999999999",
                                  "-7",
                                  "10.50",
                                  "1050",
                                  "0.00005",
                                  "1e3",
                                  "54975581.3888",
                                  " 1 ",
                                  "2",
                                  "7<!-- -->5",
                                  "a\tb",
                                  "ação",
                                  "1.",
                                  ".5",
                                  "1.2.3",
                                  "Comercio de Pecas &amp; Servicos Ltda",
                                  "Pecas e servicos<!-- revisar -->automotivos"};
    for (const bool digitos : {false, true}) {
        for (const std::string& texto : textos) {
            SCOPED_TRACE(texto + (digitos ? " (digitos)" : ""));
            common::TLeitor leitor;
            leitor.FloatIsIntString = digitos;
            leitor.SetArquivo("<g><t>" + texto + "</t><b>" + texto + "</b><i>" + texto + "</i><r>" + texto + "</r><m>" +
                              texto + "</m><a>" + texto + "</a></g>");
            leitor.rExtrai(1, "g");

            TDiretos esperado;
            bool levanta = false;
            try {
                Guardar(esperado.texto, leitor.rCampo(tcStr, "t"));
                // A digit string and a code read as canonical XML gives them.
                esperado.bruto = leitor.rCampoCanonico("b");
                Guardar(esperado.inteiro, leitor.rCampo(tcInt, "i"));
                Guardar(esperado.real, leitor.rCampo(tcDe3, "r"));
                Guardar(esperado.moeda, leitor.rCampo(tcDe2, "m"));
                bool ok = false;
                esperado.ambiente = common::TextoParaTipoAmbiente(ok, leitor.rCampoCanonico("a"));
            } catch (const std::exception&) {
                levanta = true;
            }
            TDiretos lido;
            if (levanta) {
                EXPECT_ANY_THROW(leitura::LerCampos(leitor, lido, kDiretos, 4.00));
                continue;
            }
            leitura::LerCampos(leitor, lido, kDiretos, 4.00);
            EXPECT_EQ(lido.texto, esperado.texto);
            EXPECT_EQ(lido.bruto, esperado.bruto);
            EXPECT_EQ(lido.inteiro, esperado.inteiro);
            EXPECT_EQ(lido.real, esperado.real);
            EXPECT_EQ(lido.moeda, esperado.moeda);
            EXPECT_EQ(lido.ambiente, esperado.ambiente);
        }
    }
}

// The empty value a member takes for a field the group lacks is the one the
// general store makes of the kind's empty value; a kind whose empty value the
// member does not take (the store raises) has none, and the row raises.
template <typename M>
void VazioComoOGuardarGeral() {
    for (int t = 0; t <= static_cast<int>(common::TpcnTipoCampo::tcDatBol); ++t) {
        const auto tipo = static_cast<common::TpcnTipoCampo>(t);
        const M* vazio = leitura::VazioComo<M>(tipo);
        if (!common::TipoConvertido(tipo)) {
            EXPECT_EQ(vazio, nullptr) << t;
            continue;
        }
        M guardado{};
        bool guardou = true;
        try {
            Guardar(guardado, common::ValorSemConteudo(tipo));
        } catch (const std::exception&) {
            guardou = false;
        }
        ASSERT_EQ(vazio != nullptr, guardou) << t;
        if (vazio != nullptr) {
            EXPECT_EQ(*vazio, guardado) << t;
        }
    }
}

TEST(TabelasLeitura, AnAbsentFieldStoresWhatTheGeneralStoreMakesOfItsKindsEmptyValue) {
    VazioComoOGuardarGeral<std::string>();
    VazioComoOGuardarGeral<int32_t>();
    VazioComoOGuardarGeral<double>();
    VazioComoOGuardarGeral<platform::Currency>();
}

// A table of groups: the owner's own readings and the Subgrupo rows in the
// table's order, each Subgrupo cut from the group given to the walk whatever
// the owner's reader holds; a row the layout does not read is passed over.
// The owner's reading gets its group cut by the walk, and is not called when
// the group is absent (its reading of an absence is); one that cuts for
// itself is called either way.
struct TParte {
    std::string texto;
};

struct TRaiz {
    TParte antes;
    TParte depois;
    TParte nova;
    std::string visto;
    int vezesSozinho = 0;
};

constexpr Campo<TParte> kParte[] = {
    Valor("T1", "texto", tcStr, 1, 9, 0, &TParte::texto, ""),
};

constexpr Campo<TRaiz> kRaiz[] = {
    Subgrupo<&TRaiz::antes, kParte>("T0", "antes", 0),
    Grupo{"T2", "proprio", 0},
    Subgrupo<&TRaiz::depois, kParte>("T3", "depois", 0),
    Subgrupo<&TRaiz::nova, kParte>("T4", "nova", 0).LidoDesde(4.00),
    Grupo{"T5", "sozinho", 0},
};

class LeitorDaRaiz {
public:
    TRaiz raiz;
    common::TLeitor leitor;

    void Ler(const std::string& documento, double versao) {
        static constexpr leitura::LeituraPropria<LeitorDaRaiz> kProprias[] = {
            {"proprio", &LeitorDaRaiz::LerProprio, leitura::Corte::PeloPercurso, &LeitorDaRaiz::SemProprio},
            {"sozinho", &LeitorDaRaiz::LerSozinho, leitura::Corte::PelaLeitura},
        };
        const common::TTextoLeitor elemento(documento);
        leitor.SetElemento(elemento);
        leitura::LerGrupos(*this, leitor, elemento, raiz, leitura::kLeitura<kRaiz, kProprias>, versao);
    }

private:
    // What the walk read before this row, and nothing of what comes after,
    // then the group cut for it; the reader's current group moved
    // elsewhere, as an owner's reading leaves it.
    void LerProprio() {
        raiz.visto = raiz.antes.texto + "|" + raiz.depois.texto + "|" + leitor.rCampo(tcStr, "texto").AsString();
        leitor.SetArquivo("<outro><depois><texto>errado</texto></depois></outro>");
        leitor.rExtrai(1, "outro");
    }
    void SemProprio() { raiz.visto = "sem"; }
    void LerSozinho() { ++raiz.vezesSozinho; }
};

TEST(TabelasLeitura, ATableOfGroupsReadsTheOwnersGroupsAndItsSubgruposInTheTablesOrder) {
    const std::string comProprio =
        "<raiz><antes><texto>A</texto></antes><proprio><texto>P</texto></proprio><depois><texto>B</texto></depois>"
        "<nova><texto>N</texto></nova></raiz>";
    const std::string semProprio = "<raiz><antes><texto>A</texto></antes><depois><texto>B</texto></depois></raiz>";
    struct Caso {
        const std::string& documento;
        double versao;
        std::string visto;
        std::string nova;
    };
    for (const Caso& caso :
         {Caso{comProprio, 3.10, "A||P", ""}, Caso{comProprio, 4.00, "A||P", "N"}, Caso{semProprio, 4.00, "sem", ""}}) {
        LeitorDaRaiz leitor;
        leitor.Ler(caso.documento, caso.versao);
        EXPECT_EQ(leitor.raiz.visto, caso.visto) << caso.documento << caso.versao;
        EXPECT_EQ(leitor.raiz.antes.texto, "A") << caso.versao;
        EXPECT_EQ(leitor.raiz.depois.texto, "B") << caso.versao;
        EXPECT_EQ(leitor.raiz.nova.texto, caso.nova) << caso.versao;
        EXPECT_EQ(leitor.raiz.vezesSozinho, 1) << "lido mesmo sem o grupo";
    }
}

// Groups below groups: each Subgrupo cut from its parent's group, the rows
// after it read from the parent's group again, whether the child was there
// or not, and a list's entries each with their own groups below.
struct TFolha {
    std::string nome;
};

struct TRamo {
    TFolha folha;
    int32_t numero = 0;
    TFolha outra;
    std::string fim;
};

struct TArvore {
    TRamo ramo;
    platform::Currency valor;
    platform::OwnedList<TRamo> galhos;
    std::string fim;
};

constexpr Campo<TFolha> kFolha[] = {
    Valor("F1", "nome", tcStr, 1, 9, 0, &TFolha::nome, ""),
};

constexpr Campo<TRamo> kRamo[] = {
    Subgrupo<&TRamo::folha, kFolha>("R1", "folha", 0),
    Valor("R2", "numero", tcInt, 1, 9, 0, &TRamo::numero, ""),
    Subgrupo<&TRamo::outra, kFolha>("R3", "outra", 0),
    Valor("R4", "fimRamo", tcStr, 1, 9, 0, &TRamo::fim, ""),
};

constexpr Campo<TArvore> kArvore[] = {
    Subgrupo<&TArvore::ramo, kRamo>("A1", "ramo", 0),
    Valor("A2", "valor", tcDe2, 1, 15, 0, &TArvore::valor, ""),
    SubgrupoLista<&TArvore::galhos, kRamo>("A3", "galho", 0, 9),
    Valor("A4", "fim", tcStr, 1, 9, 0, &TArvore::fim, ""),
};

TEST(TabelasLeitura, TheRowsAfterAGroupBelowAreReadFromTheirOwnGroupWhetherTheGroupBelowIsThereOrNot) {
    common::TLeitor leitor;
    leitor.SetArquivo(
        "<arvore><ramo><folha><nome>F</nome></folha><numero>7</numero><outra><nome>O</nome></outra>"
        "<fimRamo>R</fimRamo></ramo><valor>2.50</valor>"
        "<galho><numero>1</numero><outra><nome>G1</nome></outra><fimRamo>X</fimRamo></galho>"
        "<galho><folha><nome>G2</nome></folha><fimRamo>Y</fimRamo></galho><fim>Z</fim></arvore>");
    leitor.rExtrai(1, "arvore");
    TArvore arvore;
    leitura::LerCampos(leitor, arvore, kArvore, 4.00);

    EXPECT_EQ(arvore.ramo.folha.nome, "F");
    EXPECT_EQ(arvore.ramo.numero, 7);
    EXPECT_EQ(arvore.ramo.outra.nome, "O");
    EXPECT_EQ(arvore.ramo.fim, "R");
    EXPECT_EQ(arvore.valor, platform::Currency::FromDouble(2.5));
    EXPECT_EQ(arvore.fim, "Z");
    ASSERT_EQ(arvore.galhos.Count(), 2);
    const struct {
        const char* folha;
        int32_t numero;
        const char* outra;
        const char* fim;
    } kGalhos[] = {{"", 1, "G1", "X"}, {"G2", 0, "", "Y"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TRamo& galho = arvore.galhos.Items(i);
        EXPECT_EQ(galho.folha.nome, kGalhos[i].folha);
        EXPECT_EQ(galho.numero, kGalhos[i].numero);
        EXPECT_EQ(galho.outra.nome, kGalhos[i].outra);
        EXPECT_EQ(galho.fim, kGalhos[i].fim);
    }
}

// The walk tells a group below absent, or cuts it, from its one pass over
// the group above where it can: what it reads must be what the cut by the
// group's tag finds, however an emitter or a forger writes the tags.
TEST(TabelasLeitura, AGroupBelowIsReadAsTheCutByItsTagFindsItHoweverItsTagsAreWritten) {
    const char* const kRamos[] = {
        "<ramo><folha><nome>A</nome></folha><numero>1</numero></ramo>",
        "<ramo><folha x=\"1\"><nome>A</nome></folha><numero>1</numero></ramo>",
        "<ramo><folha><nome>A</nome></folha ><numero>1</numero></ramo>",
        "<ramo><folha>\n<nome>A</nome></folha\n><numero>1</numero></ramo>",
        "<ramo><Folha><nome>A</nome></Folha><numero>1</numero></ramo>",
        "<ramo><folha><nome>A</nome></FOLHA><numero>1</numero></ramo>",
        "<ramo><FOLHA><nome>B</nome></FOLHA><folha><nome>A</nome></folha></ramo>",
        "<ramo><folha><nome>A</nome></folha:x><numero>1</numero></ramo>",
        "<ramo><!--<folha><nome>A</nome></folha>--><numero>1</numero></ramo>",
        "<ramo><fimRamo><![CDATA[<folha><nome>A</nome></folha>]]></fimRamo></ramo>",
        "<ramo></folha><folha><nome>A</nome></folha></ramo>",
        "<ramo><folha><nome>A</nome><numero>1</numero></ramo>",
        "<ramo><folha><nome>A</nome></folha><folha><nome>B</nome></folha></ramo>",
        "<ramo><numero>1</numero></ramo>",
    };
    for (const char* ramo : kRamos) {
        SCOPED_TRACE(ramo);
        common::TLeitor leitor;
        leitor.SetArquivo(ramo);
        leitor.rExtrai(1, "ramo");
        TRamo lido;
        leitura::LerCampos(leitor, lido, kRamo, 4.00);

        leitor.rExtrai(2, "folha");
        EXPECT_EQ(lido.folha.nome, leitor.rCampo(tcStr, "nome").AsString());
        leitor.rExtrai(1, "ramo");
        EXPECT_EQ(lido.numero, leitor.rCampo(tcInt, "numero").AsInteger());
        EXPECT_EQ(lido.fim, leitor.rCampo(tcStr, "fimRamo").AsString());
    }
}

}  // namespace
}  // namespace quorlen::common::tabelas
