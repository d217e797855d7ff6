#include "app/janela/LeituraAntecipada.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "fiscal/common/leitura/LeitorArquivo.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;

// The run asks for files in order but may skip one it had read ahead (a
// cancelled document, a file whose load is tried again): each file is still
// given its own bytes, and a file that cannot be read raises as it would read
// at once.
TEST(TLeituraAntecipada, EachFileGetsItsOwnBytesWhateverWasReadAheadOrSkipped) {
    const fs::path pasta = MakeTempDir("leitura");
    const auto caminho = [&](const char* nome) { return (pasta / nome).string(); };
    for (const char* nome : {"a.xml", "b.xml", "c.xml"}) std::ofstream(pasta / nome, std::ios::binary) << "<" << nome;
    app::TLeituraAntecipada leitura;
    for (const char* nome : {"a.xml", "b.xml", "c.xml", "falta.xml"}) leitura.Antecipar({caminho(nome)});
    EXPECT_EQ(leitura.Bytes(caminho("b.xml")), "<b.xml");
    EXPECT_EQ(leitura.Bytes(caminho("b.xml")), "<b.xml");
    EXPECT_EQ(leitura.Bytes(caminho("a.xml")), "<a.xml");
    EXPECT_EQ(leitura.Bytes(caminho("c.xml")), "<c.xml");
    std::string esperado;
    try {
        common::LerBytesArquivo(caminho("falta.xml"));
    } catch (const std::exception& e) {
        esperado = e.what();
    }
    ASSERT_FALSE(esperado.empty());
    leitura.Antecipar({caminho("falta.xml")});
    for (int vez = 0; vez < 2; ++vez) {
        try {
            leitura.Bytes(caminho("falta.xml"));
            ADD_FAILURE() << "a missing file gave bytes";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), esperado);
        }
    }
    leitura.Antecipar({caminho("a.xml")});
    fs::remove_all(pasta);
}

}  // namespace
}  // namespace quorlen::test
