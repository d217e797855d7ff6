#pragma once
// The plain text search that the tag index stands in for: the position of the
// first "<" + nome + fim lying wholly in [de, ate) of the text and outside
// its opaque stretches, the text's ASCII letters upper-cased first when
// semCaixa; npos when there is none. And the plain listing of the text's tags
// that the index's own listing stands in for. The index's tests and its fuzz
// target hold every answer of the index to them.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Text.h"
#include "platform/XmlMarkup.h"

namespace quorlen::test {

// The stretches [start, end) of the text that hold no tag, read "<" by "<":
// comments, processing instructions, CDATA sections and declarations, each
// running to the text's end when it never closes. The declaration that opens
// a document ("<?xml " after white space at most) is none.
inline std::vector<std::pair<size_t, size_t>> TrechosOpacos(std::string_view texto) {
    constexpr size_t npos = std::string_view::npos;
    std::vector<std::pair<size_t, size_t>> trechos;
    const size_t primeiro = texto.find('<');
    for (size_t i = primeiro; i != npos; i = texto.find('<', i)) {
        const bool abertura = i == primeiro && texto.substr(i).starts_with("<?xml") && i + 5 < texto.size() &&
                              platform::IsXmlSpace(texto[i + 5]) &&
                              std::all_of(texto.begin(), texto.begin() + static_cast<long>(i), platform::IsXmlSpace);
        const auto opaco = platform::OpaqueMarkupAt(texto, i);
        if (!opaco || abertura) {
            ++i;
            continue;
        }
        const size_t fim = opaco->end == npos ? texto.size() : opaco->end;
        trechos.emplace_back(i, fim);
        i = fim;
    }
    return trechos;
}

// Whether a tag's name stops at this character.
inline bool FimDeNome(char c) { return c == '>' || c == ':' || c == '<' || platform::IsXmlSpace(c); }

// A tag as the plain listing finds it: its "<", the length of its name and
// the character its name stops at.
struct TagSimples {
    size_t posicao;
    size_t tamanho;
    char fim;
};

// Every "<" of the text outside its opaque stretches whose name (up to the
// first end mark or "<") stops at an end mark, in text order, read character
// by character.
inline std::vector<TagSimples> ListagemSimplesDeTags(std::string_view texto) {
    const auto opacos = TrechosOpacos(texto);
    std::vector<TagSimples> tags;
    for (size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '<' ||
            std::any_of(opacos.begin(), opacos.end(), [i](const auto& o) { return o.first <= i && i < o.second; }))
            continue;
        size_t fim = i + 1;
        while (fim < texto.size() && !FimDeNome(texto[fim])) ++fim;
        if (fim < texto.size() && texto[fim] != '<') tags.push_back({i, fim - i - 1, texto[fim]});
    }
    return tags;
}

inline size_t BuscaSimplesDeTag(std::string_view texto, std::string_view nome, char fim, bool semCaixa, size_t de,
                                size_t ate) {
    constexpr size_t npos = std::string_view::npos;
    const std::string_view parte = texto.substr(std::min(de, texto.size()), ate == npos ? npos : ate - de);
    const std::string trecho = semCaixa ? platform::UpperCaseAscii(parte) : std::string(parte);
    const std::string procurado = "<" + std::string(nome) + fim;
    size_t p = trecho.find(procurado);
    if (p == npos) return npos;
    const auto opacos = TrechosOpacos(texto);
    for (; p != npos; p = trecho.find(procurado, p + 1)) {
        const bool opaco = std::any_of(opacos.begin(), opacos.end(),
                                       [&](const auto& o) { return o.first <= p + de && p + de < o.second; });
        if (!opaco) return p + de;
    }
    return npos;
}

}  // namespace quorlen::test
