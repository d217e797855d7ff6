#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/loja/TorLibXE_Fiscal.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "tests/support/TestSupport.h"

namespace quorlen::app {
namespace {

namespace fs = std::filesystem;
using platform::Windows1252ToUtf8;

// What the store gives back for stored bytes: their Windows-1252 characters.
std::string LidoDoBanco(std::string_view bytes) { return Windows1252ToUtf8(bytes); }

TEST(TrocarAspasXML, StoreModeLeavesNoQuote) {
    EXPECT_EQ(TrocarAspasXML("<a b=\"1\">d'agua `x`</a>", kGravarXML), "<a b=¾1¾>d½agua ¨x¨</a>");
}

TEST(TrocarAspasXML, StoreThenReadBackRestoresTextsHeldAsCharacters) {
    for (const char* texto :
         {"<a b=\"1\">d'agua `x` \\dir</a>", "D'ÁGUA \"JOSÉ\" 'Õ' `Ê`", "ação 'é' \"ã\"", "", "''\"\"``"})
        EXPECT_EQ(TrocarAspasXML(TrocarAspasXML(texto, kGravarXML), kLerXML), texto) << texto;
}

TEST(TrocarAspasXML, EscapeCharactersThatWereThereBeforeComeBackAsQuotes) {
    EXPECT_EQ(TrocarAspasXML(TrocarAspasXML("1½ e ¾", kGravarXML), kLerXML), "1' e \"");
}

struct CasoLeitura {
    const char* armazenado;  // stored bytes
    const char* lido;        // UTF-8
};

TEST(TrocarAspasXML, ReadBackFollowsTheEscapeTableOutsideTheDocumentsUtf8) {
    // clang-format off
    const CasoLeitura casos[] = {
        {"d\xA2" "agua", "d'agua"},                       // older apostrophe
        {"a=\xA5" "1\xA5", "a=\"1\""},                   // older double quote
        {"\xA8x\xA8 \xBDy\xBD \xBEz\xBE", "`x` 'y' \"z\""},  // what the store mode wrote
        {"p\xC3\x83\xC2\xA1gina", "página"},             // doubly encoded letters
        {"S\xC3\x83\xC2\xA3o", "São"},
        {"x\xC2y", "xy"},                                // a stray "Â" goes
        {"S\xC3\xA3o \xA2x\xA2", "São 'x'"},             // the document's letters stay beside old escapes
        {"\xC3\xA9\xBD", "é'"},                          // an escape right after a UTF-8 letter
    };
    // clang-format on
    for (const auto& c : casos) EXPECT_EQ(TrocarAspasXML(LidoDoBanco(c.armazenado), kLerXML), c.lido) << c.lido;
}

TEST(TrocarAspasXML, ReadBackKeepsTheDocumentsUtf8Letters) {
    // Their second byte is one of the escapes, or their first byte an "Â".
    for (const char* letra : {"â", "è", "ý", "þ", "º", "ª", "°", "§", "¢", "¥", "½", "¾"})
        EXPECT_EQ(TrocarAspasXML(LidoDoBanco(letra), kLerXML), letra) << letra;
}

TEST(TrocarAspasXML, ReadBackOfSingleByteTextsFollowsTheTable) {
    // A file with a byte-order mark is stored in Windows-1252: "ção" is not UTF-8.
    EXPECT_EQ(TrocarAspasXML(LidoDoBanco("a\xE7\xE3o \xBD\xC9\xBD \xA2x\xA2 \xC2"), kLerXML), "ação 'É' 'x' ");
    EXPECT_EQ(TrocarAspasXML(LidoDoBanco("JOS\xC9\xBE"), kLerXML), "JOSÉ\"");
}

class LerArquivoTextoTest : public ::testing::Test {
protected:
    void SetUp() override { pasta_ = test::MakeTempDir("quorlen-lerarquivo"); }
    void TearDown() override { fs::remove_all(pasta_); }
    std::string Gravar(const std::string& nome, const std::string& bytes) const {
        const std::string arquivo = (pasta_ / nome).string();
        std::ofstream(arquivo, std::ios::binary) << bytes;
        return arquivo;
    }
    fs::path pasta_;
};

// A document with every character that the older read-back damaged.
constexpr const char* kDocumento =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<NFe><infCpl>P\xC3\xA3o 'D\xC3\xA2nica' cr\xC3\xA8me N\xC2\xBA 1 \xC2\xAA 20\xC2\xB0 \xC2\xA7 2 "
    "`fim` C:\\pasta\\x \"\xC3\xBD\xC3\xBE\"</infCpl></NFe>\r\n";

std::string EscaparBytes(std::string bytes) {
    bytes = platform::ReplaceAll(bytes, "`", "\xA8");
    bytes = platform::ReplaceAll(bytes, "'", "\xBD");
    return platform::ReplaceAll(bytes, "\"", "\xBE");
}

TEST_F(LerArquivoTextoTest, Utf8WithoutBomIsStoredByteForByteAndReadsBack) {
    const platform::AnsiString armazenado = LerArquivoTexto(Gravar("sem-bom.xml", kDocumento));
    EXPECT_EQ(armazenado.Bytes(), EscaparBytes(kDocumento));
    EXPECT_EQ(TrocarAspasXML(armazenado.ToUtf8(), kLerXML), kDocumento);
}

TEST_F(LerArquivoTextoTest, Utf8WithBomIsStoredInWindows1252AndReadsBack) {
    const platform::AnsiString armazenado =
        LerArquivoTexto(Gravar("com-bom.xml", std::string("\xEF\xBB\xBF") + kDocumento));
    EXPECT_EQ(armazenado.Bytes(), EscaparBytes(platform::Utf8ToWindows1252(kDocumento)));
    EXPECT_EQ(TrocarAspasXML(armazenado.ToUtf8(), kLerXML), kDocumento);
}

TEST(TextoArmazenado, Utf16WithBomIsConverted) {
    const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("a\0'\0\xE2\0\r\0\n\0", 10);
    EXPECT_EQ(TextoArmazenado(utf16).Bytes(), "a\xBD\xE2\r\n");
}

TEST(TextoArmazenado, EveryLineEndsWithCrLf) {
    const struct {
        const char* bytes;
        const char* texto;
    } casos[] = {
        {"a\nb", "a\r\nb\r\n"}, {"a\rb\r\n", "a\r\nb\r\n"}, {"a\n\nb\n", "a\r\n\r\nb\r\n"}, {"", ""}, {"\n", "\r\n"},
    };
    for (const auto& c : casos) EXPECT_EQ(TextoArmazenado(c.bytes).Bytes(), c.texto) << c.bytes;
}

TEST(TextoArmazenado, CharactersOutsideWindows1252BecomeQuestionMarks) {
    EXPECT_EQ(TextoArmazenado("\xEF\xBB\xBF"
                              "ok \xE2\x9C\x93 \xE2\x82\xAC")
                  .Bytes(),
              "ok ? \x80\r\n");
}

TEST_F(LerArquivoTextoTest, AMissingFileGivesAnEmptyText) {
    EXPECT_TRUE(LerArquivoTexto((pasta_ / "falta.xml").string()).IsEmpty());
}

// Every Latin letter and sign a document may hold, beside every quote that the
// store mode escapes, comes back byte for byte from a UTF-8 file.
TEST_F(LerArquivoTextoTest, EveryLatinCharacterBesideQuotesReadsBack) {
    std::string documento = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<NFe>";
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        std::string letra;
        platform::AppendUtf8(letra, c);
        documento += "'" + letra + "\"" + letra + "`" + letra + letra + "'";
    }
    documento += "</NFe>\r\n";
    const platform::AnsiString armazenado = LerArquivoTexto(Gravar("latinas.xml", documento));
    EXPECT_EQ(TrocarAspasXML(armazenado.ToUtf8(), kLerXML), documento);
}

}  // namespace
}  // namespace quorlen::app
