// The municipality list built into the program, the file that replaces it,
// and the script that makes it from IBGE's list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fiscal/common/Municipios.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/TestSupport.h"

namespace quorlen::common {
namespace {

namespace fs = std::filesystem;

// The line breaks on both sides make a search match a whole row, not part of one.
constexpr const char* kLinhaSaoPaulo = "\n3550308;São Paulo;SP\n";

// Runs the generator script on the folder that holds IBGE's list and returns its exit code and
// output, which is the table itself on success and the error message on failure. The quotes keep a
// path with spaces as one argument.
test::CommandResult Gerar(const fs::path& pasta) {
    return test::RunCommand("'" + test::SourcePath("scripts/make-municipality-table").string() + "' '" +
                            pasta.string() + "'");
}

// The program's table under its default file name, in a fresh folder that is
// also the program's: nothing on disk until a test writes it.
class TabelaMunicipios : public ::testing::Test {
protected:
    void SetUp() override {
        // Other tests in the same process may have left a file name on the shared table. Clearing
        // it and then asking for the folder again puts the default name back, which the next call
        // needs to do because clearing alone leaves no path.
        ObterTabelaIBGE(pasta_.string()).SetCacheArquivo("");
        ObterTabelaIBGE(pasta_.string());
    }
    void TearDown() override { fs::remove_all(pasta_); }

    // Must stay declared before programa_, which is initialised from it.
    const fs::path pasta_ = test::MakeTempDir("municipios-embutidos");
    test::ProgramFolderGuard programa_{pasta_};
};

TEST_F(TabelaMunicipios, WithNoFileOnDiskTheBuiltInListAnswersByCodeAndByNameWithoutCaseOrAccents) {
    ASSERT_EQ(ObterTabelaIBGE("").CacheArquivo(), (pasta_ / "DAZoIBGE.txt").string());
    // Stops the test here if a file exists, because the answers below would then no longer come
    // from the built-in list.
    ASSERT_FALSE(fs::exists(pasta_ / "DAZoIBGE.txt"));
    const struct {
        int codigo;
        const char* nome;
        const char* uf;
    } porCodigo[] = {{3550308, "São Paulo", "SP"},
                     {5300108, "Brasília", "DF"},
                     {1302603, "Manaus", "AM"},
                     {4319307, "São Paulo das Missões", "RS"},
                     {1100015, "Alta Floresta D'Oeste", "RO"}};
    for (const auto& caso : porCodigo) {
        std::string uf;
        EXPECT_EQ(BuscarMunicipioPorCodigo(caso.codigo, uf, "", true), caso.nome) << caso.codigo;
        EXPECT_EQ(uf, caso.uf) << caso.codigo;
    }
    std::string uf = "XX";
    EXPECT_EQ(BuscarMunicipioPorCodigo(3550307, uf, "", true), "");
    EXPECT_EQ(uf, "");

    // The full name wins over a longer one, so "são paulo" in SP gives 3550308. Where a state has
    // no such full name, a name containing the text answers: "Brasília" in MG gives 3108602. In SP
    // nothing contains it, so the result is 0.
    const struct {
        const char* nome;
        const char* uf;
        int codigo;
    } porNome[] = {{"Brasília", "DF", 5300108},     {"BRASILIA", "df", 5300108}, {"são paulo", "SP", 3550308},
                   {"SAO PAULO", "RS", 4319307},    {"Brasília", "MG", 3108602}, {"Mogi das Cruzes", "SP", 3530607},
                   {"sao  goncalo", "RJ", 3304904}, {"Brasília", "SP", 0},       {"Nenhures", "", 0}};
    for (const auto& caso : porNome)
        EXPECT_EQ(BuscarCodigoMunicipio(caso.nome, caso.uf, ""), caso.codigo) << caso.nome << "/" << caso.uf;
}

TEST_F(TabelaMunicipios, ADAZoIBGEFileWinsWhereverItIsLookedForAndTheBuiltInListReturnsWhenItGoes) {
    std::string lista = platform::ReadResource("DAZoIBGE");
    // Without this row, find would return npos and the replace below would throw instead of
    // failing with a clear message.
    ASSERT_NE(lista.find(kLinhaSaoPaulo), std::string::npos);
    // Only one name differs from the built-in list, so the answer for 3550308 tells which of the
    // two was read. The line breaks are put back so the neighbouring rows stay whole.
    lista.replace(lista.find(kLinhaSaoPaulo), std::string(kLinhaSaoPaulo).size(), "\n3550308;São Paulo (capital);SP\n");
    const fs::path outra = pasta_ / "opcao";
    fs::create_directory(outra);

    // Beside the program, and in the folder the NF-e writer's option names.
    for (const fs::path& onde : {pasta_, outra}) {
        // An empty folder stands for the program's own; the other folder has to be named.
        const std::string pastaCache = onde == pasta_ ? "" : outra.string();
        std::string uf;
        // Looks up once before the file exists, so the built-in list is already in use and the
        // next lookup must notice the new file.
        ASSERT_EQ(BuscarMunicipioPorCodigo(3550308, uf, pastaCache, true), "São Paulo") << onde;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the next lookup.
        std::ofstream(onde / "DAZoIBGE.txt", std::ios::binary) << lista;

        EXPECT_EQ(BuscarMunicipioPorCodigo(3550308, uf, pastaCache, true), "São Paulo (capital)") << onde;
        EXPECT_EQ(BuscarMunicipioPorCodigo(5300108, uf, pastaCache, true), "Brasília") << onde;
        EXPECT_EQ(BuscarCodigoMunicipio("sao paulo (capital)", "SP", pastaCache), 3550308) << onde;

        fs::remove(onde / "DAZoIBGE.txt");
        // Removing the file is enough to return to the built-in list; no path is set again.
        EXPECT_EQ(BuscarMunicipioPorCodigo(3550308, uf, pastaCache, true), "São Paulo") << onde;
    }
}

TEST(TabelaMunicipiosGerada, TheBuiltInListIsTheCommittedFileAndAFreshGenerationOfIBGEsList) {
    const std::string arquivo = test::ReadFile(test::SourcePath("resources/DAZoIBGE.txt"));
    // The lower-case name shows that resources are found without regard to case. Comparing inside
    // EXPECT_TRUE keeps a failure from printing the whole table.
    EXPECT_TRUE(platform::ReadResource("dazoibge") == arquivo) << "the program carries the committed table";
    const test::CommandResult gerado = Gerar(test::SourcePath("resources"));
    // Checked before the text, so a script that fails reports its own error rather than a stale
    // table.
    ASSERT_EQ(gerado.exitCode, 0) << gerado.output;
    EXPECT_TRUE(gerado.output == arquivo)
        << "the committed table is stale: scripts/make-municipality-table > resources/DAZoIBGE.txt";

    int linhas = 0;
    // Lines starting with ';' are comments, so only municipality rows are counted. The total must
    // agree with the one the script writes in its heading comment, and both numbers here change
    // when IBGE's list does.
    for (std::string_view linha : platform::SplitLines(arquivo))
        if (!linha.empty() && linha.front() != ';') ++linhas;
    EXPECT_EQ(linhas, 5571);
    EXPECT_NE(arquivo.find("\n; Municipalities: 5571\n"), std::string::npos);
}

TEST(TabelaMunicipiosGerada, TheScriptRefusesAListItCannotTrust) {
    const struct {
        const char* linhas;
        const char* erro;
    } casos[] = {
        {"codigo;nome;uf\n3550308;São Paulo;SP\n", "line 1: the header is not code;name;UF"},
        {"code;name;UF\n3550308;São Paulo;RJ\n", "line 2: code 3550308 is not of RJ"},
        {"code;name;UF\n355030;São Paulo;SP\n", "line 2: bad code 355030"},
        {"code;name;UF\n3550308;São Paulo;XX\n", "line 2: unknown UF XX"},
        {"code;name;UF\n3550308; ;SP\n", "line 2: no name for 3550308"},
        {"code;name;UF\n3550308;São Paulo;SP;\n", "line 2: 3 fields expected, 4 found"},
        {"code;name;UF\n5300108;Brasília;DF\n3550308;São Paulo;SP\n", "line 3: code 3550308 out of order"},
        {"code;name;UF\n3550308;São Paulo;SP\n3550308;São Paulo;SP\n", "line 3: code 3550308 out of order"},
    };
    const fs::path pasta = test::MakeTempDir("municipios-script");
    for (const auto& caso : casos) {
        // The same file is truncated for each case, so no row of the previous list remains.
        std::ofstream(pasta / "ibge-municipalities.csv", std::ios::binary | std::ios::trunc) << caso.linhas;
        const test::CommandResult gerado = Gerar(pasta);
        EXPECT_NE(gerado.exitCode, 0) << caso.erro;
        EXPECT_NE(gerado.output.find(caso.erro), std::string::npos) << gerado.output;
    }
    fs::remove_all(pasta);
}

}  // namespace
}  // namespace quorlen::common
