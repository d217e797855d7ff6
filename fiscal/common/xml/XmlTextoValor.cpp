/*
 * Converts the one value a field holds into the type its caller asks for. Numbers, money and
 * Booleans convert by type, while texts are parsed, and one that does not read raises an error.
 * The conversions lean on each other: AsInteger goes through AsInt64, and AsDateTime, AsCurrency
 * and AsBoolean leave to AsFloat what they do not treat themselves. TextoDecimalExato reports a
 * value that is no number by returning false instead of raising.
 */
#include "fiscal/common/xml/XmlTextoValor.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

// Joins several lambdas into one callable, so that std::visit runs the one whose parameter is
// exactly the type held. A bool therefore goes to the bool lambda, not to the int32_t one.
template <class... F>
struct Visitante : F... {
    using F::operator()...;
};
// Lets Visitante{...} take its template arguments from the lambdas, whose types cannot be written
// out.
template <class... F>
Visitante(F...) -> Visitante<F...>;

// Being noreturn, it can end a function that returns a value, as in AsDateTime.
[[noreturn]] void ErroConversao(const std::string& texto, const char* tipo) {
    throw platform::EConvertError("'" + texto + "' não é um valor " + tipo + " válido");
}

// "hh:nn" or "hh:nn:ss".
bool LerHora(std::string_view texto, platform::TDateTime& valor) {
    const size_t p1 = texto.find(':');
    if (p1 == std::string_view::npos) return false;
    const size_t p2 = texto.find(':', p1 + 1);
    int32_t h = 0, n = 0, s = 0;
    // Without a second colon the minutes run to the end of the text and the seconds stay 0.
    // "14:30:15" has p1 = 2 and p2 = 5, so the minutes are the 5 - 2 - 1 = 2 characters from
    // position 3.
    const bool ok = platform::TryStrToInt(texto.substr(0, p1), h) &&
                    platform::TryStrToInt(texto.substr(p1 + 1, p2 == std::string_view::npos ? p2 : p2 - p1 - 1), n) &&
                    (p2 == std::string_view::npos || platform::TryStrToInt(texto.substr(p2 + 1), s));
    // valor is set only after every test has passed, so a refused text leaves the caller's value
    // as it was.
    if (!ok || h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59) return false;
    valor = platform::EncodeTime(h, n, s);
    return true;
}

// "dd/mm/yyyy" optionally followed by a blank and a time.
bool LerData(std::string_view texto, platform::TDateTime& valor) {
    const size_t p1 = texto.find('/');
    const size_t p2 = p1 == std::string_view::npos ? p1 : texto.find('/', p1 + 1);
    if (p2 == std::string_view::npos) return false;
    // In "05/03/2024 14:30" the slashes are at 2 and 5 and the blank at 10, so the year is the 10
    // - 5 - 1 = 4 characters from position 6.
    const size_t branco = texto.find(' ', p2);
    int32_t d = 0, m = 0, a = 0;
    if (!platform::TryStrToInt(texto.substr(0, p1), d) || !platform::TryStrToInt(texto.substr(p1 + 1, p2 - p1 - 1), m) ||
        !platform::TryStrToInt(texto.substr(p2 + 1, branco == std::string_view::npos ? branco : branco - p2 - 1), a) ||
        !platform::IsValidDate(a, m, d))
        return false;
    platform::TDateTime hora = 0;
    // A date followed by something that is no time is refused as a whole, not cut down to its
    // date.
    if (branco != std::string_view::npos && !LerHora(platform::Trim(texto.substr(branco)), hora)) return false;
    valor = platform::EncodeDate(a, m, d) + hora;
    return true;
}

}  // namespace

std::string TValorCampo::AsString() const {
    return std::visit(Visitante{
                          [](std::monostate) { return std::string(); },
                          [](const std::string& v) { return v; },
                          [](int32_t v) { return std::to_string(v); },
                          [](int64_t v) { return std::to_string(v); },
                          [](double v) { return platform::FloatToStr(v); },
                          [](platform::Currency v) { return v.ToString(); },
                          [](bool v) { return std::string(v ? "True" : "False"); },
                      },
                      valor_);
}

// Doubles and money are rounded, not truncated: std::llrint, in its default mode, takes halves to
// the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
int64_t TValorCampo::AsInt64() const {
    return std::visit(Visitante{
                          [](std::monostate) -> int64_t { return 0; },
                          [](const std::string& v) { return platform::StrToInt64(v); },
                          [](int32_t v) -> int64_t { return v; },
                          [](int64_t v) { return v; },
                          [](double v) -> int64_t { return std::llrint(v); },
                          [](platform::Currency v) -> int64_t { return std::llrint(v.ToDouble()); },
                          [](bool v) -> int64_t { return v ? 1 : 0; },
                      },
                      valor_);
}

int32_t TValorCampo::AsInteger() const {
    if (IsText()) return platform::StrToInt(std::get<std::string>(valor_));
    const int64_t v = AsInt64();
    // A held 3000000000 raises here instead of wrapping round to a negative number in the cast.
    if (v < INT32_MIN || v > INT32_MAX) throw platform::ERangeError();
    return static_cast<int32_t>(v);
}

// An int64_t beyond 2^53 may lose its last digits here, as a double cannot hold them all.
double TValorCampo::AsFloat() const {
    return std::visit(Visitante{
                          [](std::monostate) { return 0.0; },
                          [](const std::string& v) { return platform::StrToFloat(v); },
                          [](int32_t v) { return static_cast<double>(v); },
                          [](int64_t v) { return static_cast<double>(v); },
                          [](double v) { return v; },
                          [](platform::Currency v) { return v.ToDouble(); },
                          [](bool v) { return v ? 1.0 : 0.0; },
                      },
                      valor_);
}

platform::TDateTime TValorCampo::AsDateTime() const {
    // A date-time is stored as a double, so a value that is no text is already in the right form;
    // an empty value gives 0.
    if (!IsText()) return AsFloat();
    const std::string texto = platform::Trim(std::get<std::string>(valor_));
    platform::TDateTime valor = 0;
    // A bare time has no slash, so LerData refuses it without touching valor and LerHora gets its
    // turn. An empty text fits neither and raises.
    if (LerData(texto, valor) || LerHora(texto, valor)) return valor;
    ErroConversao(texto, "de data e hora");
}

platform::Currency TValorCampo::AsCurrency() const {
    if (const auto* moeda = std::get_if<platform::Currency>(&valor_)) return *moeda;
    // Whole numbers are scaled directly instead of going through AsFloat, which would round large
    // int64_t values.
    if (const auto* inteiro = std::get_if<int32_t>(&valor_)) return platform::Currency::FromScaled(*inteiro * platform::Currency::kScale);
    if (const auto* inteiro = std::get_if<int64_t>(&valor_)) return platform::Currency::FromScaled(*inteiro * platform::Currency::kScale);
    if (IsText()) {
        platform::Currency valor;
        if (!platform::Currency::TryParse(platform::Trim(std::get<std::string>(valor_)), valor))
            ErroConversao(std::get<std::string>(valor_), "monetário");
        return valor;
    }
    // Left for this line are doubles, Booleans (1 or 0) and the empty value (0).
    return platform::Currency::FromDouble(AsFloat());
}

bool TValorCampo::AsBoolean() const {
    if (const auto* logico = std::get_if<bool>(&valor_)) return *logico;
    if (IsText()) {
        const std::string& texto = std::get<std::string>(valor_);
        if (platform::SameText(platform::Trim(texto), "true")) return true;
        if (platform::SameText(platform::Trim(texto), "false")) return false;
        // A text that is neither word must be a number: "2" gives true, "0" gives false, and one
        // that does not read raises.
        double numero = 0;
        if (!platform::TryStrToFloat(texto, numero)) ErroConversao(texto, "lógico");
        return numero != 0;
    }
    return AsFloat() != 0;
}

bool TValorCampo::TextoDecimalExato(std::string& texto) const {
    char espaco[kTamanhoDecimalExato];
    std::string_view exato;
    // On failure texto keeps what it held before.
    if (!TextoDecimalExato(espaco, exato)) return false;
    texto.assign(exato);
    return true;
}

bool TValorCampo::TextoDecimalExato(char (&espaco)[kTamanhoDecimalExato], std::string_view& texto) const {
    char* const fimEspaco = espaco + kTamanhoDecimalExato;
    if (const auto* moeda = std::get_if<platform::Currency>(&valor_)) {
        static_assert(kTamanhoDecimalExato >= platform::Currency::kMaxText);
        // Write returns the end of what it wrote, so the subtraction gives the length.
        texto = std::string_view(espaco, static_cast<size_t>(moeda->Write(espaco, 4) - espaco));
        return true;
    }
    if (IsEmpty()) {
        // An empty value counts as zero, not as a failure. This view points at a literal, not into
        // espaco.
        texto = "0";
        return true;
    }
    const auto escrever = [&](auto numero) {
        const auto [fim, erro] = std::to_chars(espaco, fimEspaco, numero);
        texto = std::string_view(espaco, static_cast<size_t>(fim - espaco));
        return erro == std::errc();
    };
    if (const auto* inteiro = std::get_if<int32_t>(&valor_)) return escrever(*inteiro);
    if (const auto* inteiro = std::get_if<int64_t>(&valor_)) return escrever(*inteiro);
    // Money, the empty value and integers have returned by now. A double or a readable text goes
    // on; a Boolean answers false, although AsFloat would give 1 or 0 for it.
    double numero = 0;
    if (const auto* real = std::get_if<double>(&valor_)) {
        numero = *real;
    } else if (!IsText() || !platform::TryStrToFloat(std::get<std::string>(valor_), numero)) {
        return false;
    }
    // std::to_chars would write infinity and NaN as words, which are no decimal form.
    if (!std::isfinite(numero)) return false;
    // The fixed format keeps exponents out: 0.00001 gives "0.00001", not "1e-05".
    const auto [fim, erro] = std::to_chars(espaco, fimEspaco, numero, std::chars_format::fixed);
    if (erro != std::errc()) return false;
    texto = std::string_view(espaco, static_cast<size_t>(fim - espaco));
    return true;
}

}  // namespace quorlen::common
