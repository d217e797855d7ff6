// A file's text read for a batch decodes as every other file read does,
// whatever its bytes: UTF-8 as it stands, a byte-order mark deciding, and
// anything that is not UTF-8 as Windows-1252.
#include "fiscal/common/leitura/LeitorArquivo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/Exception.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using quorlen::common::DecodificarTextoArquivo;
using quorlen::common::LerBytesArquivo;
using quorlen::common::TTextoArquivo;

TEST(TTextoArquivo, DecodesAsTheFileReadersDo) {
    const fs::path pasta = quorlen::test::MakeTempDir("quorlen-texto-arquivo");
    const struct {
        const char* caso;
        std::string bytes;
        std::string texto;
    } casos[] = {
        {"UTF-8", "<xNome>Ação</xNome>", "<xNome>Ação</xNome>"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF<a>é</a>", "<a>é</a>"},
        {"UTF-16 with its mark", std::string("\xFF\xFE<\0a\0>\0\xE9\0", 10), "<a>é"},
        {"Windows-1252", "<xNome>A\xE7\xE3o \x80</xNome>", "<xNome>Ação €</xNome>"},
        {"empty", "", ""},
    };
    for (const auto& caso : casos) {
        const fs::path arquivo = pasta / "lote.xml";
        std::ofstream(arquivo, std::ios::binary) << caso.bytes;
        EXPECT_EQ(TTextoArquivo(arquivo).Texto(), caso.texto) << caso.caso;
        EXPECT_EQ(TTextoArquivo(arquivo).Texto(), DecodificarTextoArquivo(LerBytesArquivo(arquivo))) << caso.caso;
    }
    EXPECT_THROW(TTextoArquivo(pasta / "falta.xml"), quorlen::platform::Exception);
    fs::remove_all(pasta);
}

// What cannot tell its size is read as it comes, whole.
TEST(TTextoArquivo, APipeIsReadWhole) {
    const fs::path pasta = quorlen::test::MakeTempDir("quorlen-texto-pipe");
    const fs::path pipe = pasta / "lote.xml";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::thread escritor([&] { std::ofstream(pipe, std::ios::binary) << "<LoteCFe>A\xE7\xE3o</LoteCFe>"; });
    EXPECT_EQ(TTextoArquivo(pipe).Texto(), "<LoteCFe>Ação</LoteCFe>");
    escritor.join();
    fs::remove_all(pasta);
}
