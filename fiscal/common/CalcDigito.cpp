/*
 * Computes check digits by weighing characters from right to left, summing the products and
 * reducing the sum by the chosen formula. The setters leave the inputs in the object, Calcular
 * resets and fills the results, and DigitoModulo11 does the whole sequence with a fresh engine.
 */
#include "fiscal/common/CalcDigito.h"

namespace quorlen::common {

namespace {

// Under modulo 10 a two-digit product counts as the sum of its two digits.
int FoldProduct(int product) {
    // For example, 7 times 2 is 14 and counts as 1 + 4 = 5.
    if (product <= 9) return product;
    const std::string text = std::to_string(product);
    return (text[0] - '0') + (text[1] - '0');
}

}  // namespace

void TDAZoCalcDigito::CalculoPadrao() {
    fsMultIni = 2;
    fsMultFim = 9;
    fsMultAtu = 0;
    fsFormulaDigito = TDAZoCalcDigFormula::frModulo11;
}

void TDAZoCalcDigito::Calcular() {
    fsSomaDigitos = 0;
    fsDigitoFinal = 0;
    fsModuloFinal = 0;

    const bool ascending = fsMultIni <= fsMultFim;
    int weight = (fsMultIni <= fsMultAtu && fsMultAtu <= fsMultFim) ? fsMultAtu : fsMultIni;
    for (auto it = fsDocto.rbegin(); it != fsDocto.rend(); ++it) {
        int product = (static_cast<unsigned char>(*it) - '0') * weight;
        if (fsFormulaDigito == TDAZoCalcDigFormula::frModulo10) product = FoldProduct(product);
        fsSomaDigitos += product;
        if (ascending) {
            if (++weight > fsMultFim) weight = fsMultIni;
        } else {
            if (--weight < fsMultFim) weight = fsMultIni;
        }
    }

    switch (fsFormulaDigito) {
    case TDAZoCalcDigFormula::frModulo11:
        fsModuloFinal = fsSomaDigitos % 11;
        // With weights 2 to 9, "123" sums 3*2 + 2*3 + 1*4 = 16; the remainder is 5 and the digit
        // 6.
        fsDigitoFinal = fsModuloFinal < 2 ? 0 : 11 - fsModuloFinal;
        break;
    case TDAZoCalcDigFormula::frModulo10PIS:
        fsModuloFinal = fsSomaDigitos % 11;
        fsDigitoFinal = 11 - fsModuloFinal;
        break;
    case TDAZoCalcDigFormula::frModulo10:
        fsModuloFinal = fsSomaDigitos % 10;
        fsDigitoFinal = 10 - fsModuloFinal;
        break;
    }
    // The PIS formula yields 11 or 10 for remainders 0 and 1, and modulo 10 yields 10 for
    // remainder 0; these become 0.
    if (fsDigitoFinal >= 10) fsDigitoFinal = 0;
}

std::string DigitoModulo11(std::string_view digits, int firstWeight, int lastWeight) {
    TDAZoCalcDigito engine;
    engine.SetDocumento(digits);
    engine.SetMultiplicadorInicial(firstWeight);
    engine.SetMultiplicadorFinal(lastWeight);
    engine.Calcular();
    return std::string(1, static_cast<char>('0' + engine.DigitoFinal()));
}

}  // namespace quorlen::common
