#include "fiscal/common/escrita/GeradorFormato.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "platform/DateTime.h"
#include "platform/Numbers.h"
#include "platform/ScratchText.h"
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

// One row per kind, in the kinds' order: a kind's value is its row. tcDe7
// and tcDatBol, which no document writes, take the forms the reader reads:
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

static_assert(NaOrdemDosTipos(kFormatos));

const FormatoTipo& FormatoDe(TpcnTipoCampo tipo) {
    return kFormatos[static_cast<size_t>(tipo)];
}

// The value's text: the text it holds, or its text form kept in reserva.
std::string_view TextoDoValor(const TValorCampo& valor, std::string& reserva) {
    if (const std::string* texto = valor.TextoGuardado()) return *texto;
    reserva = valor.AsString();
    return reserva;
}

// Left-pads with zeros to lo characters; the zeros go after a minus sign.
void PreencherZeros(std::string& texto, int lo, bool aposSinal) {
    const int falta = lo - platform::LengthCP(texto);
    if (falta <= 0) return;
    const size_t onde = aposSinal && !texto.empty() && texto[0] == '-' ? 1 : 0;
    texto.insert(onde, static_cast<size_t>(falta), '0');
}

// The exact decimal text rounded to `casas` places, halves away from zero,
// written as [-]integer, followed by the separator and the places when there are any.
void EscreverArredondado(std::string_view exato, int casas, char separador, std::string& saida) {
    const bool negativo = !exato.empty() && exato[0] == '-';
    if (negativo) exato.remove_prefix(1);
    const size_t ponto = exato.find('.');
    const std::string_view inteiro = exato.substr(0, ponto);
    const std::string_view fracao = ponto == std::string_view::npos ? std::string_view() : exato.substr(ponto + 1);
    const size_t lugares = static_cast<size_t>(casas);
    // The integer's digits and the kept places, behind a spare "0" for a carry
    // out of the first digit.
    platform::ScratchText digitos(1 + inteiro.size() + lugares);
    digitos[0] = '0';
    inteiro.copy(digitos.data() + 1, inteiro.size());
    const size_t copiados = fracao.copy(digitos.data() + 1 + inteiro.size(), lugares);
    std::fill_n(digitos.data() + 1 + inteiro.size() + copiados, lugares - copiados, '0');
    if (fracao.size() > lugares && fracao[lugares] >= '5') {
        size_t i = digitos.size() - 1;
        for (; digitos[i] == '9'; --i) digitos[i] = '0';
        ++digitos[i];
    }
    const std::string_view todos = digitos.View();
    std::string_view parteInteira = todos.substr(0, todos.size() - lugares);
    parteInteira.remove_prefix(std::min(parteInteira.find_first_not_of('0'), parteInteira.size()));
    if (parteInteira.empty()) parteInteira = "0";
    saida.clear();
    if (negativo && todos.find_first_not_of('0') != std::string_view::npos) saida += '-';
    saida += parteInteira;
    if (lugares == 0) return;
    saida += separador;
    saida += todos.substr(todos.size() - lugares);
}

// The same for money, from its scaled integer: the four places it holds
// rounded to `casas` by Currency's own rounding (halves away from zero, as
// above), then zeros for places beyond its four.
void EscreverMoeda(platform::Currency moeda, int casas, char separador, std::string& saida) {
    constexpr int kCasasDaMoeda = 4;
    char texto[platform::Currency::kMaxText];
    saida.assign(texto, moeda.Write(texto, std::min(casas, kCasasDaMoeda), separador));
    if (casas > kCasasDaMoeda) saida.append(static_cast<size_t>(casas - kCasasDaMoeda), '0');
}

bool SemDigitoSignificativo(std::string_view exato) {
    return std::ranges::none_of(exato, [](char c) { return c >= '1' && c <= '9'; });
}

// A whole number: no places, or only zeros after the point.
bool SemCasasDecimais(std::string_view exato) {
    const size_t ponto = exato.find('.');
    return ponto == std::string_view::npos || SemDigitoSignificativo(exato.substr(ponto + 1));
}

void FormatarDecimal(TCampoFormatado& f, const TValorCampo& valor, int casas, bool obrigatorio,
                     const TGeradorOpcoes& opcoes, int& lo, int& hi) {
    if (!opcoes.SuprimirDecimais) {
        ++lo;
        ++hi;
    }
    const platform::Currency* moeda = valor.MoedaGuardada();
    char espaco[TValorCampo::kTamanhoDecimalExato];
    std::string_view exato;
    // Money is rounded from its scaled integer; any other number from its
    // exact decimal text.
    const auto arredondar = [&](int lugares) {
        if (moeda != nullptr) EscreverMoeda(*moeda, lugares, opcoes.DecimalChar, f.texto);
        else EscreverArredondado(exato, lugares, opcoes.DecimalChar, f.texto);
    };
    // A value that is no number writes "0.00" whatever the places, as it always has.
    if (moeda == nullptr && !valor.TextoDecimalExato(espaco, exato)) {
        f.texto = "0.00";
        exato = "0";
    } else {
        arredondar(casas);
    }
    f.vazio = (moeda != nullptr ? moeda->Scaled() == 0 : SemDigitoSignificativo(exato)) && !obrigatorio;
    // Digits beyond the places after the separator: only a separator that is
    // itself a digit can leave some.
    const size_t sep = f.texto.find(opcoes.DecimalChar);
    const size_t alem = (sep == std::string::npos ? 0 : sep + 1) + static_cast<size_t>(casas);
    int32_t excesso = 0;
    if (alem < f.texto.size() && platform::TryStrToInt(std::string_view(f.texto).substr(alem, 10), excesso) &&
        excesso > 0)
        f.alerta = "Numero máximo de casas decimais permitidas " + std::to_string(casas);
    if (opcoes.SuprimirDecimais && (moeda != nullptr ? moeda->Scaled() % platform::Currency::kScale == 0
                                                      : SemCasasDecimais(exato)))
        arredondar(0);
    PreencherZeros(f.texto, lo, true);
}

template <class Inteiro>
void FormatarInteiro(TCampoFormatado& f, const TValorCampo& valor, bool obrigatorio, int lo) {
    std::string reserva;
    const std::string_view texto = TextoDoValor(valor, reserva);
    Inteiro numero = 0;
    bool ok = false;
    if constexpr (sizeof(Inteiro) == 4) ok = platform::TryStrToInt(texto, numero);
    else ok = platform::TryStrToInt64(texto, numero);
    char digitos[24];
    const auto fim = std::to_chars(digitos, digitos + sizeof digitos, numero).ptr;
    if (ok) f.texto.assign(digitos, fim);
    else f.texto = "0";
    f.vazio = f.texto == "0" && !obrigatorio;
    PreencherZeros(f.texto, lo, true);
}

}  // namespace

void FormatarCampo(TpcnTipoCampo tipo, const TValorCampo& valor, bool obrigatorio, const TGeradorOpcoes& opcoes,
                   int& lo, int& hi, TCampoFormatado& f) {
    const FormatoTipo& formato = FormatoDe(tipo);
    f.texto.clear();
    f.vazio = false;
    f.alerta.clear();
    switch (formato.familia) {
    case Familia::Texto:
    case Familia::TextoOriginal:
    case Familia::NumStr:
    case Familia::Esp: {
        std::string reserva;
        const std::string_view texto = TextoDoValor(valor, reserva);
        f.texto.assign(formato.familia == Familia::TextoOriginal ? texto : platform::TrimView(texto));
        f.vazio = f.texto.empty();
        if (formato.familia == Familia::NumStr) PreencherZeros(f.texto, lo, false);
        if (formato.familia == Familia::Esp && !platform::StrIsNumber(f.texto)) f.alerta = "Conteúdo inválido";
        break;
    }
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
        f.texto = valor.AsBoolean() ? "true" : "false";
        break;
    }
}

}  // namespace quorlen::common
