/*
 * Checks the templates that convert between enum members and their codes by means of constexpr
 * tables of rows, and the separate conversion between states and their numeric codes. Reading
 * ignores case, takes the last matching row, and falls back to the first row's value with ok
 * false. Writing also takes the last row. A table passed as a template argument can be read
 * through an index built at compile time, which must give the same answers as the scan. The state
 * conversion is stricter and accepts exact text only.
 */
#include <gtest/gtest.h>

#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/conversao/ConversaoEngine.h"

namespace quorlen::common {
namespace {

enum class TCor { corAzul, corVerde, corCinza, corRoxo };

// Row order matters: "b" and "B" both stand, corAzul has two codes and
// corRoxo has none.
constexpr TLinhaConversao<TCor> kCores[] = {
    {"A", TCor::corAzul}, {"b", TCor::corVerde}, {"B", TCor::corCinza}, {"Z", TCor::corAzul},
};

TEST(ConversaoEngine, TextoParaEnumeradoScansWholeTableIgnoringCase) {
    struct Caso {
        const char* texto;
        TCor valor;
        bool ok;
    } casos[] = {
        {"A", TCor::corAzul, true},   {"a", TCor::corAzul, true},  {"z", TCor::corAzul, true},
        {"b", TCor::corCinza, true},  {"B", TCor::corCinza, true},  // the later row wins
        {" A", TCor::corAzul, false}, {"A ", TCor::corAzul, false},  // no trimming
        {"", TCor::corAzul, false},   {"Q", TCor::corAzul, false},   // first row's value
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        // The flag starts as the opposite of what is expected, so a reader that leaves it
        // untouched fails. It is reset before each of the three readers for the same reason.
        bool ok = !caso.ok;
        EXPECT_EQ(TextoParaEnumerado(ok, caso.texto, kCores), caso.valor);
        EXPECT_EQ(ok, caso.ok);
        ok = !caso.ok;
        EXPECT_EQ(TextoParaEnumeradoXml(ok, caso.texto, kCores), caso.valor);
        EXPECT_EQ(ok, caso.ok);
        ok = !caso.ok;
        EXPECT_EQ(TextoParaEnumerado<kCores>(ok, caso.texto), caso.valor);
        EXPECT_EQ(ok, caso.ok);
    }
}

// The index of a table's codes answers every text as the scan of its rows:
// letter case, a code written twice, the empty code, codes of the index's
// greatest length and past it, a NUL that a key must not take for its end.
constexpr TLinhaConversao<TCor> kCodigosCurtos[] = {
    {"", TCor::corRoxo},     {"01", TCor::corAzul},      {"1", TCor::corVerde},      {"ab1", TCor::corCinza},
    {"AB1", TCor::corVerde}, {"1234567", TCor::corAzul}, {"10part", TCor::corCinza},
};
// The nine characters of "resEvento" are too many for the index, and one such code leaves the
// whole table without one; reading must then still work.
constexpr TLinhaConversao<TCor> kCodigoLongo[] = {{"1", TCor::corVerde}, {"resEvento", TCor::corAzul}};

// For example, "Ab1" matches both "ab1" and "AB1" when case is ignored, so the later row must win
// and give corVerde by either route. "001" matches nothing, because codes are compared as text and
// not as numbers.
TEST(ConversaoEngine, TheIndexOfATablesCodesAnswersAsTheScanOfItsRows) {
    static_assert(kIndiceDeCodigos<kCodigosCurtos>.indexado && !kIndiceDeCodigos<kCodigoLongo>.indexado);
    const std::string textos[] = {"",
                                  "01",
                                  "1",
                                  "ab1",
                                  "Ab1",
                                  "aB1",
                                  "1234567",
                                  "12345678",
                                  "123456",
                                  "10PART",
                                  "10part ",
                                  " 1",
                                  "0",
                                  "001",
                                  "RESEVENTO",
                                  "resEvento",
                                  "resEvent",
                                  std::string("1\0", 2),
                                  std::string("\0", 1),
                                  "a"};
    for (const std::string& texto : textos) {
        SCOPED_TRACE(texto);
        // The flags start out different, so they can agree only if at least one reader has written
        // its own.
        bool ok = false, okDoIndice = true;
        EXPECT_EQ(TextoParaEnumerado<kCodigosCurtos>(okDoIndice, texto), TextoParaEnumerado(ok, texto, kCodigosCurtos));
        EXPECT_EQ(okDoIndice, ok);
        EXPECT_EQ(TextoParaEnumerado<kCodigoLongo>(okDoIndice, texto), TextoParaEnumerado(ok, texto, kCodigoLongo));
        EXPECT_EQ(okDoIndice, ok);
    }
}

TEST(ConversaoEngine, FirstRowNotFirstMemberAnswersUnknownText) {
    // corRoxo is the last member of the enum but stands in the first row, so the fallback is shown
    // to follow the rows and not the ordinals.
    constexpr TLinhaConversao<TCor> tabela[] = {{"1", TCor::corRoxo}, {"2", TCor::corAzul}};
    bool ok = true;
    EXPECT_EQ(TextoParaEnumerado(ok, "3", tabela), TCor::corRoxo);
    EXPECT_FALSE(ok);
}

TEST(ConversaoEngine, EnumeradoParaTextoTakesLastRowAndEmptyWithoutRow) {
    // corAzul stands in the rows "A" and "Z", and the last one is written. A text read as "A" is
    // therefore written back as "Z".
    EXPECT_EQ(EnumeradoParaTexto(TCor::corAzul, kCores), "Z");
    EXPECT_EQ(EnumeradoParaTexto(TCor::corVerde, kCores), "b");
    EXPECT_EQ(EnumeradoParaTexto(TCor::corRoxo, kCores), "");
    EXPECT_EQ(EnumeradoParaTextoXml(TCor::corAzul, kCores), "Z");
    EXPECT_EQ(EnumeradoParaTextoXml(TCor::corRoxo, kCores), "");
}

TEST(ConversaoEngine, RowsAreFoundByIndexByExactTextAndByValue) {
    // The member's ordinal is used as the row number: corCinza is 2, and row 2 holds "B". This
    // suits only tables whose rows follow the enum's order. An ordinal past the last row, such as
    // 9, gives an empty text.
    EXPECT_EQ(EnumeradoParaTextoPorIndice(TCor::corCinza, kCores), "B");
    EXPECT_EQ(EnumeradoParaTextoPorIndice(static_cast<TCor>(9), kCores), "");

    ASSERT_NE(PrimeiraLinhaComTextoExato("B", kCores), nullptr);
    EXPECT_EQ(PrimeiraLinhaComTextoExato("B", kCores)->Valor, TCor::corCinza);
    // Unlike the reading functions, this search respects case, so "a" does not find the row "A".
    EXPECT_EQ(PrimeiraLinhaComTextoExato("a", kCores), nullptr);
    ASSERT_NE(PrimeiraLinhaComValor(TCor::corAzul, kCores), nullptr);
    // The first row is returned here, where EnumeradoParaTexto gives the last one, "Z".
    EXPECT_EQ(PrimeiraLinhaComValor(TCor::corAzul, kCores)->Texto, "A");
    EXPECT_EQ(PrimeiraLinhaComValor(TCor::corRoxo, kCores), nullptr);
}

TEST(ConversaoEngine, EveryStateConvertsToItsCodeAndBack) {
    struct {
        const char* uf;
        int codigo;
    } estados[] = {
        {"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23}, {"DF", 53}, {"ES", 32}, {"GO", 52},
        {"MA", 21}, {"MT", 51}, {"MS", 50}, {"MG", 31}, {"PA", 15}, {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22},
        {"RJ", 33}, {"RN", 24}, {"RS", 43}, {"RO", 11}, {"RR", 14}, {"SC", 42}, {"SP", 35}, {"SE", 28}, {"TO", 17},
    };
    for (const auto& estado : estados) {
        SCOPED_TRACE(estado.uf);
        EXPECT_EQ(UFParaCodigoUF(estado.uf), estado.codigo);
        EXPECT_EQ(CodigoUFParaUF(estado.codigo), estado.uf);
    }
}

TEST(ConversaoEngine, StateTableIsExact) {
    // No case folding and no trimming here, unlike the table readers, which do ignore case. -1
    // marks an unknown state.
    for (const char* uf : {"sp", "Sp", " SP", "SP ", "EX", ""}) {
        SCOPED_TRACE(uf);
        EXPECT_EQ(UFParaCodigoUF(uf), -1);
    }
    // The valid codes run from 11 to 53 with gaps, so 10 and 54 lie just outside; an unknown code
    // gives an empty text.
    for (int codigo : {0, -1, 90, 91, 10, 54}) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(CodigoUFParaUF(codigo), "");
    }
}

}  // namespace
}  // namespace quorlen::common
