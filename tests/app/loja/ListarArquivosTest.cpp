/*
 * Checks name masks on plain strings and folder listing on a real temporary tree. The fixture
 * builds the tree before each listing test and deletes it afterwards. Those tests compare the
 * whole result vector, so the order of the paths counts as much as which paths are there.
 */
#include "app/loja/ListarArquivos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/loja/MascaraArquivo.h"
#include "tests/support/TestSupport.h"

namespace quorlen::app {
namespace {

namespace fs = std::filesystem;

struct CasoMascara {
    const char* nome;
    const char* mascara;
    bool confere;
};

// The mask must cover the whole name, so "NFCe-*.LOG" refuses a trailing ".bak". "*.*" also takes
// a name without a dot, "?" needs one character to be present, and accented letters fold case as
// well.
TEST(MascaraArquivo, MatchesWithoutRegardToCase) {
    // clang-format off
    const CasoMascara casos[] = {
        {"NFCe-001.LOG", "NFCe-*.LOG", true}, {"nfce-001.log", "NFCe-*.LOG", true},
        {"NFCe-001.LOG.bak", "NFCe-*.LOG", false}, {"NFe-001.LOG", "NFCe-*.LOG", false},
        {"sem_extensao", "*.*", true},         {"a.b.c", "*.*", true},
        {"24-03-05", "24-03*.*", true},        {"24-04-05", "24-03*.*", false},
        {"nota.xml", "*.XML", true},           {"nota.xm", "*.xml", false},
        {"ab", "a?", true},                    {"a", "a?", false},
        {"AÇÃO.xml", "ação*", true},
    };
    // clang-format on
    for (const auto& c : casos)
        EXPECT_EQ(NomeConfereMascara(c.nome, c.mascara), c.confere) << c.nome << " ~ " << c.mascara;
}

class ListarArquivosTest : public ::testing::Test {
protected:
    void SetUp() override {
        raiz_ = test::MakeTempDir("quorlen-listar");
        // The files under ".oculta" match "*.xml" at both depths yet appear in no expected list:
        // folders with a leading dot are not entered.
        for (const char* arquivo : {"b.xml", "A.XML", "c.txt", "24-03-01/x.xml", "24-03-01/fundo/y.xml",
                                    "24-04-01/z.xml", ".oculta/w.xml", "24-03-01/.oculta/v.xml"}) {
            // An output stream does not create folders, so the parent has to exist first.
            fs::create_directories((raiz_ / arquivo).parent_path());
            std::ofstream(raiz_ / arquivo) << "x";
        }
        // A folder whose own name matches the file mask; it must not be listed as a file.
        fs::create_directory(raiz_ / "pasta.xml");
    }
    void TearDown() override { fs::remove_all(raiz_); }
    std::string Em(const std::string& relativo) const { return (raiz_ / relativo).string(); }
    fs::path raiz_;
};

TEST_F(ListarArquivosTest, OwnFilesComeFirstThenSubFoldersDepthFirstInNameOrder) {
    std::vector<std::string> lista;
    ListarArquivos(lista, raiz_.string(), "*.xml", "*.*");
    const std::vector<std::string> esperada = {Em("A.XML"), Em("b.xml"), Em("24-03-01/x.xml"),
                                               Em("24-03-01/fundo/y.xml"), Em("24-04-01/z.xml")};
    EXPECT_EQ(lista, esperada);
}

TEST_F(ListarArquivosTest, TheFolderMaskPicksTopFoldersAndTheirWholeTrees) {
    std::vector<std::string> lista = {"antes"};
    // The trailing slash must not double up in the paths, and "antes" shows that results are
    // appended. "fundo" does not match "24-03*.*" but is listed, as the folder mask is applied
    // only to the first level.
    ListarArquivos(lista, raiz_.string() + "/", "*.XML", "24-03*.*");
    const std::vector<std::string> esperada = {"antes", Em("A.XML"), Em("b.xml"), Em("24-03-01/x.xml"),
                                               Em("24-03-01/fundo/y.xml")};
    EXPECT_EQ(lista, esperada);
}

TEST_F(ListarArquivosTest, AMissingFolderAddsNothing) {
    std::vector<std::string> lista;
    ListarArquivos(lista, Em("nao-existe"), "*.*", "*.*");
    EXPECT_TRUE(lista.empty());
}

}  // namespace
}  // namespace quorlen::app
