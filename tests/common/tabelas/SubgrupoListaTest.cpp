// A group that repeats, as a row of its parent's table (SubgrupoLista): the
// reader's, the writer's and the INI form's walks reach every entry of the
// list by themselves, each entry's own child group too.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/tabelas/IniTabelas.h"
#include "fiscal/common/tabelas/Leitura.h"
#include "fiscal/common/tabelas/Subgrupo.h"
#include "platform/Currency.h"
#include "platform/IniFile.h"
#include "platform/OwnedList.h"

namespace quorlen::common::tabelas {
namespace {

using platform::Currency;

struct TNota {
    std::string obs;
};

struct TEntrada {
    std::string codigo;
    Currency valor;
    TNota nota;
};

struct TPai {
    std::string nome;
    platform::OwnedList<TEntrada> entradas;
    std::string fim;
};

constexpr Campo<TNota> kNota[] = {
    Valor("E04", "obs", tcStr, 1, 20, 1, &TNota::obs, "Observação"),
};

constexpr Campo<TEntrada> kEntrada[] = {
    Valor("E02", "codigo", tcStr, 2, 2, 1, &TEntrada::codigo, "Código"),
    Valor("E03", "valor", tcDe2, 1, 15, 0, &TEntrada::valor, "Valor"),
    Subgrupo<&TEntrada::nota, kNota>("E03a", "nota", 0),
};

constexpr Campo<TPai> kPai[] = {
    Valor("P01", "nome", tcStr, 1, 20, 1, &TPai::nome, "Nome"),
    SubgrupoLista<&TPai::entradas, kEntrada>("E01", "entrada", 0, 2, "Entrada do teste"),
    Valor("P02", "fim", tcStr, 1, 20, 0, &TPai::fim, "Fim"),
};

struct TEsperada {
    std::string codigo;
    double valor;
    std::string obs;
};

void ConfereEntradas(const TPai& pai, const std::vector<TEsperada>& esperadas) {
    ASSERT_EQ(pai.entradas.Count(), static_cast<int>(esperadas.size()));
    for (int i = 0; i < pai.entradas.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pai.entradas.Items(i).codigo, esperadas[i].codigo);
        EXPECT_EQ(pai.entradas.Items(i).valor, Currency::FromDouble(esperadas[i].valor));
        EXPECT_EQ(pai.entradas.Items(i).nota.obs, esperadas[i].obs);
    }
}

TPai ComEntradas(const std::vector<TEsperada>& entradas) {
    TPai pai;
    pai.nome = "PAI";
    for (const TEsperada& e : entradas) {
        TEntrada& nova = pai.entradas.New();
        nova.codigo = e.codigo;
        nova.valor = Currency::FromDouble(e.valor);
        nova.nota.obs = e.obs;
    }
    return pai;
}

void Ler(const std::string& documento, TPai& pai) {
    common::TLeitor leitor;
    leitor.SetArquivo(documento);
    ASSERT_FALSE(leitor.rExtrai(1, "pai").empty());
    leitura::LerCampos(leitor, pai, kPai, 4.00);
}

class Dono {};

common::TGerador Escrever(const TPai& pai) {
    common::TGerador gerador;
    Dono dono;
    escrita::EscritaDeTabelas<Dono>(dono, gerador, 4.00).Grupo("pai", "P00", pai, escrita::kTabela<kPai>);
    return gerador;
}

// Every occurrence inside the parent, in the document's order, each with its
// own child group; an entry of the same tag outside the parent is not the
// parent's, and what the list held before is gone.
TEST(SubgrupoLista, TheReaderTakesEveryOccurrenceInsideTheParentInOrderIntoAnEmptiedList) {
    TPai pai = ComEntradas({{"99", 9, "velha"}});
    Ler("<raiz><pai><nome>PAI</nome>"
        "<entrada><codigo>01</codigo><valor>1.50</valor></entrada>"
        "<entrada><codigo>02</codigo><nota><obs>SEGUNDA</obs></nota></entrada>"
        "<entrada><codigo>03</codigo><valor>3.00</valor><nota><obs>TERCEIRA</obs></nota></entrada>"
        "<fim>F</fim></pai><entrada><codigo>04</codigo></entrada></raiz>",
        pai);
    EXPECT_EQ(pai.nome, "PAI");
    EXPECT_EQ(pai.fim, "F");
    ConfereEntradas(pai, {{"01", 1.5, ""}, {"02", 0, "SEGUNDA"}, {"03", 3, "TERCEIRA"}});

    Ler("<pai><nome>SEM</nome></pai>", pai);
    EXPECT_EQ(pai.entradas.Count(), 0);
}

// Every entry is written, an empty one too, in the parent's table's place;
// a list longer than its limit is written whole after the limit's alert.
TEST(SubgrupoLista, TheWriterWritesEveryEntryAndAlertsOnceWhenTheListPassesItsLimit) {
    const struct {
        const char* caso;
        std::vector<TEsperada> entradas;
        std::string xml;
        std::vector<std::string> alertas;
    } casos[] = {
        {"none", {}, "<pai><nome>PAI</nome></pai>", {}},
        {"two, the limit, one of them empty",
         {{"01", 1.5, "NOTA"}, {"", 0, ""}},
         "<pai><nome>PAI</nome><entrada><codigo>01</codigo><valor>1.50</valor><nota><obs>NOTA</obs></nota></entrada>"
         "<entrada><codigo/></entrada></pai>",
         {"ID:E02/codigo(Código)"}},
        {"three, one past the limit",
         {{"01", 0, ""}, {"02", 0, ""}, {"03", 0, ""}},
         "<pai><nome>PAI</nome><entrada><codigo>01</codigo></entrada><entrada><codigo>02</codigo></entrada>"
         "<entrada><codigo>03</codigo></entrada></pai>",
         {"ID:E01/entrada(Entrada do teste) - Número de ocorrências maior que o máximo permitido - Máximo 2."}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const TPai pai = ComEntradas(c.entradas);
        const common::TGerador gerador = Escrever(pai);
        EXPECT_EQ(gerador.ArquivoFormatoXML, c.xml);
        ASSERT_EQ(gerador.ListaDeAlertas.size(), c.alertas.size());
        for (std::size_t i = 0; i < c.alertas.size(); ++i)
            EXPECT_NE(gerador.ListaDeAlertas[i].find(c.alertas[i]), std::string::npos) << gerador.ListaDeAlertas[i];
        TPai relido;
        Ler(gerador.ArquivoFormatoXML, relido);
        ConfereEntradas(relido, c.entradas);
    }
}

struct TSoLista {
    platform::OwnedList<TEntrada> entradas;
};

constexpr Campo<TSoLista> kSoLista[] = {
    SubgrupoLista<&TSoLista::entradas, kEntrada>("E01", "entrada", 0, 2, "Entrada do teste"),
};

struct TAvo {
    TSoLista pai;
};

constexpr Campo<TAvo> kAvo[] = {
    Subgrupo<&TAvo::pai, kSoLista>("P00", "pai", 0),
};

// An optional group that holds nothing but a list stands when the list holds
// an entry, an empty one too, and is left out when the list holds none.
TEST(SubgrupoLista, AGroupHoldingOnlyAListStandsWhenTheListHoldsAnEntry) {
    TAvo avo;
    EXPECT_FALSE(GrupoPresente(avo.pai, kSoLista));
    common::TGerador vazio;
    Dono dono;
    escrita::EscritaDeTabelas<Dono>(dono, vazio, 4.00).Grupo("avo", "A00", avo, escrita::kTabela<kAvo>);
    EXPECT_EQ(vazio.ArquivoFormatoXML, "<avo></avo>");

    avo.pai.entradas.New();
    EXPECT_TRUE(GrupoPresente(avo.pai, kSoLista));
    common::TGerador comEntrada;
    escrita::EscritaDeTabelas<Dono>(dono, comEntrada, 4.00).Grupo("avo", "A00", avo, escrita::kTabela<kAvo>);
    EXPECT_EQ(comEntrada.ArquivoFormatoXML, "<avo><pai><entrada><codigo/></entrada></pai></avo>");
}

struct SemContexto {
    static constexpr bool kAusenteMantem = false;
};

constexpr auto kPaiIni = ini::LinhasDe<kPai, SemContexto>();

// Each entry is the section of its tag, the parent's numbers and its own in
// three digits; its child group's section carries the entry's numbers. The
// reader goes up to the first number whose code (the first required row) is
// missing, empty or "FIM", and adds the entries to the list.
TEST(SubgrupoLista, TheIniFormNumbersEachEntryAfterItsParentAndReadsUpToTheFirstWithoutItsCode) {
    const TPai pai = ComEntradas({{"01", 1.5, "NOTA"}, {"02", 0, ""}});
    ini::EscritaCom<SemContexto> escrita(std::nullopt, {});
    ini::EscreverCampos(escrita, "Pai005", pai, ini::Linhas(kPaiIni));
    EXPECT_EQ(escrita.Resultado(),
              "[Pai005]\r\nnome=PAI\r\nfim=\r\n[entrada005001]\r\ncodigo=01\r\nvalor=1.5\r\n[nota005001]\r\n"
              "obs=NOTA\r\n[entrada005002]\r\ncodigo=02\r\nvalor=0\r\n");

    const struct {
        const char* caso;
        std::string texto;
        std::vector<TEsperada> entradas;
    } casos[] = {
        {"as written", escrita.Resultado(), {{"01", 1.5, "NOTA"}, {"02", 0, ""}}},
        {"a gap ends the list", "[entrada005001]\ncodigo=01\n[entrada005003]\ncodigo=03\n", {{"01", 0, ""}}},
        {"FIM ends the list", "[entrada005001]\ncodigo=01\n[entrada005002]\ncodigo=FIM\n", {{"01", 0, ""}}},
        {"an empty code ends the list", "[entrada005001]\ncodigo=\n[entrada005002]\ncodigo=02\n", {}},
        {"another parent's numbers are not its", "[entrada004001]\ncodigo=01\n", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        platform::IniFile arquivo;
        arquivo.LoadFromText(c.texto);
        ini::LeituraCom<SemContexto> leitura(arquivo, {});
        TPai relido;
        ini::LerCampos(leitura, "Pai005", relido, ini::Linhas(kPaiIni));
        ConfereEntradas(relido, c.entradas);
    }
}

// A form whose list is a family of its own (another name, two digits, its
// own stop test) and whose other list it places itself.
struct ComFamilia {
    static constexpr bool kAusenteMantem = false;
    static const ini::SecaoDeSubgrupo<ComFamilia>* SecaoDaTabela(const Colunas* tabela);
};

constexpr auto kEntradaNaFamilia = ini::LinhasDe<kEntrada, ComFamilia>();
constexpr ini::DescFamilia<TEntrada, ComFamilia> kFamiliaItem{
    .nomes = {"Item", "entrada"}, .campos = kEntradaNaFamilia, .parada = ini::PreenchidoNaoFIM("valor"), .largura = 2};
constexpr ini::SecaoDeSubgrupo<ComFamilia> kSecoesDaFamilia[] = {ini::NaFamilia<kEntrada, kFamiliaItem>()};

const ini::SecaoDeSubgrupo<ComFamilia>* ComFamilia::SecaoDaTabela(const Colunas* tabela) {
    for (const auto& secao : kSecoesDaFamilia)
        if (secao.tabela == tabela) return &secao;
    return nullptr;
}

struct NaOrdemPropria {
    static constexpr bool kAusenteMantem = false;
    static const ini::SecaoDeSubgrupo<NaOrdemPropria>* SecaoDaTabela(const Colunas* tabela) {
        static constexpr ini::SecaoDeSubgrupo<NaOrdemPropria> kPropria =
            ini::NaOrdemDoFormulario<kEntrada, NaOrdemPropria>();
        return tabela == kPropria.tabela ? &kPropria : nullptr;
    }
};

// The family the form gives the list names, numbers and stops its entries
// (two digits after the parent's numbers, up to the first without a value);
// a list the form places itself is left to it by the walk.
TEST(SubgrupoLista, TheIniFormGivesAListTheFamilyItsContextNamesOrLeavesItToTheFormsOwnPlace) {
    const TPai pai = ComEntradas({{"01", 1.5, "NOTA"}, {"02", 2, ""}});
    constexpr auto kPaiNaFamilia = ini::LinhasDe<kPai, ComFamilia>();
    ini::EscritaCom<ComFamilia> escrita(std::nullopt, {});
    ini::EscreverCampos(escrita, "Pai005", pai, ini::Linhas(kPaiNaFamilia));
    EXPECT_EQ(escrita.Resultado(),
              "[Pai005]\r\nnome=PAI\r\nfim=\r\n[Item00501]\r\ncodigo=01\r\nvalor=1.5\r\n[nota00501]\r\n"
              "obs=NOTA\r\n[Item00502]\r\ncodigo=02\r\nvalor=2\r\n");

    const struct {
        const char* caso;
        std::string texto;
        std::vector<TEsperada> entradas;
    } casos[] = {
        {"as written", escrita.Resultado(), {{"01", 1.5, "NOTA"}, {"02", 2, ""}}},
        {"by the alias", "[entrada00501]\ncodigo=07\nvalor=7\n", {{"07", 7, ""}}},
        {"the family's own stop test", "[Item00501]\ncodigo=01\nvalor=1\n[Item00502]\ncodigo=02\n", {{"01", 1, ""}}},
        {"three digits are not its", "[Item005001]\ncodigo=01\nvalor=1\n", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        platform::IniFile arquivo;
        arquivo.LoadFromText(c.texto);
        ini::LeituraCom<ComFamilia> leitura(arquivo, {});
        TPai relido;
        ini::LerCampos(leitura, "Pai005", relido, ini::Linhas(kPaiNaFamilia));
        ConfereEntradas(relido, c.entradas);
    }

    constexpr auto kPaiNaOrdem = ini::LinhasDe<kPai, NaOrdemPropria>();
    ini::EscritaCom<NaOrdemPropria> semLista(std::nullopt, {});
    ini::EscreverCampos(semLista, "Pai005", pai, ini::Linhas(kPaiNaOrdem));
    EXPECT_EQ(semLista.Resultado(), "[Pai005]\r\nnome=PAI\r\nfim=\r\n");
    platform::IniFile arquivo;
    arquivo.LoadFromText(escrita.Resultado() + "[entrada005001]\ncodigo=01\n");
    ini::LeituraCom<NaOrdemPropria> leitura(arquivo, {});
    TPai relido;
    ini::LerCampos(leitura, "Pai005", relido, ini::Linhas(kPaiNaOrdem));
    EXPECT_EQ(relido.entradas.Count(), 0);
}

}  // namespace
}  // namespace quorlen::common::tabelas
