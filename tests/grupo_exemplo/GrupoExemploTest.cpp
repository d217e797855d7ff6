// The groups scripts/check-example-group adds to ide and to the item in a copy
// of the tree (gExemplo.patch: their classes, their members, their tables and
// their rows, Subgrupo and SubgrupoLista rows) are written, read and carried
// through the INI form by the walks alone; CamposEsquemaTest.cpp, built in
// too, checks their rows against a package that declares them.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "fiscal/nfe_component/ini/NFeIni.h"
#include "platform/DateTime.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfe {
namespace {

std::unique_ptr<TNFe> NotaDeExemplo() {
    auto nfe = std::make_unique<TNFe>();
    TNFeR leitor(*nfe);
    leitor.Leitor.SetArquivo(test::ReadFile(test::FixturePath("nfe/NFe-55-v400-valida.xml")));
    leitor.LerXml();
    return nfe;
}

std::string Escrever(TNFe& nfe) {
    TNFeW escritor(nfe);
    escritor.GerarXml();
    return escritor.Gerador.ArquivoFormatoXML;
}

std::unique_ptr<TNFe> Ler(const std::string& xml) {
    auto nfe = std::make_unique<TNFe>();
    TNFeR leitor(*nfe);
    leitor.Leitor.SetArquivo(xml);
    leitor.LerXml();
    return nfe;
}

// The note written holds each text of noXml, its INI form noIni; read back
// from either, the part of the note is what was written.
template <typename Parte>
void IdaEVolta(TNFe& nfe, Parte parte, std::initializer_list<std::string_view> noXml, std::string_view noIni) {
    const std::string xml = Escrever(nfe);
    for (std::string_view trecho : noXml) EXPECT_NE(xml.find(trecho), std::string::npos) << trecho << "\n" << xml;
    EXPECT_EQ(parte(*Ler(xml)), parte(nfe));

    const std::string ini = nfecomp::GerarNFeIni(nfe, {});
    EXPECT_NE(ini.find(noIni), std::string::npos) << ini;
    TNFe relida;
    nfecomp::LerNFeIni(ini, relida, {});
    EXPECT_EQ(parte(relida), parte(nfe));
}

// The member of ide.
template <auto Membro>
void IdaEVolta(TNFe& nfe, std::initializer_list<std::string_view> noXml, std::string_view noIni) {
    constexpr auto doIde = [](const TNFe& n) -> const auto& { return n.Ide.*Membro; };
    IdaEVolta(nfe, doIde, noXml, noIni);
}

TEST(GrupoExemplo, TheGroupIsWrittenReadAndCarriedThroughTheIniForm) {
    auto nfe = NotaDeExemplo();
    nfe->Ide.gExemplo.cExemplo = "07";
    nfe->Ide.gExemplo.pExemplo = platform::Currency::FromDouble(12.5);
    nfe->Ide.gExemplo.dExemplo = platform::EncodeDate(2024, 3, 15);

    IdaEVolta<&TIde::gExemplo>(*nfe,
                               {"<verProc>",
                                "<gExemplo><cExemplo>07</cExemplo><pExemplo>12.50</pExemplo>"
                                "<dExemplo>2024-03-15</dExemplo></gExemplo><NFref>"},
                               "[gExemplo]\r\ncExemplo=07\r\npExemplo=12.5\r\ndExemplo=15/03/2024\r\n");
}

// The group of two codes and a rate: a government purchase with a rate of 0
// is a value of the group, not the absence of one. Its codes go through
// their tables both ways, at a value other than the fresh one's and at the
// fresh one's alike.
TEST(GrupoExemplo, AGroupOfTwoCodesAndARateOfZeroIsWrittenReadAndCarriedThroughTheIniForm) {
    auto nfe = NotaDeExemplo();
    nfe->Ide.gExemploGov.tpEnteExemplo = TpcnEnteExemplo::teMunicipio;
    nfe->Ide.gExemploGov.tpOperExemplo = TpcnOperacaoExemplo::toFornecimento;

    const std::string xml = Escrever(*nfe);
    EXPECT_NE(xml.find("<gExemploGov><tpEnteExemplo>4</tpEnteExemplo><pRedExemplo>0.00</pRedExemplo>"
                       "<tpOperExemplo>1</tpOperExemplo></gExemploGov><NFref>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(Ler(xml)->Ide.gExemploGov, nfe->Ide.gExemploGov);

    const std::string ini = nfecomp::GerarNFeIni(*nfe, {});
    EXPECT_NE(ini.find("[gExemploGov]\r\ntpEnteExemplo=4\r\npRedExemplo=0\r\ntpOperExemplo=1\r\n"), std::string::npos)
        << ini;
    TNFe relida;
    nfecomp::LerNFeIni(ini, relida, {});
    EXPECT_EQ(relida.Ide.gExemploGov, nfe->Ide.gExemploGov);
}

// Any one value a fresh group does not hold, a code included, puts the group
// out; the fresh values alone leave it out of the XML and the INI form.
TEST(GrupoExemplo, AnyValueOfTheGroupOfCodesOtherThanAFreshOnesPutsItOut) {
    const struct {
        const char* caso;
        TpcnEnteExemplo ente;
        double reducao;
        TpcnOperacaoExemplo operacao;
        bool escrito;
    } casos[] = {
        {"fresh", TpcnEnteExemplo::teUniao, 0, TpcnOperacaoExemplo::toFornecimento, false},
        {"the first code", TpcnEnteExemplo::teEstado, 0, TpcnOperacaoExemplo::toFornecimento, true},
        {"the second code", TpcnEnteExemplo::teUniao, 0, TpcnOperacaoExemplo::toRecebimento, true},
        {"the rate", TpcnEnteExemplo::teUniao, 12.5, TpcnOperacaoExemplo::toFornecimento, true},
    };
    for (const auto& c : casos) {
        auto nfe = NotaDeExemplo();
        nfe->Ide.gExemploGov.tpEnteExemplo = c.ente;
        nfe->Ide.gExemploGov.pRedExemplo = platform::Currency::FromDouble(c.reducao);
        nfe->Ide.gExemploGov.tpOperExemplo = c.operacao;
        const std::string xml = Escrever(*nfe);
        EXPECT_EQ(xml.find("<gExemploGov>") != std::string::npos, c.escrito) << c.caso;
        EXPECT_EQ(nfecomp::GerarNFeIni(*nfe, {}).find("[gExemploGov]") != std::string::npos, c.escrito) << c.caso;
        EXPECT_EQ(Ler(xml)->Ide.gExemploGov, nfe->Ide.gExemploGov) << c.caso;
    }
}

TEST(GrupoExemplo, AnOptionalGroupHoldingNothingIsLeftOutAndAnAbsentOneReadsAsNothing) {
    auto nfe = NotaDeExemplo();
    const std::string xml = Escrever(*nfe);
    EXPECT_EQ(xml.find("gExemplo"), std::string::npos);
    EXPECT_EQ(nfecomp::GerarNFeIni(*nfe, {}).find("gExemplo"), std::string::npos);
    EXPECT_EQ(Ler(xml)->Ide.gExemplo, TgExemplo());
}

// The rows' sizes reach the field writer: a code of one digit is an alert
// under the row's ID.
TEST(GrupoExemplo, TheFieldWriterChecksTheGroupsRows) {
    auto nfe = NotaDeExemplo();
    nfe->Ide.gExemplo.cExemplo = "7";
    nfe->Ide.gExemplo.pExemplo = platform::Currency::FromDouble(12.5);
    nfe->Ide.gExemplo.dExemplo = platform::EncodeDate(2024, 3, 15);
    TNFeW escritor(*nfe);
    EXPECT_FALSE(escritor.GerarXml());
    // The note's other groups may have alerts of their own; the group's is one.
    const auto& alertas = escritor.Gerador.ListaDeAlertas;
    const auto doGrupo = std::find_if(alertas.begin(), alertas.end(),
                                      [](const std::string& a) { return a.find("<gExemplo>") != std::string::npos; });
    ASSERT_NE(doGrupo, alertas.end());
    EXPECT_NE(doGrupo->find("B30a/cExemplo"), std::string::npos) << *doGrupo;
    EXPECT_EQ(std::count_if(alertas.begin(), alertas.end(),
                            [](const std::string& a) { return a.find("<gExemplo>") != std::string::npos; }),
              1);
}

// ---- the repeating group ----

void ComItens(TNFe& nfe, int quantos) {
    for (int i = 1; i <= quantos; ++i) {
        TgExemploItem& item = nfe.Ide.gExemploItem.New();
        item.cItem = "0" + std::to_string(i);
        item.vItem = platform::Currency::FromDouble(i + 0.5);
    }
}

TEST(GrupoExemplo, TheRepeatingGroupIsWrittenEntryByEntryReadBackAndNumberedInTheIniForm) {
    auto nfe = NotaDeExemplo();
    ComItens(*nfe, 2);
    IdaEVolta<&TIde::gExemploItem>(*nfe,
                                   {"<gExemploItem><cItem>01</cItem><vItem>1.50</vItem></gExemploItem>"
                                    "<gExemploItem><cItem>02</cItem><vItem>2.50</vItem></gExemploItem><NFref>"},
                                   "[gExemploItem001]\r\ncItem=01\r\nvItem=1.5\r\n"
                                   "[gExemploItem002]\r\ncItem=02\r\nvItem=2.5\r\n");
}

// Past the layout's five entries the list is written whole, followed by the
// limit's alert under the group row's ID.
TEST(GrupoExemplo, ARepeatingGroupPastItsLimitIsWrittenWholeFollowedByTheLimitsAlert) {
    auto nfe = NotaDeExemplo();
    ComItens(*nfe, 6);
    TNFeW escritor(*nfe);
    EXPECT_FALSE(escritor.GerarXml());
    const auto& alertas = escritor.Gerador.ListaDeAlertas;
    EXPECT_EQ(std::count_if(alertas.begin(), alertas.end(),
                            [](const std::string& a) {
                                return a.find(
                                           "ID:B31/gExemploItem(Item do exemplo) - Número de ocorrências maior que "
                                           "o máximo permitido - Máximo 5") != std::string::npos;
                            }),
              1);
    EXPECT_NE(escritor.Gerador.ArquivoFormatoXML.find("<cItem>06</cItem>"), std::string::npos);
}

// ---- the item's repeating group ----

// The list of the note's second item, so that its sections carry an item
// number other than its own entries'.
const TgExemploDetCollection& AjustesDoSegundoItem(const TNFe& nfe) { return nfe.Det.Items(1).gExemploDet; }

void ComAjustes(TNFe& nfe, int quantos) {
    for (int i = 1; i <= quantos; ++i) {
        TgExemploDet& ajuste = nfe.Det.Items(1).gExemploDet.New();
        ajuste.tpAjusteExemplo = kAjustesExemplo[static_cast<std::size_t>(i) % std::size(kAjustesExemplo)].Valor;
        ajuste.vAjusteExemplo = platform::Currency::FromDouble(i + 0.25);
        ajuste.xAjusteExemplo = "Ajuste " + std::to_string(i);
    }
}

// The group closes the item, after its observations; its codes go through
// their table both ways, a reason with markup is escaped and read back, and
// its optional attribute is in the start tag of the entry that gives it
// alone. The first item, without entries, reads back none.
TEST(GrupoExemplo, TheItemsRepeatingGroupIsWrittenInDetReadBackAndNumberedAfterItsItemInTheIniForm) {
    auto nfe = NotaDeExemplo();
    TDetCollectionItem& item = nfe->Det.Items(1);
    item.obsCont.xCampo = "Lote";
    item.obsCont.xTexto = "A1";
    TgExemploDet& debito = item.gExemploDet.New();
    debito.cRefExemplo = "NF 123";
    debito.tpAjusteExemplo = TpcnAjusteExemplo::taDebito;
    debito.vAjusteExemplo = platform::Currency::FromDouble(10.5);
    debito.xAjusteExemplo = "Frete & seguro";
    TgExemploDet& estorno = item.gExemploDet.New();
    estorno.tpAjusteExemplo = TpcnAjusteExemplo::taEstorno;
    estorno.vAjusteExemplo = platform::Currency::FromDouble(3);
    estorno.xAjusteExemplo = "Estorno";

    IdaEVolta(*nfe, AjustesDoSegundoItem,
              {"</obsItem><gExemploDet cRefExemplo=\"NF 123\"><tpAjusteExemplo>2</tpAjusteExemplo>"
               "<vAjusteExemplo>10.50</vAjusteExemplo><xAjusteExemplo>Frete &amp; seguro</xAjusteExemplo></gExemploDet>"
               "<gExemploDet><tpAjusteExemplo>3</tpAjusteExemplo><vAjusteExemplo>3.00</vAjusteExemplo>"
               "<xAjusteExemplo>Estorno</xAjusteExemplo></gExemploDet></det>"},
              "[gExemploDet002001]\r\ncRefExemplo=NF 123\r\ntpAjusteExemplo=2\r\nvAjusteExemplo=10.5\r\n"
              "xAjusteExemplo=Frete & seguro\r\n"
              "[gExemploDet002002]\r\ncRefExemplo=\r\ntpAjusteExemplo=3\r\nvAjusteExemplo=3\r\n"
              "xAjusteExemplo=Estorno\r\n");
    EXPECT_EQ(Ler(Escrever(*nfe))->Det.Items(0).gExemploDet.Count(), 0);
}

// The attribute's size is checked by its row, as a field's: a reference
// longer than twenty letters is written all the same, after the field
// writer's alert under the row's ID, which names no value.
TEST(GrupoExemplo, TheOptionalAttributesSizeIsAlertedUnderItsRowsID) {
    auto nfe = NotaDeExemplo();
    ComAjustes(*nfe, 1);
    nfe->Det.Items(1).gExemploDet.Items(0).cRefExemplo = "referencia-de-21-letras";
    TNFeW escritor(*nfe);
    EXPECT_FALSE(escritor.GerarXml());
    const auto& alertas = escritor.Gerador.ListaDeAlertas;
    EXPECT_EQ(std::count_if(alertas.begin(), alertas.end(),
                            [](const std::string& a) {
                                return a.ends_with(
                                    "ID:VB01a/cRefExemplo(Referência do ajuste do exemplo) - Tamanho "
                                    "maior que o máximo permitido.");
                            }),
              1)
        << testing::PrintToString(alertas);
    EXPECT_NE(escritor.Gerador.ArquivoFormatoXML.find("<gExemploDet cRefExemplo=\"referencia-de-21-letras\">"),
              std::string::npos);
}

// Every entry is written and carried whatever the count: none leaves the
// group out of both forms, and past the layout's twelve the list is written
// whole, followed by the limit's alert under the row's ID.
TEST(GrupoExemplo, TheItemsRepeatingGroupIsWrittenWholeAndPastItsLimitFollowedByTheLimitsAlert) {
    constexpr std::string_view kAlerta =
        "ID:VB01/gExemploDet(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 12";
    for (int quantos : {0, 1, 12, 13}) {
        auto nfe = NotaDeExemplo();
        ComAjustes(*nfe, quantos);
        TNFeW escritor(*nfe);
        escritor.GerarXml();
        const std::string& xml = escritor.Gerador.ArquivoFormatoXML;
        const auto& alertas = escritor.Gerador.ListaDeAlertas;
        EXPECT_EQ(std::count_if(alertas.begin(), alertas.end(),
                                [&](const std::string& a) { return a.find(kAlerta) != std::string::npos; }),
                  quantos > 12 ? 1 : 0)
            << quantos;
        EXPECT_EQ(test::CountOf(xml, "<gExemploDet>"), quantos) << quantos;
        EXPECT_EQ(AjustesDoSegundoItem(*Ler(xml)), AjustesDoSegundoItem(*nfe)) << quantos;

        const std::string ini = nfecomp::GerarNFeIni(*nfe, {});
        EXPECT_EQ(test::CountOf(ini, "[gExemploDet"), quantos) << quantos;
        TNFe relida;
        nfecomp::LerNFeIni(ini, relida, {});
        EXPECT_EQ(AjustesDoSegundoItem(relida), AjustesDoSegundoItem(*nfe)) << quantos;
    }
}

}  // namespace
}  // namespace quorlen::nfe
