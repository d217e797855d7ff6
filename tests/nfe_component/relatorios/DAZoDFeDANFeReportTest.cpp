// The NF-e printout base: its entry points, the text helpers a printout fills
// its fields with, and the PDF folder of the document being printed.
#include "fiscal/nfe_component/relatorios/DAZoDFeDANFeReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/componente/NFeException.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfecomp {
namespace {

namespace fs = std::filesystem;
using platform::Currency;

// Reads the amount from decimal text so the expected sums stay exact. A text that doesn't parse is
// recorded as a test failure with the text shown, but the run goes on; EXPECT is needed because
// the ASSERT macros can't be used in a function that returns a value.
Currency M(const char* valor) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(valor, c)) << valor;
    return c;
}

// A printout that draws nothing; it only reports its own name and can pick
// the document printed individually.
class TImpressaoSemDesenho : public TDAZoDFeDANFeReport {
public:
    // The name can be chosen because the base asks ClassName() for more than its error messages:
    // CalcularSubPastaPDF also behaves differently for certain names, and a test can pose as such
    // a printout without linking it.
    explicit TImpressaoSemDesenho(std::string nome = "TImpressaoSemDesenho") : nome_(std::move(nome)) {}
    std::string ClassName() const override { return nome_; }
    // Stores the index as given, with no range check. CalcularSubPastaPDF later reads it to choose
    // the document whose folder it works out.
    void ImprimirIndividual(int indice) { FPIndexImpressaoIndividual = indice; }

private:
    std::string nome_;
};

// One that records whether it printed as cancelled.
class TImpressaoCancelada : public TDAZoDFeDANFeReport {
public:
    // Cancelada has to be copied during the call, because ImprimirDANFECancelado clears it again
    // before returning and a test looking afterwards would find false.
    void ImprimirDANFE(nfe::TNFe*) override { canceladaAoImprimir = Cancelada; }
    bool canceladaAoImprimir = false;
};

TEST(TDAZoDFeDANFeReport, EveryPrintEntryPointOfTheBaseRaisesNamingItselfAndTheClass) {
    TDAZoDFeDANFeReport relatorio;
    std::ostringstream saida;
    // Each call sits beside the method name its message must carry. The stream overloads share the
    // name of the overload without arguments, so those names appear twice.
    const std::vector<std::pair<std::string, std::function<void()>>> entradas = {
        {"ImprimirDANFE", [&] { relatorio.ImprimirDANFE(); }},
        {"ImprimirDANFEResumido", [&] { relatorio.ImprimirDANFEResumido(); }},
        {"ImprimirDANFEPDF", [&] { relatorio.ImprimirDANFEPDF(); }},
        {"ImprimirDANFEPDF", [&] { relatorio.ImprimirDANFEPDF(saida); }},
        {"ImprimirDANFEResumidoPDF", [&] { relatorio.ImprimirDANFEResumidoPDF(); }},
        {"ImprimirDANFEResumidoPDF", [&] { relatorio.ImprimirDANFEResumidoPDF(saida); }},
        {"ImprimirEVENTO", [&] { relatorio.ImprimirEVENTO(); }},
        {"ImprimirEVENTOPDF", [&] { relatorio.ImprimirEVENTOPDF(); }},
        {"ImprimirEVENTOPDF", [&] { relatorio.ImprimirEVENTOPDF(saida); }},
        {"ImprimirINUTILIZACAO", [&] { relatorio.ImprimirINUTILIZACAO(); }},
        {"ImprimirINUTILIZACAOPDF", [&] { relatorio.ImprimirINUTILIZACAOPDF(); }},
        {"ImprimirINUTILIZACAOPDF", [&] { relatorio.ImprimirINUTILIZACAOPDF(saida); }},
    };
    // Every entry runs twice, once to check the exception's type and once to check its text, so a
    // call must raise in the same way each time.
    for (const auto& [nome, imprimir] : entradas) {
        EXPECT_THROW(imprimir(), EDAZoNFeException) << nome;
        EXPECT_EQ(test::Mensagem(imprimir), nome + " não implementado em: TDAZoDFeDANFeReport");
    }
    // The overloads given a stream must raise before writing anything, or the caller would be left
    // with the start of a PDF.
    EXPECT_TRUE(saida.str().empty());

    // Only ClassName() is overridden here, so the derived name in the message shows that the base
    // asks the object for its name instead of using a fixed text.
    TImpressaoSemDesenho derivada;
    EXPECT_EQ(test::Mensagem([&] { derivada.ImprimirEVENTO(); }),
              "ImprimirEVENTO não implementado em: TImpressaoSemDesenho");
}

TEST(TDAZoDFeDANFeReport, ACancelledPrintIsThePlainPrintWithCanceladaSetOnlyWhileItRuns) {
    TDAZoDFeDANFeReport base;
    // The message names ImprimirDANFE, not ImprimirDANFECancelado, because the cancelled print
    // sets the flag and then hands over to the plain one.
    EXPECT_EQ(test::Mensagem([&] { base.ImprimirDANFECancelado(); }),
              "ImprimirDANFE não implementado em: TDAZoDFeDANFeReport");
    // The plain print has just raised, so this checks that the flag is put back on the exception
    // path too. Otherwise the next ordinary print from the same object would come out as
    // cancelled.
    EXPECT_FALSE(base.Cancelada);

    TImpressaoCancelada impressao;
    impressao.ImprimirDANFECancelado();
    EXPECT_TRUE(impressao.canceladaAoImprimir);
    EXPECT_FALSE(impressao.Cancelada);
}

TEST(TDAZoDFeDANFeReport, StartsWithThePrintOptionsAPrintoutExpects) {
    TDAZoDFeDANFeReport relatorio;
    EXPECT_EQ(relatorio.TipoDANFE(), common::TpcnTipoImpressao::tiRetrato);
    EXPECT_TRUE(relatorio.QuebraLinhaEmDetalhamentos);
    EXPECT_EQ(relatorio.ImprimeTributos, TpcnTributos::trbNormal);
    EXPECT_EQ(relatorio.ExibeInforAdicProduto, TinfAdcProd::infDescricao);
    EXPECT_TRUE(relatorio.ImprimeInfContr);
    EXPECT_FALSE(relatorio.Cancelada);
    EXPECT_EQ(relatorio.DAZoNFe(), nullptr);
    // With no component linked the line break character falls back to "|". Once one is linked it
    // comes from the component's QuebradeLinha setting.
    EXPECT_EQ(relatorio.CaractereQuebraDeLinha(), "|");
}

TEST(TDAZoDFeDANFeReport, FieldTextsFollowTheirSwitches) {
    // One report serves all the cases, and a switch turned on inside a case stays on for those
    // after it. The rows therefore depend on their order: each "off" row must come before the row
    // that flips its switch.
    TDAZoDFeDANFeReport r;
    struct Caso {
        const char* nome;
        std::function<std::string()> texto;
        std::string esperado;
    };
    // Texts are trimmed and the second value of a pair is dropped when it is blank or zero, so
    // quantities 3 and 0 give just "3,00". Values are rounded to two decimals with halves going
    // up: 0.125 is exact in binary and prints as "0,13".
    const std::vector<Caso> casos = {
        {"code, GTIN off", [&] { return r.ManterCodigo(" 7891234567895 ", " P01 "); }, "P01"},
        {"code, GTIN on",
         [&] {
             // Stays on for the next two cases, which show that "SEM GTIN" and a blank GTIN still
             // give the product's own code when GTIN printing is wanted.
             r.ImprimeCodigoEan = true;
             return r.ManterCodigo(" 7891234567895 ", "P01");
         },
         "7891234567895"},
        {"code, SEM GTIN", [&] { return r.ManterCodigo("SEM GTIN", " P01 "); }, "P01"},
        {"code, no GTIN", [&] { return r.ManterCodigo("  ", "P01"); }, "P01"},
        {"name", [&] { return r.ManterNomeImpresso("LOJA LTDA", "LOJA"); }, "LOJA LTDA"},
        {"trade name",
         [&] {
             // Stays on for the next case, where an empty trade name falls back to the company
             // name.
             r.ImprimeNomeFantasia = true;
             return r.ManterNomeImpresso("LOJA LTDA", "LOJA");
         },
         "LOJA"},
        {"no trade name", [&] { return r.ManterNomeImpresso("LOJA LTDA", ""); }, "LOJA LTDA"},
        {"units", [&] { return r.ManterUnidades(" UN ", " CX "); }, "UN\r\nCX"},
        {"one unit", [&] { return r.ManterUnidades("UN", " "); }, "UN"},
        {"quantities", [&] { return r.ManterQuantidades(3, 1234.5); }, "3,00\r\n1.234,50"},
        {"one quantity", [&] { return r.ManterQuantidades(3, 0); }, "3,00"},
        {"unit values", [&] { return r.ManterValoresUnitarios(2.5, 0.125); }, "2,50\r\n0,13"},
        {"CPF", [&] { return r.TrataDocumento("12345678909"); }, " CPF: 123.456.789-09"},
        {"CNPJ", [&] { return r.TrataDocumento("11222333000181"); }, " CNPJ: 11.222.333/0001-81"},
        {"no document", [&] { return r.TrataDocumento(""); }, ""},
        {"separator", [&] { return r.SeparadorDetalhamentos(); }, "\r\n"},
        {"separator, one line",
         [&] {
             r.QuebraLinhaEmDetalhamentos = false;
             return r.SeparadorDetalhamentos();
         },
         " - "},
        {"product value", [&] { return r.ManterVprod(1234.5, 34.5); }, "1.234,50"},
        {"net product value",
         [&] {
             // From here the discount is taken off: 1234.50 - 34.50 = 1200.00. The row before,
             // with the switch off, ignores the second argument.
             r.ImprimeTotalLiquido = true;
             return r.ManterVprod(1234.5, 34.5);
         },
         "1.200,00"},
        {"item tax burden off", [&] { return r.ManterdvTotTrib(12.34); }, "0,00"},
        {"item tax burden on",
         [&] {
             // While this is off the text is "0,00", not blank, whatever amount is passed.
             r.ExibeTotalTributosItem = true;
             return r.ManterdvTotTrib(12.34);
         },
         "12,34"},
    };
    for (const Caso& caso : casos) EXPECT_EQ(caso.texto(), caso.esperado) << caso.nome;
}

TEST(TDAZoDFeDANFeReport, TheSimpleRegimePrintsTheCsosnUnlessTheCstIsOneItKeeps) {
    using common::TpcnCSOSNIcms;
    using common::TpcnCSTIcms;
    using nfe::TpcnCRT;
    struct Caso {
        TpcnCRT crt;
        TpcnCSTIcms cst;
        const char* esperado;
    };
    // The first two regimes print the CST as it is. crtSimplesNacional and crtMEI print the CSOSN
    // instead, except for CSTs such as 02, 15, 53 and 61, which are kept; so CST 60 reads "60" in
    // the second row but "102" under crtMEI.
    const Caso casos[] = {
        {TpcnCRT::crtRegimeNormal, TpcnCSTIcms::cst00, "00"},
        {TpcnCRT::crtSimplesExcessoReceita, TpcnCSTIcms::cst60, "60"},
        {TpcnCRT::crtSimplesNacional, TpcnCSTIcms::cst00, "102"},
        {TpcnCRT::crtMEI, TpcnCSTIcms::cst60, "102"},
        {TpcnCRT::crtSimplesNacional, TpcnCSTIcms::cst02, "02"},
        {TpcnCRT::crtSimplesNacional, TpcnCSTIcms::cst15, "15"},
        {TpcnCRT::crtMEI, TpcnCSTIcms::cst53, "53"},
        {TpcnCRT::crtMEI, TpcnCSTIcms::cst61, "61"},
    };
    TDAZoDFeDANFeReport r;
    // The CSOSN is the same in every row, so an expected "102" can only come from the CSOSN and
    // any other text only from the CST.
    for (const Caso& caso : casos)
        EXPECT_EQ(r.ManterCst(caso.crt, TpcnCSOSNIcms::csosn102, caso.cst), caso.esperado)
            << static_cast<int>(caso.crt) << " " << static_cast<int>(caso.cst);
}

// Gives the document two referenced processes, two obsCont notes and one obsFisco note, enough to
// show both the joining and the ending of a list. Each item is filled before the next New(), so no
// reference is used after its list has grown.
void ComObservacoes(nfe::TNFe& nfe) {
    nfe::TInfAdic& adic = nfe.InfAdic;
    nfe::TprocRefCollectionItem& judicial = adic.procRef.New();
    judicial.nProc = "0001234-56.2024";
    judicial.indProc = nfe::TpcnIndicadorProcesso::ipJusticaFederal;
    nfe::TprocRefCollectionItem& outro = adic.procRef.New();
    outro.nProc = "77";
    outro.indProc = nfe::TpcnIndicadorProcesso::ipOutros;
    nfe::TobsItem& cont = adic.obsCont.New();
    cont.xCampo = "Pedido";
    cont.xTexto = "991";
    nfe::TobsItem& cont2 = adic.obsCont.New();
    cont2.xCampo = "Vendedor";
    cont2.xTexto = "Ana";
    nfe::TobsItem& fisco = adic.obsFisco.New();
    fisco.xCampo = "Regime";
    fisco.xTexto = "Especial";
}

TEST(TDAZoDFeDANFeReport, ObservationListsAreJoinedAndEndedByTheLineBreakCharacter) {
    TDAZoDFeDANFeReport r;
    nfe::TNFe nfe;
    ComObservacoes(nfe);
    // Every entry is followed by the line break character and the finished list by one space,
    // hence the "| " at the end. An empty list gives an empty text, without that space.
    EXPECT_EQ(r.ManterProcreferenciado(nfe),
              "PROCESSO OU ATO CONCESSÓRIO Nº: 0001234-56.2024 - ORIGEM: JUSTIÇA FEDERAL|"
              "PROCESSO OU ATO CONCESSÓRIO Nº: 77 - ORIGEM: OUTROS| ");
    EXPECT_EQ(r.ManterInfContr(nfe), "Pedido: 991|Vendedor: Ana| ");
    EXPECT_EQ(r.ManterObsFisco(nfe), "Regime: Especial| ");
    // The document still holds its two notes, so the empty result comes from the switch alone.
    // Turning ImprimeCodigoEan on at the same time doesn't bring them back.
    r.ImprimeInfContr = false;
    r.ImprimeCodigoEan = true;
    EXPECT_EQ(r.ManterInfContr(nfe), "");

    const nfe::TNFe vazia;
    EXPECT_EQ(r.ManterProcreferenciado(vazia), "");
    EXPECT_EQ(r.ManterObsFisco(vazia), "");
}

TEST(TDAZoDFeDANFeReport, TheTaxAuthoritysTextEndsWithTheLineBreakOnlyWhenMoreFollows) {
    TDAZoDFeDANFeReport r;
    nfe::TNFe nfe;
    nfe.InfAdic.infAdFisco = "Texto do fisco\r\n";
    EXPECT_EQ(r.ManterInfAdFisco(nfe), "Texto do fisco") << "only one trailing CR LF goes, nothing follows";

    // Now infCpl follows, so after the trailing CR LF is removed the line break character takes
    // its place.
    nfe.InfAdic.infCpl = "Complemento";
    EXPECT_EQ(r.ManterInfAdFisco(nfe), "Texto do fisco|");
    EXPECT_EQ(r.ManterInfCompl(nfe), "Complemento");
    // A text that already ends in the line break character doesn't get a second one, which would
    // print as a blank line.
    nfe.InfAdic.infAdFisco = "Já termina|";
    EXPECT_EQ(r.ManterInfAdFisco(nfe), "Já termina|");
    // An empty text stays empty even though infCpl still follows, so no stray break opens the
    // block.
    nfe.InfAdic.infAdFisco = "";
    EXPECT_EQ(r.ManterInfAdFisco(nfe), "");

    // Leaves just the referenced processes, to show that they count as following text on their
    // own. Of the two CR LF pairs one is removed and one kept, and then "|" is added:
    // "Fisco\r\n|".
    nfe::TNFe soProcesso;
    ComObservacoes(soProcesso);
    soProcesso.InfAdic.obsCont.Clear();
    soProcesso.InfAdic.obsFisco.Clear();
    soProcesso.InfAdic.infAdFisco = "Fisco\r\n\r\n";
    EXPECT_EQ(r.ManterInfAdFisco(soProcesso), "Fisco\r\n|");
}

// Adds one item of 100.00 with a discount of 10.00, other expenses of 3.00, freight of 5.00,
// insurance of 2.00 and relieved ICMS of 7.00. The document totals repeat the discount and the
// relieved ICMS, so item and total results must agree.
void ComUmItem(nfe::TNFe& nfe) {
    nfe::TDetCollectionItem& det = nfe.Det.New();
    det.Prod.xProd = "PARAFUSO";
    det.Prod.vProd = M("100.00");
    det.Prod.vDesc = M("10.00");
    det.Prod.vOutro = M("3.00");
    det.Prod.vFrete = M("5.00");
    det.Prod.vSeg = M("2.00");
    det.Imposto.ICMS.vICMSDeson = M("7.00");
    det.infAdProd = "  Lote 12|validade 2026;Caixa c/ 10  ";
    nfe.Total.ICMSTot.vDesc = M("10.00");
    nfe.Total.ICMSTot.vICMSDeson = M("7.00");
}

TEST(TDAZoDFeDANFeReport, AnItemsDescriptionCarriesItsAdditionalTextAndOrderOnLinesOfTheirOwn) {
    TDAZoDFeDANFeReport r;
    nfe::TNFe nfe;
    ComUmItem(nfe);
    // The text is trimmed, each "|" becomes CR LF, and the result opens with the separator, a line
    // break by default. The ";" is not a break and stays.
    EXPECT_EQ(r.ManterinfAdProd(nfe, 0), "\r\nLote 12\r\nvalidade 2026;Caixa c/ 10");
    EXPECT_EQ(r.ManterXProd(nfe, 0), "PARAFUSO\r\nLote 12\r\nvalidade 2026;Caixa c/ 10");

    r.ImprimeXPedNItemPed = true;
    EXPECT_EQ(r.ManterXPedNItemPed(nfe, 0), "") << "no order given";
    nfe.Det.Items(0).Prod.xPed = "PED-9";
    nfe.Det.Items(0).Prod.nItemPed = "3";
    // The separator before the order text changes from a line break to " - ", which keeps the
    // details on the product's own line.
    r.QuebraLinhaEmDetalhamentos = false;
    EXPECT_EQ(r.ManterXPedNItemPed(nfe, 0), " - N.Pedido = PED-9  N.Item = 3");
    // With this choice the additional text is left out of the description, while the order text is
    // still appended.
    r.ExibeInforAdicProduto = TinfAdcProd::infSeparadamente;
    EXPECT_EQ(r.ManterXProd(nfe, 0), "PARAFUSO - N.Pedido = PED-9  N.Item = 3");

    // The document has one item, so -1 and 1 lie just outside the valid range on either side. Both
    // give an empty text instead of raising.
    for (int fora : {-1, 1}) {
        EXPECT_EQ(r.ManterXProd(nfe, fora), "") << fora;
        EXPECT_EQ(r.ManterinfAdProd(nfe, fora), "") << fora;
    }
}

TEST(TDAZoDFeDANFeReport, TheLineBreakCharacterOfTheComponentIsReplacedWhateverItsCase) {
    TDAZoNFe componente;
    componente.Configuracoes().WebServices().QuebradeLinha = "<br>";
    TDAZoDFeDANFeReport r;
    // The report is linked by pointer, so the component must outlive its use. Declaring the
    // component first means the report is destroyed before it.
    r.SetDAZoNFe(&componente);
    nfe::TNFe nfe;
    ComUmItem(nfe);
    // Both spellings of the tag must become CR LF, while "|" is now an ordinary character, because
    // the component's setting replaces the default instead of adding to it.
    nfe.Det.Items(0).infAdProd = "Lote 12<BR>validade<br>2026|x";
    EXPECT_EQ(r.CaractereQuebraDeLinha(), "<br>");
    EXPECT_EQ(r.ManterinfAdProd(nfe, 0), "\r\nLote 12\r\nvalidade\r\n2026|x");
}

TEST(TDAZoDFeDANFeReport, AnItemsNetValueTakesWhatItsFlagsName) {
    nfe::TNFe nfe;
    ComUmItem(nfe);
    TDAZoDFeDANFeReport r;
    using enum TValorLiquido;
    struct Caso {
        const char* nome;
        TValorLiquidoFlag flags;
        bool desoneradoComoDesconto;
        const char* esperado;
    };
    // Freight and insurance travel together and are added once: 100 + 5 + 2 = 107. The discount
    // row loses a further 7.00 when relieved ICMS counts as a discount: 100 - 10 - 7 = 83. With
    // all flags set the sum is 100 + 7 + 3 - 17 = 93.
    const Caso casos[] = {
        {"freight alone brings insurance too", {TVLFrete}, false, "107.00"},
        {"insurance alone brings freight too", {TVLSeguros}, false, "107.00"},
        {"both count once", {TVLFrete, TVLSeguros}, false, "107.00"},
        {"discount", {TVLDesconto}, false, "90.00"},
        {"discount with the relieved ICMS", {TVLDesconto}, true, "83.00"},
        {"other expenses", {TVLOutros}, false, "103.00"},
        {"nothing", {}, false, "100.00"},
        {"everything", {TVLFrete, TVLDesconto, TVLOutros, TVLSeguros}, true, "93.00"},
    };
    for (const Caso& caso : casos) {
        // Set for every row because the report is shared; a row would otherwise inherit the option
        // from the one before.
        r.ExibeICMSDesoneradoComoDesconto = caso.desoneradoComoDesconto;
        EXPECT_EQ(r.CalcularValorLiquidoItem(nfe, 0, caso.flags).Format(2), caso.esperado) << caso.nome;
    }
    r.ExibeICMSDesoneradoComoDesconto = false;
    // Without flags all the parts apply. The 100.00 is 100 + 7 + 3 - 10 and only happens to equal
    // the bare product value; the 93.00 below, with the relieved ICMS counted, tells the two
    // apart.
    EXPECT_EQ(r.CalcularValorLiquidoItem(nfe, 0).Format(2), "100.00");
    EXPECT_EQ(r.CalcularValorDescontoItem(nfe, 0).Format(2), "10.00");
    EXPECT_EQ(r.CalcularValorDescontoTotal(nfe).Format(2), "10.00");
    r.ExibeICMSDesoneradoComoDesconto = true;
    EXPECT_EQ(r.CalcularValorLiquidoItem(nfe, 0).Format(2), "93.00");
    EXPECT_EQ(r.CalcularValorDescontoItem(nfe, 0).Format(2), "17.00");
    EXPECT_EQ(r.CalcularValorDescontoTotal(nfe).Format(2), "17.00");
    // An index outside the list gives zero, not an exception, for the net value and the discount
    // alike.
    for (int fora : {-1, 1}) {
        EXPECT_EQ(r.CalcularValorLiquidoItem(nfe, fora).Format(2), "0.00") << fora;
        EXPECT_EQ(r.CalcularValorDescontoItem(nfe, fora).Format(2), "0.00") << fora;
    }
}

// Links a temporary folder to a component that files by CNPJ and by month and holds two documents.
// The loading order matters: index 0 belongs to CNPJ 11222333000181 and January 2024, index 1 to
// 12345678000195 and March 2024.
class SubPastaPDF : public ::testing::Test {
protected:
    SubPastaPDF() {
        TArquivosConfNFe& arquivos = componente_.Configuracoes().Arquivos();
        arquivos.SepararPorCNPJ = true;
        arquivos.SetSepararPorMes(true);
        componente_.NotasFiscais().LoadFromString(test::ReadFile(test::FixturePath("nfe/NFe-55-v400-valida.xml")));
        componente_.NotasFiscais().LoadFromString(test::ReadFile(test::FixturePath("nfe/NFe-65-v400-escritor.xml")));
    }
    ~SubPastaPDF() override { fs::remove_all(pasta_); }

    // With an empty sub the path gains a trailing separator, since joining an empty path to a
    // folder adds one.
    std::string Pasta(const std::string& sub = "") const { return (pasta_ / sub).string(); }

    fs::path pasta_ = test::MakeTempDir("quorlen-pdf");
    TDAZoNFe componente_;
};

TEST_F(SubPastaPDF, WithoutALinkedComponentOrItsDocumentsThePathStaysAsItIs) {
    TImpressaoSemDesenho r;
    EXPECT_EQ(r.CalcularSubPastaPDF(Pasta()), Pasta());
    TDAZoNFe vazio;
    // A linked component with no documents loaded has nothing to take a CNPJ or date from, so the
    // path comes back unchanged, just as with no component.
    r.SetDAZoNFe(&vazio);
    EXPECT_EQ(r.CalcularSubPastaPDF(Pasta()), Pasta());
}

TEST_F(SubPastaPDF, TheDocumentBeingPrintedFilesItsPdfByTheComponentsFolderRules) {
    TImpressaoSemDesenho r;
    r.SetDAZoNFe(&componente_);
    TArquivosConfNFe& arquivos = componente_.Configuracoes().Arquivos();
    // Takes the month from the document's issue date instead of today, which is what makes the
    // 202401 and 202403 below stable.
    arquivos.EmissaoPathNFe = true;
    arquivos.AdicionarLiteral = true;
    const std::string esperado = Pasta("11222333000181/202401/NFe");
    // A result of 0 from rfind(text, 0) means "starts with". Only the beginning of the path is
    // fixed, so whatever follows it is left open.
    EXPECT_EQ(r.CalcularSubPastaPDF(Pasta()).rfind(esperado, 0), 0u) << r.CalcularSubPastaPDF(Pasta());
    // Working out the path also creates the folder on disk, so calling the method has a side
    // effect.
    EXPECT_TRUE(fs::is_directory(esperado));

    // Selects the second document; until now the first was used. The literal changes with the
    // document, from NFe to NFCe.
    r.ImprimirIndividual(1);
    EXPECT_EQ(r.CalcularSubPastaPDF(Pasta()).rfind(Pasta("12345678000195/202403/NFCe"), 0), 0u)
        << r.CalcularSubPastaPDF(Pasta());
}

TEST_F(SubPastaPDF, PrintoutsThatCountFromOneTakeThePreviousDocument) {
    // This class name is one whose individual index counts from one, so 2 below means the document
    // at index 1, the second one loaded.
    TImpressaoSemDesenho r("TDAZoNFeDANFEFR");
    r.SetDAZoNFe(&componente_);
    componente_.Configuracoes().Arquivos().EmissaoPathNFe = true;
    r.ImprimirIndividual(2);
    EXPECT_EQ(r.CalcularSubPastaPDF(Pasta()).rfind(Pasta("12345678000195/202403"), 0), 0u)
        << r.CalcularSubPastaPDF(Pasta());
}

TEST_F(SubPastaPDF, UndatedPathsTakeTodayAndThePdfFolderGetsTheSubFolder) {
    TImpressaoSemDesenho r;
    r.SetDAZoNFe(&componente_);
    r.SetPathPDF(Pasta());
    // With this on, PathPDF() passes the stored folder through CalcularSubPastaPDF, so the linked
    // document decides the folder returned.
    r.UsaSeparadorPathPDF = true;
    // EmissaoPathNFe isn't turned on here, so the month comes from the clock, not from the
    // document's January 2024.
    const std::string hoje = platform::FormatDateTime("yyyymm", platform::Now());
    const std::string esperado = Pasta("11222333000181/" + hoje);
    EXPECT_EQ(r.PathPDF().rfind(esperado, 0), 0u) << r.PathPDF();
    // The cast is needed because preferred_separator is a wide character on Windows.
    EXPECT_EQ(r.PathPDF().back(), static_cast<char>(fs::path::preferred_separator));
}

}  // namespace
}  // namespace quorlen::nfecomp
