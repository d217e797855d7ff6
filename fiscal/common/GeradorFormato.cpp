/*
 * Turns a field value into the text of an XML element. FormatarCampo looks up the row of the kind
 * in kFormatos and branches on its family; integers and decimals have helpers of their own. The
 * result carries the text, whether the field counts as not given, and an alert if the content is
 * doubtful. Emptiness is decided before zero-padding, since padding would make an empty value look
 * filled. Decimals are rounded on their digits as text, so no binary rounding error enters here.
 */
#include "fiscal/common/GeradorFormato.h"

#include <algorithm>
#include <array>

#include "platform/DateTime.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

enum class Familia { Texto, TextoOriginal, NumStr, Esp, Int32, Int64, Data, Hora, Decimal, Logico };

struct FormatoTipo {
    TpcnTipoCampo tipo;
    Familia familia;
    // Date or time mask of the date and time kinds.
    const char* mascara;
    // Decimal places of the decimal kinds.
    int casas;
};

// tcDe7 and tcDatBol, which no document writes, take the forms the reader reads:
// seven decimals and DDMMYYYY.
constexpr std::array<FormatoTipo, 24> kFormatos{{
    {TpcnTipoCampo::tcStr, Familia::Texto, "", 0},
    {TpcnTipoCampo::tcInt, Familia::Int32, "", 0},
    {TpcnTipoCampo::tcDat, Familia::Data, "yyyy-mm-dd", 0},
    {TpcnTipoCampo::tcDatHor, Familia::Data, "yyyy-mm-dd'T'hh:nn:ss", 0},
    {TpcnTipoCampo::tcEsp, Familia::Esp, "", 0},
    {TpcnTipoCampo::tcDe2, Familia::Decimal, "", 2},
    {TpcnTipoCampo::tcDe3, Familia::Decimal, "", 3},
    {TpcnTipoCampo::tcDe4, Familia::Decimal, "", 4},
    {TpcnTipoCampo::tcDe5, Familia::Decimal, "", 5},
    {TpcnTipoCampo::tcDe6, Familia::Decimal, "", 6},
    {TpcnTipoCampo::tcDe7, Familia::Decimal, "", 7},
    {TpcnTipoCampo::tcDe8, Familia::Decimal, "", 8},
    {TpcnTipoCampo::tcDe10, Familia::Decimal, "", 10},
    {TpcnTipoCampo::tcHor, Familia::Hora, "hh:nn:ss", 0},
    {TpcnTipoCampo::tcDatCFe, Familia::Data, "yyyymmdd", 0},
    {TpcnTipoCampo::tcHorCFe, Familia::Hora, "hhnnss", 0},
    {TpcnTipoCampo::tcDatVcto, Familia::Data, "dd/mm/yyyy", 0},
    {TpcnTipoCampo::tcDatHorCFe, Familia::Data, "yyyymmddhhnnss", 0},
    {TpcnTipoCampo::tcBoolStr, Familia::Logico, "", 0},
    {TpcnTipoCampo::tcStrOrig, Familia::TextoOriginal, "", 0},
    {TpcnTipoCampo::tcNumStr, Familia::NumStr, "", 0},
    {TpcnTipoCampo::tcInt64, Familia::Int64, "", 0},
    {TpcnTipoCampo::tcDe1, Familia::Decimal, "", 1},
    {TpcnTipoCampo::tcDatBol, Familia::Data, "ddmmyyyy", 0},
}};

// Each kind passed in must have its row in kFormatos, because the search result is dereferenced
// directly; a new kind needs its row first.
const FormatoTipo& FormatoDe(TpcnTipoCampo tipo) {
    return *std::find_if(kFormatos.begin(), kFormatos.end(), [tipo](const FormatoTipo& f) { return f.tipo == tipo; });
}

// Left-pads with zeros to lo characters; the zeros go after a minus sign.
std::string PreencherZeros(std::string texto, int lo, bool aposSinal) {
    const int falta = lo - platform::LengthCP(texto);
    if (falta <= 0) return texto;
    // With lo 4, "-5" becomes "-005" when the sign is respected and "00-5" otherwise.
    const size_t onde = aposSinal && !texto.empty() && texto[0] == '-' ? 1 : 0;
    texto.insert(onde, static_cast<size_t>(falta), '0');
    return texto;
}

struct Decimal {
    bool negativo = false;
    std::string inteiro;
    std::string fracao;
};

// The exact decimal text rounded to `casas` places, halves away from zero.
Decimal Arredondar(const std::string& exato, int casas) {
    Decimal d;
    std::string_view v = exato;
    if (!v.empty() && v[0] == '-') {
        d.negativo = true;
        v.remove_prefix(1);
    }
    const size_t ponto = v.find('.');
    d.inteiro = std::string(v.substr(0, ponto));
    d.fracao = ponto == std::string_view::npos ? std::string() : std::string(v.substr(ponto + 1));
    // The first dropped digit decides alone, which is exact because the text holds the full value.
    // This has to be read before the resize cuts that digit off.
    const bool sobe = d.fracao.size() > static_cast<size_t>(casas) && d.fracao[casas] >= '5';
    d.fracao.resize(casas, '0');
    if (sobe) {
        // The carry runs over integer and fraction digits joined. 9.996 at two places leaves 999,
        // which turns into 000 and gains a leading 1, then splits into 10 and 00.
        std::string digitos = d.inteiro + d.fracao;
        int i = static_cast<int>(digitos.size()) - 1;
        for (; i >= 0 && digitos[i] == '9'; --i) digitos[i] = '0';
        if (i < 0) digitos.insert(digitos.begin(), '1');
        else ++digitos[i];
        d.inteiro = digitos.substr(0, digitos.size() - casas);
        d.fracao = digitos.substr(digitos.size() - casas);
    }
    d.inteiro.erase(0, std::min(d.inteiro.find_first_not_of('0'), d.inteiro.size()));
    // A text such as ".5" has no integer digits, and zeros were just stripped, so one zero is put
    // back.
    if (d.inteiro.empty()) d.inteiro = "0";
    // A value that rounds to zero loses its sign: -0.004 at two places is 0.00, not -0.00.
    if ((d.inteiro + d.fracao).find_first_not_of('0') == std::string::npos) d.negativo = false;
    return d;
}

// True for "0.00", "-0" and an empty text alike, since only the digits 1 to 9 count.
bool SemDigitoSignificativo(const std::string& exato) {
    return exato.find_first_of("123456789") == std::string::npos;
}

void FormatarDecimal(TCampoFormatado& f, const TValorCampo& valor, int casas, bool obrigatorio,
                     const TGeradorOpcoes& opcoes, int& lo, int& hi) {
    // The limits count digits, so the separator needs one more place: 1 to 15 becomes 2 to 16. The
    // caller's variables change too, and wCampo checks the length against them.
    if (!opcoes.SuprimirDecimais) {
        ++lo;
        ++hi;
    }
    std::string exato;
    // A value that is no number writes "0.00" whatever the places, as it always has.
    if (!valor.TextoDecimalExato(exato)) {
        f.texto = "0.00";
        exato = "0";
    } else {
        const Decimal d = Arredondar(exato, casas);
        f.texto = (d.negativo ? "-" : "") + d.inteiro + opcoes.DecimalChar + d.fracao;
    }
    // Judged on the exact value, not the rounded text: 0.004 at two places is written as 0.00 but
    // counts as given. A required zero is never empty.
    f.vazio = SemDigitoSignificativo(exato) && !obrigatorio;
    // Digits beyond the places after the separator: only a separator that is
    // itself a digit can leave some.
    const int sep = platform::Pos(std::string(1, opcoes.DecimalChar), f.texto);
    int32_t excesso = 0;
    // Normally nothing follows the decimals: for 12.35 the copy starts at position 6 of five
    // characters, fails to convert and raises no alert.
    if (platform::TryStrToInt(platform::Copy(f.texto, sep + casas + 1, 10), excesso) && excesso > 0)
        f.alerta = "Numero máximo de casas decimais permitidas " + std::to_string(casas);
    const size_t ponto = exato.find('.');
    // Only a whole value loses its decimals: 12.00 becomes 12, while 12.50 stays, and so does
    // 12.001, written as 12.00 at two places.
    if (opcoes.SuprimirDecimais &&
        (ponto == std::string::npos || SemDigitoSignificativo(exato.substr(ponto + 1)))) {
        const Decimal d = Arredondar(exato, 0);
        f.texto = (d.negativo ? "-" : "") + d.inteiro;
    }
    // Padding comes last because the text may just have been replaced. A minimum of 4 has grown to
    // 5 for the separator, so 5 at two places becomes 05.00.
    f.texto = PreencherZeros(f.texto, lo, true);
}

// Text that the parser refuses becomes "0", so an optional field with such content counts as not
// given. The width of Inteiro picks the 32-bit or 64-bit parser.
template <class Inteiro>
void FormatarInteiro(TCampoFormatado& f, const TValorCampo& valor, bool obrigatorio, int lo) {
    Inteiro numero = 0;
    bool ok = false;
    if constexpr (sizeof(Inteiro) == 4) ok = platform::TryStrToInt(valor.AsString(), numero);
    else ok = platform::TryStrToInt64(valor.AsString(), numero);
    f.texto = ok ? std::to_string(numero) : "0";
    // Compared before padding, as "000" would no longer equal "0".
    f.vazio = f.texto == "0" && !obrigatorio;
    f.texto = PreencherZeros(f.texto, lo, true);
}

}  // namespace

TCampoFormatado FormatarCampo(TpcnTipoCampo tipo, const TValorCampo& valor, bool obrigatorio,
                              const TGeradorOpcoes& opcoes, int& lo, int& hi) {
    const FormatoTipo& formato = FormatoDe(tipo);
    TCampoFormatado f;
    switch (formato.familia) {
    case Familia::Texto:
    case Familia::TextoOriginal:
    case Familia::NumStr:
    case Familia::Esp:
        // The original-text family keeps its outer blanks, so a text of blanks alone counts as
        // given there and as empty in the others.
        f.texto = formato.familia == Familia::TextoOriginal ? valor.AsString() : platform::Trim(valor.AsString());
        f.vazio = f.texto.empty();
        // vazio is already set, so an empty text padded to "000" still counts as not given.
        if (formato.familia == Familia::NumStr) f.texto = PreencherZeros(f.texto, lo, false);
        // The alert does not change the text, which is still returned for writing.
        if (formato.familia == Familia::Esp && !platform::StrIsNumber(f.texto)) f.alerta = "Conteúdo inválido";
        break;
    case Familia::Int32:
        FormatarInteiro<int32_t>(f, valor, obrigatorio, lo);
        break;
    case Familia::Int64:
        FormatarInteiro<int64_t>(f, valor, obrigatorio, lo);
        break;
    case Familia::Data:
    case Familia::Hora: {
        const platform::TDateTime dataHora = valor.AsDateTime();
        const platform::DateParts partes = platform::DecodeDateTime(dataHora);
        // Day zero of TDateTime, 1899-12-30, stands for no date whatever its time; for the time
        // kinds midnight stands for no time. Unlike the numbers, obrigatorio plays no part, so a
        // required midnight gives an empty element.
        f.vazio = formato.familia == Familia::Data
                      ? (partes.year == 1899 && partes.month == 12 && partes.day == 30)
                      : (partes.hour == 0 && partes.minute == 0 && partes.second == 0);
        if (!f.vazio) f.texto = platform::FormatDateTime(formato.mascara, dataHora);
        break;
    }
    case Familia::Decimal:
        FormatarDecimal(f, valor, formato.casas, obrigatorio, opcoes, lo, hi);
        break;
    case Familia::Logico:
        // vazio stays false, so an optional false is written as well.
        f.texto = valor.AsBoolean() ? "true" : "false";
        break;
    }
    return f;
}

}  // namespace quorlen::common
