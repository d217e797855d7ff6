/*
 * Checks the check-digit engine, TDAZoCalcDigito, against sums worked out by hand, then the
 * DigitoModulo11 shortcut and the reset to default settings. The engine is used in steps: set
 * document, weights and formula, call Calcular, then read sum, remainder and digit.
 */
#include <gtest/gtest.h>

#include "fiscal/common/CalcDigito.h"

namespace quorlen::common {
namespace {

using F = TDAZoCalcDigFormula;

// One row: the inputs, then the three expected results.
struct CasoCalculo {
    const char* documento;
    int inicial;
    int final;
    int atual;
    F formula;
    int soma;
    int modulo;
    int digito;
};

// Weights are dealt from the last character backwards. For "123" with 2 to 9: 3x2 + 2x3 + 1x4 =
// 16, 16 mod 11 = 5, digit 11 - 5 = 6. With a current weight of 5, "1234" gives 4x5 + 3x6 + 2x7 +
// 1x8 = 60.
TEST(CalcDigito, WorkedExamplesGiveTheirSumRemainderAndDigit) {
    const CasoCalculo casos[] = {
        {"123", 2, 9, 0, F::frModulo11, 16, 5, 6},
        // The weights wrap from 9 back to 2.
        {"1234567890", 2, 9, 0, F::frModulo11, 231, 0, 0},
        {"12345678", 9, 2, 0, F::frModulo11, 240, 9, 2},
        // 9 x 2 = 18 counts as 1 + 8.
        {"79", 2, 1, 0, F::frModulo10, 16, 6, 4},
        {"", 2, 9, 0, F::frModulo11, 0, 0, 0},
        {"", 2, 9, 0, F::frModulo10PIS, 0, 0, 0},
        {"", 2, 9, 0, F::frModulo10, 0, 0, 0},
        // A current weight inside the range starts the weights; with descending
        // weights the range is empty and it is ignored.
        {"1234", 2, 9, 5, F::frModulo11, 60, 5, 6},
        {"1234", 9, 2, 5, F::frModulo11, 80, 3, 8},
        {"123456789012345678", 1, 18, 0, F::frModulo11, 690, 8, 3},
        // Remainders 0 and 1 give 0 under both modulo-11 formulas.
        {"0", 2, 9, 0, F::frModulo11, 0, 0, 0},
        {"6", 2, 9, 0, F::frModulo11, 12, 1, 0},
        {"0", 2, 9, 0, F::frModulo10PIS, 0, 0, 0},
        {"6", 2, 9, 0, F::frModulo10PIS, 12, 1, 0},
        {"5", 2, 9, 0, F::frModulo10PIS, 10, 10, 1},
        // A character below '0' weighs negative; a negative sum gives 0.
        {"/", 2, 9, 0, F::frModulo11, -2, -2, 0},
        {"/", 2, 9, 0, F::frModulo10PIS, -2, -2, 0},
        {"/", 2, 9, 0, F::frModulo10, -2, -2, 0},
    };
    for (const CasoCalculo& c : casos) {
        SCOPED_TRACE(std::string(c.documento) + " weights " + std::to_string(c.inicial) + ".." +
                     std::to_string(c.final) + " formula " + std::to_string(static_cast<int>(c.formula)));
        // A new engine for each row, so no setting or result carries over.
        TDAZoCalcDigito motor;
        motor.SetDocumento(c.documento);
        motor.SetMultiplicadorInicial(c.inicial);
        motor.SetMultiplicadorFinal(c.final);
        motor.SetMultiplicadorAtual(c.atual);
        motor.SetFormulaDigito(c.formula);
        motor.Calcular();
        EXPECT_EQ(motor.SomaDigitos(), c.soma);
        EXPECT_EQ(motor.ModuloFinal(), c.modulo);
        EXPECT_EQ(motor.DigitoFinal(), c.digito);
        // Calcular leaves its inputs as they were.
        EXPECT_EQ(motor.Documento(), c.documento);
        // Had the running weight been left here, a second Calcular could start from another
        // weight.
        EXPECT_EQ(motor.MultiplicadorAtual(), c.atual);
    }
}

// The result is text, and an empty document gives "0", not an empty string.
TEST(CalcDigito, DigitoModulo11UsesTheGivenWeights) {
    EXPECT_EQ(DigitoModulo11("123456789012345678", 1, 18), "3");
    EXPECT_EQ(DigitoModulo11("123", 2, 9), "6");
    EXPECT_EQ(DigitoModulo11("", 2, 9), "0");
}

TEST(CalcDigito, CalculoPadraoResetsTheRuleButKeepsDocumentAndResults) {
    TDAZoCalcDigito motor;
    motor.SetDocumento("79");
    motor.SetMultiplicadorInicial(2);
    motor.SetMultiplicadorFinal(1);
    motor.SetMultiplicadorAtual(2);
    motor.SetFormulaDigito(F::frModulo10);
    motor.Calcular();

    // The results stay those of the last Calcular, here 16 and 4 under modulo 10. Under the
    // restored rule "79" would give 9x2 + 7x3 = 39 and digit 5, so a recalculation would show.
    motor.CalculoPadrao();
    EXPECT_EQ(motor.MultiplicadorInicial(), 2);
    EXPECT_EQ(motor.MultiplicadorFinal(), 9);
    EXPECT_EQ(motor.MultiplicadorAtual(), 0);
    EXPECT_EQ(motor.FormulaDigito(), F::frModulo11);
    EXPECT_EQ(motor.Documento(), "79");
    EXPECT_EQ(motor.SomaDigitos(), 16);
    EXPECT_EQ(motor.DigitoFinal(), 4);
}

}  // namespace
}  // namespace quorlen::common
