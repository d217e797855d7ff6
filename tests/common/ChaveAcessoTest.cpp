/*
 * Tests the 44-digit access key from both ends: composing it from its parts, and validating it or
 * reading the parts back. Most tests start from kChave or from the fixture's Chave, and change one
 * part at a time. Random codes and the time zone come from process-wide hooks, which the tests
 * replace through local guards, so that a draw or a date shift is known beforehand. The last test
 * covers the text helpers in ChaveAcessoAux.h.
 */
#include "fiscal/common/ChaveAcesso.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "fiscal/common/ChaveAcessoAux.h"
#include "platform/Exception.h"
#include "platform/Random.h"
#include "platform/TimeZone.h"
#include "tests/support/ProcessGuards.h"

namespace quorlen::common {
namespace {

using platform::EncodeDate;

// 35 2403 12345678000195 55 001 000000123 1 12345678, weighted sum 629,
// remainder 2, check digit 9.
constexpr const char* kChave = "35240312345678000195550010000001231123456789";
// Punctuated on purpose of the checks below: the key must hold its 14 digits alone.
constexpr const char* kCNPJ = "12.345.678/0001-95";

// Hands out scripted draws and records the ranges asked for.
class ScriptedRandom final : public platform::IRandom {
public:
    explicit ScriptedRandom(std::deque<int64_t> draws) : draws_(std::move(draws)) {}
    // The script must still hold a value: front on an empty deque is undefined. The range is
    // recorded but not applied, so a scripted value may lie outside it.
    int64_t Next(int64_t range) override {
        ranges.push_back(range);
        const int64_t value = draws_.front();
        draws_.pop_front();
        return value;
    }
    // Does nothing, so that seeding cannot disturb the script.
    void Seed(uint64_t) override {}

    std::vector<int64_t> ranges;
    // Draws not yet taken; tests use it to prove that no extra draw was made.
    size_t Left() const { return draws_.size(); }

private:
    std::deque<int64_t> draws_;
};

class ChaveAcessoTest : public ::testing::Test {
protected:
    // A key of model 55, number 123, with the given middle parts.
    static std::string Chave(int serie, int tipoEmissao, std::string_view documento, int codigo = 12345678) {
        // The last argument, -1, means no site digit, which leaves all eight places to the code.
        return MontarChaveAcesso(35, EncodeDate(2024, 3, 10), documento, serie, 123, tipoEmissao, codigo, 55, -1);
    }

    // The 43 characters completed with their check digit.
    static std::string ComDigito(std::string corpo) {
        // corpo must come to exactly 43 digits, else the expectation fails.
        int digito = 0;
        EXPECT_TRUE(CalcularDigitoChaveAcessoDFe(digito, corpo));
        return corpo + std::to_string(digito);
    }
};

TEST_F(ChaveAcessoTest, ComposesTheHandComputedKeyWhichValidates) {
    const std::string chave = Chave(1, 1, kCNPJ);
    EXPECT_EQ(chave, kChave);
    EXPECT_TRUE(ChaveAcessoValida(chave));
    EXPECT_TRUE(ChaveAcessoValidaAux(chave));
    int digito = -1;
    EXPECT_TRUE(CalcularDigitoChaveAcesso(digito, chave.substr(0, 43)));
    EXPECT_EQ(digito, 9);
}

// Tries 44 x 9 = 396 keys. A change in the body moves the sum by a digit difference of 1 to 9
// times a weight of 2 to 9, never a multiple of 11, so the remainder changes. Digit 9 comes from
// remainder 2 alone; a key ending in 0 would not do here, since remainders 0 and 1 share that
// digit.
TEST_F(ChaveAcessoTest, AnyChangedDigitInvalidatesTheKey) {
    const std::string chave = kChave;
    for (size_t i = 0; i < chave.size(); ++i) {
        for (char d = '0'; d <= '9'; ++d) {
            if (d == chave[i]) continue;
            std::string outra = chave;
            outra[i] = d;
            EXPECT_FALSE(ChaveAcessoValida(outra)) << outra;
        }
    }
}

TEST_F(ChaveAcessoTest, DrawRedrawsRefusedValuesAndTheDocumentNumber) {
    ScriptedRandom random({0, 11111111, 12345678, 1234567, 123, 99999997, 87654321});
    test::RandomGuard sorteio(random);

    // Code 0 asks the composer to draw one.
    const std::string chave = Chave(1, 1, kCNPJ, 0);
    EXPECT_EQ(CodigoNumericoDaChave(chave), 99999997);
    EXPECT_TRUE(ChaveAcessoValida(chave));
    // Five refused draws (four refused values, then the number 123) before the good one.
    ASSERT_EQ(random.ranges.size(), 6u);
    for (int64_t range : random.ranges) EXPECT_EQ(range, 99999999);  // 99999999 itself is never drawn
    // The seventh value is still there: drawing stops at the first accepted code.
    EXPECT_EQ(random.Left(), 1u);
}

TEST_F(ChaveAcessoTest, CodeMinusOneAndZeroDrawBelowMinusOneWritesZeros) {
    ScriptedRandom random({55555554, 55555553});
    test::RandomGuard sorteio(random);
    EXPECT_EQ(CodigoNumericoDaChave(Chave(1, 1, kCNPJ, -1)), 55555554);
    EXPECT_EQ(CodigoNumericoDaChave(Chave(1, 1, kCNPJ, 0)), 55555553);
    // The script is already spent, so -2 must be written without a draw.
    EXPECT_EQ(Chave(1, 1, kCNPJ, -2).substr(35, 8), "00000000");
    EXPECT_EQ(random.Left(), 0u);
}

// The refused values depend on the size, as the code is judged with its leading zeros: 123456 is
// refused as 0123456 in seven places but accepted as 00123456 in eight. A code equal to the
// document number, 123 here, is refused as well. Sizes 6 and 10 raise.
TEST_F(ChaveAcessoTest, CodigoNumericoAceitoAppliesTheCodeRulesAndABadSizeRaises) {
    EXPECT_FALSE(CodigoNumericoAceito(123, 123, 8));
    EXPECT_FALSE(CodigoNumericoAceito(1234567, 5, 8));
    EXPECT_FALSE(CodigoNumericoAceito(123456, 5, 7));
    EXPECT_FALSE(CodigoNumericoAceito(9012345, 5, 7));
    EXPECT_TRUE(CodigoNumericoAceito(123456, 5, 8));
    EXPECT_TRUE(CodigoNumericoAceito(12345678, 5, 7));
    EXPECT_THROW(CodigoNumericoAceito(1, 2, 6), platform::ERangeError);
    EXPECT_THROW(SortearCodigoNumerico(1, 10), platform::ERangeError);
}

// The draws are not scripted here, so the test checks properties that hold for whatever comes out,
// over 200 document numbers and both sizes.
TEST_F(ChaveAcessoTest, DefaultGeneratorDrawsAcceptedCodes) {
    InicializarGeradorCodigoNumerico();
    for (int i = 0; i < 200; ++i) {
        const int codigo = SortearCodigoNumerico(i, 8);
        EXPECT_TRUE(CodigoNumericoAceito(codigo, i, 8));
        EXPECT_LT(codigo, 99999999);
        const int curto = SortearCodigoNumerico(i, 7);
        EXPECT_TRUE(CodigoNumericoAceito(curto, i, 7));
        EXPECT_LT(curto, 9999999);
    }
}

TEST_F(ChaveAcessoTest, PartsAreCutAndPadded) {
    // A CPF given with its punctuation lands after three zeros.
    const std::string cpf = Chave(920, 1, "123.456.789-09");
    EXPECT_EQ(cpf, "35240300012345678909559200000001231123456787");
    EXPECT_TRUE(ChaveAcessoValida(cpf));
    // The three padding zeros are dropped again on reading.
    EXPECT_EQ(CNPJCPFDaChave(cpf), "12345678909");

    // With site digit 7, that digit takes the first of the eight places and the code keeps seven:
    // 12345678 is cut to 1234567.
    const std::string site = MontarChaveAcesso(35, EncodeDate(2024, 3, 10), kCNPJ, 1, 123, 1, 12345678, 55, 7);
    EXPECT_EQ(site.substr(35, 8), "71234567");
    EXPECT_TRUE(ChaveAcessoValida(site));

    // Over-wide parts keep their first characters: the key silently shifts
    // meaning instead of failing, as callers of the composer expect.
    const std::string longo = MontarChaveAcesso(35, EncodeDate(2024, 3, 10), kCNPJ, 1, 1234567890, 1, 12345678, 55, -1);
    EXPECT_EQ(longo.size(), 44u);
    EXPECT_EQ(longo.substr(25, 9), "123456789");
    EXPECT_EQ(MontarChaveAcesso(35, EncodeDate(2024, 3, 10), "1234567800019599", 1, 1, 1, 12345678, 55, -1).substr(6, 14),
              "12345678000195");

    // A negative part other than the code keeps its sign and gives an invalid key.
    EXPECT_FALSE(ChaveAcessoValida(MontarChaveAcesso(35, EncodeDate(2024, 3, 10), kCNPJ, -1, 1, 1, 12345678, 55, -1)));
}

TEST_F(ChaveAcessoTest, EmissionMonthPassesThroughTheTimeZoneHook) {
    // The hook adds 30 days: 10 March becomes 9 April, so the key must say 2404.
    test::DateTimeHookGuard hook([](int, platform::TDateTime value) { return value + 30; });
    EXPECT_EQ(Chave(1, 1, kCNPJ).substr(2, 4), "2404");
}

TEST_F(ChaveAcessoTest, CheckDigitNeedsExactly43Digits) {
    int digito = -1;
    // Too few digits reset the output to 0, replacing the -1 it held.
    EXPECT_FALSE(CalcularDigitoChaveAcessoDFe(digito, std::string(kChave).substr(0, 42)));
    EXPECT_EQ(digito, 0);
    // The whole key has 44 digits and is refused, yet digito still comes out as 9. Callers must go
    // by the returned bool, not by the digit.
    EXPECT_FALSE(CalcularDigitoChaveAcessoDFe(digito, kChave));
    EXPECT_EQ(digito, 9);
    // Punctuation does not count: this text holds 43 digits.
    EXPECT_TRUE(CalcularDigitoChaveAcessoDFe(digito, "3524.0312.3456.7800.0195.5500.1000.0001.2311.234567-8"));
    EXPECT_EQ(digito, 9);
}

TEST_F(ChaveAcessoTest, AKeyIsValidInAnyPunctuationOnlyWithAValidStateMonthDocumentAndCheckDigit) {
    EXPECT_TRUE(ChaveAcessoValida("NFe35240312345678000195550010000001231123456789"));
    EXPECT_TRUE(ChaveAcessoValida("3524 0312 3456 7800 0195 5500 1000 0001 2311 2345 6789"));
    EXPECT_TRUE(ChaveAcessoValida("35.2403.12345678000195.55.001.000000123.1.12345678.9"));
    EXPECT_FALSE(ChaveAcessoValida(""));
    EXPECT_FALSE(ChaveAcessoValida(std::string(kChave) + "0"));
    EXPECT_FALSE(ChaveAcessoValida(std::string(kChave).substr(0, 43)));

    const std::string corpo = std::string(kChave).substr(0, 43);
    // Overwrites text at a zero-based offset and computes the check digit again. Without that,
    // each altered key would fail on its check digit and prove nothing about the state, month or
    // document rule.
    const auto trocar = [&](size_t at, std::string_view text) {
        std::string c = corpo;
        c.replace(at, text.size(), text);
        return ComDigito(c);
    };
    EXPECT_FALSE(ChaveAcessoValida(trocar(0, "00")));
    EXPECT_TRUE(ChaveAcessoValida(trocar(0, "91")));
    EXPECT_FALSE(ChaveAcessoValida(trocar(4, "00")));
    EXPECT_FALSE(ChaveAcessoValida(trocar(4, "13")));
    EXPECT_TRUE(ChaveAcessoValida(trocar(4, "12")));
    EXPECT_FALSE(ChaveAcessoValida(trocar(18, "96")));  // CNPJ check digits
    // The composer gives this key a right check digit, so it is the CPF's own digits that make it
    // fail.
    EXPECT_FALSE(ChaveAcessoValida(Chave(920, 1, "123.456.789-00")));
}

// The document passed is a CNPJ each time, so the outcome hangs on series and emission type alone.
// For model 55 with type 1, series 910 and 969 read as CPF while 909 and 970 do not; series 920
// with type 3 does not either.
TEST_F(ChaveAcessoTest, IssuerFollowsModelEmissionTypeAndSeries) {
    const std::string cnpj = "12345678000195";
    struct Case {
        int serie, tipoEmissao;
        bool cpf;
    };
    for (const Case& c : {Case{920, 1, true}, Case{910, 1, true}, Case{969, 1, true}, Case{909, 1, false},
                          Case{970, 1, false}, Case{920, 3, false}}) {
        const std::string chave = Chave(c.serie, c.tipoEmissao, cnpj);
        // A CPF is the last 11 of the 14 document places, hence offset 9 instead of 6.
        EXPECT_EQ(CNPJCPFDaChave(chave), c.cpf ? chave.substr(9, 11) : cnpj) << c.serie << "/" << c.tipoEmissao;
        EXPECT_EQ(CNPJCPFDaChaveAux(chave), CNPJCPFDaChave(chave));
    }
    // Emission type 3 of models 55/65 carries the CPF mark at position 30.
    std::string contingencia = ComDigito(Chave(1, 3, cnpj).substr(0, 29) + "2" + Chave(1, 3, cnpj).substr(30, 13));
    EXPECT_EQ(CNPJCPFDaChave(contingencia).size(), 11u);

    // Puts another model into the key and returns the length of the issuer read from it: 11 for a
    // CPF, 14 for a CNPJ.
    const auto modelo = [&](std::string_view m, int serie, int tipo) {
        std::string c = Chave(serie, tipo, cnpj).substr(0, 43);
        c.replace(20, 2, m);
        return CNPJCPFDaChave(ComDigito(c)).size();
    };
    // Model 57 goes by the emission type and needs no mark at position 30. Model 58 goes by the
    // series, but 910, which counts for model 55, does not count for it.
    EXPECT_EQ(modelo("57", 1, 3), 11u);
    EXPECT_EQ(modelo("57", 920, 1), 14u);
    EXPECT_EQ(modelo("58", 920, 1), 11u);
    EXPECT_EQ(modelo("58", 910, 1), 14u);
    EXPECT_EQ(modelo("62", 920, 3), 14u);
    // A prefix moves the model characters off every known model, and the
    // other models read the CNPJ from the digits alone.
    EXPECT_EQ(CNPJCPFDaChave(std::string("NFe") + kChave), cnpj);
}

TEST_F(ChaveAcessoTest, EachPartOfTheKeyIsReadWhereItsModelPutsIt) {
    EXPECT_EQ(ModeloDaChave(kChave), "55");
    EXPECT_EQ(ModeloDaChaveAux(kChave), "55");
    EXPECT_EQ(CodigoUFDaChave(kChave), 35);
    EXPECT_EQ(SerieDaChave(kChave), 1);
    EXPECT_EQ(SerieDaChaveAux(kChave), 1);
    EXPECT_EQ(TipoEmissaoDaChave(kChave), 1);
    EXPECT_EQ(TipoEmissaoDaChaveAux(kChave), 1);
    EXPECT_EQ(CodigoNumericoDaChave(kChave), 12345678);
    EXPECT_EQ(DigitoDaChave(kChave), 9);
    // The Id form is read through its digits.
    EXPECT_EQ(CodigoNumericoDaChave(std::string("NFe") + kChave), 12345678);
    EXPECT_EQ(DigitoDaChave(std::string("NFe") + kChave), 9);
    EXPECT_EQ(CodigoUFDaChave(std::string("NFe") + kChave), 35);

    // CF-e: equipment serial at 23-31, six-digit code at 38-43, no emission type.
    const std::string cfe = "35240312345678000195599000123451111112345678";
    EXPECT_EQ(SerieDaChave(cfe), 900012345);
    EXPECT_EQ(TipoEmissaoDaChave(cfe), 0);
    EXPECT_EQ(CodigoNumericoDaChave(cfe), 234567);

    // These models have a seven-digit code at positions 37-43, so the first digit of 12345678
    // falls outside it. The check digit is not renewed after the swap: reading a part does not
    // validate the key.
    for (std::string_view m : {"62", "66", "99"}) {
        std::string chave = kChave;
        chave.replace(20, 2, m);
        EXPECT_EQ(CodigoNumericoDaChave(chave), 2345678) << m;
    }

    // On text too short to hold them, these parts read as 0, whereas the numeric code raises.
    EXPECT_EQ(SerieDaChave("3524"), 0);
    EXPECT_EQ(TipoEmissaoDaChave("3524"), 0);
    EXPECT_EQ(DigitoDaChave("NFe"), 0);
    EXPECT_EQ(CodigoUFDaChave("x"), 0);
    EXPECT_THROW(CodigoNumericoDaChave("35240312345678000195"), platform::EConvertError);
}

TEST_F(ChaveAcessoTest, CompletarSerieTrimsAndPadsADigitSeriesToThreeOnlyWhenAsked) {
    struct Case {
        bool completar;
        const char* serie;
        const char* esperado;
    };
    // Padding applies to digits only, so "A1" stays; "1234" is not cut and an empty series stays
    // empty. Trimming happens in both modes.
    for (const Case& c : {Case{true, " 5 ", "005"}, Case{true, "12", "012"}, Case{true, "A1", "A1"},
                          Case{true, "123", "123"}, Case{true, "1234", "1234"}, Case{true, "", ""},
                          Case{false, " 5 ", "5"}})
        EXPECT_EQ(CompletarSerie(c.completar, c.serie), c.esperado) << c.serie;
}

TEST(ChaveAcessoAuxTest, NumeroComZerosFixoKeepsTheLastDigitsAndPosicaoAPartirDeSearchesFromAPosition) {
    EXPECT_EQ(NumeroComZerosFixo(42, 5), "00042");
    EXPECT_EQ(NumeroComZerosFixo(1234567, 5), "34567");
    EXPECT_EQ(NumeroComZerosFixo(7, 3), "007");
    EXPECT_EQ(NumeroComZerosFixo(12345, 3), "345");
    // Fifteen digits do not fit in 32 bits, so the number must travel as a 64-bit value.
    EXPECT_EQ(NumeroComZerosFixo(123456789012345, 15), "123456789012345");
    EXPECT_EQ(NumeroComZerosFixo(5, 0), "");

    // Positions count from 1 and 0 means not found: in "<a>x<a>" the second match starts at 5, so
    // a search from 6 finds none. An empty search text or a start of 0 also gives 0.
    EXPECT_EQ(PosicaoAPartirDe("<a>", "<a>x<a>", 1), 1);
    EXPECT_EQ(PosicaoAPartirDe("<a>", "<a>x<a>", 2), 5);
    EXPECT_EQ(PosicaoAPartirDe("<a>", "<a>x<a>", 6), 0);
    EXPECT_EQ(PosicaoAPartirDe("", "<a>", 1), 0);
    EXPECT_EQ(PosicaoAPartirDe("<a>", "<a>", 0), 0);
}

}  // namespace
}  // namespace quorlen::common
