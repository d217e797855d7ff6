// Every list of the coupon written at its limit and one past it: all entries
// are written, and past the limit one alert names it, given before the
// entries or after the whole list as the list's place is; a list without a
// limit is never alerted. The table holds every list the coupon's tables
// have.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "fiscal/cfe_sat/cfe/CFeW.h"
#include "fiscal/cfe_sat/cfe/campos/CamposInfCFe.h"
#include "fiscal/cfe_sat/cfe/campos/CamposItens.h"
#include "tests/cfe_sat/support/CFeModelos.h"
#include "tests/support/ListAlerts.h"

namespace quorlen::test {
namespace {

using common::tabelas::LinhaDeSubgrupo;

template <typename Lista, typename Entrada>
void Encher(Lista& lista, int quantas, Entrada entrada) {
    lista.Clear();
    for (int i = 0; i < quantas; ++i) entrada(lista.New());
}

const ListCase<sat::TCFe> kListas[] = {
    {"H01/det", 500,
     [](sat::TCFe& c, int q) {
         const sat::TDetCollectionItem modelo = c.Det[0];
         c.Det.Clear();
         for (int i = 1; i <= q; ++i) {
             sat::TDetCollectionItem& item = c.Det.New() = modelo;
             item.nItem = i;
             item.Prod.cProd.clear();
         }
     },
     "<det nItem=", "ID:I02/cProd(", ListAlertPlace::AfterEntries,
     "ID:H02/nItem(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 500."},
    {"WA02/MP", 10, [](sat::TCFe& c, int q) { Encher(c.Pagto, q, [](auto& mp) { mp.cAut = std::string(21, '9'); }); },
     "<MP>", "ID:WA07/cAut(", ListAlertPlace::BeforeEntries,
     "ID:WA02/MP(Grupo de informações sobre Pagamento do CFe) - Número de ocorrências maior que o máximo "
     "permitido - Máximo 10."},
    {"I18/obsFiscoDet", 10,
     [](sat::TCFe& c, int q) { Encher(c.Det[0].Prod.obsFiscoDet, q, [](auto& o) {
                                   o = {"Cod.Prod", "Lote"};
                               }); },
     "<obsFiscoDet ", nullptr, ListAlertPlace::NoLimit, nullptr},
    {"ZA01/obsFisco", 10, [](sat::TCFe& c, int q) { Encher(c.obsFisco, q, [](auto& o) {
                                                        o = {"", "t"};
                                                    }); },
     "<obsFisco ", "ID:ZA02/xCampo(", ListAlertPlace::BeforeEntries,
     "ID:ZA01/obsFisco(Observações de interesse do Fisco) - Número de ocorrências maior que o máximo permitido - "
     "Máximo 10."},
    {"Z03/obsFisco", 10,
     [](sat::TCFe& c, int q) {
         c.infCFe.versaoDadosEnt = M("0.07");
         Encher(c.InfAdic.obsFisco, q, [](auto& o) { o = {"", "t"}; });
     },
     "<obsFisco ", "ID:Z04/xCampo(", ListAlertPlace::BeforeEntries,
     "ID:Z03/obsFisco(Observações de interesse do Fisco) - Número de ocorrências maior que o máximo permitido - "
     "Máximo 10."},
};

TEST(CFeWListas, EveryListIsWrittenWholeAndPastItsLimitAlertedOnceInItsPlace) {
    for (const ListCase<sat::TCFe>& lista : kListas) {
        for (const int quantas : {lista.limit, lista.limit + 1}) {
            SCOPED_TRACE(std::string(lista.row) + " com " + std::to_string(quantas));
            sat::TCFe cfe;
            PreencherCFeNormal(cfe);
            lista.fill(cfe, quantas);
            sat::TCFeW escritor(cfe);
            const bool escrita = escritor.GerarXml(false);
            CheckWrittenList(lista, quantas, escrita, escritor.Gerador.ArquivoFormatoXML,
                             escritor.Gerador.ListaDeAlertas);
        }
    }
}

// A list added to a table joins the table of lists with its place.
TEST(CFeWListas, TheTableOfListsHoldsEveryListOfTheCouponsTables) {
    // The coupon, and the tables whose group rows the walks do not reach by
    // themselves: the writer writes them.
    const std::span<const LinhaDeSubgrupo> tabelas[] = {RowsOf<sat::campos::kInfCFe>(), RowsOf<sat::campos::kDet>(),
                                                        RowsOf<sat::campos::kPgto>()};
    EXPECT_EQ(ListsWithoutCase<sat::TCFe>(tabelas, kListas), std::set<std::string>());
}

}  // namespace
}  // namespace quorlen::test
