/*
 * Checks the button that saves the stored XML of received notes as files in the folder xml_noe
 * under the user's home. SetUp redirects the home folder to the fixture's own folder and stores
 * four notes that differ in what their record holds. The tests then connect, filter and save, and
 * compare the files, the log and the state the form is left in. The filter has to come before the
 * save, which the last test shows by leaving it out.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/loja/TorLibXE_Fiscal.h"
#include "platform/Text.h"
#include "tests/app/janela/GradeJanelaFixture.h"
#include "tests/support/ProcessGuards.h"

namespace quorlen::test {
namespace {

constexpr const char* kChave = "35240311222333000181550010000007771000007771";
constexpr const char* kChaveSemXML = "35240311222333000181550010000007781000007780";
constexpr const char* kConcluido = "Processamento concluído!";

// A received note's XML with accents and both kinds of quote, which the store
// keeps escaped.
const std::string kXML =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe "
    "Id=\"NFe35240311222333000181550010000007771000007771\"><emit><xNome>Pão d'Açúcar \"Filial\"</xNome>"
    "</emit></infNFe></NFe>";

// Four received notes of March 2024: one with its stored XML, one whose record
// has an empty XML, one whose record's key cannot name a file, and one
// without a record.
class TfrNfeUtilNotasRecebidasTest : public GradeJanelaFixture {
protected:
    void SetUp() override {
        GradeJanelaFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The home folder is replaced before any button is pressed, so the files land under dir_,
        // where Pasta looks for them.
        home_ = std::make_unique<HomeFolderGuard>(dir_);
        PeriodoMarco2024();
        // The XML holds a single quote, which would end the SQL literal below. It is stored
        // escaped, and the saved file is later compared with the unescaped kXML, so saving has to
        // undo this.
        const std::string armazenado = app::TrocarAspasXML(kXML, app::kGravarXML);
        // Note and record are joined by their number: notes 1 to 3 have a row in the second table
        // and note 4, numbered 780, has none.
        RunSql(
            "INSERT INTO TQNOECFI ( CFICODNOE, CFINLJNOE, CFINOTNOE, CFIDATNOE ) VALUES "
            "( 1, 1, '777', '2024-03-02' ), ( 2, 1, '778', '2024-03-02' ), ( 3, 1, '779', '2024-03-02' ), "
            "( 4, 1, '780', '2024-03-02' ); "
            "INSERT INTO TQNFECFI ( CFICODNFE, CFINLJNFE, CFITIPNFE, CFICHVNFE, CFIXMLNFE ) VALUES "
            "( 1, 1, 'NFI', '" +
            std::string(kChave) + "', '" + armazenado +
            "' ), "
            "( 2, 1, 'NFI', '" +
            kChaveSemXML +
            "', '' ), "
            "( 3, 1, 'NFI', '../fora', '" +
            armazenado + "' )");
    }
    void TearDown() override {
        // Undoes SetUp in reverse order, giving the home folder back before the fixture cleans up.
        // Resetting is harmless when SetUp stopped early and home_ is empty.
        home_.reset();
        GradeJanelaFixture::TearDown();
    }

    std::filesystem::path Pasta() const { return dir_ / "xml_noe"; }

    std::unique_ptr<HomeFolderGuard> home_;
};

TEST_F(TfrNfeUtilNotasRecebidasTest, EachListedNoteWithItsXMLBecomesAFileNamedByItsKey) {
    Clicar("btConectaBD");
    Clicar("btNOE_Filtrar");
    // A row other than the first is made current, so that the check at the end can tell a restored
    // position from a reset one.
    Selecionar("dgNOE", 1);
    Clicar("btNOE_SalvarXML");

    // The completion box is the only one shown, although one note fails on the way: its error goes
    // to the log.
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kConcluido});
    EXPECT_EQ(ReadFile(Pasta() / (std::string(kChave) + "-nfe.xml")), kXML);
    std::vector<std::string> arquivos;
    for (const auto& entrada : std::filesystem::directory_iterator(dir_ / "xml_noe"))
        arquivos.push_back(entrada.path().filename().string());
    EXPECT_EQ(arquivos, std::vector<std::string>{std::string(kChave) + "-nfe.xml"});
    // Joined to the folder name, the key "../fora" would resolve to this path, one level above
    // xml_noe.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "fora-nfe.xml"));

    const std::string pasta = Pasta().string();
    // Each of the four notes is announced before its XML is looked at, so notes without XML appear
    // too. The last line has no key before "-nfe.xml" because that note has no record. Only the
    // unusable key adds an error line, and the walk goes on after it.
    EXPECT_EQ(Log(), "Salvando " + pasta + "/" + kChave + "-nfe.xml\n" + "Salvando " + pasta + "/" + kChaveSemXML +
                         "-nfe.xml\n" + "Salvando " + pasta + "/../fora-nfe.xml\n" +
                         "Erro: A chave de acesso da nota não é válida para nomear o arquivo: '../fora'\n" +
                         "Salvando " + pasta + "/-nfe.xml");
    // Saving walks through the whole grid, and must then return to the row the user had chosen and
    // enable the buttons again.
    EXPECT_EQ(LinhaAtual("dgNOE"), 1);
    EXPECT_FALSE(janela_->ProcessoEmAndamento);
    EXPECT_TRUE(Componente<QPushButton>("btNOE_Filtrar")->isEnabled());
}

TEST_F(TfrNfeUtilNotasRecebidasTest, AGridNotYetFilteredSavesNothing) {
    janela_->GravarLog("antes", false, app::clBlack, false);
    Clicar("btNOE_SalvarXML");
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"Não foi efetuado o filtro para processamento!"});
    // The earlier line is gone, so the log is cleared even when the save is refused, while the
    // folder is not created.
    EXPECT_EQ(Log(), "");
    EXPECT_FALSE(std::filesystem::exists(Pasta()));
}

}  // namespace
}  // namespace quorlen::test
