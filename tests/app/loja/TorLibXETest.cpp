/*
 * Pins the results of the text, number and file helpers, so a change in any of these edge cases
 * shows up as a failed expectation. The text and number tests are plain calls, the longer ones
 * driven by tables of inputs and expected results. The file tests share a fixture that gives them
 * a temporary folder, where they write small files, call the helper and then check both its return
 * value and what is left on disk.
 */
#include "app/loja/TorLibXE.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>

#include "tests/support/TestSupport.h"

namespace quorlen::app {
namespace {

namespace fs = std::filesystem;

// inicio counts characters from 1. A quantidade of -1 takes the rest of the text, while 0 or -5
// takes nothing. A start of 0 acts as 1, so 0 and 2 over "abcdef" give "ab".
struct CasoCopia {
    const char* texto;
    int inicio, quantidade;
    const char* esperado;
};

TEST(TorLibXE, CopiaDesdeCountsCharactersAndClipsOutOfRange) {
    // clang-format off
    const CasoCopia casos[] = {
        {"abcdef", 2, 3, "bcd"},  {"abcdef", 3, -1, "cdef"}, {"abcdef", 5, 10, "ef"}, {"abcdef", 7, 1, ""},
        {"abcdef", 0, 2, "ab"},   {"abcdef", 2, 0, ""},      {"ação x", 2, 3, "ção"}, {"", 1, -1, ""},
        {"abcdef", 1, -5, ""},
    };
    // clang-format on
    for (const auto& c : casos)
        EXPECT_EQ(CopiaDesde(c.texto, c.inicio, c.quantidade), c.esperado) << c.texto << " " << c.inicio;
}

// The result is the 1-based character position of the last hit, or 0 for none. In "aaa" the hits
// of "aa" start at 1 and 2 and overlap, so 2 is expected; "ãb" gives 2 for "b" although "ã" takes
// two bytes in UTF-8.
TEST(TorLibXE, PosicaoUltimaCountsOverlappingHits) {
    EXPECT_EQ(PosicaoUltima("aa", "aaa"), 2);
    EXPECT_EQ(PosicaoUltima("x", "abc"), 0);
    EXPECT_EQ(PosicaoUltima("ab", "abxab"), 4);
    EXPECT_EQ(PosicaoUltima("b", "ãb"), 2);
    EXPECT_EQ(PosicaoUltima("", "abc"), 0);
}

// The separator is an argument, so Windows paths can be checked on any platform. Without a
// separator the drive "C:" is kept, and a bare file name gives an empty folder.
TEST(TorLibXE, PastaDoArquivoKeepsTheSeparatorOrTheDrive) {
    EXPECT_EQ(PastaDoArquivo("C:\\notas\\nota.xml", '\\'), "C:\\notas\\");
    EXPECT_EQ(PastaDoArquivo("C:file.xml", '\\'), "C:");
    EXPECT_EQ(PastaDoArquivo("nota.xml", '\\'), "");
    EXPECT_EQ(PastaDoArquivo("/tmp/a/nota.xml", '/'), "/tmp/a/");
}

TEST(TorLibXE, ComBarraFinalTrimsAndAddsOneSeparator) {
    const std::string s(1, SeparadorPasta);
    EXPECT_EQ(ComBarraFinal("  /tmp/x  "), "/tmp/x" + s);
    EXPECT_EQ(ComBarraFinal("/tmp/x" + s), "/tmp/x" + s);
    EXPECT_EQ(ComBarraFinal("   "), "");
    EXPECT_EQ(ComBarraFinal(""), "");
}

// "ção" is five bytes but three characters, so a width of 4 adds a single dot. A text already at
// or over the width comes back whole, never cut, and a negative width adds nothing.
TEST(TorLibXE, CompletaPadsByCharactersAndKeepsLongerTexts) {
    EXPECT_EQ(CompletaDireita("ab", 5, ' '), "ab   ");
    EXPECT_EQ(CompletaEsquerda("12", 5, '0'), "00012");
    EXPECT_EQ(CompletaDireita("ção", 4, '.'), "ção.");
    EXPECT_EQ(CompletaDireita("abcdef", 3, ' '), "abcdef");
    EXPECT_EQ(CompletaEsquerda("abc", -2, ' '), "abc");
}

// With a width, surplus decimals are cut: 1.239 at two gives 1.23. Yet 1.999999999 gives 2.00, so
// the cut doesn't work on the raw value. Nine decimals asked for yield eight. A width of 0 ignores
// decimais and rounds halves to the even number: 12.5 gives 12 and 13.5 gives 14.
struct CasoNumero {
    double valor;
    int largura, decimais;
    const char* esperado;
};

TEST(TorLibXE, NumeroParaTextoCutsDecimalsAndPadsWithBlanks) {
    // clang-format off
    const CasoNumero casos[] = {
        {123, 6, 0, "   123"},  {1, 3, 0, "  1"},         {1234567, 6, 0, "1234567"}, {1.239, 0, 2, "1"},
        {1.239, 6, 2, "  1.23"}, {12.9, 4, 0, "  12"},    {12.5, 0, 0, "12"},         {13.5, 0, 0, "14"},
        {0.1, 12, 9, "  0.10000000"}, {-2.5, 6, 1, "  -2.5"}, {1.999999999, 5, 2, " 2.00"},
    };
    // clang-format on
    for (const auto& c : casos)
        EXPECT_EQ(NumeroParaTexto(c.valor, c.largura, c.decimais), c.esperado) << c.valor << " " << c.largura;
}

TEST(TorLibXE, NumbersIgnoreTheProcessLocale) {
    // The test binary runs under pt_BR, whose decimal separator is a comma.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(NumeroParaTexto(1234.5, 9, 2), "  1234.50");
    EXPECT_EQ(MoedaParaTexto(platform::Currency::FromScaled(12345)), "1.2345");
}

// FromScaled takes ten-thousandths: 125000 is 12.5, and -1 is the smallest negative step.
TEST(TorLibXE, MoedaParaTextoGivesTheShortestDecimalWithPoint) {
    EXPECT_EQ(MoedaParaTexto(platform::Currency::FromScaled(125000)), "12.5");
    EXPECT_EQ(MoedaParaTexto(platform::Currency(10)), "10");
    EXPECT_EQ(MoedaParaTexto(platform::Currency::FromScaled(-1)), "-0.0001");
}

// The second argument is the length below which zeros are no longer removed: "000123" with 4 stops
// at "0123". Surrounding blanks go first, a text of zeros keeps one, and a shorter text isn't
// padded.
TEST(TorLibXE, TirarZerosEsquerdaStopsAtTheLength) {
    EXPECT_EQ(TirarZerosEsquerda("000123", 0), "123");
    EXPECT_EQ(TirarZerosEsquerda("000123", 4), "0123");
    EXPECT_EQ(TirarZerosEsquerda("0000", 0), "0");
    EXPECT_EQ(TirarZerosEsquerda("  0012  ", 0), "12");
    EXPECT_EQ(TirarZerosEsquerda("12", 5), "12");
    EXPECT_EQ(TirarZerosEsquerda("", 0), "");
}

class TorLibXEArquivosTest : public ::testing::Test {
protected:
    void SetUp() override { pasta_ = test::MakeTempDir("quorlen-torlibxe"); }
    void TearDown() override { fs::remove_all(pasta_); }
    std::string Em(const std::string& relativo) const { return (pasta_ / relativo).string(); }
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // helper under test runs. Binary mode keeps line ends as given.
    static void Escrever(const std::string& arquivo, const std::string& bytes) {
        std::ofstream(arquivo, std::ios::binary) << bytes;
    }
    fs::path pasta_;
};

TEST_F(TorLibXEArquivosTest, CriarPastasTakesAPathWithADotAsAFilePath) {
    EXPECT_TRUE(CriarPastas(Em("a/b/nota.xml")));
    EXPECT_TRUE(fs::is_directory(Em("a/b")));
    EXPECT_FALSE(fs::exists(Em("a/b/nota.xml")));

    // A dot in a folder name makes the last part a file name too.
    EXPECT_TRUE(CriarPastas(Em("x.y/c")));
    EXPECT_TRUE(fs::is_directory(Em("x.y")));
    EXPECT_FALSE(fs::exists(Em("x.y/c")));

    // Windows separators are the platform's here.
    EXPECT_TRUE(CriarPastas(Em("w") + "\\v\\u"));
    EXPECT_TRUE(fs::is_directory(Em("w/v/u")));
}

TEST_F(TorLibXEArquivosTest, PastaExisteAnswersForFilesToo) {
    Escrever(Em("f.txt"), "x");
    EXPECT_TRUE(PastaExiste(pasta_.string()));
    EXPECT_TRUE(PastaExiste(Em("f.txt")));
    EXPECT_FALSE(PastaExiste(Em("nada")));
}

TEST_F(TorLibXEArquivosTest, CopiarArquivoReplacesOnlyWithTheFlag) {
    Escrever(Em("origem.xml"), "novo");
    Escrever(Em("destino.xml"), "antigo");
    // With flag 0 an existing target is left alone and the call still returns true, so the result
    // alone doesn't tell whether a copy was made.
    EXPECT_TRUE(CopiarArquivo(Em("origem.xml"), Em("destino.xml"), 0));
    EXPECT_EQ(test::ReadFile(Em("destino.xml")), "antigo");
    EXPECT_TRUE(CopiarArquivo(Em("origem.xml"), Em("destino.xml"), 1));
    EXPECT_EQ(test::ReadFile(Em("destino.xml")), "novo");
    EXPECT_TRUE(CopiarArquivo(Em("origem.xml"), Em("novo.xml"), 0));
    EXPECT_EQ(test::ReadFile(Em("novo.xml")), "novo");
}

TEST_F(TorLibXEArquivosTest, CopiarArquivoOfAMissingSourceFailsEvenOverAnExistingTarget) {
    Escrever(Em("destino.xml"), "antigo");
    EXPECT_FALSE(CopiarArquivo(Em("falta.xml"), Em("destino.xml"), 1));
    EXPECT_FALSE(CopiarArquivo(Em("falta.xml"), Em("outro.xml"), 0));
    EXPECT_EQ(test::ReadFile(Em("destino.xml")), "antigo");
}

}  // namespace
}  // namespace quorlen::app
