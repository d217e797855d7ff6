#include "app/loja/ArquivoLog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestSupport.h"

namespace quorlen::app {
namespace {

namespace fs = std::filesystem;

TEST(ArquivoLog, LinesAreOnDiskAsTheyAreWrittenInWindows1252AndTheFolderIsMade) {
    const fs::path pasta = test::MakeTempDir("quorlen-arquivolog");
    const std::string arquivo = (pasta / "LOGS" / "sub" / "log.txt").string();
    TArquivoLog log;
    log.Iniciar(arquivo);
    EXPECT_TRUE(log.Gravar("Importação"));
    // Still open: what was written is already the file's.
    EXPECT_EQ(test::ReadFile(arquivo), "Importa\xE7\xE3o\r\n");
    EXPECT_TRUE(log.Gravar("ok"));
    log.Fechar();
    EXPECT_TRUE(log.Gravar("de novo"));
    EXPECT_EQ(test::ReadFile(arquivo), "Importa\xE7\xE3o\r\nok\r\nde novo\r\n");

    // Another file closes the first one; a folder is no file.
    log.Iniciar((pasta / "outro.log").string());
    EXPECT_TRUE(log.Gravar("outro"));
    EXPECT_EQ(test::ReadFile(pasta / "outro.log"), "outro\r\n");
    log.Iniciar(pasta.string());
    EXPECT_FALSE(log.Gravar("uma pasta não é um arquivo"));
    fs::remove_all(pasta);
}

}  // namespace
}  // namespace quorlen::app
