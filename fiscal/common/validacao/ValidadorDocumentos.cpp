// Checks of the identifiers of people, companies, vehicles and payments:
// CPF, CNPJ, CAEPF, PIS, CNH, CNS, RENAVAM, plate, cheque, card and SUFRAMA.
#include <string>

#include "fiscal/common/validacao/Validador.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

// Numbers made of one repeated digit pass the CPF and CNH sums but are refused.
constexpr std::string_view kNumerosRepetidos =
    "11111111111.22222222222.33333333333.44444444444.55555555555.66666666666."
    "77777777777.88888888888.99999999999.00000000000";

// Shared by the CNPJ and CAEPF checks, which refuse an all-zero number before any digit is
// calculated.
constexpr std::string_view kZeros14 = "00000000000000";

// Holds for 0 to 9 only: 10 would give ':' instead of a digit, so results that can reach 10 are
// folded to 0 before they get here.
char Algarismo(int digito) { return static_cast<char>('0' + digito); }

// Plain offset from '0', with no test of its own: the callers pass characters already known to be
// digits.
int Valor(char c) { return c - '0'; }

// The digit of texto under the engine's current weights and formula.
int Digito(TDAZoCalcDigito& motor, std::string_view texto) {
    // The order is fixed: the text goes in, Calcular runs, and only then are results read. The CNS
    // check also reads ModuloFinal and SomaDigitos from this same run, so nothing may use the
    // engine in between.
    motor.SetDocumento(texto);
    motor.Calcular();
    return motor.DigitoFinal();
}

// Two check digits: the second weighs the body followed by the first.
std::string DoisDigitos(TDAZoCalcDigito& motor, std::string_view corpo) {
    // Weights and formula must be set before this call and serve both runs. A 12-character body is
    // run once as 12 characters and once as 13, and the engine is left with the results of the
    // second run.
    const char primeiro = Algarismo(Digito(motor, corpo));
    std::string comPrimeiro(corpo);
    comPrimeiro.push_back(primeiro);
    return {primeiro, Algarismo(Digito(motor, comPrimeiro))};
}

// The size is tested along with the content because callers then index and cut fsDocto at fixed
// positions.
bool TamanhoDigitos(const std::string& texto, size_t tamanho) {
    return texto.size() == tamanho && platform::StrIsNumber(texto);
}

// If filtering out everything but letters and digits leaves the length unchanged, there was
// nothing else in the text.
bool LetrasOuDigitos(const std::string& texto) { return platform::OnlyAlphaNum(texto).size() == texto.size(); }

}  // namespace

// The verdict is fsMsgErro: a refused number leaves a text there, a valid one writes nothing.
// Ajustar comes first so that the size test and the digit comparison both see the text it leaves.
void TDAZoValidador::ValidarCPF() {
    Ajustar(11);
    if (!TamanhoDigitos(fsDocto, 11)) {
        fsMsgErro = "CPF deve ter 11 dígitos. (Apenas números)";
        return;
    }
    // The size test above makes this search exact: eleven digits cannot match across a dot, so a
    // hit means the number equals one whole entry.
    if (kNumerosRepetidos.find(fsDocto) != std::string_view::npos) {
        fsMsgErro = "CPF inválido !";
        return;
    }
    // Weights 2 to 11; the engine's current weight is the caller's to set.
    fsModulo->SetMultiplicadorInicial(2);
    fsModulo->SetMultiplicadorFinal(11);
    fsModulo->SetFormulaDigito(TDAZoCalcDigFormula::frModulo11);
    fsDigitoCalculado = DoisDigitos(*fsModulo, std::string_view(fsDocto).substr(0, 9));
    // Positions 9 and 10 hold the two typed digits; they are compared as text, so a leading zero
    // counts.
    if (fsDocto.compare(9, 2, fsDigitoCalculado) != 0) ErroDigito("CPF inválido.", ".. Dígito calculado: ");
}

void TDAZoValidador::ValidarCNPJ() {
    Ajustar(14);
    // Letters pass: an alphanumeric CNPJ weighs each letter by its code minus
    // that of '0', under the same rule as a numeric one.
    if (fsDocto.size() != 14 || !LetrasOuDigitos(fsDocto)) {
        fsMsgErro = "CNPJ deve ter 14 dígitos. (Apenas números)";
        return;
    }
    if (fsDocto == kZeros14) {
        fsMsgErro = "CNPJ inválido.";
        return;
    }
    // The engine is shared by the checks of this object, and a CPF or CNS check sets weights and a
    // formula of its own, so the standard setup is asked for before each use.
    fsModulo->CalculoPadrao();
    fsDigitoCalculado = DoisDigitos(*fsModulo, std::string_view(fsDocto).substr(0, 12));
    if (fsDocto.compare(12, 2, fsDigitoCalculado) != 0) ErroDigito("CNPJ inválido.", ".. Digito calculado: ");
}

void TDAZoValidador::ValidarCAEPF() {
    Ajustar(14);
    if (!TamanhoDigitos(fsDocto, 14)) {
        fsMsgErro = "CAEPF deve ter 14 dígitos. (Apenas números)";
        return;
    }
    if (fsDocto == kZeros14) {
        fsMsgErro = "CAEPF inválido.";
        return;
    }
    fsModulo->CalculoPadrao();
    const std::string digitos = DoisDigitos(*fsModulo, std::string_view(fsDocto).substr(0, 12));
    // The CAEPF adds 12 to the CNPJ-style pair of digits, modulo 100.
    const int soma = (Valor(digitos[0]) * 10 + Valor(digitos[1]) + 12) % 100;
    // Two places are kept because the comparison below is between texts: a pair of 95 gives 107,
    // then 7, and must be written "07".
    fsDigitoCalculado = platform::IntToStrZero(soma, 2);
    if (fsDocto.compare(12, 2, fsDigitoCalculado) != 0) ErroDigito("CAEPF inválido.", ".. Digito calculado: ");
}

// No fixed length is asked for: the last character is the check digit and everything before it is
// the body.
void TDAZoValidador::ValidarCheque() {
    if (!platform::StrIsNumber(fsDocto)) {
        fsMsgErro = "Digite apenas os números do Cheque";
        return;
    }
    fsModulo->CalculoPadrao();
    const std::string_view corpo = std::string_view(fsDocto).substr(0, fsDocto.size() - 1);
    fsDigitoCalculado = std::string(1, Algarismo(Digito(*fsModulo, corpo)));
    if (fsDocto.back() != fsDigitoCalculado[0]) ErroDigito("Número de Cheque inválido.", ".. Dígito correto: ");
}

void TDAZoValidador::ValidarPIS() {
    Ajustar(11);
    if (!TamanhoDigitos(fsDocto, 11)) {
        fsMsgErro = "PIS deve ter 11 dígitos. (Apenas números)";
        return;
    }
    fsModulo->CalculoPadrao();
    // Set after CalculoPadrao, since the standard setup could otherwise replace the PIS formula.
    fsModulo->SetFormulaDigito(TDAZoCalcDigFormula::frModulo10PIS);
    fsDigitoCalculado = std::string(1, Algarismo(Digito(*fsModulo, std::string_view(fsDocto).substr(0, 10))));
    if (fsDocto[10] != fsDigitoCalculado[0]) ErroDigito("PIS inválido.", ".. Dígito calculado: ");
}

// Calculated here without the engine, because products are added digit by digit: an 8 under weight
// 2 gives 16 and counts as 1 + 6 = 7.
void TDAZoValidador::ValidarCartao() {
    if (!platform::StrIsNumber(fsDocto)) {
        fsMsgErro = "Cartão deve ter apenas Números";
        return;
    }
    // Weights 2, 1, 2, ... from the left, each product counted by its digits.
    int soma = 0;
    // The bound leaves out the last character, which is the check digit itself.
    for (size_t i = 0; i + 1 < fsDocto.size(); ++i) {
        const int produto = Valor(fsDocto[i]) * (i % 2 == 0 ? 2 : 1);
        soma += produto / 10 + produto % 10;
    }
    // The digit lifts the sum to the next multiple of 10: 67 gives 3. The outer modulo turns the
    // 10 that a sum of 70 would give into 0.
    fsDigitoCalculado = std::string(1, Algarismo((10 - soma % 10) % 10));
    if (fsDocto.back() != fsDigitoCalculado[0]) ErroDigito("Numero do Cartão Inválido.", ".. Dígito calculado: ");
}

// The ninth character is the check digit of the first eight; longer numbers are accepted, and what
// follows the ninth does not enter the calculation.
void TDAZoValidador::ValidarSuframa() {
    if (fsDocto.size() <= 8 || !platform::StrIsNumber(fsDocto)) {
        fsMsgErro = "Código SUFRAMA deve ter no mínimo 9 dígitos. (Apenas números)";
        return;
    }
    fsModulo->CalculoPadrao();
    fsDigitoCalculado = std::string(1, Algarismo(Digito(*fsModulo, std::string_view(fsDocto).substr(0, 8))));
    if (fsDocto[8] != fsDigitoCalculado[0]) ErroDigito("Número SUFRAMA inválido.", " Dígito calculado: ");
}

void TDAZoValidador::ValidarRenavam() {
    Ajustar(11);
    if (!TamanhoDigitos(fsDocto, 11)) {
        fsMsgErro = "RENAVAM deve ter 11 dígitos. (Apenas números)";
        return;
    }
    // One weight per body position, read from the left, so the string must stay ten characters
    // long to match the ten digits before the check digit.
    constexpr std::string_view pesos = "3298765432";
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i) soma += Valor(fsDocto[i]) * Valor(pesos[i]);
    // Multiplying by 10 before the modulo gives 11 minus the plain remainder: a sum of 24 leaves
    // 2, and 240 % 11 is 9. A sum of 12 gives 10, which is written as 0.
    const int digito = soma * 10 % 11;
    fsDigitoCalculado = std::string(1, Algarismo(digito == 10 ? 0 : digito));
    if (fsDocto[10] != fsDigitoCalculado[0]) ErroDigito("RENAVAM inválido.", ".. Dígito calculado: ");
}

void TDAZoValidador::ValidarCNH() {
    if (!TamanhoDigitos(fsDocto, 11)) {
        fsMsgErro = "C.N.H. deve ter 11 dígitos. (Apenas números)";
        return;
    }
    if (kNumerosRepetidos.find(fsDocto) != std::string_view::npos) {
        fsMsgErro = "C.N.H. não deve conter números repetidos !";
        return;
    }
    // Two sums over the same nine digits, one with weights 9 down to 1 and one with 1 up to 9. For
    // "123456789" they are 165 and 285, with remainders 0 and 10, so the expected digits are "00".
    int descendente = 0;
    int ascendente = 0;
    for (int i = 1; i <= 9; ++i) {
        descendente += Valor(fsDocto[i - 1]) * (10 - i);
        ascendente += Valor(fsDocto[i - 1]) * i;
    }
    const int resto1 = descendente % 11;
    // A first remainder of 10 lowers the second by 2.
    const int correcao = resto1 == 10 ? -2 : 0;
    int resto2 = ascendente % 11 + correcao;
    // The correction can push a remainder of 0 or 1 below zero; adding 11 brings it back to 9 or
    // 10, and that 10 then becomes 0 like any other.
    if (resto2 < 0) resto2 += 11;
    const std::string digitos{Algarismo(resto1 > 9 ? 0 : resto1), Algarismo(resto2 > 9 ? 0 : resto2)};
    if (fsDocto.compare(9, 2, digitos) != 0) fsMsgErro = "C.N.H. Inválida !!";
}

// Only length and character set are tested, not which positions hold letters, so the older plates
// and the Mercosul ones pass alike.
void TDAZoValidador::ValidarPlaca() {
    if (fsDocto.size() != 7 || !LetrasOuDigitos(fsDocto)) {
        fsMsgErro = "Placa deve ter 7 dígitos. (Somente letras e números)";
    }
}

void TDAZoValidador::ValidarCNS() {
    Ajustar(15);
    if (fsDocto.size() != 15) {
        fsMsgErro = "O número do Cartão Nacional do SUS deve ter 15 dígitos";
        return;
    }
    bool valido = false;
    // The first digit chooses the algorithm; any other first digit leaves valido false and is
    // refused.
    switch (fsDocto.front()) {
    case '1':
    case '2': {
        // Cards of people: an 11-character body, then a suffix made from its sum.
        const std::string_view corpo = std::string_view(fsDocto).substr(0, 11);
        // Weights 5 to 15 are eleven values for the eleven characters of the body, which leaves 1
        // to 4 for the four characters of the suffix.
        fsModulo->SetMultiplicadorInicial(5);
        fsModulo->SetMultiplicadorFinal(15);
        fsModulo->SetFormulaDigito(TDAZoCalcDigFormula::frModulo11);
        const int digito = Digito(*fsModulo, corpo);
        std::string esperado(corpo);
        // A remainder of 1 would call for a digit of 10, which does not fit in one place. The
        // suffix then starts with "001", whose 1 has weight 2 and so adds 2 to the sum: for a sum
        // of 12, 14 % 11 is 3 and the suffix is "0018".
        if (fsModulo->ModuloFinal() == 1) {
            esperado += "001" + std::to_string(11 - (fsModulo->SomaDigitos() + 2) % 11);
        } else {
            esperado += "000" + std::to_string(digito);
        }
        valido = fsDocto == esperado;
        break;
    }
    case '7':
    case '8':
    case '9':
        // Provisional cards: the weighted sum of the whole number is a multiple of 11.
        fsModulo->SetMultiplicadorInicial(1);
        fsModulo->SetMultiplicadorFinal(15);
        fsModulo->SetFormulaDigito(TDAZoCalcDigFormula::frModulo11);
        // Run only for its remainder; the returned digit is not needed, as the number carries its
        // check inside the whole sum.
        Digito(*fsModulo, fsDocto);
        valido = fsModulo->ModuloFinal() == 0;
        break;
    default:
        break;
    }
    if (!valido) fsMsgErro = "O número do Cartão Nacional do SUS informado é inválido!";
}

}  // namespace quorlen::common
