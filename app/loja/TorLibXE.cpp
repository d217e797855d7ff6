/*
 * Small stateless helpers for formatting text and numbers and for handling paths and files.
 * Slicing and searching decode UTF-8 into code points, work on those, and turn indexes into
 * 1-based positions. File operations use the error_code forms, so a file system failure comes back
 * as false. CriarPastas builds on the path helpers, and NumeroParaTexto on the left padding.
 */
#include "app/loja/TorLibXE.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::app {

namespace fs = std::filesystem;
using platform::CodePointsToUtf8;
using platform::LengthCP;
using platform::Utf8ToCodePoints;

namespace {

// A zero or negative count gives an empty text, so the padding routines can pass their difference
// unchecked.
std::string Repetir(char caractere, int vezes) {
    return vezes > 0 ? std::string(static_cast<size_t>(vezes), caractere) : std::string();
}

}  // namespace

std::string CopiaDesde(std::string_view texto, int inicio, int quantidade) {
    const std::u32string cps = Utf8ToCodePoints(texto);
    const int total = static_cast<int>(cps.size());
    const int de = std::max(inicio, 1);
    if (de > total) return {};
    // For "abcde" from 4, resto is 2: a count of 9 is clamped to 2, and -1 takes both characters.
    const int resto = total - de + 1;
    const int n = quantidade == -1 ? resto : std::clamp(quantidade, 0, resto);
    return CodePointsToUtf8(std::u32string_view(cps).substr(static_cast<size_t>(de - 1), static_cast<size_t>(n)));
}

int PosicaoUltima(std::string_view sub, std::string_view texto) {
    const std::u32string s = Utf8ToCodePoints(sub);
    const std::u32string t = Utf8ToCodePoints(texto);
    // An empty sub would match at every position, so it is answered before the search.
    if (s.empty()) return 0;
    int ultima = 0;
    // Stepping by one character finds overlapping hits: "aa" in "aaa" gives 2.
    for (size_t at = t.find(s); at != std::u32string::npos; at = t.find(s, at + 1)) ultima = static_cast<int>(at) + 1;
    return ultima;
}

std::string PastaDoArquivo(std::string_view caminho, char separador) {
    const size_t ultimo = caminho.rfind(separador);
    if (ultimo != std::string_view::npos) return std::string(caminho.substr(0, ultimo + 1));
    if (caminho.find(':') != std::string_view::npos) return CopiaDesde(caminho, 1, 2);
    return {};
}

bool CopiarArquivo(const std::string& origem, const std::string& destino, uint8_t sobrescrever) {
    const auto opcao = sobrescrever == 1 ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        std::error_code erro;
        const bool copiou = fs::copy_file(origem, destino, opcao, erro);
        // Without replacing, a target that is already there is the wanted end
        // state; with replacing, only a copy that really ran is.
        if (copiou || (sobrescrever != 1 && fs::exists(destino, erro))) return true;
    }
    return false;
}

bool PastaExiste(const std::string& pasta) {
    std::error_code erro;
    return fs::exists(pasta, erro);
}

bool CriarPastas(std::string_view caminho) {
    // Separators are unified first because PastaDoArquivo looks for only one kind.
    std::string pasta =
        platform::ReplaceAll(caminho, SeparadorPasta == '/' ? "\\" : "/", std::string(1, SeparadorPasta));
    if (pasta.find('.') != std::string::npos) pasta = ComBarraFinal(PastaDoArquivo(pasta, SeparadorPasta));
    if (PastaExiste(pasta)) return true;
    std::error_code erro;
    fs::create_directories(pasta, erro);
    // The disk is asked again because create_directories also returns false when it had nothing to
    // create.
    return PastaExiste(pasta);
}

std::string ComBarraFinal(std::string_view caminho) {
    std::string pasta = platform::Trim(caminho);
    if (!pasta.empty() && pasta.back() != SeparadorPasta) pasta += SeparadorPasta;
    return pasta;
}

std::string CompletaDireita(std::string_view texto, int tamanho, char caractere) {
    // Width counts characters: "ção" is five bytes but gets two fillers at width 5.
    return std::string(texto) + Repetir(caractere, tamanho - LengthCP(texto));
}

std::string CompletaEsquerda(std::string_view texto, int tamanho, char caractere) {
    return Repetir(caractere, tamanho - LengthCP(texto)) + std::string(texto);
}

std::string NumeroParaTexto(double valor, int largura, int decimais) {
    if (largura == 0) {
        const double inteiro = std::nearbyint(valor);
        // The negated test also rejects NaN; 2^63 itself is excluded because int64_t ends one
        // below it.
        if (!(inteiro >= -0x1p63 && inteiro < 0x1p63)) throw platform::ERangeError();
        char numero[24];
        // to_chars writes no terminator, so the text is bounded by the returned end.
        const auto fim = std::to_chars(numero, numero + sizeof numero, static_cast<int64_t>(inteiro)).ptr;
        return std::string(numero, fim);
    }
    std::string texto = platform::FloatToStrFixed(valor, 8);
    const size_t ponto = texto.find('.');
    // With two decimals, 1.999 becomes "1.99"; the min keeps all eight when more are asked for.
    if (decimais > 0) texto = texto.substr(0, std::min(texto.size(), ponto + 1 + static_cast<size_t>(decimais)));
    else texto = texto.substr(0, ponto);
    return CompletaEsquerda(texto, largura, ' ');
}

std::string MoedaParaTexto(platform::Currency valor) { return valor.ToString('.'); }

std::string TirarZerosEsquerda(std::string_view texto, int tamanho) {
    std::string resto = platform::Trim(texto);
    while (resto.size() > 1 && resto.front() == '0') {
        resto.erase(0, 1);
        // "000123" with tamanho 4 loses two zeros and stops at "0123".
        if (tamanho > 0 && LengthCP(resto) == tamanho) break;
    }
    return resto;
}

}  // namespace quorlen::app
