/*
 * Checks the search that digs an order's XML out of the sales logs and lists it in the key finder
 * grid. SetUp stores one order, filters the NFC-e grid so that the order is current, and points
 * the form at an empty log folder. Each test that searches then writes logs with EscreverLog and
 * runs Localizar, which compares the logs with the current grid selection. Results are read both
 * from the grid and from ListaTabXML, the list behind it, whose entries the grid rows index.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <filesystem>
#include <fstream>

#include "platform/Text.h"
#include "tests/app/janela/GradeJanelaFixture.h"
#include "tests/app/janela/LocaleDaMaquina.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;

// The two keys differ in a single digit, 1234 against 1235 in the number, so a search that
// compared only part of the key would merge them.
constexpr const char* kChave = "35240312345678000195650010000012341246813578";
// The same sale sent again under another number.
constexpr const char* kOutraChave = "35240312345678000195650010000012351246813578";
constexpr const char* kConcluido = "Processamento concluído!";

// Order 12 of 05/03/2024 with two items worth 35.90, as the NFC-e fixture
// that the logs carry, current on the NFC-e grid; the logs live in the main
// folder and in the emitter's dated sub-folders.
class TfrNfeUtilLocalizarXMLTest : public GradeJanelaFixture {
protected:
    void SetUp() override {
        GradeJanelaFixture::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        PeriodoMarco2024();
        RunSql(
            "INSERT INTO TQPEDCFI ( CFICODPED, CFINLJPED, CFIDTEPED, CFIVALPED ) "
            "VALUES ( 12, 1, '2024-03-05', 35.90 ); "
            "INSERT INTO TQITECFI ( CFIPEDITE, CFINLJITE ) VALUES ( 12, 1 ), ( 12, 1 )");
        // The order must be in the tables before the filter runs, because the search works from
        // the row the filtered grid has current.
        Clicar("btConectaBD");
        Clicar("btNFC_Filtrar");
        logs_ = dir_ / "logs";
        Escrever("edDirLOG", logs_.string());
        xml_ = ReadFile(FixturePath("nfe/NFe-65-v400-escritor.xml"));
    }

    // A log with one send of the XML for the operation, between other lines.
    void EscreverLog(const std::string& relativo, const std::string& operacao, const std::string& xml) {
        // For a bare file name the parent is logs_ itself, so this also creates the main folder
        // the first time.
        fs::create_directories((logs_ / relativo).parent_path());
        // The operation's mark stands on the line "Enviando CF-e" and the XML follows two lines
        // later, behind a time of its own. The search has to tie the two together across the line
        // between them.
        std::ofstream(logs_ / relativo, std::ios::binary)
            << "14:07:08 Iniciando venda\r\n14:07:09 Enviando CF-e " << operacao << "...\r\n14:07:09 Assinando\r\n"
            << "14:07:10 <?xml version=\"1.0\" encoding=\"UTF-8\"?>" << xml << "\r\n14:07:11 Autorizado\r\n";
    }
    // Replaces the key wherever it occurs in the XML, so the copy is consistent with itself.
    std::string ComChave(const std::string& chave) const { return platform::ReplaceAll(xml_, kChave, chave); }

    QTableWidget* Grade() { return Componente<QTableWidget>("sgXML"); }
    std::vector<std::string> Linha(int linha) {
        std::vector<std::string> celulas;
        for (int c = 0; c < Grade()->columnCount(); ++c)
            celulas.push_back(Grade()->item(linha, c)->text().toStdString());
        return celulas;
    }
    void Localizar() {
        // Earlier steps and earlier searches may have shown boxes. Clearing them lets a test judge
        // the last search alone.
        dialogs_.shown.clear();
        Clicar("btLocalizaXML");
    }

    fs::path logs_;
    std::string xml_;
};

TEST_F(TfrNfeUtilLocalizarXMLTest, ListsEachXmlOfTheOperationOnceAndFillsTheTabWithTheChosenOne) {
    // The first two logs hold the same key and must give one row. The other key stands in the
    // remaining three, of which the April one is an NFCe log marked PED-12, so two rows are
    // expected in all.
    EscreverLog("NFCe-20240305.LOG", "PED-12", xml_);
    EscreverLog("24-03-05/NFCe-20240305.LOG", "PED-12", xml_);
    EscreverLog("24-03-06/NFCe-20240306.LOG", "PED-77", ComChave(kOutraChave));
    EscreverLog("24-04-01/NFCe-20240401.LOG", "PED-12", ComChave(kOutraChave));
    EscreverLog("24-03-05/NFe-20240305.LOG", "PED-12", ComChave(kOutraChave));
    Localizar();
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kConcluido});
    ASSERT_EQ(janela_->ListaTabXML.size(), 2u);
    ASSERT_EQ(Grade()->rowCount(), 2);
    // The value 35.90 loses its trailing zero and becomes "35.9". The time is 14:07:09, that of
    // the sending line, not the 14:07:10 in front of the XML.
    EXPECT_EQ(Linha(0), (std::vector<std::string>{kChave, "35.9", "2", "CF-e PED-12", "", "05/03/2024 14:07:09"}));
    EXPECT_EQ(Linha(1)[0], kOutraChave);
    EXPECT_EQ(janela_->ListaTabXML[0].Cliente, "");

    Grade()->cellClicked(0, 0);
    // The field groups the 44 digits as 35, 2403, the CNPJ 12.345.678/0001-95, 65, 001,
    // 000.001.234, 124.681.357 and the final 8.
    EXPECT_EQ(Texto("edChaveAcesso"), "35-2403-12.345.678/0001-95-65-001-000.001.234-124.681.357-8");
    const std::string xml = Componente<QTextEdit>("txtXML")->toPlainText().toStdString();
    EXPECT_EQ(xml, janela_->ListaTabXML[0].XML);
    EXPECT_NE(xml.find("Id=\"NFe" + std::string(kChave) + "\""), std::string::npos);
}

TEST_F(TfrNfeUtilLocalizarXMLTest, TheTotalIsAPlainDecimalNumberUnderEveryLocale) {
    EscreverLog("NFCe-1.LOG", "PED-12", xml_);
    for (const auto& locale : kLocalesDaMaquina) {
        // The guard lives for one pass of the loop, so each search runs under exactly one locale.
        const LocaleDaMaquinaGuard naMaquina(locale);
        Localizar();
        ASSERT_EQ(Grade()->rowCount(), 1) << locale.qt;
        // A conversion that followed the machine's locale would give "35,9" where the comma is the
        // decimal sign.
        EXPECT_EQ(Linha(0)[1], "35.9") << locale.qt;
    }
}

TEST_F(TfrNfeUtilLocalizarXMLTest, TheMonthOptionAndAShorterSecondScanLeaveNoStaleRow) {
    EscreverLog("NFCe-1.LOG", "PED-12", xml_);
    EscreverLog("24-04-01/NFCe-2.LOG", "PED-12", ComChave(kOutraChave));
    Localizar();
    ASSERT_EQ(Grade()->rowCount(), 2);

    // The April log falls out once the month option is on, so list and grid must both shrink from
    // two entries to one. A grid that was only overwritten would keep the old second row.
    Componente<QCheckBox>("ckNoMes")->setChecked(true);
    Localizar();
    ASSERT_EQ(janela_->ListaTabXML.size(), 1u);
    EXPECT_EQ(Grade()->rowCount(), 1);
    EXPECT_EQ(Linha(0)[0], kChave);

    // A row the list has no entry for changes nothing.
    Componente<QTextEdit>("txtXML")->setPlainText(QStringLiteral("colado"));
    // After the shorter search the list has index 0 only, so row 1 is just past its end.
    janela_->sgXMLClick(1);
    EXPECT_EQ(Componente<QTextEdit>("txtXML")->toPlainText().toStdString(), "colado");
}

TEST_F(TfrNfeUtilLocalizarXMLTest, AClosingsSelectionLooksForTheClosingsMark) {
    EscreverLog("NFCe-1.LOG", "PED-12", xml_);
    Marcar("rbNFC_Fechamentos");
    Localizar();
    // Finding nothing still ends with the normal completion message; only the empty list tells the
    // difference.
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kConcluido});
    EXPECT_TRUE(janela_->ListaTabXML.empty());
}

TEST_F(TfrNfeUtilLocalizarXMLTest, WithoutAFolderNothingIsSearched) {
    EscreverLog("NFCe-1.LOG", "PED-12", xml_);
    Localizar();
    // Two blanks count as no folder. The first search's single entry is still there afterwards, so
    // the refusal comes before the list is cleared.
    Escrever("edDirLOG", "  ");
    Localizar();
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"É necessário a pasta onde localizam-se os arquivos de LOG!"});
    EXPECT_EQ(janela_->ListaTabXML.size(), 1u);
}

TEST_F(TfrNfeUtilLocalizarXMLTest, TheDownloadButtonStartsTheTabAfresh) {
    EscreverLog("NFCe-1.LOG", "PED-12", xml_);
    Localizar();
    Grade()->cellClicked(0, 0);
    Marcar("ckDownNFe");
    Componente<QTabWidget>("pcDownXML")->setCurrentIndex(1);
    Clicar("btDownNFCe");
    EXPECT_EQ(Componente<QTabWidget>("pcDownXML")->currentIndex(), 0);
    EXPECT_TRUE(Componente<QRadioButton>("ckDownNFCe")->isChecked());
    // The key field may still display its separators when empty, so the check looks for digits
    // instead of an empty text.
    EXPECT_EQ(Componente<QLineEdit>("edChaveAcesso")->displayText().toStdString().find_first_of("0123456789"),
              std::string::npos);
    EXPECT_TRUE(Componente<QTextEdit>("txtXML")->toPlainText().isEmpty());
    EXPECT_EQ(Grade()->rowCount(), 1);
    EXPECT_TRUE(Grade()->item(0, 0)->text().isEmpty());
}

TEST_F(TfrNfeUtilLocalizarXMLTest, TheFolderPickerFillsTheFolderOnlyWhenConfirmed) {
    // The scripted answers are used in order: the first click is a cancel, the second picks a
    // folder.
    dialogs_.folders = {std::nullopt, std::string("/dados/nfce")};
    Clicar("btSelLOG");
    EXPECT_EQ(Texto("edDirLOG"), logs_.string());
    Clicar("btSelLOG");
    EXPECT_EQ(Texto("edDirLOG"), "/dados/nfce");
}

}  // namespace
}  // namespace quorlen::test
