/*
 * Checks the main form on its own, without a database: what it shows on opening, how its menu and
 * calculator react, when it may close, and how it logs and reports errors. Most tests share a
 * fixture that fixes the clock and scripts the dialogs before building the form, since the form
 * takes dates from that clock as it is built. Widgets are reached by object name through
 * Componente, and messages are read from dialogs_.shown. The date range test builds a new form for
 * each date instead.
 */
#include "app/janela/TfrNfeUtil.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <stdexcept>

#include "platform/Clock.h"
#include "platform/Exception.h"
#include "tests/app/support/ScriptedDialogs.h"
#include "tests/support/ProcessGuards.h"

namespace quorlen::app {
namespace {

class TfrNfeUtilTest : public ::testing::Test {
protected:
    // The default type lets a test fetch a page by name alone when only its identity matters, as
    // with the pages of nbMenu.
    template <class W = QWidget>
    W* Componente(const char* nome) {
        W* w = janela_.findChild<W*>(QString::fromLatin1(nome));
        if (w == nullptr) throw std::runtime_error(std::string("no component ") + nome);
        return w;
    }
    std::string Texto(const char* nome) { return Componente<QLineEdit>(nome)->text().toStdString(); }

    // The clock comes before the form so that the form is built at the fixed time, and the dialogs
    // object must outlive the form that was given it. Log lines in these tests therefore start
    // with 10:20:30.
    test::FixedClock relogio_{platform::EncodeDateTime(2024, 2, 10, 10, 20, 30)};
    test::ScriptedDialogs dialogs_;
    TfrNfeUtil janela_{dialogs_};
};

TEST_F(TfrNfeUtilTest, OpensOnTheSatPageWithItsTitle) {
    EXPECT_EQ(janela_.windowTitle().toStdString(), "Utilitário de NF-e/CF-e e SAT  v1.22");
    EXPECT_EQ(Componente<QStackedWidget>("nbMenu")->currentWidget(), Componente("pgSAT"));
    EXPECT_EQ(Componente<QTabWidget>("pcSAT")->currentIndex(), 0);
    EXPECT_EQ(Componente<QLabel>("lbBancoConectado")->text().toStdString(), "Banco de dados não conectado");
    EXPECT_TRUE(dialogs_.shown.empty());
}

// A date to open the form on, and the first and last day its ranges must then show.
struct CasoMes {
    int ano, mes, dia;
    const char* inicio;
    const char* fim;
};

// A plain TEST is used because the date range is set when the form is built, so each case needs
// its own clock and form. The cases cover February in a leap year and a common year, a month of 30
// days and the end of a year: 29/02/2024 must give 01/02/2024 to 29/02/2024.
TEST(TfrNfeUtilDatas, EveryDateRangeHoldsTheCurrentMonth) {
    // clang-format off
    const CasoMes casos[] = {
        {2024, 2, 29, "01/02/2024", "29/02/2024"}, {2023, 2, 1, "01/02/2023", "28/02/2023"},
        {2024, 12, 31, "01/12/2024", "31/12/2024"}, {2025, 4, 30, "01/04/2025", "30/04/2025"},
    };
    // clang-format on
    for (const auto& c : casos) {
        // The last second of the day is used so that a time rounded up would move the month-end
        // cases into the next month.
        test::FixedClock relogio(platform::EncodeDateTime(c.ano, c.mes, c.dia, 23, 59, 59));
        test::ScriptedDialogs dialogs;
        TfrNfeUtil janela(dialogs);
        for (const char* pagina : {"NFE", "NOE", "NFC", "SAT"}) {
            const auto data = [&](const char* lado) {
                // Builds names such as edNFE_DatIni and edSAT_DatFim, giving two fields for each
                // of the four pages.
                const QString nome = QStringLiteral("ed%1_Dat%2").arg(QLatin1String(pagina), QLatin1String(lado));
                return janela.findChild<QLineEdit*>(nome)->text().toStdString();
            };
            EXPECT_EQ(data("Ini"), c.inicio) << pagina;
            EXPECT_EQ(data("Fim"), c.fim) << pagina;
        }
    }
}

TEST_F(TfrNfeUtilTest, KeyFinderGridHasSixHeadersAndOneEmptyRow) {
    auto* grade = Componente<QTableWidget>("sgXML");
    // The grid is first made larger and given a key, so the call has to shrink it and empty it,
    // not merely fill a fresh grid.
    grade->setRowCount(4);
    grade->setItem(2, 0, new QTableWidgetItem(QStringLiteral("35240212345678000195650010000000011000000019")));
    janela_.PrepararGradeXML();

    const struct {
        const char* titulo;
        int largura;
    } colunas[] = {{"Chave de acesso", 300}, {"Valor", 80},    {"Itens", 80},
                   {"Operação", 200},        {"Cliente", 200}, {"Data", 80}};
    ASSERT_EQ(grade->columnCount(), 6);
    ASSERT_EQ(grade->rowCount(), 1);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(grade->horizontalHeaderItem(c)->text().toStdString(), colunas[c].titulo);
        EXPECT_EQ(grade->columnWidth(c), colunas[c].largura);
        // The cells must exist as items holding an empty text; a missing item would be a null
        // pointer here.
        EXPECT_TRUE(grade->item(0, c)->text().isEmpty());
    }
    EXPECT_EQ(grade->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(TfrNfeUtilTest, ClosingIsRefusedSilentlyWhileAnUploadRuns) {
    janela_.show();
    // Qt's close returns false when the window ignores the close event. The flag is what makes the
    // form do so, and it must give no message.
    janela_.ProcessoEmAndamento = true;
    EXPECT_FALSE(janela_.close());
    EXPECT_TRUE(janela_.isVisible());
    EXPECT_TRUE(dialogs_.shown.empty());

    janela_.ProcessoEmAndamento = false;
    EXPECT_TRUE(janela_.close());
    EXPECT_FALSE(janela_.isVisible());
}

TEST_F(TfrNfeUtilTest, EachMenuButtonShowsItsPageAtTheFirstTab) {
    // The SAT entry stands last on purpose of the check: the form already opens on that page, so
    // the button proves itself only after another page has been shown.
    const struct {
        const char* botao;
        const char* pagina;
        const char* abas;
    } menu[] = {{"btMenu_NFC", "pgNFC", "pcNFC"},
                {"btMenu_NFE", "pgNFE", "pcNFE"},
                {"btMenu_NFCNFE", "pgNFCNFE", "pcNFCNFE"},
                {"btMenu_CFG", "pgCFG", "pcCFG"},
                {"btManu_SAT", "pgSAT", "pcSAT"}};
    for (const auto& m : menu) {
        auto* abas = Componente<QTabWidget>(m.abas);
        // Moves to the last tab first, so that where a page has several tabs, index 0 afterwards
        // is the work of the click.
        abas->setCurrentIndex(abas->count() - 1);
        Componente<QPushButton>(m.botao)->click();
        EXPECT_EQ(Componente<QStackedWidget>("nbMenu")->currentWidget(), Componente(m.pagina)) << m.botao;
        EXPECT_EQ(abas->currentIndex(), 0) << m.botao;
    }
}

// Names are matched exactly as the form sets them, including spellings such as btManu_SAT. Code
// that finds widgets by name gets a null pointer after a rename, which this list is meant to
// reveal.
TEST_F(TfrNfeUtilTest, EveryComponentOfTheFormIsThere) {
    // clang-format off
    const char* const nomes[] = {
        "StatusBar1", "pnLOG", "memLOG", "Panel1", "lbBancoConectado", "btConectaBD", "gbMenu", "nbMenu",
        "btManu_SAT", "btMenu_NFC", "btMenu_NFE", "btMenu_NFCNFE", "btMenu_CFG", "pgSAT", "pgNFC", "pgNFE",
        "pgNFCNFE", "pgCFG", "pcSAT", "edSAT_DatIni", "edSAT_DatFim", "rbSAT_Reservas", "rbSAT_Fechamentos",
        "edSAT_Numero", "ckSAT_SemCFe", "ckSAT_SemXML", "btSAT_Filtrar", "btSAT_AnexarXML",
        "btSAT_AnexarXML_Cancelamento", "btSAT_CopiarChave", "dgSAT", "edSAT_XMLLote", "btXMLLote", "btSepararLote",
        "pcNFC", "edNFC_DatIni", "edNFC_DatFim", "rbNFC_Reservas", "rbNFC_Fechamentos", "edNFC_Numero",
        "ckNFC_SemCFe", "ckNFC_SemXML", "btNFC_Filtrar", "btNFC_AnexarXML", "btNFC_AnexarXML_Cancelamento",
        "btNFC_GerarChave", "btNFC_CopiarChave", "btDownNFCe", "dgNFC", "pcNFE", "edNFE_DatIni", "edNFE_DatFim",
        "edNFE_Numero", "ckNOT_SemNFe", "ckNOT_SemXML", "btNFE_Filtrar", "btNFE_AnexarXML",
        "btNFE_AnexarXML_CartaCorrecao", "btNFE_AnexarXML_Cancelamento", "btNFE_GerarChave", "btNFE_CopiarChave",
        "dgNFE", "edNOE_DatIni", "edNOE_DatFim", "edNOE_Numero", "ckNOE_NFeRelacionada", "btNOE_Filtrar",
        "btNOE_SalvarXML", "dgNOE", "pcNFCNFE", "pcDownXML", "ckDownNFCe", "ckDownNFe", "edChaveAcesso",
        "edOperCOD", "edOperLOJ", "edOperDAT", "edDirLOG", "btSelLOG", "ckNoMes", "btLocalizaXML", "btXMLDownload",
        "sgXML", "txtXML", "btUploadXML", "memXMLUpload", "prgsUpload", "btUploadCance", "edDirOrigemXML",
        "btDirOrigemXML", "ckSubPastas", "edDirDestinoXML", "btDirDestinoXML", "rgProgEmis", "btImpXML",
        "btCanceImpXML", "memLOGImpXML", "WebBrowser1", "drXML", "dlXML", "flXML", "edFile", "edCalcUF",
        "edCalcData", "edCalcCNPJ", "edCalcSerieDoc", "edCalcNumeroDoc", "edCalcCodigoDoc", "ckNFe", "ckNFCe",
        "ckSAT", "edCalcChave", "btCalc", "btProximaChave", "btLimpaDados", "btDesmembraChave", "lbChaveDetalhes",
        "lbDefineChave", "pcCFG", "cbVersaoNFe", "cbVersaoQrCode", "edCertificadoNumero", "btSelecionaCertificado",
        "edUFWebService", "edIDToken", "edChaveToken"};
    // clang-format on
    for (const char* nome : nomes) EXPECT_NE(janela_.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
}

TEST_F(TfrNfeUtilTest, TheFormOpensWithItsStartingChoicesAndTexts) {
    EXPECT_TRUE(Componente<QRadioButton>("rbSAT_Reservas")->isChecked());
    EXPECT_TRUE(Componente<QRadioButton>("rbNFC_Reservas")->isChecked());
    EXPECT_TRUE(Componente<QRadioButton>("ckDownNFCe")->isChecked());
    EXPECT_TRUE(Componente<QRadioButton>("ckNFe")->isChecked());
    EXPECT_FALSE(Componente<QPushButton>("btUploadCance")->isEnabled());
    // isHidden tells whether the box itself was hidden. isVisible would be false for any child
    // here, because the form is never shown in this test.
    EXPECT_TRUE(Componente<QCheckBox>("ckSubPastas")->isHidden());
    EXPECT_EQ(Texto("edDirOrigemXML"), "c:\\xml");
    // The dots are removed before comparing, which leaves the 44 digits of an empty key. The label
    // below groups the same 44 as 2, 4, 14, 2, 3, 9, 1, 8 and 1.
    EXPECT_EQ(Componente<QLineEdit>("edCalcChave")->text().remove(QChar('.')).toStdString(), std::string(44, '0'));
    EXPECT_EQ(Componente<QLabel>("lbChaveDetalhes")->text().toStdString(),
              "00.0000.00000000000000.00.000.000000000.0.00000000.0");
    EXPECT_EQ(Componente<QPushButton>("btNFE_AnexarXML_CartaCorrecao")->text().toStdString(),
              "Anexar XML de\nCarta de correção");
    EXPECT_EQ(Componente<QPushButton>("btNOE_SalvarXML")->text().toStdString(), "Salvar XMLs\ndo banco em pasta");
}

TEST_F(TfrNfeUtilTest, TheCscTokenIsTypedHiddenAndReadInFull) {
    auto* token = Componente<QLineEdit>("edChaveToken");
    // Password mode changes only what is displayed; text still returns what was typed, which the
    // next check relies on.
    EXPECT_EQ(token->echoMode(), QLineEdit::Password);
    token->setText(QStringLiteral("A1B2C3D4-segredo"));
    EXPECT_EQ(Texto("edChaveToken"), "A1B2C3D4-segredo");
    EXPECT_EQ(Componente<QLineEdit>("edIDToken")->echoMode(), QLineEdit::Normal);
}

TEST_F(TfrNfeUtilTest, UpperCaseEditsKeepCapitals) {
    auto* numero = Componente<QLineEdit>("edUFWebService");
    numero->setFocus();
    // The text is inserted at the cursor in lower case, so the capitals must come from the field
    // itself.
    numero->insert(QStringLiteral("sp"));
    EXPECT_EQ(Texto("edUFWebService"), "SP");
}

TEST_F(TfrNfeUtilTest, LimparDadosEmptiesTheCalculatorButTheCode) {
    // The code field is filled along with the rest, so that finding "12" in it afterwards shows it
    // was left alone and not just empty from the start.
    for (const char* nome :
         {"edCalcUF", "edCalcData", "edCalcCNPJ", "edCalcNumeroDoc", "edCalcSerieDoc", "edCalcCodigoDoc"})
        Componente<QLineEdit>(nome)->setText(QStringLiteral("12"));
    Componente<QPushButton>("btLimpaDados")->click();
    for (const char* nome : {"edCalcUF", "edCalcData", "edCalcCNPJ", "edCalcNumeroDoc", "edCalcSerieDoc"})
        EXPECT_EQ(Texto(nome), "") << nome;
    // Clearing leaves no digits at all, unlike the 44 zeros the field holds when the form opens.
    EXPECT_EQ(Componente<QLineEdit>("edCalcChave")->text().remove(QChar('.')).toStdString(), "");
    EXPECT_EQ(Texto("edCalcCodigoDoc"), "12");
}

TEST_F(TfrNfeUtilTest, AnExceptionInAHandlerBecomesAMessageBox) {
    // Neither exception may leave Proteger. One with a message shows that message, and a thrown
    // int, which carries none, gets the fixed text.
    janela_.Proteger([] { throw platform::Exception("Falhou o passo"); });
    janela_.Proteger([] { throw 42; });
    EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"Falhou o passo", "Erro desconhecido."}));
}

// Reads the colour of the first run of text in the line, so the line must exist and must not be
// empty.
QColor CorDaLinha(QTextEdit& edit, int linha) {
    const QTextBlock bloco = edit.document()->findBlockByNumber(linha);
    return bloco.begin().fragment().charFormat().foreground().color();
}

TEST_F(TfrNfeUtilTest, GravarLogWritesColouredLinesWithTheTimeAndShowsThem) {
    auto* log = Componente<QTextEdit>("memLOG");
    // The second argument asks for a message box and the last for the time in front. This line
    // gets the time and no box, the next one a box and no time.
    janela_.GravarLog("Importando", false, clRed, true);
    janela_.GravarLog("Sem hora", true, clBlue, false);
    bool tratado = false;
    // This call passes no colour, and it leaves tratado as it was.
    janela_.DAZoNFeGerarLog("ERRO: rejeitado", tratado);

    // Three lines give exactly three blocks, so no empty line is left before the first or after
    // the last.
    ASSERT_EQ(log->document()->blockCount(), 3);
    EXPECT_EQ(log->document()->findBlockByNumber(0).text().toStdString(), "10:20:30 - Importando");
    EXPECT_EQ(CorDaLinha(*log, 0), QColor(255, 0, 0));
    EXPECT_EQ(log->document()->findBlockByNumber(1).text().toStdString(), "Sem hora");
    EXPECT_EQ(CorDaLinha(*log, 1), QColor(0, 0, 255));
    // The component's lines take the colour last set in the panel.
    EXPECT_EQ(log->document()->findBlockByNumber(2).text().toStdString(), "ERRO: rejeitado");
    EXPECT_EQ(CorDaLinha(*log, 2), QColor(0, 0, 255));
    EXPECT_FALSE(tratado);
    EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"Sem hora"}));

    dialogs_.shown.clear();
    janela_.GravarLog("Com caixa", true, clGreen, true);
    // With both options on, the box shows the text as logged, time included.
    EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"10:20:30 - Com caixa"}));
}

TEST_F(TfrNfeUtilTest, ProgramFolderEndsWithASeparator) {
    // Asserted first because back() on an empty string is undefined.
    ASSERT_FALSE(janela_.PastaExe.empty());
    // The final separator lets a file name be appended to PastaExe directly.
    EXPECT_EQ(janela_.PastaExe.back(), '/');
}

}  // namespace
}  // namespace quorlen::app
