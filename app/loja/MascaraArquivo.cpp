/*
 * Compares a file name with a mask after turning both into upper-case code points, so that "?"
 * stands for one character and not one byte.
 */
#include "app/loja/MascaraArquivo.h"

#include <string>

#include "platform/CodePage.h"
#include "platform/Text.h"

namespace quorlen::app {

namespace {

bool Confere(std::u32string_view nome, std::u32string_view mascara) {
    size_t n = 0, m = 0;
    size_t estrela = std::u32string_view::npos, retorno = 0;
    while (n < nome.size()) {
        if (m < mascara.size() && (mascara[m] == U'?' || mascara[m] == nome[n])) {
            ++n;
            ++m;
        } else if (m < mascara.size() && mascara[m] == U'*') {
            // The asterisk takes nothing at first; its place and the name's are kept for a retry.
            estrela = m++;
            retorno = n;
        } else if (estrela != std::u32string_view::npos) {
            // On a mismatch the latest asterisk takes one more character: with "*.XML" and
            // "A.B.XML", "B" against "X" sends the match back to just after "A.".
            m = estrela + 1;
            n = ++retorno;
        } else {
            return false;
        }
    }
    while (m < mascara.size() && mascara[m] == U'*') ++m;
    return m == mascara.size();
}

std::u32string Maiusculas(std::string_view texto) { return platform::Utf8ToCodePoints(platform::UpperCaseText(texto)); }

}  // namespace

bool NomeConfereMascara(std::string_view nome, std::string_view mascara) {
    const std::u32string n = Maiusculas(nome);
    const std::u32string m = Maiusculas(mascara);
    if (Confere(n, m)) return true;
    const std::u32string_view semExtensao(m);
    return semExtensao.size() >= 2 && semExtensao.substr(semExtensao.size() - 2) == U".*" &&
           n.find(U'.') == std::u32string::npos && Confere(n, semExtensao.substr(0, semExtensao.size() - 2));
}

}  // namespace quorlen::app
