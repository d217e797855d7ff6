#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/loja/TorLibXE_Fiscal.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "platform/XmlEncoding.h"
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

// A letter of two bytes whose second byte is an escape's shows the bytes of a
// single-byte capital beside an escape ("É" + "¾"): beside the document's
// other UTF-8 letters it is the letter; alone, the single-byte reading holds.
TEST(TrocarAspasXML, ALetterSharingAnEscapesByteIsTheLetterBesideOtherUtf8Letters) {
    // clang-format off
    const CasoLeitura casos[] = {
        {"\xC5\x81\xC3\x93" "D\xC5\xBD \xC5\xBE", "ŁÓDŽ ž"},
        {"\xCE\xA8 a\xC3\xA7\xC3\xA3o \xBDx\xBD", "Ψ ação 'x'"},
        {"\xD0\x9E\xD0\x9E\xD0\x9E \xD0\xA2\xD0\xA5", "ООО ТХ"},
        {"JOS\xC9\xBE \xC9\xBD", "JOSÉ\" É'"},
    };
    // clang-format on
    for (const auto& c : casos) EXPECT_EQ(TrocarAspasXML(LidoDoBanco(c.armazenado), kLerXML), c.lido) << c.lido;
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

// Texts stored earlier, or by another program: each byte one character of
// the store, the quotes escaped, no mark. The read-back guesses where the
// escapes stand, and these texts defeat it, or do not.
TEST(TrocarAspasXML, TheGuessOverTextsStoredEarlierReadsTheseAsFollows) {
    const struct {
        const char* texto;
        const char* bytes;  // the text as it was stored, before its quotes were escaped
        const char* lido;
    } casos[] = {
        // clang-format off
        {"a single-byte text's escape characters", "CANO 1\xBD \xBE \xA8 \xA2 \xA5 A\xC7\xC3O", "CANO 1' \" ` ' \" AÇÃO"},
        {"the same, declaring ISO-8859-1",
         "<?xml version='1.0' encoding='ISO-8859-1'?><r>1\xBD \xBE \xA8 \xA2 \xA5</r>",
         "<?xml version='1.0' encoding='UTF-8'?><r>1' \" ` ' \"</r>"},
        {"the same, declaring windows-1252",
         "<?xml version='1.0' encoding='windows-1252'?><r>1\xBD \xBE \xA8 \xA2 \xA5</r>",
         "<?xml version='1.0' encoding='UTF-8'?><r>1' \" ` ' \"</r>"},
        {"a UTF-8 text whose only letters share an escape's byte", "BO\xC5\xBE" "ENA", "BOÅ\"ENA"},
        {"the same, other alphabets", "\xCE\xA8 \xD0\xBD", "Î` Ð'"},
        {"a UTF-8 text's doubly encoded letters", "CAF\xC3\x83\xC2\xA1 P\xC3\x83\xC2\xA3O", "CAFá PãO"},
        {"a UTF-8 text's \"Â\" before a sign", "N\xC3\x82\xC2\xBA 5", "NÂº 5"},
        {"a single-byte text's \"Â\" before a sign", "N\xC2\xBA 5 A\xC7\xC3O", "Nº 5 AÇÃO"},
        {"a single-byte text that is also UTF-8, \"Â\" before a sign", "N\xC2\xBA 5", "Nº 5"},
        {"a single-byte text that is also UTF-8, \"Ã\" before a quote", "CAMISA 'IRM\xC3'", "CAMISA 'IRMý"},
        {"a single-byte text that is also UTF-8, \"Â\" before a quote", "S\xC2'", "S½"},
        {"a single-byte text that is also UTF-8, \"Ã¡\"", "CAF\xC3\xA1", "CAFá"},
        {"a single-byte text declaring ISO-8859-1",
         "<?xml version='1.0' encoding='ISO-8859-1'?><r>a\xE7\xE3o \xC3\xA1 \xC2\xBA</r>",
         "<?xml version='1.0' encoding='UTF-8'?><r>ação Ã¡ Âº</r>"},
        {"a marked text declaring ISO-8859-1",
         "\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-1'?><r>a\xC3\xA7\xC3\xA3o</r>",
         "<?xml version='1.0' encoding='UTF-8'?><r>ação</r>"},
        // clang-format on
    };
    for (const auto& c : casos)
        EXPECT_EQ(TrocarAspasXML(TrocarAspasXML(LidoDoBanco(c.bytes), kGravarXML), kLerXML), c.lido) << c.texto;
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
// as the bytes of its UTF-8 characters behind the UTF-8 mark, under a UTF-8
// declaration: nothing of it is lost, and it reads back as the document.
TEST(TextoArmazenado, Utf16IsKeptAsItsUtf8Characters) {
    const std::string documento = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<r a=\"1\">ação ✓ 'x'</r>";
    const std::string guardado =
        "\xEF\xBB\xBF<?xml version=\xBE"
        "1.0\xBE encoding=\xBEUTF-8\xBE?>\r\n"
        "<r a=\xBE"
        "1\xBE>a\xC3\xA7\xC3\xA3o \xE2\x9C\x93 \xBDx\xBD</r>\r\n";
    for (const bool bigEndian : {false, true}) {
        for (const bool marca : {true, false}) {
            SCOPED_TRACE(std::string(bigEndian ? "big" : "little") + " endian" + (marca ? "" : " without a mark"));
            const std::string bytes = test::InUtf16(documento, bigEndian).substr(marca ? 0 : 2);
            EXPECT_EQ(TextoArmazenado(bytes).Bytes(), guardado);
        }
    }
    EXPECT_EQ(TrocarAspasXML(LidoDoBanco(guardado), kLerXML),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r a=\"1\">ação ✓ 'x'</r>\r\n");
}

// A file with a UTF-8 mark is kept in Windows-1252 where that holds every
// character and reads back as the file; else as the file is, its mark first,
// which tells the read-back that UTF-8 follows: never a "?" the file does not
// have, nor a letter read back as another.
TEST(TextoArmazenado, AUtf8MarkedFileKeepsEveryCharacter) {
    const struct {
        const char* bytes;
        const char* guardado;
        const char* lido;
    } casos[] = {
        // clang-format off
        {"\xEF\xBB\xBF" "ok \xC3\xA7 \xE2\x82\xAC", "ok \xE7 \x80\r\n", "ok ç €\r\n"},
        {"\xEF\xBB\xBF" "ok \xE2\x9C\x93 \xE2\x82\xAC", "\xEF\xBB\xBF" "ok \xE2\x9C\x93 \xE2\x82\xAC\r\n", "ok ✓ €\r\n"},
        {"\xEF\xBB\xBF" "'\xCE\xA9' \xC5\x81\xC3\x93" "D\xC5\xB9",
         "\xEF\xBB\xBF" "\xBD\xCE\xA9\xBD \xC5\x81\xC3\x93" "D\xC5\xB9\r\n", "'Ω' ŁÓDŹ\r\n"},
        // Alone, each of these letters shows a capital and an escape's byte.
        {"\xEF\xBB\xBF" "\xCE\xA8 \xC4\xBD \xD0\xBD\xD0\xBE", "\xEF\xBB\xBF" "\xCE\xA8 \xC4\xBD \xD0\xBD\xD0\xBE\r\n",
         "Ψ Ľ но\r\n"},
        // In Windows-1252, "É”" would read back as the UTF-8 letter of its
        // two bytes, and "½" as an apostrophe.
        {"\xEF\xBB\xBF" "CAF\xC3\x89\xE2\x80\x9D", "\xEF\xBB\xBF" "CAF\xC3\x89\xE2\x80\x9D\r\n", "CAFÉ”\r\n"},
        {"\xEF\xBB\xBF" "1\xC2\xBD'", "\xEF\xBB\xBF" "1\xC2\xBD\xBD\r\n", "1½'\r\n"},
        // clang-format on
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lido);
        const platform::AnsiString armazenado = TextoArmazenado(c.bytes);
        EXPECT_EQ(armazenado.Bytes(), c.guardado);
        EXPECT_EQ(TrocarAspasXML(LidoDoBanco(armazenado.Bytes()), kLerXML), c.lido);
    }
}

// A document held as characters is kept as they are where Windows-1252
// holds them and they read back as the document; else its UTF-8 bytes
// behind the mark.
TEST(DocumentoArmazenado, KeepsWhatReadsBackAsTheDocument) {
    const struct {
        const char* documento;
        const char* guardado;  // as the store's bytes
    } casos[] = {
        // clang-format off
        {"<r a=\"1\">A\xC3\x87\xC3\x9A CAR \xE2\x82\xAC</r>", "<r a=\xBE" "1\xBE>A\xC7\xDA CAR \x80</r>"},
        {"<r>CAF\xC3\x89\xE2\x80\x9D JOS\xC3\x89'</r>", "\xEF\xBB\xBF<r>CAF\xC3\x89\xE2\x80\x9D JOS\xC3\x89\xBD</r>"},
        {"<r>CANO 1\xC2\xBD POL</r>", "\xEF\xBB\xBF<r>CANO 1\xC2\xBD POL</r>"},
        {"<r>\xCE\xA8</r>", "\xEF\xBB\xBF<r>\xCE\xA8</r>"},
        // clang-format on
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.documento);
        const std::string guardado = DocumentoArmazenado(c.documento);
        EXPECT_EQ(platform::Utf8ToWindows1252(guardado), c.guardado);
        EXPECT_EQ(TrocarAspasXML(guardado, kLerXML), c.documento);
    }
}

// A document held as characters that leaves its kept form nothing to decide
// (none of the read-back rows' characters, no "Â", no single-byte
// declaration, and in Windows-1252 no letter UTF-8 would read, an escaped
// quote's byte included) is kept as the whole rule keeps it without reading
// it back; beside them, documents just outside that.
TEST(DocumentoArmazenado, CharactersThatLeaveNothingToDecideAreKeptAsTheWholeRuleKeepsThem) {
    const std::string nota = platform::DecodeXml(test::ReadFile(test::FixturePath("nfe/nfeProc-55-v400.xml")));
    const std::string casos[] = {
        "",
        nota,
        "<r a='1'>\"x\" `y` A\xC3\x87\xC3\x83O N\xC2\xBA 5 \xE2\x82\xAC</r>",
        "<r>\xCE\xA8 `x`</r>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>JOS\xC3\x89</r>",
        // Just outside: an escape's or a doubly encoded letter's character,
        // a "Â", a single-byte declaration (under the encoding's name and
        // under aliases, where its kept bytes would read back as other
        // characters), a letter and a quote that UTF-8 reads as one letter,
        // with and without another UTF-8 letter, and Windows-1252 letters
        // that UTF-8 reads as one.
        "<r>CANO 1\xC2\xBD POL</r>",
        "<r>CAF\xC3\x83\xC6\x92\xC3\x82\xC2\xA1</r>",
        "<r>C\xC3\x82MARA</r>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>S\xC3\x83O</r>",
        "<?xml version=\"1.0\" encoding=\"ISO_8859-1\"?><r>\xE2\x82\xAC</r>",
        "<?xml version='1.0' encoding='latin1'?><r>CAF\xC3\x89 \xE2\x80\x9C\xE2\x82\xAC 5\xE2\x80\x9D</r>",
        "<r>JOS\xC3\x89'</r>",
        "<r>JOS\xC3\x89' \xCE\xA8</r>",
        "<r>CAF\xC3\x89\xE2\x80\x9D JOS\xC3\x89'</r>",
        "<r>\xC3\x83\xC2\xA9</r>",
        "<r>\xC3\xAF\xC2\xBB\xC2\xBF</r>",
    };
    for (const std::string& documento : casos) {
        SCOPED_TRACE(documento);
        EXPECT_EQ(DocumentoArmazenado(documento), DocumentoArmazenadoPelaRegra(documento));
        std::string declarado = documento;
        platform::DeclareUtf8(declarado);
        EXPECT_EQ(TrocarAspasXML(DocumentoArmazenado(documento), kLerXML), declarado);
    }
}

// A file declaring a single-byte encoding is kept byte for byte and reads
// back in it, each byte one character: none begins a UTF-8 letter, and no
// "Â" is taken for the first byte of one; one holding an escape's own
// character is kept behind the mark, and keeps it.
TEST(TextoArmazenado, AFileDeclaringASingleByteEncodingReadsBackInIt) {
    const struct {
        const char* bytes;
        const char* lido;
    } casos[] = {
        // clang-format off
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>CAF\xC9\x94 JOS\xC9' A\xC7\x92 \xD3\x96 \xC3\x83\xC2\xA1</r>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>CAFÉ” JOSÉ' AÇ’ Ó– ÃƒÂ¡</r>\r\n"},
        {"<?xml version='1.0' encoding='ISO-8859-1'?><r>JOS\xC9\" N\xDA\xBA \xC2\xAA \xD5\xB0</r>",
         "<?xml version='1.0' encoding='UTF-8'?><r>JOSÉ\" NÚº Âª Õ°</r>\r\n"},
        // As a parser reads ISO-8859-1: 0x80 is a control character, not "€".
        {"<?xml version=\"1.0\" encoding=\"latin1\"?><r>\x80 \xC2\xBA</r>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\xC2\x80 Âº</r>\r\n"},
        {"<?xml version=\"1.0\" encoding=\"CP1252\"?><r>\xC9\xA2</r>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>É¢</r>\r\n"},
        // clang-format on
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lido);
        EXPECT_EQ(TrocarAspasXML(LidoDoBanco(TextoArmazenado(c.bytes).Bytes()), kLerXML), c.lido);
    }
}

// A file is kept as it is wherever that reads back as its document, what a
// reader decodes from it: else the document's UTF-8 behind the mark. Kept as
// they are, the first rows would read back as other documents: the store's
// escapes are characters of theirs, or their bytes are also UTF-8 letters.
TEST(TextoArmazenado, AFileIsKeptAsItIsOnlyWhereThatReadsBackAsItsDocument) {
    const struct {
        const char* bytes;
        bool comoEsta;
    } casos[] = {
        // clang-format off
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>TUBO \xBD POL \xBE</r>", false},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>CAF\xC9 \xA2 \xA5 \xA8</r>", false},
        {"<r>TUBO \xBD POL</r>", false},
        {"<r>Bo\xC5\xBE" "ena</r>", false},
        {"<r>RESISTOR \xCE\xA8</r>", false},
        {"<r>\xD0\xBD</r>", false},
        {"<r>CAF\xC3\x83\xC2\xA1 N\xC3\x82\xC2\xBA</r>", false},
        {"<xProd>CAMISA \"IRM\xC3\"</xProd>", false},
        {"<a b=\"S\xC3\">x</a>", false},
        {"<a b=\"S\xC2\">x</a>", false},
        {"<r>IND\xC3\x9ASTRIA S\xC3\x83O PAULO \xC3\x81GUA \xC3\x8AXITO</r>", true},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\x93PREMIUM\x94 5 \x80 \x96 'A'</r>", true},
        {"<r a='1'>\"x\" `y`</r>", true},
        // clang-format on
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bytes);
        const std::string guardado = TextoArmazenado(c.bytes).Bytes();
        EXPECT_EQ(TrocarAspasXML(LidoDoBanco(guardado), kLerXML),
                  platform::WithCrLfLines(platform::DecodeXml(c.bytes)));
        EXPECT_EQ(guardado == EscaparBytes(platform::WithCrLfLines(c.bytes)), c.comoEsta);
        EXPECT_EQ(guardado.starts_with("\xEF\xBB\xBF"), !c.comoEsta);
    }
}

// A file no reader reads is kept as it is, its lines ended CR LF, and reads
// back as its bytes' characters declared UTF-8: their UTF-8 where they are
// UTF-8, else their Windows-1252.
TEST(TextoArmazenado, AFileNoReaderReadsIsKeptAsItIs) {
    const struct {
        const char* bytes;
        const char* lido;
    } casos[] = {
        // clang-format off
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<r a='1'>\xA4 5</r>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r a='1'>¤ 5</r>\r\n"},
        {"<?xml version=\"1.0\" encoding=\"US-ASCII\"?><r>\"a\xC3\xA7\xC3\xA3o\"</r>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\"ação\"</r>\r\n"},
        // clang-format on
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lido);
        const std::string guardado = TextoArmazenado(c.bytes).Bytes();
        EXPECT_EQ(guardado, EscaparBytes(platform::WithCrLfLines(c.bytes)));
        EXPECT_EQ(TrocarAspasXML(LidoDoBanco(guardado), kLerXML), c.lido);
    }
}

// UTF-8 bytes without the mark, free of the read-back rows' bytes (the
// escapes', the doubly encoded letters'), leave the stored form nothing to
// decide, whatever their declaration names: the store keeps what its whole
// rule keeps without decoding them and reading back.
TEST(TextoArmazenado, BytesThatLeaveNothingToDecideAreKeptAsTheWholeRuleKeepsThem) {
    const std::string nota = test::ReadFile(test::FixturePath("nfe/nfeProc-55-v400.xml"));
    const std::string casos[] = {
        "",
        nota,
        nota.substr(0, nota.size() - 1),
        platform::ReplaceAll(nota, "\n", "\r"),
        "<?xml version=\"1.0\" encoding=\"UTF8\"?><r/>",
        "<r a='1'>\"x\" `y`</r>\r\n\r",
        "<r>IND\xC3\x9ASTRIA N\xC2\xBA 5 \xC3\x89' \xE2\x82\xAC \xF0\x9F\x93\x84</r>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>servi\xC3\xA7os N\xC2\xBA\"</r>",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>CAF\xC3\xA9 `x`</r>",
        // No reader reads these: kept as they are.
        "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><r>\xC3\xA7</r>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><r>'x'</r>",
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><r/>",
        // Beside them, bytes whose kept form would read back as another
        // document, or that are no UTF-8.
        "<r>CANO 1\xC2\xBD POL</r>",
        "<r>ZAL \xC5\xBE</r>",
        "<r>CAF\xC3\x83\xC2\xA1</r>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>1\xC2\xBD</r>",
        "\xEF\xBB\xBF<r>A\xC3\x87\xC3\x83O</r>",
        test::InUtf16("<?xml version='1.0' encoding='UTF-16'?><r/>", false).substr(2),
        "<r>CAMISA \"IRM\xC3\"</r>",
    };
    for (const std::string& bytes : casos) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(TextoArmazenado(bytes), TextoArmazenadoPelaRegra(bytes));
    }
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
