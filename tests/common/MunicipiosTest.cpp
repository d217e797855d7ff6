/*
 * Checks looking up municipalities by code and by name, through the free functions and through the
 * table object behind them. That table is shared by the whole program: asking for it with a folder
 * moves its list file there but keeps the file name, so state set in one test would reach the
 * next. The fixture therefore sets the list file before a test runs and resets the program folder
 * after it. The last test builds a table of its own to check encodings, separators and a list
 * without rows.
 */
#include "fiscal/common/Municipios.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fiscal/common/DFeException.h"
#include "platform/Exception.h"
#include "platform/ProgramFolder.h"
#include "tests/support/TestSupport.h"

namespace quorlen::common {
namespace {

namespace fs = std::filesystem;

// The program's table pointed at the hand-made list of a few municipalities.
class MunicipiosTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path lista = test::FixturePath("common/municipios.csv");
        pasta_ = lista.parent_path().string();
        // The file name set here stays on the shared table, so later lookups that pass this folder
        // read the hand-made list.
        ObterTabelaIBGE(pasta_).SetCacheArquivo(lista.string());
    }
    void TearDown() override { platform::SetProgramFolder({}); }

    std::string pasta_;
};

TEST_F(MunicipiosTest, CachePathKeepsTheFileNameAcrossFolders) {
    TDAZoIBGE& tabela = ObterTabelaIBGE("/tmp/a");
    EXPECT_EQ(tabela.CacheArquivo(), "/tmp/a/municipios.csv");
    // A trailing slash on the folder is not doubled in the path.
    EXPECT_EQ(ObterTabelaIBGE("/tmp/b/").CacheArquivo(), "/tmp/b/municipios.csv");
    EXPECT_EQ(&ObterTabelaIBGE("/tmp/b"), &tabela);

    platform::SetProgramFolder("/opt/quorlen");
    EXPECT_EQ(ObterTabelaIBGE("").CacheArquivo(), "/opt/quorlen/municipios.csv");

    // Clearing the path also forgets the file name, so the next request for a folder falls back to
    // the default DAZoIBGE.txt.
    tabela.SetCacheArquivo("");
    EXPECT_EQ(ObterTabelaIBGE("/tmp/c").CacheArquivo(), "/tmp/c/DAZoIBGE.txt");
}

TEST_F(MunicipiosTest, ByCode) {
    // Starting from "XX" shows that a lookup really writes the state, even when it finds nothing.
    std::string uf = "XX";
    EXPECT_EQ(BuscarMunicipioPorCodigo(3550308, uf, pasta_, true), "São Paulo");
    EXPECT_EQ(uf, "SP");
    EXPECT_EQ(BuscarMunicipioPorCodigo(1302603, uf, pasta_, true), "Manaus");
    EXPECT_EQ(uf, "AM");
    EXPECT_EQ(BuscarMunicipioPorCodigo(3547809, uf, pasta_, true), "Santo André");
    // The prefix 35 is a real state, but no row has this code, so the name is empty and the state
    // is cleared rather than taken from the prefix.
    EXPECT_EQ(BuscarMunicipioPorCodigo(3550307, uf, pasta_, true), "");
    EXPECT_EQ(uf, "");

    // A blank folder is the program's own.
    platform::SetProgramFolder(pasta_);
    EXPECT_EQ(BuscarMunicipioPorCodigo(5300108, uf, "  ", true), "Brasília");
}

TEST_F(MunicipiosTest, CodeWithoutStatePrefixNeverTouchesTheTable) {
    const std::string antes = ObterTabelaIBGE(pasta_).CacheArquivo();
    std::string uf = "XX";
    // 99 is no state's code, and the single digit 5 below is too short to hold one, so both give
    // an empty name.
    EXPECT_EQ(BuscarMunicipioPorCodigo(9912345, uf, "/nenhuma/pasta", true), "");
    EXPECT_EQ(uf, "");
    EXPECT_EQ(BuscarMunicipioPorCodigo(5, uf, "/nenhuma/pasta", true), "");
    EXPECT_EQ(ObterTabelaIBGE(pasta_).CacheArquivo(), antes);
}

TEST_F(MunicipiosTest, AListFileWithoutMunicipalitiesRaisesOnlyWhenAsked) {
    const fs::path pasta = test::MakeTempDir("municipios");
    // The table still has the file name from SetUp, so a list of that name in the new folder is
    // the one read. It holds only the heading.
    std::ofstream(pasta / "municipios.csv") << "codigo;municipio;uf\n";
    std::string uf = "XX";
    EXPECT_EQ(BuscarMunicipioPorCodigo(3550308, uf, pasta.string(), false), "");
    EXPECT_EQ(uf, "");
    try {
        BuscarMunicipioPorCodigo(3550308, uf, pasta.string(), true);
        ADD_FAILURE() << "no exception";
    } catch (const EDAZoDFeException& e) {
        EXPECT_EQ(e.what(), "Nenhum município no arquivo: " + (pasta / "municipios.csv").string());
    }
    // The search by name has no flag to silence the error, and it raises the platform's exception
    // type rather than EDAZoDFeException.
    EXPECT_THROW(BuscarCodigoMunicipio("Manaus", "AM", pasta.string()), platform::EDAZoException);
    fs::remove_all(pasta);
}

TEST_F(MunicipiosTest, ByNameAndState) {
    struct Case {
        const char* nome;
        const char* uf;
        int codigo;
    };
    // Case, accents and extra spaces do not count, and part of a name is enough when no full name
    // matches: "sao paulo" in RS finds 4319307, "Goncalo" in RJ finds 3304904. A name from another
    // state or an empty name gives 0.
    for (const Case& c : {Case{"São Paulo", "SP", 3550308}, Case{"sao paulo", "sp", 3550308},
                          Case{" SAO  PAULO ", "", 3550308}, Case{"sao paulo", "RS", 4319307},
                          Case{"Goncalo", "RJ", 3304904}, Case{"santo andre", "SP", 3547809},
                          Case{"Curitiba", "PR", 0}, Case{"Manaus", "SP", 0}, Case{"", "SP", 0}})
        EXPECT_EQ(BuscarCodigoMunicipio(c.nome, c.uf, pasta_), c.codigo) << c.nome << "/" << c.uf;
}

TEST_F(MunicipiosTest, ExactNamesComeFirst) {
    TDAZoIBGE& tabela = ObterTabelaIBGE(pasta_);
    // The result is the number of matches, which are left in Cidades(). With true only the full
    // name counts, so the longer São Paulo das Missões is left out.
    EXPECT_EQ(tabela.BuscarPorNome("são paulo", "", true), 1);
    ASSERT_EQ(tabela.BuscarPorNome("são paulo das missões", "", false), 1);
    EXPECT_EQ(tabela.Cidades()[0].CodMunicipio, 4319307);
    ASSERT_EQ(tabela.BuscarPorNome("paulo", "", false), 2);
    EXPECT_EQ(tabela.Cidades()[0].CodMunicipio, 3550308);
    EXPECT_EQ(tabela.Cidades()[1].CodMunicipio, 4319307);
    EXPECT_EQ(tabela.BuscarPorCodigo(3304557), 1);
    EXPECT_EQ(tabela.Cidades()[0].Municipio, "Rio de Janeiro");
}

TEST(MunicipiosIBGETest, ReadsWindows1252AndRefusesAFileWithoutRows) {
    const fs::path pasta = test::MakeTempDir("municipios");
    const auto gravar = [&](const char* nome, std::string_view bytes) {
        // Binary mode keeps the bytes and the \r\n as written on any platform.
        std::ofstream(pasta / nome, std::ios::binary) << bytes;
        return (pasta / nome).string();
    };
    TDAZoIBGE tabela;
    // \xE3 and \xE7 are ã and ç in Windows-1252. The literal is split after \xE7 because the "a"
    // that follows would be read as another hexadecimal digit.
    tabela.SetCacheArquivo(gravar("ansi.csv", "3304904;S\xE3o Gon\xE7" "alo;rj\r\n"));
    ASSERT_EQ(tabela.BuscarPorNome("SAO GONCALO", "RJ", true), 1);
    EXPECT_EQ(tabela.Cidades()[0].Municipio, "São Gonçalo");
    EXPECT_EQ(tabela.Cidades()[0].UF, "RJ");

    // Spreadsheets save the same list with other separators.
    const std::pair<const char*, const char*> arquivos[] = {
        {"tab.txt", "3304904\tS\xE3o Gon\xE7" "alo\tRJ\n"},
        {"barra.txt", "3304904|S\xE3o Gon\xE7" "alo|RJ\n"},
        {"virgula.csv", "\"3304904\",\"S\xE3o Gon\xE7" "alo\",\"RJ\"\n"},
    };
    for (const auto& [nome, linha] : arquivos) {
        tabela.SetCacheArquivo(gravar(nome, linha));
        ASSERT_EQ(tabela.BuscarPorCodigo(3304904), 1) << linha;
        EXPECT_EQ(tabela.Cidades()[0].Municipio, "São Gonçalo");
    }

    tabela.SetCacheArquivo(gravar("vazio.csv", "codigo;municipio;uf\n"));
    // The previous file had this code, so raising here also shows that its rows are gone once the
    // path changes.
    EXPECT_THROW(tabela.BuscarPorCodigo(3304904), platform::EDAZoException);
    fs::remove_all(pasta);
}

}  // namespace
}  // namespace quorlen::common
