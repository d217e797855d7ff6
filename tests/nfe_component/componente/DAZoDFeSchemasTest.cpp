// Finding schema files by name and version, in the official package and in
// folders made by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "fiscal/common/DFeException.h"
#include "fiscal/nfe_component/componente/DAZoDFe.h"
#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfecomp {
namespace {

namespace fs = std::filesystem;

// Each test points the component at a folder and asks for a schema. The version is passed by
// reference: the wanted one goes in, the one found comes out, and 0 means none was found.
class LocalizarSchema : public ::testing::Test {
protected:
    // A folder of the program folder holding empty files of these names.
    fs::path Pasta(const std::string& nome, std::initializer_list<const char*> arquivos) {
        const fs::path pasta = programa_.Caminho() / nome;
        fs::create_directories(pasta);
        for (const char* arquivo : arquivos) std::ofstream(pasta / arquivo) << "<xs:schema/>";
        return pasta;
    }
    void Usar(const fs::path& pasta) { componente_.Configuracoes().Arquivos().SetPathSchemas(pasta.string()); }

    test::PastaDoProgramaTemporaria programa_;
    test::ComponenteNFeTeste componente_;
};

TEST_F(LocalizarSchema, FindsTheVersionAskedOrTheHighestLowerOneInTheOfficialPackage) {
    const fs::path pacote = test::SchemaPath("nfe_PL_009_V4");
    Usar(pacote);
    struct Caso {
        const char* nome;
        double pedida;
        const char* arquivo;
        double achada;
    };
    // The best match is the highest version not above the one asked: 4.10 gives 4.00 and 3.50
    // gives 3.10, while 0.50 lies below what the package holds. Names match without regard to
    // case, and _v1.0 counts as 1.00.
    const Caso casos[] = {
        {"Nfe", 4.00, "nfe_v4.00.xsd", 4.00},
        {"nfe", 3.10, "nfe_v3.10.xsd", 3.10},
        {"consStatServ", 4.10, "consStatServ_v4.00.xsd", 4.00},
        {"CONSRECINFE", 3.50, "consReciNFe_v3.10.xsd", 3.10},
        {"envCancelPProrrogNFe", 1.00, "envCancelPProrrogNFe_v1.0.xsd", 1.00},
        {"envEvento", 0.50, "", 0},
        {"inexistente", 4.00, "", 0},
    };
    for (const Caso& caso : casos) {
        double versao = caso.pedida;
        const std::string achado = componente_.LocalizarSchema(caso.nome, versao);
        // The path returned has the file's own spelling, not that of the name asked. An empty
        // arquivo in the table stands for an empty result.
        EXPECT_EQ(achado, *caso.arquivo ? (pacote / caso.arquivo).string() : std::string()) << caso.nome;
        EXPECT_DOUBLE_EQ(versao, caso.achada) << caso.nome;
    }
}

TEST_F(LocalizarSchema, TheVersionRulesOnFoldersOfTheirOwn) {
    struct Caso {
        const char* pasta;
        std::initializer_list<const char*> arquivos;
        const char* esperado;
        double versao;
    };
    // Each folder isolates one rule for a request of 4.00. A higher version is never taken, even
    // when it is alone; upper case is accepted in name and extension; a missing or unreadable
    // version does not count. The array keeps the lists behind arquivos alive during the loop.
    const Caso casos[] = {
        {"exata", {"consSitNFe_v3.10.xsd", "consSitNFe_v4.00.xsd"}, "consSitNFe_v4.00.xsd", 4.00},
        {"menor", {"consSitNFe_v3.10.xsd", "consSitNFe_v4.10.xsd"}, "consSitNFe_v3.10.xsd", 3.10},
        {"so-maior", {"consSitNFe_v4.10.xsd"}, "", 0},
        {"caixa", {"CONSSITNFE_V4.00.XSD", "outro.txt"}, "CONSSITNFE_V4.00.XSD", 4.00},
        {"sem-versao", {"consSitNFe.xsd", "consSitNFe_vX.xsd"}, "", 0},
    };
    for (const Caso& caso : casos) {
        const fs::path pasta = Pasta(caso.pasta, caso.arquivos);
        Usar(pasta);
        double versao = 4.00;
        const std::string achado = componente_.LocalizarSchema("consSitNFe", versao);
        EXPECT_EQ(achado, *caso.esperado ? (pasta / caso.esperado).string() : std::string()) << caso.pasta;
        EXPECT_DOUBLE_EQ(versao, caso.versao) << caso.pasta;
    }

    // Still uses the folder selected by the last case, sem-versao, so that case has to stay at the
    // end of the table.
    double semVersao = 0;
    EXPECT_EQ(componente_.LocalizarSchema("consSitNFe", semVersao), (programa_.Caminho() / "sem-versao" /
                                                                      "consSitNFe.xsd").string())
        << "version 0 asks for the name without version";
    // An empty name gives an empty result and no exception.
    double qualquer = 4.00;
    EXPECT_EQ(componente_.LocalizarSchema("", qualquer), "");
}

TEST_F(LocalizarSchema, ChangingTheFolderListsItAgainAndAnEmptyOneIsRefused) {
    // The first look-up makes the component list this folder, so the next one shows whether a
    // change of path discards that list.
    Usar(Pasta("primeira", {"nfe_v4.00.xsd"}));
    double versao = 4.00;
    EXPECT_NE(componente_.LocalizarSchema("nfe", versao), "");

    const fs::path segunda = Pasta("segunda", {"nfe_v3.10.xsd"});
    Usar(segunda);
    // Reset because the previous call may have written to it; the second folder then lowers it to
    // 3.10.
    versao = 4.00;
    EXPECT_EQ(componente_.LocalizarSchema("nfe", versao), (segunda / "nfe_v3.10.xsd").string());
    EXPECT_DOUBLE_EQ(versao, 3.10);

    // The folder does contain a file, but no schema, and that counts as empty.
    const fs::path vazia = Pasta("vazia", {"leia-me.txt"});
    Usar(vazia);
    // Joining an empty name adds the trailing separator that the message shows.
    EXPECT_EQ(test::Mensagem([&] { componente_.LocalizarSchema("nfe", versao); }),
              "Nenhum arquivo de Schema encontrado na pasta: \r\n" + (vazia / "").string());
    EXPECT_THROW(componente_.LocalizarSchema("nfe", versao), common::EDAZoDFeException);
}

// Usar is not called here, so the path comes from the component's own default.
TEST_F(LocalizarSchema, TheDefaultFolderIsSchemasBesideTheProgram) {
    const fs::path pasta = Pasta("Schemas", {"nfe_v4.00.xsd"});
    double versao = 4.00;
    EXPECT_EQ(componente_.LocalizarSchema("nfe", versao), (pasta / "nfe_v4.00.xsd").string());
}

}  // namespace
}  // namespace quorlen::nfecomp
