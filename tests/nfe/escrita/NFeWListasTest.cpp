// Every list of the note written at its limit and one past it: all entries
// are written, and past the limit one alert names it, given before the
// entries or after the whole list as the list's place is; a list without a
// limit is never alerted. The table holds every list the note's tables have.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "fiscal/nfe/campos/CamposCobranca.h"
#include "fiscal/nfe/campos/CamposIdentificacao.h"
#include "fiscal/nfe/campos/CamposInfNFe.h"
#include "fiscal/nfe/campos/CamposItens.h"
#include "tests/nfe/support/NFeWItensDocumento.h"
#include "tests/support/ListAlerts.h"

namespace quorlen::nfe {
namespace {

using common::tabelas::LinhaDeSubgrupo;
using platform::Currency;
using test::ListAlertPlace;
using test::ListCase;
using test::RowsOf;

// Leaves the list with exactly the number of entries asked for. Each new entry is handed to the
// caller's function, which sets only what the list needs in order to be written or to raise the
// entry alert the case looks for.
template <typename Lista, typename Entrada>
void Encher(Lista& lista, int quantas, Entrada entrada) {
    // Entries the document already had would shift the count by their number, and the limit would
    // be passed too early.
    lista.Clear();
    for (int i = 0; i < quantas; ++i) entrada(lista.New());
}

// The product of the first item. The document must already have one, which is why the test builds
// it before calling a case's fill function.
TProd& Produto(TNFe& nfe) { return nfe.Det.Items(0).Prod; }

// A fuel, so that its origins are written.
TComb& Combustivel(TNFe& nfe) {
    // Returned by reference, so the caller's changes to the origins land in the document itself.
    TComb& comb = Produto(nfe).comb;
    comb.cProdANP = 210203001;
    comb.descANP = "GLP";
    comb.UFcons = "SP";
    return comb;
}

// A cane supply, so that its days and deductions are written.
TCana& Cana(TNFe& nfe) {
    // Only the harvest and the reference month are set here; the days and deductions are left to
    // the case that is filling them.
    TCana& cana = nfe.cana;
    cana.safra = "2023/2024";
    cana.ref = "03/2024";
    return cana;
}

// Each row gives the list's name, its limit, how to fill it, the opening text that is counted, an
// alert raised by an entry itself, the side of the entries on which the limit alert falls, and
// that alert's text. Most entries are left almost empty so that they raise their own alert, which
// gives the limit alert something to stand before or after. Opening texts are cut so as not to
// match a neighbour: a plain "<det" would also match "<detExport>" and "<detPag>". For lists
// without a limit, 5000 is only a large count and both alerts are null.
const ListCase<TNFe> kListas[] = {
    {"B12a/NFref", 999, [](TNFe& n, int q) { Encher(n.Ide.NFref, q, [](auto& r) { r.RefECF.nCOO = "1"; }); }, "<NFref>",
     "ID:B20k/mod(", ListAlertPlace::AfterEntries,
     "ID:B12a/NFref(Quantidade de Documento Fiscal) - Número de ocorrências maior que o máximo permitido - "
     "Máximo 999."},
    {"G50/autXML", 10, [](TNFe& n, int q) { Encher(*n.autXML, q, [](auto&) {}); }, "<autXML>", "ID:G51/CNPJ(",
     ListAlertPlace::AfterEntries, "ID:G50/autXML() - Número de ocorrências maior que o máximo permitido - Máximo 10."},
    {"H01/det", 990,
     [](TNFe& n, int q) {
         // The items come from NovoItem instead of Encher, so that each has whatever that helper
         // fills in. Clearing the product code afterwards makes every item raise the I02 alert,
         // the entry alert of this row.
         n.Det.Clear();
         for (int i = 0; i < q; ++i) test::NovoItem(n).Prod.cProd.clear();
     },
     "<det nItem=", "ID:I02/cProd(", ListAlertPlace::AfterEntries,
     "ID:H02/nItem(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 990."},
    {"I05a/NVE", 8, [](TNFe& n, int q) { Encher(Produto(n).NVE, q, [](auto& e) { e.NVE = "A1"; }); }, "<NVE>",
     "ID:I05a/NVE(Nomenclatura de Valor Aduaneiro e Estatística) - Conteúdo inválido.", ListAlertPlace::AfterEntries,
     "ID:I05a/NVE(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 8."},
    {"I05g/gCred", 4, [](TNFe& n, int q) { Encher(*Produto(n).CredPresumido, q, [](auto&) {}); }, "<gCred>",
     "ID:I05h/cCredPresumido(", ListAlertPlace::AfterEntries,
     "ID:I05g/gCred(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 4."},
    {"I18/DI", 100, [](TNFe& n, int q) { Encher(Produto(n).DI, q, [](auto&) {}); }, "<DI>", "ID:I19/nDI(",
     ListAlertPlace::AfterEntries,
     "ID:I18/DI(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 100."},
    {"I25/adi", 999,
     [](TNFe& n, int q) { Encher(Produto(n).DI, 1, [&](auto& di) { Encher(di.adi, q, [](auto&) {}); }); }, "<adi>",
     "ID:I28/cFabricante(", ListAlertPlace::AfterEntries,
     "ID:I25/adi(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 999."},
    {"I50/detExport", 500, [](TNFe& n, int q) { Encher(*Produto(n).detExport, q, [](auto& e) { e.nDraw = "1"; }); },
     "<detExport>", "ID:I51/nDraw(", ListAlertPlace::AfterEntries,
     "ID:I50/detExport(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 500."},
    {"I80/rastro", 500, [](TNFe& n, int q) { Encher(Produto(n).rastro, q, [](auto&) {}); }, "<rastro>", "ID:I81/nLote(",
     ListAlertPlace::AfterEntries,
     "ID:I80/rastro(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 500."},
    {"K01/med", 1, [](TNFe& n, int q) { Encher(Produto(n).med, q, [](auto&) {}); }, "<med>", "ID:K01a/cProdANVISA(",
     ListAlertPlace::AfterEntries,
     "ID:K01/med(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 1."},
    {"L01/arma", 500, [](TNFe& n, int q) { Encher(Produto(n).arma, q, [](auto&) {}); }, "<arma>", "ID:L03/nSerie(",
     ListAlertPlace::AfterEntries,
     "ID:L01/arma(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 500."},
    {"LA18/origComb", 30, [](TNFe& n, int q) { Encher(*Combustivel(n).origComb, q, [](auto& o) { o.cUFOrig = 350; }); },
     "<origComb>", "ID:LA20/cUFOrig(", ListAlertPlace::AfterEntries,
     "ID:LA18/origComb(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 30."},
    {"X22/reboque", 5, [](TNFe& n, int q) { Encher(n.Transp.Reboque, q, [](auto&) {}); }, "<reboque>", "ID:X23/placa(",
     ListAlertPlace::BeforeEntries,
     "ID:X22/reboque(Reboque) - Número de ocorrências maior que o máximo permitido - Máximo 5."},
    {"X26/vol", 5000, [](TNFe& n, int q) { Encher(n.Transp.Vol, q, [](auto& v) { v.qVol = 1; }); }, "<vol>", nullptr,
     ListAlertPlace::NoLimit, nullptr},
    {"X33/lacres", 5000,
     [](TNFe& n, int q) {
         // The seals belong to a volume, so the volumes are first cut down to one and the whole
         // count goes into it; with two volumes the tag would be counted twice over.
         Encher(n.Transp.Vol, 1, [&](auto& v) { Encher(v.Lacres, q, [](auto& l) { l.nLacre = "L-1"; }); });
     },
     "<lacres>", nullptr, ListAlertPlace::NoLimit, nullptr},
    {"Y07/dup", 120, [](TNFe& n, int q) { Encher(n.Cobr.Dup, q, [](auto&) {}); }, "<dup>", "ID:Y08/nDup(",
     ListAlertPlace::AfterEntries,
     "ID:Y07/dup(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 120."},
    {"YA01a/detPag", 100, [](TNFe& n, int q) { Encher(n.pag, q, [](auto& p) { p.xPag = "x"; }); }, "<detPag>",
     "ID:YA02a/xPag(", ListAlertPlace::AfterEntries,
     "ID:YA01/pag() - Número de ocorrências maior que o máximo permitido - Máximo 100."},
    {"Z04/obsCont", 10, [](TNFe& n, int q) { Encher(n.InfAdic.obsCont, q, [](auto&) {}); }, "<obsCont ",
     "ID:Z06/xTexto(", ListAlertPlace::BeforeEntries,
     "ID:Z04/obsCont(Observações de interesse do Contribuite) - Número de ocorrências maior que o máximo "
     "permitido - Máximo 10."},
    {"Z07/obsFisco", 10, [](TNFe& n, int q) { Encher(n.InfAdic.obsFisco, q, [](auto&) {}); }, "<obsFisco ",
     "ID:Z09/xTexto(", ListAlertPlace::BeforeEntries,
     "ID:Z07/obsFisco(Observações de interesse do Fisco) - Número de ocorrências maior que o máximo permitido - "
     "Máximo 10."},
    {"Z10/procRef", 100, [](TNFe& n, int q) { Encher(n.InfAdic.procRef, q, [](auto&) {}); }, "<procRef>",
     "ID:Z11/nProc(", ListAlertPlace::AfterEntries,
     "ID:Z10/procRef() - Número de ocorrências maior que o máximo permitido - Máximo 100."},
    {"ZC04/forDia", 31,
     [](TNFe& n, int q) {
         // The day is valid and the quantity, 1e12, is far too large, so the alert of each entry
         // comes from ZC06 alone. The same day may be repeated, because the list is limited by its
         // number of entries and not by distinct days.
         Encher(Cana(n).fordia, q, [](auto& d) {
             d.dia = 1;
             d.qtde = Currency::FromDouble(1e12);
         });
     },
     "<forDia ", "ID:ZC06/qtde(", ListAlertPlace::BeforeEntries,
     "ID:ZC04/forDia(Grupo de Fornecimento diário de cana) - Número de ocorrências maior que o máximo permitido - "
     "Máximo 31."},
    {"ZC10/deduc", 10, [](TNFe& n, int q) { Encher(Cana(n).deduc, q, [](auto&) {}); }, "<deduc>", "ID:ZC11/xDed(",
     ListAlertPlace::BeforeEntries,
     "ID:ZC10/deduc(Grupo de Deduções – Taxas e Contribuições) - Número de ocorrências maior que o máximo "
     "permitido - Máximo 10."},
};

// Runs each row of the table at the limit and at one more, and leaves the judging to
// CheckWrittenList, which receives the count, the result of the generation, the XML and the
// alerts.
TEST(NFeWListas, EveryListIsWrittenWholeAndPastItsLimitAlertedOnceInItsPlace) {
    for (const ListCase<TNFe>& lista : kListas) {
        // For the medicines this means 1 and 2 entries, for the items 990 and 991. A row without a
        // limit is written with 5000 and 5001, neither of which may be alerted.
        for (const int quantas : {lista.limit, lista.limit + 1}) {
            SCOPED_TRACE(std::string(lista.row) + " com " + std::to_string(quantas));
            TNFe nfe;
            // A new document for each count keeps one fill from leaking into the next. It has to
            // be built before the fill, since the product cases reach into its first item.
            test::DocumentoComItem(nfe, 4.00);
            lista.fill(nfe, quantas);
            TNFeW w(nfe);
            // The result is passed on instead of being expected true, because even at the limit
            // the entries may raise alerts of their own and make the generation report failure.
            const bool escrita = w.GerarXml();
            test::CheckWrittenList(lista, quantas, escrita, w.Gerador.ArquivoFormatoXML, w.Gerador.ListaDeAlertas);
        }
    }
}

// A list added to a table joins the table of lists with its place. The
// medicines' row is no list of the table: their limit is the layout's.
TEST(NFeWListas, TheTableOfListsHoldsEveryListOfTheNotesTables) {
    // The note, and the tables whose group rows the walks do not reach by
    // themselves: their owners write them.
    const std::span<const LinhaDeSubgrupo> tabelas[] = {RowsOf<campos::kInfNFe>(), RowsOf<campos::kIde>(),
                                                        RowsOf<campos::kDet>(),    RowsOf<campos::kProd>(),
                                                        RowsOf<campos::kComb>(),   RowsOf<campos::kPag>()};
    // Compared with an empty set instead of only tested for emptiness, so that a failure prints
    // the names of the lists that still need a row in kListas.
    EXPECT_EQ(test::ListsWithoutCase<TNFe>(tabelas, kListas), std::set<std::string>());
}

}  // namespace
}  // namespace quorlen::nfe
