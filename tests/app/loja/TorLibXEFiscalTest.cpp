#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/loja/TorLibXE_Fiscal.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "tests/support/Reencoded.h"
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
        {"x\xC2y", "xÂy"},                               // a lone "Â" is a single-byte letter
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

// The text read back is UTF-8, whatever encoding the stored file declared.
TEST(TrocarAspasXML, ReadBackDeclaresUtf8) {
    EXPECT_EQ(TrocarAspasXML(LidoDoBanco("<?xml version=\xBE"
                                         "1.0\xBE encoding=\xBEISO-8859-1\xBE?><r>a\xE7\xE3o</r>"),
                             kLerXML),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>ação</r>");
}

TEST(TrocarAspasXML, ReadBackOfSingleByteTextsFollowsTheTable) {
    // A file with a byte-order mark is stored in Windows-1252: "ção" is not UTF-8.
    // clang-format off
    const CasoLeitura casos[] = {
        {"a\xE7\xE3o \xBD\xC9\xBD \xA2x\xA2", "ação 'É' 'x'"},
        {"JOS\xC9\xBE", "JOSÉ\""},
        // A "Â" goes where it is the first byte of a UTF-8 letter read as
        // Windows-1252, before an escape too; elsewhere it is a letter.
        {"N\xC2\xBA 1 a\xE7\xE3o \xC2\xBDx\xC2\xBD", "Nº 1 ação 'x'"},
        {"C\xC2MARA a\xE7\xE3o \xC2", "CÂMARA ação Â"},
    };
    // clang-format on
    for (const auto& c : casos) EXPECT_EQ(TrocarAspasXML(LidoDoBanco(c.armazenado), kLerXML), c.lido) << c.lido;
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

// Whatever its byte order, with its mark or without, a UTF-16 file is kept
// as the bytes of its UTF-8 characters under a UTF-8 declaration: nothing of
// it is lost, and it reads back as the document.
TEST(TextoArmazenado, Utf16IsKeptAsItsUtf8Characters) {
    const std::string documento = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<r a=\"1\">ação ✓ 'x'</r>";
    const std::string guardado =
        "<?xml version=\xBE"
        "1.0\xBE encoding=\xBEUTF-8\xBE?>\r\n"
        "<r a=\xBE"
        "1\xBE>a\xC3\xA7\xC3\xA3o \xE2\x9C\x93 \xBDx\xBD</r>\r\n";
    for (const bool bigEndian : {false, true}) {
        for (const bool marca : {true, false}) {
            SCOPED_TRACE(std::string(bigEndian ? "big" : "little") + " endian" + (marca ? "" : " without a mark"));
            const std::string bytes = test::InUtf16(documento, bigEndian).substr(marca ? 0 : 2);
            EXPECT_EQ(TextoArmazenado(bytes).Bytes(), guardado);
            EXPECT_EQ(TextoArmazenadoSemPerda(bytes), TextoArmazenado(bytes));
        }
    }
    EXPECT_EQ(TrocarAspasXML(LidoDoBanco(guardado), kLerXML),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r a=\"1\">ação ✓ 'x'</r>\r\n");
}

// Only a file read by its UTF-8 mark is kept in Windows-1252, where a
// character it cannot hold is lost.
TEST(TextoArmazenado, WithoutLossOnlyWhenEveryCharacterIsKept) {
    EXPECT_FALSE(
        TextoArmazenadoSemPerda("\xEF\xBB\xBF"
                                "ok \xE2\x9C\x93"));
    for (const char* bytes : {"\xEF\xBB\xBF"
                              "ok \xC3\xA7",
                              "ok \xE2\x9C\x93", "ok \xE7 \x81"})
        EXPECT_EQ(TextoArmazenadoSemPerda(bytes), TextoArmazenado(bytes)) << bytes;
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
