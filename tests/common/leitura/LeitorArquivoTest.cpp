// A batch file's text decodes as each document cut from it is checked and
// read: a byte-order mark deciding, else its declaration, UTF-8 as it stands
// and bytes that are not UTF-8 as Windows-1252.
#include "fiscal/common/leitura/LeitorArquivo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/Exception.h"
#include "platform/XmlEncoding.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using quorlen::common::TTextoXmlArquivo;

TEST(TTextoXmlArquivo, DecodesAsItsMarkOrItsDeclarationSays) {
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
        {"ISO-8859-1 as declared, not as Windows-1252",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><LoteCFe>A\xE7\xE3o \x80</LoteCFe>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><LoteCFe>Ação \xC2\x80</LoteCFe>"},
        {"empty", "", ""},
    };
    for (const auto& caso : casos) {
        const fs::path arquivo = pasta / "lote.xml";
        std::ofstream(arquivo, std::ios::binary) << caso.bytes;
        EXPECT_EQ(TTextoXmlArquivo(arquivo).Texto(), caso.texto) << caso.caso;
    }
    std::ofstream(pasta / "lote.xml", std::ios::binary) << "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><LoteCFe/>";
    EXPECT_THROW(TTextoXmlArquivo(pasta / "lote.xml"), quorlen::platform::XmlEncodingRefused);
    EXPECT_THROW(TTextoXmlArquivo(pasta / "falta.xml"), quorlen::platform::Exception);
    fs::remove_all(pasta);
}

// What cannot tell its size is read as it comes, whole.
TEST(TTextoXmlArquivo, APipeIsReadWhole) {
    const fs::path pasta = quorlen::test::MakeTempDir("quorlen-texto-pipe");
    const fs::path pipe = pasta / "lote.xml";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::thread escritor([&] { std::ofstream(pipe, std::ios::binary) << "<LoteCFe>A\xE7\xE3o</LoteCFe>"; });
    EXPECT_EQ(TTextoXmlArquivo(pipe).Texto(), "<LoteCFe>Ação</LoteCFe>");
    escritor.join();
    fs::remove_all(pasta);
}
