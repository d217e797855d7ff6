// The writers' walk of a field table: which rows go out and how a row reaches
// its owner's own code (whether an optional group goes out: SubgrupoTest.cpp).
#include "fiscal/common/tabelas/Escrita.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/escrita/Gerador.h"
#include "platform/Currency.h"

namespace quorlen::common::tabelas {
namespace {

using escrita::Especial;
using platform::Currency;

// A group of every kind of row the tables hold.
struct TGrupoTeste {
    std::string texto;
    int32_t numero = 0;
    Currency valor;
    TpcnTipoAmbiente ambiente = TpcnTipoAmbiente::taProducao;
    std::string documento;
};

bool ComNumero(const TGrupoTeste& g) { return g.numero > 0; }

constexpr Campo<TGrupoTeste> kGrupoTeste[] = {
    Valor("T01", "texto", tcStr, 1, 10, 1, &TGrupoTeste::texto, "Texto"),
    Valor("T02", "numero", tcInt, 1, 3, 0, &TGrupoTeste::numero, "Número").Quando(ComNumero),
    Valor("T03", "valor", tcDe2, 1, 15, 1, &TGrupoTeste::valor, "Valor").Desde(4.00),
    Codigo<&TGrupoTeste::ambiente, TextoParaTipoAmbiente, TipoAmbienteParaTexto>("T04", "tpAmb", tcStr, 1, 1, 1,
                                                                                 "Ambiente"),
    CNPJouCPF("T05", "T06", 0, &TGrupoTeste::documento),
    Grupo{"T07", "filho", 0},
};

// The owner of the test: writes the child group as a fixed text.
class Dono {
public:
    common::TGerador gerador;

    void EscreveFilho(const Campo<TGrupoTeste>& linha, const TGrupoTeste&) {
        gerador.wTexto("<" + std::string(linha.tag) + "/>");
    }
    void EscreveTextoComPrefixo(const Campo<TGrupoTeste>& linha, const TGrupoTeste& g) {
        escrita::EscreverValor(gerador, linha, "X" + g.texto);
    }
    void EscreveComoALinha(const Campo<TGrupoTeste>& linha, const TGrupoTeste& g) {
        escrita::EscreverCampo(gerador, linha, g);
    }

    std::string Escrever(const TGrupoTeste& g, double versao, escrita::TabelaDaEscrita<Dono, TGrupoTeste> tabela) {
        escrita::EscritaDeTabelas<Dono>(*this, gerador, versao).Campos(g, tabela);
        return gerador.ArquivoFormatoXML;
    }
};

constexpr Especial<Dono, TGrupoTeste> kFilho[] = {{"filho", &Dono::EscreveFilho}};
// The text by the owner's own code as well.
constexpr Especial<Dono, TGrupoTeste> kTextoEFilho[] = {
    {"texto", &Dono::EscreveTextoComPrefixo},
    {"filho", &Dono::EscreveFilho},
};
// The same two among specials of the table's other rows, which write them as
// the walk would, in another order.
constexpr Especial<Dono, TGrupoTeste> kEntreOutros[] = {
    {"tpAmb", &Dono::EscreveComoALinha},  {"filho", &Dono::EscreveFilho},     {"valor", &Dono::EscreveComoALinha},
    {"numero", &Dono::EscreveComoALinha}, {"CNPJ", &Dono::EscreveComoALinha}, {"texto", &Dono::EscreveTextoComPrefixo},
};

TEST(TabelasEscrita, TheRowsTheLayoutCarriesAndWhoseConditionHoldsGoOutInTheTablesOrder) {
    TGrupoTeste g{"abc", 0, Currency::FromDouble(1.5), TpcnTipoAmbiente::taHomologacao, "12345678909"};
    EXPECT_EQ(Dono().Escrever(g, 3.10, escrita::kTabela<kGrupoTeste, kFilho>),
              "<texto>abc</texto><tpAmb>2</tpAmb><CPF>12345678909</CPF><filho/>");
    g.numero = 7;
    EXPECT_EQ(Dono().Escrever(g, 4.00, escrita::kTabela<kGrupoTeste, kFilho>),
              "<texto>abc</texto><numero>7</numero><valor>1.50</valor><tpAmb>2</tpAmb><CPF>12345678909</CPF>"
              "<filho/>");
}

TEST(TabelasEscrita, ARowTheOwnerNamesIsWrittenByItsOwnCodeWithTheRowsIDAndAlerts) {
    Dono dono;
    const TGrupoTeste g{"longo demais", 0, Currency(), TpcnTipoAmbiente::taProducao, ""};
    EXPECT_EQ(
        dono.Escrever(g, 4.00, escrita::kTabela<kGrupoTeste, kTextoEFilho>).rfind("<texto>Xlongo demais</texto>", 0),
        0u);
    ASSERT_EQ(dono.gerador.ListaDeAlertas.size(), 1u);
    EXPECT_NE(dono.gerador.ListaDeAlertas[0].find("ID:T01/texto(Texto) - Tamanho maior que o máximo permitido"),
              std::string::npos);
}

TEST(TabelasEscrita, TheOwnersRowsAreFoundAmongSpecialsOfOtherTagsInAnyOrder) {
    static_assert(escrita::kTabela<kGrupoTeste, kEntreOutros>.especialDaLinha[0] == 5);
    static_assert(escrita::kTabela<kGrupoTeste, kEntreOutros>.especialDaLinha[5] == 1);
    const TGrupoTeste g{"abc", 7, Currency::FromDouble(1.5), TpcnTipoAmbiente::taHomologacao, "12345678909"};
    EXPECT_EQ(Dono().Escrever(g, 4.00, escrita::kTabela<kGrupoTeste, kEntreOutros>),
              Dono().Escrever(g, 4.00, escrita::kTabela<kGrupoTeste, kTextoEFilho>));
}

// A rate: read with two decimals, written in the form the walk is given.
constexpr Campo<TGrupoTeste> kTaxa[] = {
    Valor("T08", "taxa", tcDe2, 1, 5, 1, &TGrupoTeste::valor, "Taxa").Percentual(),
};

TEST(TabelasEscrita, APercentageRowTakesTheKindAndWidthOfTheWritersPercentagesAndKeepsItsIDInAlerts) {
    struct Caso {
        escrita::FormaPercentual forma;
        double taxa;
        const char* xml;
        bool alerta;
    };
    const Caso casos[] = {
        {{tcDe4, 7}, 12.3456, "<taxa>12.3456</taxa>", false},
        {{tcDe2, 5}, 12.3456, "<taxa>12.35</taxa>", false},
        {{tcDe4, 7}, 1234.5678, "<taxa>1234.5678</taxa>", true},
    };
    for (const Caso& caso : casos) {
        Dono dono;
        const TGrupoTeste g{"", 0, Currency::FromDouble(caso.taxa), TpcnTipoAmbiente::taProducao, ""};
        escrita::EscritaDeTabelas<Dono>(dono, dono.gerador, 4.00, caso.forma).Campos(g, escrita::kTabela<kTaxa>);
        EXPECT_EQ(dono.gerador.ArquivoFormatoXML, caso.xml);
        const bool alertou = !dono.gerador.ListaDeAlertas.empty() &&
                             dono.gerador.ListaDeAlertas[0].find("ID:T08/taxa(Taxa)") != std::string::npos;
        EXPECT_EQ(alertou, caso.alerta) << caso.xml;
    }
}

// A field that lived from 2.00 to 3.00 only, between two that every layout has.
constexpr Campo<TGrupoTeste> kComCampoExtinto[] = {
    Valor("T01", "texto", tcStr, 1, 10, 1, &TGrupoTeste::texto, "Texto"),
    Valor("T02", "numero", tcInt, 1, 3, 1, &TGrupoTeste::numero, "Número").Desde(2.00).Ate(3.00),
    Valor("T03", "valor", tcDe2, 1, 15, 1, &TGrupoTeste::valor, "Valor"),
};

TEST(TabelasEscrita, ARowALaterLayoutDroppedGoesOutOnlyFromItsFirstLayoutUpToTheOneThatDroppedIt) {
    const TGrupoTeste g{"abc", 7, Currency::FromDouble(1.5), TpcnTipoAmbiente::taProducao, ""};
    const auto escrever = [&](double versao) {
        Dono dono;
        escrita::EscritaDeTabelas<Dono>(dono, dono.gerador, versao).Campos(g, escrita::kTabela<kComCampoExtinto>);
        return dono.gerador.ArquivoFormatoXML;
    };
    EXPECT_EQ(escrever(1.10), "<texto>abc</texto><valor>1.50</valor>");
    EXPECT_EQ(escrever(2.00), "<texto>abc</texto><numero>7</numero><valor>1.50</valor>");
    EXPECT_EQ(escrever(3.00), "<texto>abc</texto><valor>1.50</valor>");
    EXPECT_EQ(escrever(4.00), "<texto>abc</texto><valor>1.50</valor>");
}

// An attribute goes out with its group's opening, which its owner writes.
struct TGrupoComAtributo {
    std::string nome;
    std::string texto;
};

constexpr Campo<TGrupoComAtributo> kGrupoComAtributo[] = {
    Valor("A01", "nome", tcStr, 1, 5, 1, &TGrupoComAtributo::nome, "Nome").Atributo(),
    Valor("A02", "texto", tcStr, 1, 10, 0, &TGrupoComAtributo::texto, "Texto"),
};

class DonoDoAtributo {
public:
    common::TGerador gerador;

    void ConfereNome(const Campo<TGrupoComAtributo>& linha, const TGrupoComAtributo& g) {
        if (g.nome.empty()) gerador.wAlerta(std::string(linha.ID), std::string(linha.tag), "", "vazio");
    }
    std::string Escrever(const TGrupoComAtributo& g,
                         escrita::TabelaDaEscrita<DonoDoAtributo, TGrupoComAtributo> tabela) {
        escrita::EscritaDeTabelas<DonoDoAtributo>(*this, gerador, 4.00).Campos(g, tabela);
        return gerador.ArquivoFormatoXML;
    }
};

constexpr Especial<DonoDoAtributo, TGrupoComAtributo> kConfere[] = {{"nome", &DonoDoAtributo::ConfereNome}};

TEST(TabelasEscrita, AnAttributeRowIsNoElementAndItsOwnersSpecialTakesThePlaceOfTheWalksCheck) {
    const TGrupoComAtributo g{"", "t"};
    DonoDoAtributo pelaLinha;
    EXPECT_EQ(pelaLinha.Escrever(g, escrita::kTabela<kGrupoComAtributo>), "<texto>t</texto>");
    ASSERT_EQ(pelaLinha.gerador.ListaDeAlertas.size(), 1u);
    EXPECT_NE(pelaLinha.gerador.ListaDeAlertas[0].find("ID:A01/nome(Nome) - Nenhum valor informado."),
              std::string::npos);
    DonoDoAtributo dono;
    EXPECT_EQ(dono.Escrever(g, escrita::kTabela<kGrupoComAtributo, kConfere>), "<texto>t</texto>");
    ASSERT_EQ(dono.gerador.ListaDeAlertas.size(), 1u);
    EXPECT_NE(dono.gerador.ListaDeAlertas[0].find("ID:A01/nome() - vazio"), std::string::npos);
}

// A group whose start tag carries a required text, an optional text, an
// optional whole number and an optional amount, reached by its owner's
// opening and by its parent's Subgrupo row.
struct TComAtributos {
    std::string nome;
    std::string codigo;
    int32_t numero = 0;
    Currency valor;
    std::string texto;
};

struct TPaiDosAtributos {
    TComAtributos grupo;
};

constexpr Campo<TComAtributos> kComAtributos[] = {
    Valor("A01", "nome", tcStr, 1, 5, 1, &TComAtributos::nome, "Nome").Atributo(),
    Valor("A02", "codigo", tcStr, 2, 5, 0, &TComAtributos::codigo, "Código").Atributo(),
    Valor("A03", "numero", tcInt, 1, 3, 0, &TComAtributos::numero, "Número").Atributo(),
    Valor("A04", "valor", tcDe2, 1, 5, 0, &TComAtributos::valor, "Valor").Atributo(),
    Valor("A05", "texto", tcStr, 1, 10, 1, &TComAtributos::texto, "Texto"),
};

constexpr Campo<TPaiDosAtributos> kPaiDosAtributos[] = {
    Subgrupo<&TPaiDosAtributos::grupo, kComAtributos>("A00", "g", 1),
};

// The same rows, every attribute written unchecked.
constexpr auto kNaoConferidos = [] {
    auto linhas = std::to_array(kComAtributos);
    for (Campo<TComAtributos>& linha : linhas)
        if (linha.atributo) linha = linha.NuncaConferido();
    return linhas;
}();

constexpr Campo<TPaiDosAtributos> kPaiDosNaoConferidos[] = {
    Subgrupo<&TPaiDosAtributos::grupo, kNaoConferidos>("A00", "g", 1),
};

class DonoDosAtributos {
public:
    common::TGerador gerador;

    // The group by its owner's opening or by its parent's Subgrupo row, of
    // the table whose attributes are checked or of the one whose are not.
    void Escrever(const TComAtributos& g, bool peloPai, bool conferidos) {
        if (peloPai && conferidos) Pelo<kPaiDosAtributos>(g);
        else if (peloPai) Pelo<kPaiDosNaoConferidos>(g);
        else if (conferidos) Abrir<kComAtributos>(g);
        else Abrir<kNaoConferidos>(g);
    }

private:
    template <const auto& Tabela>
    void Abrir(const TComAtributos& g) {
        escrita::EscritaDeTabelas<DonoDosAtributos>(*this, gerador, 4.00)
            .Grupo("g", "A00", g, escrita::kTabela<Tabela>);
    }
    template <const auto& Pai>
    void Pelo(const TComAtributos& g) {
        escrita::EscritaDeTabelas<DonoDosAtributos>(*this, gerador, 4.00)
            .Campos(TPaiDosAtributos{g}, escrita::kTabela<Pai>);
    }
};

// Its values go out as the field writer formats fields of their kinds, a
// text as given; an optional one that is empty is left out, as an optional
// field is; each is checked at its row's place as a field is, its alerts
// naming no value, unless its row is never checked: then the same start tag
// goes out with no alert at all.
TEST(TabelasEscrita, AnAttributeRowIsWrittenAsAFieldOfItsKindCheckedUnlessItsRowSaysNeverAndLeftOutOptionalAndEmpty) {
    const struct {
        const char* caso;
        TComAtributos grupo;
        const char* xml;
        std::vector<std::string> alertas;
    } casos[] = {
        {"every value given",
         {" n ", "ab", 7, Currency::FromDouble(1.5), "t"},
         "<g nome=\" n \" codigo=\"ab\" numero=\"7\" valor=\"1.50\"><texto>t</texto></g>",
         {}},
        {"the optional ones empty, the required one too",
         {"", " ", 0, Currency(), "t"},
         "<g nome=\"\"><texto>t</texto></g>",
         {"ID:A01/nome(Nome) - Nenhum valor informado."}},
        {"every value out of its row's sizes",
         {"longo demais", "a", 1234, Currency::FromDouble(12345.5), "t"},
         "<g nome=\"longo demais\" codigo=\"a\" numero=\"1234\" valor=\"12345.50\"><texto>t</texto></g>",
         {"ID:A01/nome(Nome) - Tamanho maior que o máximo permitido.",
          "ID:A02/codigo(Código) - Tamanho menor que o mínimo permitido.",
          "ID:A03/numero(Número) - Tamanho maior que o máximo permitido.",
          "ID:A04/valor(Valor) - Tamanho maior que o máximo permitido."}},
    };
    for (const auto& c : casos) {
        for (const bool peloPai : {false, true}) {
            for (const bool conferidos : {true, false}) {
                SCOPED_TRACE(std::string(c.caso) + (peloPai ? ", by the parent's row" : ", by the owner's opening") +
                             (conferidos ? ", checked" : ", never checked"));
                DonoDosAtributos dono;
                dono.Escrever(c.grupo, peloPai, conferidos);
                EXPECT_EQ(dono.gerador.ArquivoFormatoXML, c.xml);
                const std::vector<std::string> alertas = conferidos ? c.alertas : std::vector<std::string>{};
                ASSERT_EQ(dono.gerador.ListaDeAlertas.size(), alertas.size());
                for (std::size_t i = 0; i < alertas.size(); ++i)
                    EXPECT_TRUE(dono.gerador.ListaDeAlertas[i].ends_with(alertas[i])) << dono.gerador.ListaDeAlertas[i];
            }
        }
    }
}

// The coupon's sale data carries the rows that say so, from the layout each
// gives; the whole document every row of its layout.
struct TVenda {
    std::string sempre;
    std::string desde;
    std::string nunca;
};

struct TPaiDaVenda {
    TVenda grupo;
};

constexpr Campo<TVenda> kVenda[] = {
    Valor("V01", "sempre", tcStr, 1, 9, 0, &TVenda::sempre, "").NaVenda(),
    Valor("V02", "desde", tcStr, 1, 9, 0, &TVenda::desde, "").NaVenda(4.00),
    Valor("V03", "nunca", tcStr, 1, 9, 0, &TVenda::nunca, ""),
};

constexpr Campo<TPaiDaVenda> kPaiDaVenda[] = {
    Subgrupo<&TPaiDaVenda::grupo, kVenda>("V00", "g", 1).NaVenda(),
};

TEST(TabelasEscrita, TheSaleDataCarriesTheRowsThatSaySoFromTheirLayoutsAndTheWholeDocumentEveryRow) {
    using escrita::FormaDoDocumento;
    const struct {
        FormaDoDocumento forma;
        double versao;
        const char* xml;
    } casos[] = {
        {FormaDoDocumento::Completa, 3.10, "<sempre>s</sempre><desde>d</desde><nunca>n</nunca>"},
        {FormaDoDocumento::DadosDeVenda, 3.10, "<sempre>s</sempre>"},
        {FormaDoDocumento::DadosDeVenda, 4.00, "<sempre>s</sempre><desde>d</desde>"},
    };
    const TVenda g{"s", "d", "n"};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.versao);
        Dono dono;
        escrita::EscritaDeTabelas<Dono>(dono, dono.gerador, c.versao, {}, c.forma).Campos(g, escrita::kTabela<kVenda>);
        EXPECT_EQ(dono.gerador.ArquivoFormatoXML, c.xml);
        Dono peloPai;
        escrita::EscritaDeTabelas<Dono>(peloPai, peloPai.gerador, c.versao, {}, c.forma)
            .Campos(TPaiDaVenda{g}, escrita::kTabela<kPaiDaVenda>);
        EXPECT_EQ(peloPai.gerador.ArquivoFormatoXML, "<g>" + std::string(c.xml) + "</g>");
    }
}

// A group the walk reaches by its Subgrupo rows (two of one table), whose
// text its owner writes in a form of its own and whose own child only the
// owner's special writes; and a group above it, reached the same way.
struct TFilhoComEspeciais {
    std::string texto;
};

struct TPaiDeSubgrupos {
    std::string nome;
    TFilhoComEspeciais filho;
    TFilhoComEspeciais outro;
};

struct TAvo {
    TPaiDeSubgrupos pai;
};

constexpr Campo<TFilhoComEspeciais> kFilhoComEspeciais[] = {
    Valor("S02", "texto", tcStr, 1, 10, 0, &TFilhoComEspeciais::texto, "Texto"),
    Grupo{"S03", "neto", 0},
};

constexpr Campo<TPaiDeSubgrupos> kPaiDeSubgrupos[] = {
    Valor("S01", "nome", tcStr, 1, 10, 1, &TPaiDeSubgrupos::nome, "Nome"),
    Subgrupo<&TPaiDeSubgrupos::filho, kFilhoComEspeciais>("S04", "filho", 0),
    Subgrupo<&TPaiDeSubgrupos::outro, kFilhoComEspeciais>("S05", "outro", 1),
};

constexpr Campo<TAvo> kAvo[] = {
    Subgrupo<&TAvo::pai, kPaiDeSubgrupos>("S00", "pai", 1),
};

class DonoDosFilhos {
public:
    common::TGerador gerador;

    void EscreveTexto(const Campo<TFilhoComEspeciais>& linha, const TFilhoComEspeciais& f) {
        escrita::EscreverValor(gerador, linha, "X" + f.texto);
    }
    void EscreveNeto(const Campo<TFilhoComEspeciais>& linha, const TFilhoComEspeciais&) {
        gerador.wTexto("<" + std::string(linha.tag) + "/>");
    }

    template <typename T>
    std::string Escrever(const T& objeto, escrita::TabelaDaEscrita<DonoDosFilhos, T> tabela) {
        escrita::EscritaDeTabelas<DonoDosFilhos>(*this, gerador, 4.00).Campos(objeto, tabela);
        return gerador.ArquivoFormatoXML;
    }
};

constexpr Especial<DonoDosFilhos, TFilhoComEspeciais> kDoFilho[] = {
    {"texto", &DonoDosFilhos::EscreveTexto},
    {"neto", &DonoDosFilhos::EscreveNeto},
};
constexpr escrita::FilhoDaEscrita<DonoDosFilhos> kSoOFilho[] = {escrita::kFilho<kFilhoComEspeciais, kDoFilho>};
// The parent's table without specials of its own: the list hands the child's
// down to it.
constexpr escrita::FilhoDaEscrita<DonoDosFilhos> kPaiEFilho[] = {
    escrita::kFilho<kPaiDeSubgrupos>,
    escrita::kFilho<kFilhoComEspeciais, kDoFilho>,
};

TEST(TabelasEscrita, ASubgrupoIsWrittenWithTheSpecialsItsOwnerGivesItsTableInTheWalksList) {
    static_assert(kPaiDeSubgrupos[1].PrecisaEspecial() && kAvo[0].PrecisaEspecial());
    const struct {
        const char* caso;
        TPaiDeSubgrupos pai;
        const char* xml;
    } casos[] = {
        {"both groups",
         {"p", {"a"}, {"b"}},
         "<nome>p</nome><filho><texto>Xa</texto><neto/></filho><outro><texto>Xb</texto><neto/></outro>"},
        {"the optional one with no value left out, as its presence rule says",
         {"p", {" "}, {""}},
         "<nome>p</nome><outro><texto>X</texto><neto/></outro>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(
            DonoDosFilhos().Escrever(c.pai, escrita::kTabela<kPaiDeSubgrupos, escrita::kNenhumEspecial, kSoOFilho>),
            c.xml);
        EXPECT_EQ(DonoDosFilhos().Escrever(TAvo{c.pai}, escrita::kTabela<kAvo, escrita::kNenhumEspecial, kPaiEFilho>),
                  "<pai>" + std::string(c.xml) + "</pai>");
    }
}

TEST(TabelasEscrita, ASubgruposSpecialKeepsTheRowsIDInItsAlerts) {
    DonoDosFilhos dono;
    const TPaiDeSubgrupos pai{"p", {"longo demais"}, {"b"}};
    dono.Escrever(pai, escrita::kTabela<kPaiDeSubgrupos, escrita::kNenhumEspecial, kSoOFilho>);
    ASSERT_EQ(dono.gerador.ListaDeAlertas.size(), 1u);
    EXPECT_NE(dono.gerador.ListaDeAlertas[0].find("ID:S02/texto(Texto) - Tamanho maior que o máximo permitido"),
              std::string::npos);
}

// An owner whose special on a Subgrupo row weighs only what the group's
// object cannot tell (here its parent's name) and leaves the writing to the
// walk.
class DonoQueEscolhe : public DonoDosFilhos {
public:
    void EscreveFilho(const Campo<TPaiDeSubgrupos>& linha, const TPaiDeSubgrupos& pai);
    std::string Escrever(const TPaiDeSubgrupos& pai);

private:
    escrita::EscritaDeTabelas<DonoQueEscolhe> Tabelas() { return {*this, gerador, 4.00}; }
};

constexpr Especial<DonoQueEscolhe, TPaiDeSubgrupos> kEscolheOFilho[] = {{"filho", &DonoQueEscolhe::EscreveFilho}};
constexpr Especial<DonoQueEscolhe, TFilhoComEspeciais> kDoFilhoEscolhido[] = {
    {"texto", &DonoQueEscolhe::EscreveTexto},
    {"neto", &DonoQueEscolhe::EscreveNeto},
};
constexpr escrita::FilhoDaEscrita<DonoQueEscolhe> kFilhoEscolhido[] = {
    escrita::kFilho<kFilhoComEspeciais, kDoFilhoEscolhido>};

void DonoQueEscolhe::EscreveFilho(const Campo<TPaiDeSubgrupos>& linha, const TPaiDeSubgrupos& pai) {
    if (pai.nome != "sem") Tabelas().Subgrupo(linha, pai, kFilhoEscolhido);
}

std::string DonoQueEscolhe::Escrever(const TPaiDeSubgrupos& pai) {
    Tabelas().Campos(pai, escrita::kTabela<kPaiDeSubgrupos, kEscolheOFilho, kFilhoEscolhido>);
    return gerador.ArquivoFormatoXML;
}

TEST(TabelasEscrita, ASpecialOnASubgrupoRowMayLeaveTheGroupToTheWalkAfterWeighingWhatTheGroupCannotTell) {
    const struct {
        const char* caso;
        TPaiDeSubgrupos pai;
        const char* xml;
    } casos[] = {
        {"let through: written with the list's specials",
         {"p", {"a"}, {"b"}},
         "<nome>p</nome><filho><texto>Xa</texto><neto/></filho><outro><texto>Xb</texto><neto/></outro>"},
        {"let through but holding nothing: left out by the row's presence rule",
         {"p", {" "}, {"b"}},
         "<nome>p</nome><outro><texto>Xb</texto><neto/></outro>"},
        {"held back by the special", {"sem", {"a"}, {"b"}}, "<nome>sem</nome><outro><texto>Xb</texto><neto/></outro>"},
    };
    for (const auto& c : casos) EXPECT_EQ(DonoQueEscolhe().Escrever(c.pai), c.xml) << c.caso;
}

// A group the owner opens: its attributes escaped in the XML, so that a
// quote or an "&" cannot break the element, and the first given to the text
// form as it is, as a field's value is.
TEST(TabelasEscrita, AGroupTheOwnerOpensEscapesItsAttributesInTheXmlAndGivesTheTextFormTheFirstAsItIs) {
    for (const bool comTexto : {false, true}) {
        common::TGerador gerador;
        if (comTexto) gerador.LayoutArquivoTXT = {"<Z04>Z04|XCAMPO\u00a8|XTEXTO\u00a8|"};
        escrita::EscreverGrupo(gerador, "obsCont", "Z04", {{"xCampo", "Loja \"A\" & <B>"}, {"n", "1"}},
                               [&] { gerador.wCampo(tcStr, "Z05", "xTexto", 1, 60, 1, "texto"); });
        gerador.gtAjustarRegistros("NFe1");
        EXPECT_EQ(gerador.ArquivoFormatoXML,
                  "<obsCont xCampo=\"Loja &quot;A&quot; &amp; &lt;B&gt;\" n=\"1\"><xTexto>texto</xTexto></obsCont>");
        EXPECT_EQ(gerador.ArquivoFormatoTXT, comTexto ? "Z04|Loja \"A\" & <B>|texto|\r\n" : "");
        EXPECT_EQ(gerador.LayoutArquivoTXT.size(), comTexto ? 1U : 0U) << "o leiaute volta ao gerador";
    }
}

}  // namespace
}  // namespace quorlen::common::tabelas
