/*
 * Checks the lookup from a Windows code page number to an iconv name, and the conversion of bytes
 * in that page to UTF-8. A number without a name in the first has no decoder in the second, which
 * then throws. Code page 0 behaves as 1252 in both.
 */
#include "platform/WindowsCodePages.h"

#include <gtest/gtest.h>

#include "platform/Exception.h"

namespace quorlen::platform {
namespace {

TEST(WindowsCodePages, EachNumberFindsItsIconvNameOrNone) {
    const struct {
        unsigned codePage;
        const char* name;  // nullptr: no decoder
    } cases[] = {
        {0, "CP1252"},         {1252, "CP1252"},       {1250, "CP1250"}, {1258, "CP1258"},
        {437, "CP437"},        {850, "CP850"},         {20127, "ASCII"}, {28591, "ISO-8859-1"},
        {28592, "ISO-8859-2"}, {28605, "ISO-8859-15"}, {65001, "UTF-8"}, {28602, nullptr},
        {28606, nullptr},      {1, nullptr},           {9999, nullptr},  {65000, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> name = IconvNameOfCodePage(c.codePage);
        // The null case is kept apart because comparing a found name with a null char pointer
        // would be undefined behaviour.
        if (c.name == nullptr) EXPECT_EQ(name, std::nullopt) << c.codePage;
        else EXPECT_EQ(name, c.name) << c.codePage;
    }
}

TEST(WindowsCodePages, BytesOfEachPageBecomeTheirText) {
    const std::string sessao = "Sessão concluída: operação é válida";
    // The literal is split after \xed because a hex escape swallows every hex digit that follows,
    // and "da" would become part of it.
    const std::string latin =
        "Sess\xe3o conclu\xed"
        "da: opera\xe7\xe3o \xe9 v\xe1lida";
    const struct {
        unsigned codePage;
        std::string bytes;
        std::string text;
    } cases[] = {
        {850,
         "Sess\xc6o conclu\xa1"
         "da: opera\x87\xc6o \x82 v\xa0lida",
         sessao},
        {437,
         "C\xa2"
         "digo v\xa0lido, \x87",
         "Código válido, ç"},
        {1250, "\x8elu\x9dou\xe8k\xfd k\xf9\xf2", "Žluťoučký kůň"},
        {28591, latin, sessao},
        {28605, latin, sessao},
        {1252, latin, sessao},
        {0, latin, sessao},
        {65001, sessao, sessao},
    };
    for (const auto& c : cases) EXPECT_EQ(CodePageToUtf8(c.bytes, c.codePage), c.text) << c.codePage;
}

TEST(WindowsCodePages, AByteOfNoCharacterBecomesTheReplacementAndAPageWithoutDecoderIsRefused) {
    // 0x80 is outside ASCII, so it turns into U+FFFD, whose UTF-8 form is EF BF BD; its neighbours
    // survive.
    EXPECT_EQ(CodePageToUtf8("a\x80z", 20127), "a\xEF\xBF\xBDz");
    // Windows-1252 assigns no character to 0x81 and 0x9D; they pass as the control characters
    // U+0081 and U+009D.
    EXPECT_EQ(CodePageToUtf8("\x81\x9d", 1252), "\xC2\x81\xC2\x9D") << "Windows-1252 keeps every byte";
    EXPECT_EQ(CodePageToUtf8("", 850), "");
    EXPECT_THROW(CodePageToUtf8("x", 28602), Exception);
}

}  // namespace
}  // namespace quorlen::platform
