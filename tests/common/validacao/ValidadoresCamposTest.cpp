/*
 * Pins down what the fiscal field validators accept and refuse, from registrations with check
 * digits to codes that must be listed. The cases pass literals to free functions and compare the
 * answers, sharing no state but the clock the fixture holds. Validators differ on punctuation,
 * letter case and empty text, so neighbouring cases mark where one rule ends and another begins.
 */
#include "fiscal/common/validacao/ValidadoresCampos.h"

#include <gtest/gtest.h>

#include "tests/support/ProcessGuards.h"

namespace quorlen::common {
namespace {

// GoogleTest builds a fresh fixture for each TEST_F, so the clock is set before the body runs;
// without it the cases with years 22 to 27 would change their answers as the real year moves on.
class ValidadoresCamposTest : public ::testing::Test {
private:
    // The year-relative checks read the clock; 2024 makes "24" the current year.
    test::FixedClock clock_{platform::EncodeDateTime(2024, 6, 1, 10, 0, 0)};
};

// The first two digits are the year: under the 2024 clock 23, 24 and 25 pass and 22 does not. An
// empty text passes, and so do twelve zeros, although their year and sequence are 00 and 000.
TEST_F(ValidadoresCamposTest, AnExportRegistrationNeedsTwelveDigitsARecentYearAndASequence) {
    EXPECT_TRUE(RegistroExportacaoValido(""));
    EXPECT_TRUE(RegistroExportacaoValido("000000000000"));
    EXPECT_TRUE(RegistroExportacaoValido("240000000001"));
    EXPECT_TRUE(RegistroExportacaoValido("230000000999"));
    EXPECT_TRUE(RegistroExportacaoValido("250000000123"));
    EXPECT_FALSE(RegistroExportacaoValido("22000000001"));   // eleven digits
    EXPECT_FALSE(RegistroExportacaoValido("240000001000"));  // sequence 000
    EXPECT_FALSE(RegistroExportacaoValido("220000000001"));  // two years back
    EXPECT_FALSE(RegistroExportacaoValido("26000000000a"));
    EXPECT_FALSE(RegistroExportacaoValido("24.000.000001"));
}

TEST_F(ValidadoresCamposTest, ADrawbackActIsCheckedByItsLastNineDigitsAndItsYear) {
    // 24000001 weighed 2..9 from the right: 2 + 32 + 18 = 52, remainder 8, digit 3.
    EXPECT_TRUE(AtoDrawbackValido("240000013"));
    EXPECT_TRUE(AtoDrawbackValido("2400.0001-3"));
    EXPECT_TRUE(AtoDrawbackValido("99240000013"));  // eleven digits: only the last nine count
    // 2 + 48 + 18 = 68 leaves 2, so the digit is 9; a year two ahead still passes.
    EXPECT_TRUE(AtoDrawbackValido("260000019"));
    EXPECT_FALSE(AtoDrawbackValido("240000014"));
    // 2 + 56 + 18 = 76 leaves 10 and 11 - 10 = 1, so the year alone refuses it.
    EXPECT_FALSE(AtoDrawbackValido("270000011"));  // right digit, year three ahead
    EXPECT_FALSE(AtoDrawbackValido("2400000130"));
    EXPECT_FALSE(AtoDrawbackValido(""));
}

TEST_F(ValidadoresCamposTest, ARecopiNumberIsCheckedByItsTwoCheckDigits) {
    EXPECT_TRUE(NumeroRECOPIValido("12345678901234567837"));
    EXPECT_TRUE(NumeroRECOPIValido("1234.5678.9012.3456.7837"));
    // This case alters the last check digit and the next one the digit before it, so neither can
    // go unchecked.
    EXPECT_FALSE(NumeroRECOPIValido("12345678901234567838"));
    EXPECT_FALSE(NumeroRECOPIValido("12345678901234567847"));
    EXPECT_FALSE(NumeroRECOPIValido("1234567890123456783"));
}

TEST_F(ValidadoresCamposTest, NVECodesYearMonthsAndDigitTextsAreCheckedByTheirShape) {
    EXPECT_TRUE(CodigoNVEValido("AB1234"));
    EXPECT_TRUE(CodigoNVEValido("ab1234"));
    EXPECT_FALSE(CodigoNVEValido("A11234"));
    EXPECT_FALSE(CodigoNVEValido("AB12345"));
    EXPECT_FALSE(CodigoNVEValido("AB123"));

    EXPECT_TRUE(AnoMesValido("0012"));
    EXPECT_TRUE(AnoMesValido("2401"));
    // Months 00 and 13 lie just outside the accepted range of 01 to 12.
    EXPECT_FALSE(AnoMesValido("2400"));
    EXPECT_FALSE(AnoMesValido("2413"));
    EXPECT_FALSE(AnoMesValido("241"));
    EXPECT_FALSE(AnoMesValido("24 1"));

    EXPECT_TRUE(SomenteDigitos("0123"));
    EXPECT_FALSE(SomenteDigitos(""));
    EXPECT_FALSE(SomenteDigitos("12a"));
}

TEST_F(ValidadoresCamposTest, ServiceItemsStatesAndReferencedModelsMustBeListed) {
    EXPECT_TRUE(ItemListaServicoValido(1401));
    EXPECT_TRUE(ItemListaServicoValido(101));
    EXPECT_TRUE(ItemListaServicoValido(4001));
    EXPECT_FALSE(ItemListaServicoValido(140));
    // It has the same shape as 101 above, so membership of the list decides, not the form of the
    // number.
    EXPECT_FALSE(ItemListaServicoValido(301));
    EXPECT_FALSE(ItemListaServicoValido(0));

    EXPECT_TRUE(CodigoUFValido(35));
    EXPECT_TRUE(CodigoUFValido(90));
    EXPECT_TRUE(CodigoUFValido(91));
    EXPECT_FALSE(CodigoUFValido(0));
    EXPECT_FALSE(CodigoUFValido(99));
    EXPECT_FALSE(CodigoUFValido(3));

    EXPECT_TRUE(SiglaUFValida("EX"));
    EXPECT_TRUE(SiglaUFValida("TO"));
    EXPECT_FALSE(SiglaUFValida("sp"));
    EXPECT_FALSE(SiglaUFValida("S"));
    // A text that contains two valid abbreviations is not itself one.
    EXPECT_FALSE(SiglaUFValida("AC.AL"));
    EXPECT_FALSE(SiglaUFValida(""));

    EXPECT_TRUE(ModeloReferenciadoValido(1, 3.10));
    EXPECT_TRUE(ModeloReferenciadoValido(2, 4.00));
    EXPECT_FALSE(ModeloReferenciadoValido(2, 3.10));
    EXPECT_FALSE(ModeloReferenciadoValido(3, 4.00));
}

TEST_F(ValidadoresCamposTest, CountryCodeAnswersOneZeroOrMinusOne) {
    // The answer has three states and both 1 and -1 convert to true, so callers must compare it
    // with a number.
    struct Case {
        int codigo, resposta;
    };
    // A short code is read as four digits: 132 becomes 0132, 0x4 + 1x3 + 3x2 = 9, r 9, digit 2.
    for (const Case& c : {Case{1058, 1}, Case{132, 1}, Case{9946, 1}, Case{8958, 1},
                          Case{1066, 0},    // 1x4 + 0x3 + 6x2 = 16, r 5, digit 6
                          Case{1067, -1},
                          Case{2100, 0},    // 2x4 + 1x3 = 11, r 0 with a final 0
                          Case{2101, -1},   // r 0 and a final 1: "11" never matches one character
                          Case{3000, 0},    // r 1 with a final 0
                          Case{10581, -1}}) // only the last four characters count: 0581
        EXPECT_EQ(CodigoPaisValido(c.codigo), c.resposta) << c.codigo;
}

TEST_F(ValidadoresCamposTest, AMunicipalityCodeIsTheExteriorOrHasAStateAndAValidCheckDigit) {
    struct Case {
        int codigo;
        bool valido;
    };
    // By the usual sum, with weights 1 and 2 and products reduced to one digit, 3550308 gives 3 +
    // 1 + 5 + 0 + 3 + 0 = 12, digit 8. The same sum asks for 1 in 2201919 and 3 in 5203962, so
    // those two are exceptions that must be accepted as they stand.
    for (const Case& c : {Case{9999999, true}, Case{2201919, true}, Case{5203962, true}, Case{2201910, false},
                          Case{3550308, true}, Case{3550307, false}, Case{1302603, true}, Case{9950308, false},
                          Case{3500000, false}, Case{355030, false}, Case{35503080, false}})
        EXPECT_EQ(CodigoMunicipioValido(c.codigo), c.valido) << c.codigo;
}

TEST_F(ValidadoresCamposTest, ASuframaRegistrationIsValidOnlyWithItsCheckDigit) {
    EXPECT_TRUE(InscricaoSUFRAMAValida("101010109"));
    EXPECT_TRUE(InscricaoSUFRAMAValida("10.1010.109"));
    // 9 + 7 + 5 + 3 = 24 leaves 2, so the digit is 9; the loop refuses the other nine.
    for (char d = '0'; d <= '8'; ++d) EXPECT_FALSE(InscricaoSUFRAMAValida(std::string("10101010") + d));
    EXPECT_FALSE(InscricaoSUFRAMAValida("10101010"));
}

TEST_F(ValidadoresCamposTest, TheDocumentCheckersAnswerForCNPJCPFAndGTIN) {
    EXPECT_TRUE(CNPJValido("12.345.678/0001-95"));
    EXPECT_FALSE(CNPJValido("12.345.678/0001-96"));
    EXPECT_TRUE(CPFValido("123.456.789-09"));
    EXPECT_FALSE(CPFValido("123.456.789-00"));
    // The count of digits picks the rule, eleven for a CPF and fourteen for a CNPJ; ten match
    // neither.
    EXPECT_TRUE(CNPJouCPFValido("12345678909"));
    EXPECT_TRUE(CNPJouCPFValido("12345678000195"));
    EXPECT_FALSE(CNPJouCPFValido("1234567890"));
    // With weights 1 and 3 alternating, the first twelve digits sum to 73, and 7 more reach 80.
    EXPECT_TRUE(GTINValido("7891000315507"));
    EXPECT_FALSE(GTINValido("7891000315508"));
}

}  // namespace
}  // namespace quorlen::common
