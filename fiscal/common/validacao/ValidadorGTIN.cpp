// GTIN checks: the GS1 check digit and the prefix of the member organisation.
#include <string>

#include "fiscal/common/validacao/Validador.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

// Both ends are included; a single prefix is written with the same number twice.
struct FaixaGS1 {
    int primeiro;
    int ultimo;
};

// The prefixes that GS1 has given out, restricted-circulation ranges included.
constexpr FaixaGS1 kPrefixosGS1[] = {
    {0, 19}, {20, 29}, {30, 39}, {40, 49}, {50, 59}, {60, 139}, {200, 299}, {300, 379}, {380, 380},
    {383, 383}, {385, 385}, {387, 387}, {389, 389}, {400, 440}, {450, 459}, {490, 499}, {460, 469},
    {470, 470}, {471, 471}, {474, 474}, {475, 475}, {476, 476}, {477, 477}, {478, 478}, {479, 479},
    {480, 480}, {481, 481}, {482, 482}, {483, 483}, {484, 484}, {485, 485}, {486, 486}, {487, 487},
    {488, 488}, {489, 489}, {500, 509}, {520, 521}, {528, 528}, {529, 529}, {530, 530}, {531, 531},
    {535, 535}, {539, 539}, {540, 549}, {560, 560}, {569, 569}, {570, 579}, {590, 590}, {594, 594},
    {599, 599}, {600, 601}, {603, 603}, {604, 604}, {608, 608}, {609, 609}, {611, 611}, {613, 613},
    {615, 615}, {616, 616}, {618, 618}, {619, 619}, {620, 620}, {621, 621}, {622, 622}, {623, 623},
    {624, 624}, {625, 625}, {626, 626}, {627, 627}, {628, 628}, {629, 629}, {640, 649}, {690, 699},
    {700, 709}, {729, 729}, {730, 739}, {740, 740}, {741, 741}, {742, 742}, {743, 743}, {744, 744},
    {745, 745}, {746, 746}, {750, 750}, {754, 755}, {759, 759}, {760, 769}, {770, 771}, {773, 773},
    {775, 775}, {777, 777}, {778, 779}, {780, 780}, {784, 784}, {786, 786}, {789, 790}, {800, 839},
    {840, 849}, {850, 850}, {858, 858}, {859, 859}, {860, 860}, {865, 865}, {867, 867}, {868, 869},
    {870, 879}, {880, 880}, {884, 884}, {885, 885}, {888, 888}, {890, 890}, {893, 893}, {896, 896},
    {899, 899}, {900, 919}, {930, 939}, {940, 949}, {950, 950}, {951, 951}, {955, 955}, {958, 958},
    {960, 969}, {977, 977}, {978, 979}, {980, 980}, {981, 984}, {990, 999},
};

// Looks through the rows one by one because the table is not in strict order (490 to 499 stands
// before 460), which rules out a binary search. A prefix in a gap, such as 381, is refused.
bool PrefixoAtribuido(int prefixo) {
    for (const FaixaGS1& faixa : kPrefixosGS1) {
        if (faixa.primeiro <= prefixo && prefixo <= faixa.ultimo) return true;
    }
    return false;
}

// Expects digits only, and few enough for an int; the callers pass at most six. Leading zeros drop
// out, so "001" is 1.
int Numero(std::string_view digitos) {
    int valor = 0;
    for (const char c : digitos) valor = valor * 10 + (c - '0');
    return valor;
}

}  // namespace

// Padding to 13 lets one weighting serve bodies of 7, 11, 12 and 13 digits, as the added zeros
// contribute nothing to the sum. "1234567" gives 21 + 6 + 15 + 4 + 9 + 2 + 3 = 60, hence the digit
// 0.
std::string DigitoGTIN(std::string_view corpo) {
    const std::string padded = platform::ZeroPad(corpo, 13);
    // From the right, weights 3, 1, 3, ...: odd positions of the 13 weigh 3.
    int soma = 0;
    // p counts positions from 1, which lets the unsigned counter end the loop at 0 instead of
    // wrapping round.
    for (size_t p = padded.size(); p >= 1; --p) soma += (padded[p - 1] - '0') * (p % 2 == 1 ? 3 : 1);
    const int resto = soma % 10;
    // A remainder of 0 is handled apart because 10 - 0 would not be a single digit.
    return std::string(1, static_cast<char>('0' + (resto == 0 ? 0 : 10 - resto)));
}

void TDAZoValidador::ValidarGTIN() {
    if (!platform::StrIsNumber(fsDocto)) {
        fsMsgErro = "Código GTIN inválido, o código GTIN deve conter somente números.";
        return;
    }
    const size_t tamanho = fsDocto.size();
    // These lengths keep the body at 13 digits or fewer, the width that DigitoGTIN pads to.
    if (tamanho != 8 && tamanho != 12 && tamanho != 13 && tamanho != 14) {
        fsMsgErro = "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres.";
        return;
    }
    fsDigitoCalculado = DigitoGTIN(std::string_view(fsDocto).substr(0, tamanho - 1));
    if (fsDocto.back() != fsDigitoCalculado[0]) ErroDigito("Código GTIN inválido.", " Dígito calculado: ");
}

void TDAZoValidador::ValidarPrefixoGTIN() {
    ValidarGTIN();
    // Relies on fsMsgErro being empty after a valid number; a text left there from before would
    // also stop the check here.
    if (!fsMsgErro.empty()) return;

    // A GTIN-8 keeps its prefix after six leading zeros; the longer forms after
    // the indicator digit of a GTIN-14.
    const std::string gtin14 = platform::ZeroPad(platform::Trim(fsDocto), 14);
    const std::string_view s = gtin14;
    // "7891234567895" is padded to "07891234567895"; its first six digits are not all zero, so the
    // prefix is 789. "12345670" becomes "00000012345670" and yields 123. A 12-digit code gets two
    // zeros in front, so its prefix is a 0 followed by its own first two digits.
    const int prefixo = Numero(Numero(s.substr(0, 6)) != 0 ? s.substr(1, 3) : s.substr(6, 3));
    if (!PrefixoAtribuido(prefixo)) {
        // Quotes fsDocumento rather than fsDocto, the working text that the checks may adjust.
        fsMsgErro = "Prefixo \"" + std::to_string(prefixo) + "\" do GTIN \"" + fsDocumento + "\" informado inválido";
    }
}

}  // namespace quorlen::common
