/*
 * Builds, checks and takes apart 44-digit access keys. MontarChaveAcesso joins zero-padded fields
 * into 43 digits and appends their modulo-11 digit; ChaveAcessoValida recomputes that digit and
 * then checks the state, the month and the issuer. The readers cut fixed positions through
 * ParteDaChave, and the model decides which positions apply. ModeloDaChave and ParteDaChave cut
 * the text as given, so they need a key already reduced to its digits.
 */
#include "fiscal/common/ChaveAcesso.h"

#include <algorithm>
#include <array>

#include "fiscal/common/CalcDigito.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/TimeZone.h"

namespace quorlen::common {

namespace {

using platform::Copy;
using platform::OnlyNumber;

// The refused codes for one code width. A row with fewer than 20 values would be filled up with 0,
// which is refused anyway.
struct CodigosRecusados {
    int digitos;
    std::array<int, 20> valores;
};

// Codes that look made up (one digit repeated, an ascending run) are refused so
// that a key cannot be guessed from its other parts. The last value of each row
// is the run that starts with 0.
constexpr std::array<CodigosRecusados, 2> kRecusados{{
    {8,
     {0, 11111111, 22222222, 33333333, 44444444, 55555555, 66666666, 77777777, 88888888, 99999999, 12345678,
      23456789, 34567890, 45678901, 56789012, 67890123, 78901234, 89012345, 90123456, 1234567}},
    {7,
     {0, 1111111, 2222222, 3333333, 4444444, 5555555, 6666666, 7777777, 8888888, 9999999, 1234567, 2345678,
      3456789, 4567890, 5678901, 6789012, 7890123, 8901234, 9012345, 123456}},
}};

// Only widths 7 and 8 have a row; another width raises ERangeError.
const CodigosRecusados& RecusadosDe(int digitos) {
    const auto row = std::find_if(kRecusados.begin(), kRecusados.end(),
                                  [digitos](const CodigosRecusados& r) { return r.digitos == digitos; });
    if (row == kRecusados.end()) throw platform::ERangeError();
    return *row;
}

// Zero-padded to width; a wider text keeps its first width characters.
std::string Zeros(long long value, int width) { return platform::ZeroPad(std::to_string(value), width); }

// A part that cannot be read as a number counts as 0.
int NumeroDe(std::string_view text, TParteChave parte) {
    return platform::StrToIntDef(ParteDaChave(text, parte), 0);
}

// CPF and CNPJ are cut from the key as given, CNPJDosDigitos from its digits alone.
enum class Emitente { CPF, CNPJ, CNPJDosDigitos };

// Models 55 and 65 mark a CPF issuer by series 910-969, or in emission type 3 by
// a 2 at position 30; model 57 by emission type 3; model 58 by series 920-969.
// Other models always carry a CNPJ.
Emitente EmitenteDaChave(int modelo, int serie, int tipoEmissao, int posicao30) {
    const auto cpfSe = [](bool cpf) { return cpf ? Emitente::CPF : Emitente::CNPJ; };
    switch (modelo) {
        case 55:
        case 65:
            // Emission type 3 ignores the series: series 915 means a CPF in type 1, but in type 3
            // only a 2 at position 30 does.
            return cpfSe(tipoEmissao == 3 ? posicao30 == 2 : serie >= 910 && serie <= 969);
        case 57:
            return cpfSe(tipoEmissao == 3);
        case 58:
            return cpfSe(serie >= 920 && serie <= 969);
        default:
            return Emitente::CNPJDosDigitos;
    }
}

}  // namespace

void InicializarGeradorCodigoNumerico() { platform::Randomize(); }

std::string MontarChaveAcesso(int codigoUF, platform::TDateTime dataEmissao, std::string_view cnpjCpf, int serie,
                              int numero, int tipoEmissao, int codigo, int modelo, int digitoSite) {
    // Both -1 and 0 ask for a drawn code, a value below -1 gives a code of zeros, and a positive
    // code is used without the acceptance test.
    if (codigo == -1) codigo = 0;
    if (codigo == 0)
        codigo = SortearCodigoNumerico(numero, 8);
    else if (codigo < -1)
        codigo = 0;

    std::string chave;
    chave.reserve(44);
    chave += Zeros(codigoUF, 2);
    // The date is adjusted to the state before it is formatted, since a shift of hours at the edge
    // of a month changes yymm.
    chave += platform::FormatDateTime("yymm", platform::AjustarDataHoraUF(codigoUF, dataEmissao));
    chave += platform::ZeroPad(OnlyNumber(cnpjCpf), 14);
    chave += Zeros(modelo, 2);
    chave += Zeros(serie, 3);
    chave += Zeros(numero, 9);
    chave += Zeros(tipoEmissao, 1);
    // The code field fills eight places either way: eight digits of code, or the site digit and
    // seven. Code 1234567 with site 3 gives "31234567".
    if (digitoSite == -1) {
        chave += Zeros(codigo, 8);
    } else {
        chave += Zeros(digitoSite, 1);
        chave += Zeros(codigo, 7);
    }
    // Must come last, since it weighs the 43 digits before it: 2+4+14+2+3+9+1+8.
    chave += DigitoModulo11(chave, 2, 9);
    return chave;
}

int SortearCodigoNumerico(int numero, int digitos) {
    RecusadosDe(digitos);  // refuses an unsupported digit count before the bound is built
    int limite = 0;
    for (int i = 0; i < digitos; ++i) limite = limite * 10 + 9;
    int codigo;
    // At most 21 values are refused for a width, the 20 listed and the document number, so few
    // draws are repeated.
    do {
        codigo = static_cast<int>(platform::RandomGenerator().Next(limite));
    } while (!CodigoNumericoAceito(codigo, numero, digitos));
    return codigo;
}

bool CodigoNumericoAceito(int codigo, int numero, int digitos) {
    const auto& recusados = RecusadosDe(digitos).valores;
    // The comparison is numeric, so 1234567 in the eight-digit row refuses the code written
    // 01234567.
    return codigo != numero && std::find(recusados.begin(), recusados.end(), codigo) == recusados.end();
}

bool CalcularDigitoChaveAcessoDFe(int& digito, std::string_view texto) {
    const std::string digits = OnlyNumber(texto);
    digito = 0;
    constexpr size_t kPosicoes = 43;
    if (digits.size() < kPosicoes) return false;
    digito = DigitoModulo11(digits.substr(0, kPosicoes), 2, 9)[0] - '0';
    // With more than 43 digits the digit is still set, from the first 43, but the result is false;
    // with fewer, digito stays 0.
    return digits.size() == kPosicoes;
}

bool ChaveAcessoValida(std::string_view chave) {
    const std::string digits = OnlyNumber(chave);
    if (digits.size() != 44) return false;
    // An exception from one of the checks makes the key invalid instead of reaching the caller.
    try {
        int digito = 0;
        if (!CalcularDigitoChaveAcessoDFe(digito, std::string_view(digits).substr(0, 43)) ||
            digito != digits[43] - '0')
            return false;
        if (!CodigoUFValido(NumeroDe(digits, kChaveUF)) || !AnoMesValido(ParteDaChave(digits, kChaveAnoMes)))
            return false;
        const std::string emitente = CNPJCPFDaChave(digits);
        // The length of the part cut out tells the two apart: 11 digits are checked as a CPF,
        // anything else as a CNPJ.
        return emitente.size() == 11 ? CPFValido(emitente) : CNPJValido(emitente);
    } catch (const std::exception&) {
        return false;
    }
}

std::string ParteDaChave(std::string_view chave, TParteChave parte) {
    return Copy(chave, parte.Posicao, parte.Tamanho);
}

std::string ModeloDaChave(std::string_view chave) { return ParteDaChave(chave, kChaveModelo); }

int CodigoUFDaChave(std::string_view chave) { return NumeroDe(OnlyNumber(chave), kChaveUF); }

std::string CNPJCPFDaChave(std::string_view chave) {
    switch (EmitenteDaChave(NumeroDe(chave, kChaveModelo), SerieDaChave(chave), TipoEmissaoDaChave(chave),
                            NumeroDe(chave, {30, 1}))) {
        case Emitente::CPF:
            return ParteDaChave(chave, kChaveCPF);
        case Emitente::CNPJ:
            return ParteDaChave(chave, kChaveEmitente);
        case Emitente::CNPJDosDigitos:
            break;
    }
    return ParteDaChave(OnlyNumber(chave), kChaveEmitente);
}

int SerieDaChave(std::string_view chave) {
    // Model 59 keeps its series at other positions than the remaining models.
    return NumeroDe(OnlyNumber(chave), ModeloDaChave(chave) == "59" ? kChaveSerieSAT : kChaveSerie);
}

int CodigoNumericoDaChave(std::string_view chave) {
    const std::string digits = OnlyNumber(chave);
    // Unlike NumeroDe, this conversion has no fallback value for a model that is not a number.
    switch (platform::StrToInt(ParteDaChave(digits, kChaveModelo))) {
        case 59:
            return NumeroDe(digits, kChaveCodigoSAT);
        case 62:
        case 66:
        case 99:
            // In these models a site digit stands before the code, as MontarChaveAcesso writes it
            // when given digitoSite.
            return NumeroDe(digits, kChaveCodigoComSite);
        default:
            return NumeroDe(digits, kChaveCodigo);
    }
}

int TipoEmissaoDaChave(std::string_view chave) {
    // A model 59 key is reported as type 0 without reading that position.
    if (ModeloDaChave(chave) == "59") return 0;
    return NumeroDe(OnlyNumber(chave), kChaveTipoEmissao);
}

int DigitoDaChave(std::string_view chave) {
    const std::string digits = OnlyNumber(chave);
    // Takes the last digit whatever the length of the key, and 0 when there are no digits.
    return digits.empty() ? 0 : digits.back() - '0';
}

std::string CompletarSerie(bool completar, std::string_view serie) {
    const std::string aparada = platform::Trim(serie);
    // "7" becomes "007", while a series with letters is only trimmed.
    if (completar && aparada.size() < 3 && SomenteDigitos(aparada)) return platform::ZeroPad(aparada, 3);
    return aparada;
}

}  // namespace quorlen::common
