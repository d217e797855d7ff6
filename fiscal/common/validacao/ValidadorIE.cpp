// The state registration (IE) check. Every state is one row of data: its
// length, a template of the characters each position admits and the rules of
// its check digits; one routine checks every state the same way.
#include <array>
#include <optional>
#include <string>

#include "fiscal/common/validacao/Validador.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

// The registration is laid right-aligned in 14 positions; position p counts
// from the right (p 1 is the last character).
constexpr int kPosicoes = 14;

// Weight rows: row r, column p - 1 holds the weight of position p. A weight
// of 0 leaves the position out of the sum.
constexpr int PesosIE[14][kPosicoes] = {
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5, 6},
    {0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5},
    {2, 0, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5, 6},
    {0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0},
    {0, 2, 3, 4, 5, 6, 7, 0, 0, 8, 9, 0, 0, 0},
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5},
    {0, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7, 8},
    {0, 0, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7},
    {0, 0, 2, 1, 2, 1, 2, 1, 2, 1, 1, 2, 1, 0},
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2, 3, 0},
    {0, 0, 0, 0, 10, 8, 7, 6, 5, 4, 3, 1, 0, 0},
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 3, 0, 0},
    {0, 0, 2, 3, 4, 5, 6, 7, 8, 3, 4, 5, 6, 7},
};

// One check digit: divisor of the weighted sum, weight row (0: no such digit)
// and letters that vary the arithmetic:
//   A  each product also adds its tens to the sum;
//   B  the sum is multiplied by 10 (without A);
//   C  5 + 4 x (value for 11) is added to the sum (without A or B);
//   E  the digit is the divisor minus the remainder;
//   D  nothing of its own: the remainder is the digit.
struct RegraDigito {
    std::string_view letras = "E";
    int divisor = 11;
    int linha = 1;
};

constexpr RegraDigito kSemDigito{"", 0, 0};

// Which row of a UF applies, judged on the registration as the row finds it.
enum class Condicao { Sempre, TemOTamanho, ComecaCom, SegundoEm };

// The template lists one entry per character, first to last, separated by
// ";"; "entryxN" repeats an entry N times. Entries: "DVX"/"DVY" the first and
// second check digit; "a,b,c" one of those characters; "a-b" a character in
// that range; any other text that exact character.
struct RegraIE {
    std::string_view uf;
    Condicao condicao;
    std::string_view caracteres;  // of ComecaCom and SegundoEm
    int tamanho;
    std::string_view modelo;
    RegraDigito primeiro;
    RegraDigito segundo = kSemDigito;
    int valorPara11 = 0;
    bool prefixoGO = false;
};

constexpr RegraDigito E11(int linha) { return {"E", 11, linha}; }

// The first row of the UF whose condition holds is the state's rule.
constexpr RegraIE kRegrasIE[] = {
    {"AC", Condicao::TemOTamanho, "", 9, "0;1;0-9x6;DVX", E11(1)},
    {"AC", Condicao::Sempre, "", 13, "0;1;0-9x9;DVX;DVY", E11(2), E11(1)},
    {"AL", Condicao::Sempre, "", 9, "2;4;0-9x6;DVX", {"BD", 11, 1}},
    {"AP", Condicao::Sempre, "", 9, "0;3;0-9x6;DVX", {"CE", 11, 1}},
    {"AM", Condicao::Sempre, "", 9, "0-9x8;DVX", E11(1)},
    {"BA", Condicao::SegundoEm, "0123458", 9, "0-9x7;DVY;DVX", {"E", 10, 2}, {"E", 10, 3}},
    {"BA", Condicao::Sempre, "", 9, "0-9x7;DVY;DVX", E11(2), E11(3)},
    {"CE", Condicao::Sempre, "", 9, "0;0-9x7;DVX", E11(1)},
    {"DF", Condicao::Sempre, "", 13, "0;7,8;0-9x9;DVX;DVY", E11(2), E11(1)},
    {"ES", Condicao::Sempre, "", 9, "0-9x8;DVX", E11(1)},
    {"GO", Condicao::Sempre, "", 9, "1,2;0-9x7;DVX", E11(1), kSemDigito, 0, true},
    {"MA", Condicao::Sempre, "", 9, "1;2;0-9x6;DVX", E11(1)},
    {"MT", Condicao::Sempre, "", 11, "0-9x10;DVX", E11(1)},
    {"MS", Condicao::Sempre, "", 9, "2;8;0-9x6;DVX", E11(1)},
    {"MG", Condicao::Sempre, "", 13, "0-9x11;DVX;DVY", {"AE", 10, 10}, E11(11)},
    {"PA", Condicao::Sempre, "", 9, "1,7;5;0-9x6;DVX", E11(1)},
    {"PB", Condicao::Sempre, "", 9, "1;6;0-9x6;DVX", E11(1)},
    {"PR", Condicao::Sempre, "", 10, "0-9x8;DVX;DVY", E11(9), E11(8)},
    {"PE", Condicao::TemOTamanho, "", 14, "1;8;1-9;0-9x10;DVX", E11(7), kSemDigito, 1},
    {"PE", Condicao::Sempre, "", 9, "0-9x7;DVX;DVY", E11(14), E11(7)},
    {"PI", Condicao::Sempre, "", 9, "1;9;0-9x6;DVX", E11(1)},
    {"RJ", Condicao::Sempre, "", 8, "1,7,8,9;0-9x6;DVX", E11(8)},
    {"RN", Condicao::TemOTamanho, "", 9, "2;0;0-9x6;DVX", {"BD", 11, 1}},
    {"RN", Condicao::Sempre, "", 10, "2;0;0-9x7;DVX", {"BD", 11, 11}},
    {"RS", Condicao::Sempre, "", 10, "0-9x9;DVX", E11(1)},
    {"RO", Condicao::TemOTamanho, "", 9, "1-9;0-9x7;DVX", E11(4), kSemDigito, 1},
    {"RO", Condicao::Sempre, "", 14, "0-9x13;DVX", E11(1), kSemDigito, 1},
    {"RR", Condicao::Sempre, "", 9, "2;4;0-9x6;DVX", {"D", 9, 5}},
    {"SC", Condicao::Sempre, "", 9, "0-9x8;DVX", E11(1)},
    {"SE", Condicao::Sempre, "", 9, "0-9x8;DVX", E11(1)},
    {"SP", Condicao::ComecaCom, "P", 13, "P;0-9x8;DVX;0-9x3", {"D", 11, 12}},
    {"SP", Condicao::Sempre, "", 12, "0-9x8;DVX;0-9x2;DVY", {"D", 11, 12}, {"D", 11, 13}},
    {"TO", Condicao::TemOTamanho, "", 11, "2;9;0,9;1,2,3,9;0-9x6;DVX", E11(6)},
    {"TO", Condicao::Sempre, "", 9, "0-9x8;DVX", E11(1)},
};

// States whose short registrations are zero-padded before their row is chosen.
struct PreenchimentoIE {
    std::string_view uf;
    size_t menor;
    size_t maior;
    int largura;
};

constexpr PreenchimentoIE kPreenchimentosIE[] = {
    {"BA", 1, 8, 9},
    {"MT", 9, 9, 11},
};

// Ranges of registrations (compared as texts) that vary the arithmetic; an
// empty upper bound leaves the range open.
struct FaixaIE {
    std::string_view uf;
    std::string_view de;
    std::string_view ate;
    std::optional<int> valorPara10;
    std::optional<int> valorPara11;
    std::string_view letrasPrimeiro;
};

constexpr FaixaIE kFaixasIE[] = {
    {"AP", "030170010", "030190229", std::nullopt, 1, ""},
    {"AP", "030190230", "", std::nullopt, std::nullopt, "E"},
    {"GO", "101031050", "101199979", 1, std::nullopt, ""},
};

// The rule of one check, after the rows and ranges have been applied.
struct RegraAplicada {
    int tamanho = 0;
    std::string_view modelo;
    RegraDigito primeiro;
    RegraDigito segundo = kSemDigito;
    int valorPara10 = 0;
    int valorPara11 = 0;
    bool prefixoGO = false;
};

bool Atende(const RegraIE& regra, std::string_view d) {
    switch (regra.condicao) {
    case Condicao::Sempre: return true;
    case Condicao::TemOTamanho: return d.size() == static_cast<size_t>(regra.tamanho);
    case Condicao::ComecaCom: return !d.empty() && d.front() == regra.caracteres.front();
    case Condicao::SegundoEm: return d.size() >= 2 && regra.caracteres.find(d[1]) != std::string_view::npos;
    }
    return false;
}

// Pads d where its state says so and returns the state's rule; a UF without
// a row (EX) keeps the start values, whose length 0 always fails.
RegraAplicada RegraDoEstado(std::string_view uf, std::string& d) {
    for (const PreenchimentoIE& p : kPreenchimentosIE) {
        if (p.uf == uf && p.menor <= d.size() && d.size() <= p.maior) d = platform::ZeroPad(d, p.largura);
    }
    RegraAplicada aplicada;
    for (const RegraIE& regra : kRegrasIE) {
        if (regra.uf != uf || !Atende(regra, d)) continue;
        aplicada = {regra.tamanho, regra.modelo, regra.primeiro, regra.segundo, 0, regra.valorPara11, regra.prefixoGO};
        break;
    }
    for (const FaixaIE& faixa : kFaixasIE) {
        if (faixa.uf != uf || d < faixa.de || (!faixa.ate.empty() && d > faixa.ate)) continue;
        if (faixa.valorPara10) aplicada.valorPara10 = *faixa.valorPara10;
        if (faixa.valorPara11) aplicada.valorPara11 = *faixa.valorPara11;
        if (!faixa.letrasPrimeiro.empty()) aplicada.primeiro.letras = faixa.letrasPrimeiro;
    }
    return aplicada;
}

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

// Value of a text of digits.
int Numero(std::string_view digitos) {
    int valor = 0;
    for (const char c : digitos) valor = valor * 10 + (c - '0');
    return valor;
}

// The template's entries, entry i describing position i + 1 from the right;
// positions left of the registration have an empty entry.
std::array<std::string_view, kPosicoes> Entradas(std::string_view modelo) {
    std::array<std::string_view, kPosicoes> daEsquerda{};
    size_t n = 0;
    while (!modelo.empty() && n < kPosicoes) {
        const size_t fim = modelo.find(';');
        std::string_view entrada = modelo.substr(0, fim);
        modelo = fim == std::string_view::npos ? std::string_view() : modelo.substr(fim + 1);
        int vezes = 1;
        if (const size_t x = entrada.find('x'); x != std::string_view::npos) {
            vezes = Numero(entrada.substr(x + 1));
            entrada = entrada.substr(0, x);
        }
        for (int k = 0; k < vezes && n < kPosicoes; ++k) daEsquerda[n++] = entrada;
    }
    std::array<std::string_view, kPosicoes> entradas{};
    for (size_t i = 0; i < n; ++i) entradas[i] = daEsquerda[n - 1 - i];
    return entradas;
}

bool Admite(std::string_view entrada, char c) {
    if (entrada.empty()) return c == ' ';
    if (entrada == "DVX" || entrada == "DVY") return EhDigito(c);
    if (entrada.find(',') != std::string_view::npos) return entrada.find(c) != std::string_view::npos;
    if (entrada.find('-') != std::string_view::npos) return entrada[0] <= c && c <= entrada[2];
    return entrada.size() == 1 && entrada[0] == c;
}

// The check digit that rule produces for the 14-position registration.
int CalcularDigito(const RegraDigito& regra, const RegraAplicada& aplicada, std::string_view posicoes) {
    const auto tem = [&](char letra) { return regra.letras.find(letra) != std::string_view::npos; };
    int soma = 0;
    int dezenas = 0;
    for (int p = kPosicoes; p >= 1; --p) {
        const char c = posicoes[kPosicoes - p];
        if (!EhDigito(c)) continue;
        const int produto = PesosIE[regra.linha - 1][p - 1] * (c - '0');
        soma += produto;
        dezenas += produto / 10;
    }
    if (tem('A')) {
        soma += dezenas;
    } else if (tem('B')) {
        soma *= 10;
    } else if (tem('C')) {
        soma += 5 + 4 * aplicada.valorPara11;
    }
    int digito = soma % regra.divisor;
    if (tem('E')) digito = regra.divisor - digito;
    if (digito == 10) digito = aplicada.valorPara10;
    if (digito == 11) digito = aplicada.valorPara11;
    return digito;
}

// Registrations are digits, the first of which may be the "P" of rural
// producers in SP; at least two characters.
bool CaracteresValidos(std::string_view d) {
    return d.size() >= 2 && (EhDigito(d[0]) || d[0] == 'P') && platform::StrIsNumber(d.substr(1));
}

bool PrefixoGOValido(std::string_view d) {
    const std::string_view prefixo = d.substr(0, 2);
    const int numero = platform::StrIsNumber(prefixo) ? Numero(prefixo) : 0;
    return numero == 10 || numero == 11 || (numero >= 20 && numero <= 29);
}

}  // namespace

void TDAZoValidador::ValidarIE() {
    if (platform::UpperCaseAscii(platform::Trim(fsDocto)) == "ISENTO") return;
    if (fsComplemento.empty()) {
        fsMsgErro = "Informe a UF no campo Complemento";
        return;
    }
    ValidarUF(fsComplemento);
    if (!fsMsgErro.empty()) return;
    if (!CaracteresValidos(fsDocto)) {
        fsMsgErro = "Caracteres inválidos na Inscrição Estadual";
        return;
    }

    const RegraAplicada regra = RegraDoEstado(fsComplemento, fsDocto);
    if (regra.prefixoGO && !PrefixoGOValido(fsDocto)) fsMsgErro = "Prefixo IE Inválido 10 ou 11 / 20 a 29";
    Ajustar(regra.tamanho);

    const int tamanho = static_cast<int>(fsDocto.size());
    bool ok = regra.tamanho > 0 && tamanho == regra.tamanho;
    if (!ok) {
        fsMsgErro = "Tamanho inválido: Esperado " + std::to_string(regra.tamanho) +
                    " caracteres, mas foram digitados somente " + std::to_string(tamanho) + " caracteres.";
    }

    const std::string posicoes = platform::PadLeft(fsDocto, kPosicoes, ' ');
    if (ok) {
        const auto entradas = Entradas(regra.modelo);
        int esperado[2] = {0, 0};
        for (int i = kPosicoes - 1; i >= 0 && ok; --i) {
            const char c = posicoes[kPosicoes - 1 - i];
            const std::string_view entrada = entradas[i];
            ok = Admite(entrada, c);
            if (!ok) {
                fsMsgErro = "Dígito " + std::to_string(regra.tamanho - i) + " deveria ser " + std::string(entrada) + " ";
            } else if (entrada == "DVX" || entrada == "DVY") {
                esperado[entrada == "DVX" ? 0 : 1] = c - '0';
            }
        }
        const RegraDigito* regras[2] = {&regra.primeiro, &regra.segundo};
        for (int passo = 0; passo < 2 && ok && regras[passo]->linha > 0; ++passo) {
            const int digito = CalcularDigito(*regras[passo], regra, posicoes);
            fsDigitoCalculado = std::to_string(digito);
            ok = digito == esperado[passo];
            if (!ok) ErroDigito("Dígito verificador inválido.", ".. Calculado: ");
        }
    }

    fsDocto = platform::Trim(posicoes);
    if (!fsMsgErro.empty()) fsMsgErro = "Insc.Estadual inválida para " + fsComplemento + " " + fsMsgErro;
}

}  // namespace quorlen::common
