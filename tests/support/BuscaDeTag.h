#pragma once
// The plain text search that the tag index stands in for: the position of the
// first "<" + nome + fim lying wholly in [de, ate) of the text, the text's
// ASCII letters upper-cased first when semCaixa; npos when there is none. The
// index's tests and its fuzz target hold every answer of the index to it.
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace quorlen::test {

inline size_t BuscaSimplesDeTag(std::string_view texto, std::string_view nome, char fim, bool semCaixa, size_t de,
                                size_t ate) {
    constexpr size_t npos = std::string_view::npos;
    const std::string alvo = semCaixa ? platform::UpperCaseAscii(texto) : std::string(texto);
    const std::string trecho = alvo.substr(de, ate == npos ? npos : ate - de);
    const size_t p = trecho.find("<" + std::string(nome) + fim);
    return p == npos ? npos : p + de;
}

}  // namespace quorlen::test
