#include "platform/Text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"

using namespace quorlen::platform;

TEST(Text, PositionsCountFromOneWithZeroForAbsent) {
    EXPECT_EQ(Pos("b", "abcb"), 2);
    EXPECT_EQ(Pos("b", "abcb", 3), 4);
    EXPECT_EQ(Pos("x", "abc"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(PosLast("b", "abcb"), 4);
    EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Copy("abcdef", 5, 10), "ef");
    EXPECT_EQ(Copy("abc", 0, 2), "ab");
    EXPECT_EQ(Copy("abc", 4, 1), "");
}

// The search tries the places of sub's first character while false starts
// are rare, then those where its first, middle and last characters stand,
// else hands over to the library's: wherever sub stands (among more false
// starts than it tries at once, after false starts spread wide enough to be
// tried one by one, after so many that the library's search takes over,
// across and at the edges of the sixteen places tried at once, at the text's
// end, nowhere), it answers as the string's own search.
TEST(Text, FindTextAnswersAsTheStringSearch) {
    const std::string falseStarts = std::string(12, '<') + "<total>";
    std::string spreadFalseStarts;
    for (int i = 0; i < 12; ++i) spreadFalseStarts += std::string(70, 'x') + "<tot";
    spreadFalseStarts += "<total>" + std::string(70, 'x') + "<<tota";
    const std::string denseFalseStarts = std::string(400, '<') + "<total>";
    // False starts of "<total" where its first, middle and last characters
    // stand: packed, past the budget, and spread within it.
    std::string packedOddFalseStarts;
    std::string spreadOddFalseStarts;
    for (int i = 0; i < 40; ++i) {
        packedOddFalseStarts += "<xxtxl";
        spreadOddFalseStarts += "<xxtxl" + std::string(20, 'y');
    }
    packedOddFalseStarts += "<total<totalmente";
    spreadOddFalseStarts += "<total<totalmente";
    std::string everyPlace;
    for (int i = 0; i < 40; ++i) everyPlace += std::string(static_cast<size_t>(i), 'x') + "<total" + "ab";
    const std::string texts[] = {"<total>",
                                 "<a><b><c><d><e><tot><total>",
                                 falseStarts,
                                 spreadFalseStarts,
                                 denseFalseStarts,
                                 packedOddFalseStarts,
                                 spreadOddFalseStarts,
                                 everyPlace,
                                 std::string(33, 'x') + "<totalmente",
                                 "xx<tota",
                                 "",
                                 "aaaaaaab"};
    for (const std::string& text : texts)
        for (const std::string_view sub : {"<total", "<", "ab", "b", "x<tota", "<totalmente", "<xxtxl<total<totalm"})
            for (size_t from = 0; from <= text.size() + 1; ++from)
                EXPECT_EQ(FindText(text, sub, from), std::string_view(text).find(sub, from))
                    << text << " | " << sub << " from " << from;
}

TEST(Text, WidthsCountCodePoints) {
    EXPECT_EQ(LengthCP("ação"), 4);
    // Characters of two, three and four bytes across the eight-byte words
    // the count takes at a time, and bytes that are no UTF-8 at all.
    for (const auto& [texto, pontos] : std::initializer_list<std::pair<std::string_view, int>>{
             {"", 0},
             {"abcdefgh", 8},
             {"abcdefgç", 8},
             {"abcdefg\xc3", 8},
             {"\xa7" "bcdefgh", 7},
             {"Razão Social Ação Comércio Ltda", 31},
             {"€€€€€€", 6},
             {"x😀😀😀😀y", 6},
             {"\xff\xfe\xbf\xbf\xbf\xbf\xbf\xbf\xbfz", 3},
         })
        EXPECT_EQ(LengthCP(texto), pontos) << texto;
    EXPECT_EQ(PadLeft("ção", 5, '*'), "**ção");
    EXPECT_EQ(PadRight("ção", 2), "çã");
    EXPECT_EQ(ZeroPad("12", 5), "00012");
    EXPECT_EQ(ZeroPad("123456", 3), "123");
}

TEST(Text, FiltersCaseAndTrimmingWorkOnUtf8Text) {
    EXPECT_EQ(OnlyNumber("12.345/0001-9a"), "1234500019");
    EXPECT_EQ(OnlyAlphaNum("a-B.1ç"), "aB1");
    EXPECT_TRUE(StrIsNumber("0123"));
    EXPECT_FALSE(StrIsNumber(""));
    EXPECT_FALSE(StrIsNumber("12a"));
    EXPECT_TRUE(SameText("NFe", "nfE"));
    EXPECT_EQ(UpperCaseText("ação é"), "AÇÃO É");
    EXPECT_EQ(RemoveAccents("Açúcar ÀÉÎõü º ª ñ"), "Acucar AEIou o a n");
    EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
    EXPECT_EQ(IntToStrZero(-5, 3), "-005");
}

TEST(Text, LineBreaksBecomeCrLfWithOrWithoutAFinalOne) {
    struct Caso {
        const char* texto;
        const char* quebras;
        const char* linhas;
    };
    for (const Caso& caso : {Caso{"", "", ""}, Caso{"a", "a", "a\r\n"}, Caso{"a\nb", "a\r\nb", "a\r\nb\r\n"},
                             Caso{"a\rb\r\n", "a\r\nb\r\n", "a\r\nb\r\n"}, Caso{"\n\r", "\r\n\r\n", "\r\n\r\n"},
                             Caso{"a\r\n\r\nb", "a\r\n\r\nb", "a\r\n\r\nb\r\n"}, Caso{"\r", "\r\n", "\r\n"},
                             Caso{"a\r\r\nb\n\nc\r", "a\r\n\r\nb\r\n\r\nc\r\n", "a\r\n\r\nb\r\n\r\nc\r\n"}}) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(CrLfLineBreaks(caso.texto), caso.quebras);
        EXPECT_EQ(WithCrLfLines(caso.texto), caso.linhas);
    }
}

TEST(Text, RemoveTagsKeepsTheTextBetweenTheMarkup) {
    EXPECT_EQ(RemoveTags("<p>Segue a <b>NF-e</b> nº 12</p>\r\n"), "Segue a NF-e nº 12\r\n");
    EXPECT_EQ(RemoveTags("<br/><br />"), "");
    EXPECT_EQ(RemoveTags("3 < 4 e nada mais"), "3 < 4 e nada mais") << "an unclosed \"<\" is text";
    EXPECT_EQ(RemoveTags("a > b <i>c</i>"), "a > b c");
}

// A list of lines is written with every line, the last and the empty ones
// too, ended by CR LF, so that reading it back gives the same list.
TEST(Text, JoinedLinesEachEndWithCrLfAndSplitBackIntoTheSameList) {
    EXPECT_EQ(JoinCrLf({}), "");
    EXPECT_EQ(JoinCrLf({""}), "\r\n");
    EXPECT_EQ(JoinCrLf({"a", "", "b c"}), "a\r\n\r\nb c\r\n");
    const std::vector<std::string> linhas{"[Geral]", "", "Chave=valor"};
    const std::string texto = JoinCrLf(linhas);
    const std::vector<std::string_view> lidas = SplitLines(texto);
    EXPECT_EQ(std::vector<std::string>(lidas.begin(), lidas.end()), linhas);
}

// ASCII is skipped by whole blocks and words: what follows a run of any
// length is still checked and converted, also where a character straddles a
// block or a word, or stands past a run of several wide blocks.
TEST(CodePage, AnInvalidSequenceIsFoundAfterAnyRunOfAscii) {
    for (size_t n = 0; n <= 140; ++n) {
        const std::string ascii(n, 'a');
        EXPECT_TRUE(IsValidUtf8(ascii + "ç" + ascii)) << n;
        EXPECT_EQ(Utf8ToWindows1252(ascii + "ç" + ascii), ascii + "\xE7" + ascii) << n;
        EXPECT_EQ(Windows1252ToUtf8(ascii + "\xE7" + ascii), ascii + "ç" + ascii) << n;
        EXPECT_FALSE(IsValidUtf8(ascii + "\xC3")) << n;
        EXPECT_FALSE(IsValidUtf8(ascii + "\xC3" + ascii)) << n;
        EXPECT_FALSE(IsValidUtf8(ascii + "\xFF" + ascii)) << n;
    }
}

TEST(CodePage, EveryWindows1252ByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Windows1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToWindows1252(utf8), all);
    EXPECT_EQ(Windows1252ToUtf8("\x80\xE7"), "€ç");
    EXPECT_EQ(Utf8ToWindows1252("€ ✓"), "\x80 ?");
    EXPECT_FALSE(IsValidUtf8("\xC3"));
    EXPECT_EQ(Utf16ToUtf8(std::string("a\0\xE7\0", 4), false), "aç");
}

// The conversions take ASCII by whole words: a character after a run of any
// length, also one that straddles a word or is cut short, still converts as
// itself, and the bytes of the run stay as they were.
TEST(CodePage, ACharacterAfterAnyRunOfAsciiConverts) {
    const struct {
        const char* utf8;
        const char* windows1252;
        bool cabe;
    } casos[] = {
        {"ç", "\xE7", true}, {"€", "\x80", true},  {"Ÿ", "\x9F", true},  {"✓", "?", false},
        {"😀", "?", false},   {"\xC3", "?", false}, {"\xFF", "?", false}, {"\xE2\x82", "??", false},
    };
    for (const auto& c : casos) {
        for (size_t n = 0; n <= 140; ++n) {
            const std::string ascii(n, 'a');
            EXPECT_EQ(Utf8ToWindows1252(ascii + c.utf8 + ascii), ascii + c.windows1252 + ascii) << c.utf8 << n;
            EXPECT_EQ(FitsWindows1252(ascii + c.utf8 + ascii), c.cabe) << c.utf8 << n;
            if (c.cabe) {
                EXPECT_EQ(Windows1252ToUtf8(ascii + c.windows1252 + ascii), ascii + c.utf8 + ascii) << n;
            }
        }
    }
}

// Whatever the bytes after a byte-order mark, the text handed out is valid
// UTF-8 that keeps every character the bytes do hold: a surrogate without its
// partner and a lone odd byte show as U+FFFD, bytes after a UTF-8 mark that
// are not UTF-8 are read as Windows-1252.
TEST(CodePage, TextAfterAByteOrderMarkIsAlwaysValidUtf8) {
    using namespace std::string_literals;
    const struct {
        const char* caso;
        std::string bytes;
        std::string texto;
    } casos[] = {
        {"UTF-16 LE pair", "\xFF\xFE" "A\0\x3D\xD8\x00\xDE"s, "A\U0001F600"},
        {"UTF-16 LE high surrogate alone", "\xFF\xFE" "A\0\x3D\xD8" "B\0"s, "A\uFFFDB"},
        {"UTF-16 LE low surrogate alone", "\xFF\xFE\x00\xDE" "A\0"s, "\uFFFDA"},
        {"UTF-16 LE high surrogate last", "\xFF\xFE" "A\0\x3D\xD8"s, "A\uFFFD"},
        {"UTF-16 LE two high surrogates, then the low", "\xFF\xFE\x3D\xD8\x3D\xD8\x00\xDE"s, "\uFFFD\U0001F600"},
        {"UTF-16 BE high surrogate alone", "\xFE\xFF\0A\xD8\x3D\0B"s, "A\uFFFDB"},
        {"UTF-16 BE low surrogate alone", "\xFE\xFF\0A\xDC\x00"s, "A\uFFFD"},
        {"UTF-16 LE odd last byte", "\xFF\xFE" "A\0\xE7\0B"s, "A\u00E7\uFFFD"},
        {"UTF-16 BE odd last byte", "\xFE\xFF\0A\x01"s, "A\uFFFD"},
        {"UTF-16 one byte only", "\xFF\xFE\x41"s, "\uFFFD"},
        {"UTF-8 mark, UTF-8", "\xEF\xBB\xBF" "Ação €"s, "Ação €"},
        {"UTF-8 mark, Windows-1252", "\xEF\xBB\xBF" "A\xE7\xE3o \x80"s, "Ação €"},
        {"UTF-8 mark, overlong slash", "\xEF\xBB\xBF" "a\xC0\xAF" "b"s, "a\u00C0\u00AFb"},
        {"UTF-8 mark, overlong NUL", "\xEF\xBB\xBF" "a\xE0\x80\x80"s, "a\u00E0\u20AC\u20AC"},
        {"UTF-8 mark, truncated sequence", "\xEF\xBB\xBF" "ol\xC3"s, "ol\u00C3"},
        {"UTF-8 mark, truncated in the middle", "\xEF\xBB\xBF" "\xE2\x82" "x"s, "\u00E2\u201Ax"},
        {"UTF-8 mark, encoded surrogate", "\xEF\xBB\xBF" "\xED\xA0\x80"s, "\u00ED\u00A0\u20AC"},
    };
    for (const auto& c : casos) {
        const auto texto = DecodeByteOrderMark(c.bytes);
        ASSERT_TRUE(texto.has_value()) << c.caso;
        EXPECT_TRUE(IsValidUtf8(*texto)) << c.caso;
        EXPECT_EQ(*texto, c.texto) << c.caso;
    }
}
TEST(Numbers, ConversionsAreStrictOrLenientAsNamed) {
    EXPECT_EQ(StrToInt(" 42 "), 42);
    EXPECT_THROW(StrToInt("4x"), EConvertError);
    EXPECT_EQ(StrToIntDef("", -1), -1);
    EXPECT_DOUBLE_EQ(StrToFloat("1,5", ','), 1.5);
    EXPECT_DOUBLE_EQ(StrToFloatDef("1,5", -1), -1);
    EXPECT_DOUBLE_EQ(TextoParaFloatPadrao("1.234,56"), 1234.56);
    EXPECT_DOUBLE_EQ(TextoParaFloatPadrao("1,234.56"), 1234.56);
    EXPECT_DOUBLE_EQ(TextoParaFloatPadrao("abc", 7), 7);
    EXPECT_DOUBLE_EQ(TextoParaFloatPadrao("", -1), -1);
    EXPECT_EQ(FloatToStrFixed(-0.0001, 2), "0.00");
    EXPECT_EQ(FloatToStrFixed(1.5, 2, ','), "1,50");
}

TEST(Numbers, FloatTextIsPlainBetweenTheExponentBoundsAndReadsBack) {
    const struct {
        double valor;
        const char* texto;
    } casos[] = {
        {0, "0"},           {10, "10"},          {1000000, "1000000"},   {0.1, "0.1"},
        {-2.5, "-2.5"},     {0.00001, "0.00001"}, {1e-6, "1e-06"},       {123456789012345.5, "123456789012345.5"},
        {1e15, "1e+15"},    {1.0 / 3, "0.3333333333333333"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(FloatToStr(caso.valor), caso.texto);
        EXPECT_EQ(TextoParaFloatPadrao(FloatToStr(caso.valor)), caso.valor) << caso.texto;
    }
    EXPECT_EQ(FloatToStr(1234.5, ','), "1234,5");
}

TEST(Numbers, MasksPlaceDigitsGroupThousandsAndRoundOffDecimals) {
    const struct {
        const char* mascara;
        double valor;
        const char* texto;
    } casos[] = {
        {",0.00", 1234.5, "1.234,50"},
        {",0.00", 1234567.891, "1.234.567,89"},
        {",0.00", 0, "0,00"},
        {",0.00", -1234.5, "-1.234,50"},
        {",0.00", -0.001, "0,00"},
        {",0.000", 999.9995, "1.000,000"},
        {"0.00", 1234.5, "1234,50"},
        {"0", 2.5, "3"},
        {"0.00", 0.125, "0,13"},
        {"0.00", 1.005, "1,01"},
        {"0", 3.5, "4"},
        {"0.0##", 1.5, "1,5"},
        {"0.0##", 1.23456, "1,235"},
        {"#.00", 0.5, ",50"},
        {"000", 7, "007"},
        {",0.0000000000", 0.1, "0,1000000000"},
    };
    for (const auto& caso : casos) EXPECT_EQ(FormatFloat(caso.mascara, caso.valor), caso.texto) << caso.mascara;
    EXPECT_EQ(FormatFloat("0.00", 12.3, '.', ','), "12.30");
    EXPECT_EQ(FormatFloat(",0.00", 1234.5, '.', ','), "1,234.50");
}
