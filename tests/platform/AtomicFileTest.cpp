/*
 * Checks that a file written by WriteFileAtomically holds either the old content or the new, never
 * a mixture, and that no other file remains beside it. Each test works in a temporary folder of
 * its own, removed with the fixture, and failures must arrive as an Exception naming the target.
 */
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Exception.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSupport.h"

namespace quorlen::platform {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
protected:
    ~AtomicFile() override { fs::remove_all(pasta_); }

    // The names in the folder, to see that no temporary file stays behind.
    size_t Arquivos() const { return static_cast<size_t>(std::distance(fs::directory_iterator(pasta_), {})); }

    // Must stay declared before alvo_, which is built from it: members are initialised in
    // declaration order.
    fs::path pasta_ = test::MakeTempDir("quorlen-atomic");
    fs::path alvo_ = pasta_ / "nota.xml";
};

TEST_F(AtomicFile, ReplacesTheWholeContentAndLeavesNothingElse) {
    WriteFileAtomically(alvo_, "um conteúdo antigo e mais longo");
    WriteFileAtomically(alvo_, "novo");
    EXPECT_EQ(test::ReadFile(alvo_), "novo");
    EXPECT_EQ(Arquivos(), 1u);
}

TEST_F(AtomicFile, ANewFileHasThePermissionsAskedFor) {
    WriteFileAtomically(alvo_, "chave", 0600);
    EXPECT_EQ(fs::status(alvo_).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(AtomicFile, AWriteThatFailsHalfWayKeepsTheOldContent) {
    WriteFileAtomically(alvo_, "antigo");
    // 64 KiB against a limit of 4096 bytes, so the write fails on size with the old file already
    // in place.
    const std::string grande(64 * 1024, 'x');
    try {
        test::FileSizeLimit limite(4096);
        WriteFileAtomically(alvo_, grande);
        FAIL() << "the write past the limit succeeded";
    } catch (const Exception& e) {
        // Only the start is compared, up to the opening parenthesis; the reason after it is left
        // open.
        EXPECT_EQ(std::string(e.what()).rfind("Não foi possível gravar o arquivo: " + alvo_.string() + " (", 0), 0u)
            << e.what();
    }
    EXPECT_EQ(test::ReadFile(alvo_), "antigo");
    EXPECT_EQ(Arquivos(), 1u) << "the half-written file was left behind";
}

TEST_F(AtomicFile, AMissingFolderIsReportedWithTheTarget) {
    const fs::path semPasta = pasta_ / "nao-existe" / "nota.xml";
    EXPECT_THROW(
        {
            try {
                WriteFileAtomically(semPasta, "x");
            } catch (const Exception& e) {
                // The message is checked here, then the exception is rethrown so that EXPECT_THROW
                // can check its type.
                EXPECT_NE(std::string(e.what()).find(semPasta.string()), std::string::npos) << e.what();
                throw;
            }
        },
        Exception);
}

}  // namespace
}  // namespace quorlen::platform
