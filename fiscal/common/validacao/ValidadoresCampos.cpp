/*
 * Decides whether single field values are acceptable, mostly with a plain yes or no. A typical
 * check settles length and character kind first, then cuts out positions and compares them with a
 * range, a list from listas or a computed check digit. The document, registration and GTIN checks
 * instead ask the validator for its message and accept when it is empty. No state is kept between
 * calls, but the year checks read the clock, so the same text can pass one year and fail in a
 * later one. Copy and Numero count positions from 1, while substr and [] count from 0.
 */
#include "fiscal/common/validacao/ValidadoresCampos.h"

#include <algorithm>

#include "fiscal/common/CalcDigito.h"
#include "fiscal/common/validacao/Validador.h"
#include "fiscal/common/validacao/ValidadoresCamposListas.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

using platform::Copy;
using platform::OnlyNumber;

template <typename Table, typename Value>
bool Listed(const Table& table, const Value& value) {
    return std::find(table.begin(), table.end(), value) != table.end();
}

int AnoCorrente2Digitos() { return platform::DecodeDateTime(platform::Now()).year % 100; }

// The number in characters index..index+count-1 of text holding digits only.
int Numero(std::string_view text, int index, int count) {
    // The -1 for a text that is no number lies outside the month and sequence ranges tested below.
    return platform::StrToIntDef(Copy(text, index, count), -1);
}

// With a current year of 25 and a tolerance of 1, the years 24 to 26 pass.
bool AnoProximo(std::string_view digits, int tolerance) {
    const int year = Numero(digits, 1, 2);
    const int current = AnoCorrente2Digitos();
    return year >= current - tolerance && year <= current + tolerance;
}

// Computes over the first count digits and compares with the one right after them, so callers must
// make sure first that there are more than count digits.
bool DigitoConfere(std::string_view digits, int count, int firstWeight, int lastWeight) {
    return DigitoModulo11(digits.substr(0, static_cast<size_t>(count)), firstWeight, lastWeight) ==
           digits.substr(static_cast<size_t>(count), 1);
}

}  // namespace

bool RegistroExportacaoValido(std::string_view texto) {
    // Twelve zeros are let through here because their sequence 000 would fail the range test
    // below.
    if (texto.empty() || texto == "000000000000") return true;
    if (texto.size() != 12 || !SomenteDigitos(texto) || !AnoProximo(texto, 1)) return false;
    const int sequencia = Numero(texto, 10, 3);
    return sequencia >= 1 && sequencia <= 999;
}

bool AtoDrawbackValido(std::string_view texto) {
    std::string digits = OnlyNumber(texto);
    // The 11-digit form carries two leading digits that the act number lacks.
    if (digits.size() == 11) digits.erase(0, 2);
    // The year is read after the cut: "20230012345" has become "230012345", so its year is 23. The
    // size test stands first because the other two rely on nine digits.
    return digits.size() == 9 && AnoProximo(digits, 2) && DigitoConfere(digits, 8, 2, 9);
}

bool NumeroRECOPIValido(std::string_view texto) {
    const std::string digits = OnlyNumber(texto);
    // The second check digit also covers the first one, hence 19 digits and weights up to 19.
    return digits.size() == 20 && DigitoConfere(digits, 18, 1, 18) && DigitoConfere(digits, 19, 1, 19);
}

bool CodigoNVEValido(std::string_view texto) {
    return texto.size() == 6 && platform::IsLetter(texto[0]) && platform::IsLetter(texto[1]) &&
           SomenteDigitos(texto.substr(2));
}

bool AnoMesValido(std::string_view texto) {
    if (texto.size() != 4 || !SomenteDigitos(texto)) return false;
    const int mes = Numero(texto, 3, 2);
    return mes >= 1 && mes <= 12;
}

bool ItemListaServicoValido(int codigo) { return Listed(listas::ItensListaServico(), codigo); }

// The result has three values and -1 converts to true, so compare it with a number instead of
// using it as a condition. The list is consulted first: a listed country gives 1 whatever its
// check digit.
int CodigoPaisValido(int codigo) {
    const std::string padded = "0000" + std::to_string(codigo);
    // Restores the leading zeros that the number lost: 132 becomes "0000132" and then "0132".
    const std::string code4 = padded.substr(padded.size() - 4);
    if (Listed(listas::CodigosPaises(), std::string_view(code4))) return 1;
    return DigitoModulo11(code4.substr(0, 3), 2, 4) == code4.substr(3, 1) ? 0 : -1;
}

bool CodigoUFValido(int codigo) { return Listed(listas::CodigosUF(), codigo); }

bool SiglaUFValida(std::string_view sigla) { return Listed(listas::SiglasUF(), sigla); }

bool CodigoMunicipioValido(int codigo) {
    // Accepted ahead of the other tests, since its first two digits, 99, are not a state code.
    if (codigo == 9999999) return true;
    const std::string s = std::to_string(codigo);

    // A code that shares its first six digits with an exception must be listed in full; the
    // computed digit is not consulted for it.
    const std::string inicio = Copy(s, 1, 6);
    const auto excecoes = listas::MunicipiosExcecao();
    if (std::any_of(excecoes.begin(), excecoes.end(), [&](std::string_view e) { return e.starts_with(inicio); }))
        return Listed(excecoes, std::string_view(s));

    // The length test also guarantees that s[6] exists for the final comparison.
    if (s.size() != 7 || !CodigoUFValido(Numero(s, 1, 2)) || Copy(s, 3, 4) == "0000") return false;

    // Modulo 10 over the first six digits, weights 2 and 1 from the right.
    TDAZoCalcDigito modulo;
    // Document, weights and formula are all set before Calcular, and DigitoFinal is read after it.
    // For 3550308 the document is "355030" and the digit compared is 8.
    modulo.SetDocumento(s.substr(0, 6));
    modulo.SetMultiplicadorInicial(2);
    modulo.SetMultiplicadorFinal(1);
    modulo.SetFormulaDigito(TDAZoCalcDigFormula::frModulo10);
    modulo.Calcular();
    return modulo.DigitoFinal() == s[6] - '0';
}

bool ModeloReferenciadoValido(int modelo, double versao) {
    return modelo == 1 || (modelo == 2 && versao >= 4.0);
}

bool InscricaoSUFRAMAValida(std::string_view texto) {
    const std::string d = OnlyNumber(texto);
    // Without this test d[8] could lie beyond the text.
    if (d.size() < 9) return false;
    return DigitoModulo11(d.substr(0, 8), 2, 9)[0] == d[8];
}

// This and the wrappers below drop the reason for a refusal; a caller that has to show it needs
// the message function itself.
bool CNPJValido(std::string_view cnpj) { return MensagemErroCNPJ(cnpj).empty(); }

bool CPFValido(std::string_view cpf) { return MensagemErroCPF(cpf).empty(); }

bool CNPJouCPFValido(std::string_view documento) { return MensagemErroCNPJouCPF(documento).empty(); }

bool IEValida(std::string_view ie, std::string_view uf) { return MensagemErroIE(ie, uf).empty(); }

bool GTINValido(std::string_view gtin) { return MensagemErroGTIN(gtin).empty(); }

bool PrefixoGTINValido(std::string_view gtin) { return MensagemErroPrefixoGTIN(gtin).empty(); }

bool SomenteDigitos(std::string_view texto) { return platform::StrIsNumber(texto); }

}  // namespace quorlen::common
