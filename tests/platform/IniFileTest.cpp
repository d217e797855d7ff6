/*
 * Checks the INI reader and writer, and the day-first date texts used alongside them. Text is
 * parsed into sections and keys that keep their order and ignore letter case, and typed reads fall
 * back to a default when the value is absent or unusable. Text gives the whole content as a
 * string, which the saving test compares with the bytes on disk. The file tests work in temporary
 * folders and check messages and permissions too.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/DateText.h"
#include "platform/Exception.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::platform;

namespace {
// Shared by the reading tests, it mixes CR LF, LF and lone CR line ends and holds a comment, a key
// before any section, spaces around a name and a value, a repeated key and a section that comes
// back in other letter case.
const char* const kText =
    "; comentario\r\n"
    "solta=antes\r\n"
    "[Evento]\r\n"
    "  Chave = valor com espaco  \r\n"
    "vazio=\n"
    "chave=segunda\n"
    "n=42\r"
    "f=1,5\n"
    "ruim=4x\n"
    "[evento]\n"
    "extra=1\n"
    "[Outra]\n";
}

TEST(IniFile, NamesIgnoreCaseAndKeepOrder) {
    IniFile ini;
    ini.LoadFromText(kText);
    EXPECT_TRUE(ini.SectionExists("EVENTO"));
    EXPECT_TRUE(ini.SectionExists("outra"));
    // The name solta is a key placed before the first header, so it must not turn into a section.
    EXPECT_FALSE(ini.SectionExists("solta"));
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Evento", "Outra"}));
    // The second [evento] continues the first, so extra joins the end of its keys; chave repeats
    // Chave and is not listed again.
    EXPECT_EQ(ini.Keys("EVENTO"), (std::vector<std::string>{"Chave", "vazio", "n", "f", "ruim", "extra"}));
    EXPECT_EQ(ini.ReadString("evento", "CHAVE", "x"), "valor com espaco");  // first of duplicates wins
    EXPECT_EQ(ini.ReadString("evento", "extra", ""), "1");
}

TEST(IniFile, PresentButEmptyIsNotAbsent) {
    IniFile ini;
    ini.LoadFromText(kText);
    EXPECT_TRUE(ini.ValueExists("Evento", "vazio"));
    // The key exists with nothing after its equals sign, so its empty text wins over the default.
    EXPECT_EQ(ini.ReadString("Evento", "vazio", "padrao"), "");
    EXPECT_EQ(ini.ReadString("Evento", "ausente", "padrao"), "padrao");
    EXPECT_EQ(ini.ReadString("Nenhuma", "chave", "padrao"), "padrao");
}

TEST(IniFile, NumbersFallBackWhenNotNumbers) {
    IniFile ini;
    ini.LoadFromText(kText);
    EXPECT_EQ(ini.ReadInteger("Evento", "n", 0), 42);
    // The text 4x starts with a digit but is refused as a whole, so the default 7 comes back
    // instead of 4.
    EXPECT_EQ(ini.ReadInteger("Evento", "ruim", 7), 7);
    // Empty text is no number, so this read gives the default although the key exists.
    EXPECT_EQ(ini.ReadInteger("Evento", "vazio", 7), 7);
    EXPECT_EQ(ini.ReadInt64("Evento", "n", 0), 42);
    // The file holds 1,5 with a decimal comma, which is read as 1.5.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Evento", "f", 0), 1.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Evento", "ruim", 9), 9);
    EXPECT_TRUE(ini.ReadBool("Evento", "n", false));
    EXPECT_TRUE(ini.ReadBool("Evento", "ausente", true));
}

TEST(IniFile, DatesAreDayFirstWhateverTheLocale) {
    // In this locale the month comes first, yet 05/03/2024 must still be read as 5 March.
    quorlen::test::LocaleGuard local("en_US.UTF-8");
    struct Case {
        const char* text;
        TDateTime expected;
    };
    // Empty text and a lone 0 give the zero date, slash, hyphen and dot all separate the parts,
    // and the year 24 becomes 2024.
    const Case cases[] = {
        {"", 0},
        {"0", 0},
        {"05/03/2024 14:07:09", EncodeDateTime(2024, 3, 5, 14, 7, 9)},
        {"05-03-2024", EncodeDate(2024, 3, 5)},
        {"5.3.2024 14:07", EncodeDateTime(2024, 3, 5, 14, 7, 0)},
        {"05/03/24", EncodeDate(2024, 3, 5)},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(TextoParaDataHoraSistema(c.text), c.expected) << c.text;
    // Refused are the ISO form, a day that February lacks, a word, and hour 25.
    for (const char* bad : {"2024-03-05T10:00:00", "31/02/2024", "ontem", "05/03/2024 25:00"}) {
        EXPECT_THROW(TextoParaDataHoraSistema(bad), EConvertError) << bad;
    }
    EXPECT_EQ(DataHoraSistemaParaTexto(EncodeDateTime(2024, 3, 5, 14, 7, 9)), "05/03/2024 14:07:09");
    // A value at midnight exactly is written as the date alone, without 00:00:00.
    EXPECT_EQ(DataHoraSistemaParaTexto(EncodeDate(2024, 3, 5)), "05/03/2024");
    EXPECT_DOUBLE_EQ(StrToTime(" 14:07:09 "), EncodeTime(14, 7, 9));
    EXPECT_DOUBLE_EQ(StrToTime("14:07"), EncodeTime(14, 7, 0));
    for (const char* bad : {"", "14", "05/03/2024", "25:00", "14:07:09 x"})
        EXPECT_THROW(StrToTime(bad), EConvertError) << bad;
}

TEST(IniFile, WritesInOrderOfFirstWrite) {
    IniFile ini;
    ini.WriteString("B", "x", "1");
    ini.WriteInteger("A", "n", -3);
    // This is the section and key of the first write in other letter case: the value is replaced,
    // while the first spelling and position stay, hence x=2 under [B].
    ini.WriteString("b", "X", "2");
    ini.WriteFloat("A", "f", 0.1);
    ini.WriteDateTime("A", "d", EncodeDateTime(2024, 1, 2, 3, 4, 5));
    ini.WriteBool("A", "ok", true);
    EXPECT_EQ(ini.Text(), "[B]\r\nx=2\r\n[A]\r\nn=-3\r\nf=0.1\r\nd=02/01/2024 03:04:05\r\nok=1\r\n");
    IniFile again;
    again.LoadFromText(ini.Text());
    EXPECT_EQ(again.Text(), ini.Text());
    EXPECT_DOUBLE_EQ(again.ReadDateTime("a", "d", 0), EncodeDateTime(2024, 1, 2, 3, 4, 5));
}

TEST(IniFile, LoadsFromTextOrFile) {
    const auto dir = quorlen::test::MakeTempDir("ini");
    const auto file = dir / "eventos.ini";
    // The UTF-8 byte-order mark stands right before the header; unless it is skipped, section S
    // would not be found.
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF[S]\nk=v\n";
    IniFile ini;
    CarregarIniDeTextoOuArquivo(ini, file.string());
    EXPECT_EQ(ini.ReadString("s", "k", ""), "v");
    // The argument is taken as INI text here instead of a path, and loading replaces the earlier
    // content, so S is gone.
    CarregarIniDeTextoOuArquivo(ini, "[T]\nk=w");
    EXPECT_FALSE(ini.SectionExists("S"));
    EXPECT_EQ(ini.ReadString("t", "k", ""), "w");
    try {
        CarregarIniDeTextoOuArquivo(ini, (dir / "nao.ini").string());
        FAIL();
    } catch (const EDAZoException& e) {
        EXPECT_EQ(std::string(e.what()), "Arquivo: " + (dir / "nao.ini").string() + " não encontrado.");
    }
    // A name the system refuses to look up (too long) is a file not found too.
    const std::string longo(5000, 'a');
    try {
        CarregarIniDeTextoOuArquivo(ini, longo);
        FAIL();
    } catch (const EDAZoException& e) {
        EXPECT_EQ(std::string(e.what()), "Arquivo: " + longo + " não encontrado.");
    }
    try {
        CarregarIniDeTextoOuArquivo(ini, "");
        FAIL();
    } catch (const EDAZoException& e) {
        EXPECT_EQ(std::string(e.what()), "String INI informada não é válida.");
    }
    std::filesystem::remove_all(dir);
}

// A file replaced in one step keeps no temporary file beside it; once the INI
// holds a secret the file is owner-only, also over a file others could read.
TEST(IniFile, SavesInOneStepAndOwnerOnlyOnceItHoldsASecret) {
    namespace fs = std::filesystem;
    const auto dir = quorlen::test::MakeTempDir("ini-save");
    const auto file = dir / "conf.ini";
    const auto permissions = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
    // What the process's umask leaves of a new file's 0666.
    std::ofstream(dir / "comum") << "";
    const fs::perms usual = permissions(dir / "comum");
    fs::remove(dir / "comum");

    // The old content is longer than the new, so any leftover tail would show in the comparison
    // after saving.
    std::ofstream(file) << "conteúdo antigo, mais longo que o novo";
    fs::permissions(file,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    IniFile ini;
    ini.WriteString("DFe", "UF", "SP");
    ini.SaveToFile(file);
    EXPECT_EQ(quorlen::test::ReadFile(file), ini.Text());
    // Without a secret the saved file has the permissions a newly created one gets under the
    // umask.
    EXPECT_EQ(permissions(file), usual);
    EXPECT_FALSE(ini.HoldsSecret());

    ini.MarkSecret();
    ini.WriteString("DFe", "Senha", "c2VncmVkbw==");
    ini.SaveToFile(file);
    EXPECT_EQ(quorlen::test::ReadFile(file), ini.Text());
    EXPECT_EQ(permissions(file), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    try {
        ini.SaveToFile(dir / "nao" / "conf.ini");
        // Unlike FAIL, this does not leave the test, so the temporary folder is still removed
        // below.
        ADD_FAILURE() << "saved into a folder that does not exist";
    } catch (const EDAZoException& e) {
        // Only the start of the message is compared: rfind limited to position 0 gives 0 when the
        // text begins that way, whatever follows it.
        EXPECT_EQ(
            std::string(e.what()).rfind("Não foi possível gravar o arquivo: " + (dir / "nao" / "conf.ini").string(), 0),
            0u)
            << e.what();
    }
    fs::remove_all(dir);
}
