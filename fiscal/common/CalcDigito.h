#pragma once
// The weighted check-digit engine behind every check digit of the fiscal layer:
// access keys, CPF, CNPJ, PIS, cheques, SUFRAMA, CAEPF, drawback and RECOPI.
#include <string>
#include <string_view>

namespace quorlen::common {

// How the weighted sum becomes the digit.
enum class TDAZoCalcDigFormula { frModulo11, frModulo10PIS, frModulo10 };

class TDAZoCalcDigito {
public:
    TDAZoCalcDigito() = default;

    // First weight, applied to the rightmost character.
    int MultiplicadorInicial() const { return fsMultIni; }
    void SetMultiplicadorInicial(int value) { fsMultIni = value; }
    // Last weight; after it the weights start again at the first.
    int MultiplicadorFinal() const { return fsMultFim; }
    void SetMultiplicadorFinal(int value) { fsMultFim = value; }
    // Weight to start with, honoured only when it lies between the first and
    // the last (so never with descending weights).
    int MultiplicadorAtual() const { return fsMultAtu; }
    void SetMultiplicadorAtual(int value) { fsMultAtu = value; }
    TDAZoCalcDigFormula FormulaDigito() const { return fsFormulaDigito; }
    void SetFormulaDigito(TDAZoCalcDigFormula value) { fsFormulaDigito = value; }
    // The characters to weigh; each counts as its code minus that of '0',
    // without checking that it is a digit.
    const std::string& Documento() const { return fsDocto; }
    void SetDocumento(std::string_view value) { fsDocto = value; }

    // Results of the last Calcular.
    int DigitoFinal() const { return fsDigitoFinal; }
    int SomaDigitos() const { return fsSomaDigitos; }
    int ModuloFinal() const { return fsModuloFinal; }

    // Back to weights 2 to 9, no starting weight, modulo 11; Documento and the
    // results stay.
    void CalculoPadrao();
    // Computes SomaDigitos, ModuloFinal and DigitoFinal; never raises.
    void Calcular();

private:
    int fsMultIni = 2;
    int fsMultFim = 9;
    int fsMultAtu = 0;
    TDAZoCalcDigFormula fsFormulaDigito = TDAZoCalcDigFormula::frModulo11;
    std::string fsDocto;
    int fsDigitoFinal = 0;
    int fsSomaDigitos = 0;
    int fsModuloFinal = 0;
};

// Modulo-11 digit of digits with weights from firstWeight (rightmost) to
// lastWeight, as a one-character text.
std::string DigitoModulo11(std::string_view digits, int firstWeight, int lastWeight);

}  // namespace quorlen::common
