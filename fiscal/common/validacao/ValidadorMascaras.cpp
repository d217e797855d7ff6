// The masks of the validator: fixed slices of a prepared text, and the state
// registration masks laid in from the right.
#include <array>

#include "fiscal/common/validacao/Validador.h"
#include "platform/CodePage.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

// Lays the characters of texto into the "#" of padrao from the left; the other
// characters of padrao are copied. Characters beyond the last "#" are dropped
// and missing ones leave their "#" out, as slices of a short text would.
std::string Fatiar(std::string_view texto, std::string_view padrao) {
    // Working on code points, not bytes, makes an accented letter fill one "#" and keeps it from
    // being split between two.
    const std::u32string caracteres = platform::Utf8ToCodePoints(texto);
    std::string resultado;
    size_t proximo = 0;
    for (const char c : padrao) {
        if (c != '#') {
            resultado.push_back(c);
        } else if (proximo < caracteres.size()) {
            // The index moves only when a character is laid in, so separators use up none of the
            // text.
            platform::AppendUtf8(resultado, caracteres[proximo++]);
        }
    }
    return resultado;
}

// Which registrations of a UF a mask row applies to, by the length n of the
// text and its first character.
enum class CondicaoMascara { Sempre, TamanhoAcimaDe, TamanhoIgual, ComecaComP };

// One row of the table below. tamanho is the limit that the length conditions compare with; the
// Sempre rows carry 0, which is not read.
struct MascaraUF {
    std::string_view uf;
    CondicaoMascara condicao;
    int tamanho;
    std::string_view mascara;
};

// The first row of the UF whose condition holds gives the mask.
constexpr std::array kMascarasIE = {
    MascaraUF{"AC", CondicaoMascara::Sempre, 0, "**.***.***/***-**"},
    MascaraUF{"AL", CondicaoMascara::Sempre, 0, "*********"},
    MascaraUF{"AP", CondicaoMascara::Sempre, 0, "*********"},
    MascaraUF{"ES", CondicaoMascara::Sempre, 0, "*********"},
    MascaraUF{"MA", CondicaoMascara::Sempre, 0, "*********"},
    MascaraUF{"PI", CondicaoMascara::Sempre, 0, "*********"},
    MascaraUF{"AM", CondicaoMascara::Sempre, 0, "**.***.***-*"},
    MascaraUF{"GO", CondicaoMascara::Sempre, 0, "**.***.***-*"},
    MascaraUF{"MS", CondicaoMascara::Sempre, 0, "**.***.***-*"},
    MascaraUF{"SE", CondicaoMascara::Sempre, 0, "**.***.***-*"},
    MascaraUF{"BA", CondicaoMascara::Sempre, 0, "*******-**"},
    MascaraUF{"CE", CondicaoMascara::Sempre, 0, "********-*"},
    MascaraUF{"PB", CondicaoMascara::Sempre, 0, "********-*"},
    MascaraUF{"RR", CondicaoMascara::Sempre, 0, "********-*"},
    MascaraUF{"DF", CondicaoMascara::Sempre, 0, "***********-**"},
    MascaraUF{"MT", CondicaoMascara::Sempre, 0, "**********-*"},
    MascaraUF{"MG", CondicaoMascara::Sempre, 0, "***.***.***/****"},
    MascaraUF{"PA", CondicaoMascara::Sempre, 0, "**-******-*"},
    MascaraUF{"PR", CondicaoMascara::Sempre, 0, "***.*****-**"},
    MascaraUF{"PE", CondicaoMascara::TamanhoAcimaDe, 9, "**.*.***.*******-*"},
    MascaraUF{"PE", CondicaoMascara::Sempre, 0, "*******-**"},
    MascaraUF{"RJ", CondicaoMascara::Sempre, 0, "**.***.**-*"},
    MascaraUF{"RN", CondicaoMascara::TamanhoAcimaDe, 9, "**.*.***.***-*"},
    MascaraUF{"RN", CondicaoMascara::Sempre, 0, "**.***.***-*"},
    MascaraUF{"RS", CondicaoMascara::Sempre, 0, "***/*******"},
    MascaraUF{"RO", CondicaoMascara::TamanhoAcimaDe, 13, "*************-*"},
    MascaraUF{"RO", CondicaoMascara::Sempre, 0, "***.*****-*"},
    MascaraUF{"SC", CondicaoMascara::Sempre, 0, "***.***.***"},
    MascaraUF{"SP", CondicaoMascara::ComecaComP, 1, "*-********.*/***"},
    MascaraUF{"SP", CondicaoMascara::Sempre, 0, "***.***.***.***"},
    MascaraUF{"TO", CondicaoMascara::TamanhoIgual, 11, "**.**.******-*"},
    MascaraUF{"TO", CondicaoMascara::Sempre, 0, "**.***.***-*"},
};

// n counts the code points of ie. For ComecaComP the length test stands first, so front() is never
// called on an empty text.
bool Atende(const MascaraUF& linha, std::string_view ie, int n) {
    switch (linha.condicao) {
    case CondicaoMascara::Sempre: return true;
    case CondicaoMascara::TamanhoAcimaDe: return n > linha.tamanho;
    case CondicaoMascara::TamanhoIgual: return n == linha.tamanho;
    case CondicaoMascara::ComecaComP: return n > linha.tamanho && ie.front() == 'P';
    }
    return false;
}

}  // namespace

// Punctuation goes first, then zeros fill up to eleven digits: "1234567890" becomes "01234567890"
// and comes out as "012.345.678-90".
std::string MascararCPF(std::string_view texto) {
    return Fatiar(platform::ZeroPad(platform::OnlyNumber(texto), 11), "###.###.###-##");
}

// Letters are kept here, unlike in MascararCPF, so an alphanumeric number keeps its characters.
std::string MascararCNPJ(std::string_view texto) {
    return Fatiar(platform::ZeroPad(platform::OnlyAlphaNum(texto), 14), "##.###.###/####-##");
}

std::string MascararCAEPF(std::string_view texto) {
    return Fatiar(platform::ZeroPad(platform::OnlyNumber(texto), 14), "###.###.###/###-##");
}

// Only exactly 14 letters and digits take the CNPJ mask. Any other length goes to MascararCPF,
// which drops letters and pads. The empty test comes first because padding would turn an empty
// text into a row of zeros.
std::string MascararCNPJouCPF(std::string_view texto) {
    const std::string alfanumerico = platform::OnlyAlphaNum(texto);
    if (alfanumerico.empty()) return {};
    return alfanumerico.size() == 14 ? MascararCNPJ(alfanumerico) : MascararCPF(alfanumerico);
}

// Nothing is padded, and the hyphen of the mask is copied even when the text ends before it:
// "abc1234" gives "ABC-1234" and "ab1" gives "AB1-".
std::string MascararPlaca(std::string_view texto) {
    return Fatiar(platform::UpperCaseAscii(platform::Trim(texto)), "###-####");
}

// The text is trimmed but not filtered, so characters other than digits keep their places. "12345"
// is padded to "0012345" and gives "001234-5".
std::string MascararCheque(std::string_view texto) {
    return Fatiar(platform::ZeroPad(platform::Trim(texto), 7), "######-#");
}

std::string MascararPIS(std::string_view texto) {
    return Fatiar(platform::ZeroPad(platform::Trim(texto), 11), "##.#####.###.#");
}

// Five digits are read as the leading part and filled on the right: "01310" gives "01310-000". Six
// or more are read as a whole code that lost leading zeros: "1310100" gives "01310-100".
std::string MascararCEP(std::string_view texto) {
    std::string cep = platform::OnlyNumber(texto);
    // This must run before the next line: "1310" becomes "01310" here and only then counts as a
    // five-digit prefix.
    if (cep.size() < 5) cep = platform::ZeroPad(cep, 5);
    cep = cep.size() == 5 ? platform::PadRight(cep, 8, '0') : platform::ZeroPad(cep, 8);
    return Fatiar(cep, "#####-###");
}

std::string MascararSUFRAMA(std::string_view texto) { return std::string(texto); }

// A state that is not in the table gets one "*" per character, so a text of that length passes
// through AplicarMascara without separators.
std::string MascaraIE(std::string_view ie, std::string_view uf) {
    const int n = platform::LengthCP(ie);
    const std::string sigla = platform::UpperCaseAscii(uf);
    for (const MascaraUF& linha : kMascarasIE) {
        // The first match wins, so a conditional row has to stand before the Sempre row of its
        // state. For PE, 14 characters take the long mask, while 9 fail "more than 9" and fall to
        // "*******-**".
        if (linha.uf == sigla && Atende(linha, ie, n)) return std::string(linha.mascara);
    }
    return std::string(static_cast<size_t>(n), '*');
}

// The exemption word is returned exactly as passed, with its case and blanks; otherwise its
// letters would be laid into the mask of the state.
std::string MascararIE(std::string_view ie, std::string_view uf) {
    if (platform::UpperCaseAscii(platform::Trim(ie)) == "ISENTO") return std::string(ie);
    return AplicarMascara(platform::OnlyAlphaNum(ie), MascaraIE(ie, uf));
}

// Filling from the right keeps the last characters aligned with the end of the mask. "12345678" in
// "**.***.***-*" gives "01.234.567-8": the ninth "*" finds no character left and becomes 0. With
// more characters than "*", the leftmost ones are dropped.
std::string AplicarMascara(std::string_view valor, std::string_view mascara) {
    const std::u32string caracteres = platform::Utf8ToCodePoints(platform::Trim(valor));
    std::u32string resultado = platform::Utf8ToCodePoints(mascara);
    size_t restantes = caracteres.size();
    // The test reads i before lowering it, so the body sees the last index down to 0, and an empty
    // mask skips the loop without the unsigned index wrapping.
    for (size_t i = resultado.size(); i-- > 0;) {
        if (resultado[i] == U'*') resultado[i] = restantes > 0 ? caracteres[--restantes] : U'0';
    }
    return platform::CodePointsToUtf8(resultado);
}

}  // namespace quorlen::common
