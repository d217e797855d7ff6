/*
 * Checks how the printout base turns numbers into text and where it says a PDF goes. The
 * formatting methods read the decimal counts and masks at each call, so a test reconfigures one
 * report as it goes and its checks depend on their order. Folder and document name are linked
 * state, since setting either can change both. Tests that depend on the locale or the program
 * folder create a guard before the report.
 */
#include "fiscal/nfe_component/relatorios/DAZoDFeReport.h"

#include <gtest/gtest.h>

#include "tests/support/ProcessGuards.h"

namespace quorlen::test {
namespace {

using nfecomp::TDAZoDFeReport;
using nfecomp::TDetFormato;

// A printout that files each document under a folder of its own.
class RelatorioComSubPasta : public TDAZoDFeReport {
public:
    // Adds no separator, so APath must arrive ending in one; PathPDF() supplies the final one.
    std::string CalcularSubPastaPDF(const std::string& APath) const override { return APath + "lote7"; }
};

TEST(TDAZoDFeReport, DecimalCountsAreClampedToTheirRanges) {
    nfecomp::TCasasDecimais casas;
    // The ranges are 0 to 4, 0 to 10 and 0 to 4, so 7 becomes 4, 7 and 4.
    const struct {
        int32_t valor, qCom, vUnCom, Aliquota;
    } casos[] = {{7, 4, 7, 4}, {12, 4, 10, 4}, {-1, 0, 0, 0}, {3, 3, 3, 3}};
    for (const auto& c : casos) {
        casas.SetqCom(c.valor);
        casas.SetvUnCom(c.valor);
        casas.SetAliquota(c.valor);
        EXPECT_EQ(casas.qCom(), c.qCom) << c.valor;
        EXPECT_EQ(casas.vUnCom(), c.vUnCom) << c.valor;
        EXPECT_EQ(casas.Aliquota(), c.Aliquota) << c.valor;
    }
}

TEST(TDAZoDFeReport, NumbersPrintWithCommaDecimalsWhateverTheLocale) {
    LocaleGuard local("pt_BR.UTF-8");
    TDAZoDFeReport relatorio;
    // The second argument matters for whole quantities: false drops their decimals, while 2.5
    // keeps two either way.
    EXPECT_EQ(relatorio.FormatarQuantidade(3, false), "3");
    EXPECT_EQ(relatorio.FormatarQuantidade(3, true), "3,00");
    EXPECT_EQ(relatorio.FormatarQuantidade(2.5, false), "2,50");
    EXPECT_EQ(relatorio.FormatarQuantidade(-2.5, false), "-2.5");
    EXPECT_EQ(relatorio.FormatarValorUnitario(1234.5), "1.234,50");
    EXPECT_EQ(relatorio.FormatarAliquota(18), "18,00");

    relatorio.CasasDecimais().SetqCom(3);
    relatorio.CasasDecimais().SetvUnCom(0);
    relatorio.CasasDecimais().SetAliquota(4);
    EXPECT_EQ(relatorio.FormatarQuantidade(1234.5), "1.234,500");
    EXPECT_EQ(relatorio.FormatarValorUnitario(1234.5), "1235");
    EXPECT_EQ(relatorio.FormatarAliquota(0.65), "0,6500");

    // Masks now replace the counts set above. "0.0###" shows one to four decimals, and the leading
    // comma in ",0.000" asks for thousands separators.
    relatorio.CasasDecimais().Formato = TDetFormato::tdetMascara;
    relatorio.CasasDecimais().MaskqCom = "0.0###";
    relatorio.CasasDecimais().MaskvUnCom = ",0.000";
    EXPECT_EQ(relatorio.FormatarQuantidade(1234.5), "1234,5");
    EXPECT_EQ(relatorio.FormatarQuantidade(7, false), "7");
    EXPECT_EQ(relatorio.FormatarValorUnitario(1234.5), "1.234,500");
    EXPECT_EQ(relatorio.FormatarAliquota(7), "7,00");
}

TEST(TDAZoDFeReport, PdfFolderAndDocumentNameSplitAPathBetweenThem) {
    ProgramFolderGuard programa("/opt/quorlen");
    TDAZoDFeReport relatorio;
    EXPECT_EQ(relatorio.PathPDF(), "/opt/quorlen/pdf/");

    // The text is trimmed, and the .pdf ending makes its last piece the document name.
    relatorio.SetPathPDF("  /srv/danfes/nota-123.pdf ");
    EXPECT_EQ(relatorio.PathPDF(), "/srv/danfes/");
    EXPECT_EQ(relatorio.NomeDocumento(), "nota-123.pdf");

    // Without that ending the whole text is a folder, and the earlier name stays.
    relatorio.SetPathPDF("/srv/outra");
    EXPECT_EQ(relatorio.PathPDF(), "/srv/outra/");
    EXPECT_EQ(relatorio.NomeDocumento(), "nota-123.pdf");
    relatorio.SetPathPDF("   ");
    EXPECT_EQ(relatorio.PathPDF(), "/srv/outra/");

    relatorio.SetNomeDocumento("recibo");
    EXPECT_EQ(relatorio.NomeDocumento(), "recibo.pdf");
    // The extension is recognised in any case, so none is added, and the folder replaces the
    // stored one.
    relatorio.SetNomeDocumento("/srv/terceira/extrato.PDF");
    EXPECT_EQ(relatorio.NomeDocumento(), "extrato.PDF");
    EXPECT_EQ(relatorio.PathPDF(), "/srv/terceira/");
    relatorio.SetNomeDocumento("");
    EXPECT_EQ(relatorio.NomeDocumento(), "extrato.PDF");
}

TEST(TDAZoDFeReport, SeparatorFolderComesFromThePrintoutAndEndsInASeparator) {
    ProgramFolderGuard programa("/opt/quorlen");
    RelatorioComSubPasta relatorio;
    relatorio.UsaSeparadorPathPDF = true;
    EXPECT_EQ(relatorio.PathPDF(), "/opt/quorlen/pdf/lote7/");
    relatorio.SetPathPDF("/srv/pdf");
    EXPECT_EQ(relatorio.PathPDF(), "/srv/pdf/lote7/");
    // The subfolder was never stored, so switching off gives the plain folder back.
    relatorio.UsaSeparadorPathPDF = false;
    EXPECT_EQ(relatorio.PathPDF(), "/srv/pdf/");
}

TEST(TDAZoDFeReport, ANegativeCopyCountIsIgnored) {
    TDAZoDFeReport relatorio;
    // The default of 1 survives, whereas zero is accepted.
    relatorio.SetNumCopias(-2);
    EXPECT_EQ(relatorio.NumCopias(), 1);
    relatorio.SetNumCopias(0);
    EXPECT_EQ(relatorio.NumCopias(), 0);
}

}  // namespace
}  // namespace quorlen::test
