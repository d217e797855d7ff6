// Writing XML files through the component.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fiscal/nfe_component/componente/DAZoDFe.h"
#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfecomp {
namespace {

namespace fs = std::filesystem;

// The exact declaration expected whenever the component writes its own, double quotes included,
// since the tests compare whole files.
constexpr const char* kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// programa_ comes first so that the temporary program folder exists before the component is built
// and is removed after it. Relative defaults such as Docs are looked for beneath it.
class Gravar : public ::testing::Test {
protected:
    test::PastaDoProgramaTemporaria programa_;
    test::ComponenteNFeTeste componente_;
};

// Docs is not created by the test. The two <-> marks in the input must be missing from the file.
TEST_F(Gravar, WritesUnderTheSaveFolderCreatingItAndDeclaresUtf8) {
    ASSERT_TRUE(componente_.Gravar("nota.xml", "<NFe><-><->Ação</NFe>", ""));
    EXPECT_EQ(test::ReadFile(programa_.Caminho() / "Docs" / "nota.xml"), std::string(kDeclaracao) + "<NFe>Ação</NFe>");
}

// A folder inside the file name wins over the path argument, which serves just for bare names.
// Neither folder exists before the calls.
TEST_F(Gravar, TheFolderComesFromTheNameElseFromThePathGiven) {
    const fs::path doNome = programa_.Caminho() / "do-nome" / "sub";
    const fs::path dado = programa_.Caminho() / "dado";
    ASSERT_TRUE(componente_.Gravar((doNome / "a.xml").string(), "<a/>", dado.string()));
    ASSERT_TRUE(componente_.Gravar("b.xml", "<b/>", "  " + dado.string() + "  "));
    EXPECT_TRUE(fs::exists(doNome / "a.xml"));
    EXPECT_FALSE(fs::exists(dado / "a.xml"));
    EXPECT_TRUE(fs::exists(dado / "b.xml")) << "the path given is trimmed";
}

TEST_F(Gravar, TheDeclarationIsUtf8WhateverTheTextSaid) {
    struct Caso {
        const char* conteudo;
        bool conteudoEhUTF8;
        std::string gravado;
    };
    // Accented text is expected to come out the same with the flag true or false. An existing
    // UTF-8 declaration stays as typed, single quotes and lower case included, while an ISO-8859-1
    // one is replaced.
    const Caso casos[] = {
        {"<a>á</a>", true, std::string(kDeclaracao) + "<a>á</a>"},
        {"<a>á</a>", false, std::string(kDeclaracao) + "<a>á</a>"},
        {"<?xml version='1.0' encoding='utf-8'?><a/>", false, "<?xml version='1.0' encoding='utf-8'?><a/>"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>á</a>", true, std::string(kDeclaracao) + "<a>á</a>"},
    };
    for (const Caso& caso : casos) {
        // Every case writes to the same name, so each call also has to replace the previous file
        // completely.
        ASSERT_TRUE(componente_.Gravar("declaracao.xml", caso.conteudo, "", caso.conteudoEhUTF8));
        EXPECT_EQ(test::ReadFile(programa_.Caminho() / "Docs" / "declaracao.xml"), caso.gravado) << caso.conteudo;
    }
}

TEST_F(Gravar, AFailureIsLoggedAndReturnsFalseWhenHandledAndRaisesOtherwise) {
    std::vector<std::string> log;
    componente_.OnGerarLog = [&](const std::string& linha, bool& Tratado) {
        log.push_back(linha);
        // Marking the error as handled turns the exception into a false return value.
        Tratado = true;
    };
    EXPECT_FALSE(componente_.Gravar("", "<a/>"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "ERRO: Erro ao salvar.\r\nNome de arquivo não informado");

    // Without a handler the same kind of error is raised, and its text lacks the ERRO prefix that
    // the log line carries.
    componente_.OnGerarLog = nullptr;
    // A file where the folder should be.
    const fs::path arquivo = programa_.Caminho() / "ocupado";
    { std::ofstream(arquivo) << "não sou pasta"; }
    // A plain file already occupies the folder's path, so the folder cannot be created. The braces
    // above closed that file first.
    EXPECT_EQ(test::Mensagem([&] { componente_.Gravar((arquivo / "nota.xml").string(), "<a/>"); }),
              "Erro ao salvar.\r\nNão foi possível criar a pasta: " + arquivo.string());
}

TEST_F(Gravar, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
    const fs::path alvo = programa_.Caminho() / "Docs" / "autorizada-procNFe.xml";
    ASSERT_TRUE(componente_.Gravar(alvo.string(), "<nfeProc>autorizada</nfeProc>"));
    const std::string antes = test::ReadFile(alvo);

    std::vector<std::string> log;
    componente_.OnGerarLog = [&](const std::string& linha, bool& Tratado) {
        log.push_back(linha);
        Tratado = true;
    };
    bool gravou = true;
    {
        // The content is over 64 KiB against a limit of 4096 bytes, so the write starts and then
        // fails. The inner block ends the limit before the checks run.
        test::FileSizeLimit limite(4096);
        gravou = componente_.Gravar(alvo.string(), "<nfeProc>" + std::string(64 * 1024, 'x') + "</nfeProc>");
    }
    EXPECT_FALSE(gravou);
    ASSERT_EQ(log.size(), 1u);
    // Compares just the beginning of the line, leaving room for a reason after the path.
    EXPECT_EQ(log[0].rfind("ERRO: Erro ao salvar.\r\nNão foi possível gravar o arquivo: " + alvo.string(), 0), 0u)
        << log[0];
    EXPECT_EQ(test::ReadFile(alvo), antes);
    // One entry means that the target alone is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(alvo.parent_path()), {}), 1) << "a temporary file was left";
}

}  // namespace
}  // namespace quorlen::nfecomp
