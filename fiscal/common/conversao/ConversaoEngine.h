#pragma once
// The one engine behind every code table of the fiscal documents. A table is an
// array of rows {text, value}; the row order is part of the table, because a
// value may stand in several rows (several codes read into it) and a text may
// stand in several rows too. The rule of matching, ties and failures lives here
// and nowhere else:
//  - text to value: every row is scanned, the text compared without regard to
//    letter case and without trimming; the LAST matching row wins; when nothing
//    matches, ok is false and the FIRST row's value is the answer;
//  - value to text: every row is scanned, the LAST row holding the value wins;
//    a value without a row gives the empty text.
// The few tables that match differently (the state table, the transit-guide
// type) use the exact first-match look-ups at the end of this file.
#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/Text.h"

namespace quorlen::common {

template <typename V>
struct TLinhaConversao {
    std::string_view Texto;
    V Valor;
};

// The value type of a table: an array, std::array or span of TLinhaConversao.
template <typename Tabela>
using ValorDaTabela = std::remove_cvref_t<decltype(std::begin(std::declval<const Tabela&>())->Valor)>;

// Whether a code is a row's text, letter case aside (platform::SameText),
// compared in place: a look-up compares its text with row after row, and
// codes are a character or two, which a call costs more than comparing.
constexpr bool MesmoCodigo(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && platform::UpperAscii(a[i]) != platform::UpperAscii(b[i])) return false;
    return true;
}

template <typename Tabela>
ValorDaTabela<Tabela> TextoParaEnumerado(bool& ok, std::string_view texto, const Tabela& tabela) {
    // The last matching row wins: the first one met from the end.
    const auto* const linhas = std::data(tabela);
    for (std::size_t i = std::size(tabela); i-- > 0;) {
        if (MesmoCodigo(texto, linhas[i].Texto)) {
            ok = true;
            return linhas[i].Valor;
        }
    }
    ok = false;
    return linhas[0].Valor;
}

template <typename Tabela>
std::string EnumeradoParaTexto(ValorDaTabela<Tabela> valor, const Tabela& tabela) {
    std::string_view resultado;
    for (const auto& linha : tabela) {
        if (linha.Valor == valor) resultado = linha.Texto;
    }
    return std::string(resultado);
}

// The document-object-model readers keep copies of the pair under their own
// names; they are the same rule, so they are the same code.
template <typename Tabela>
ValorDaTabela<Tabela> TextoParaEnumeradoXml(bool& ok, std::string_view texto, const Tabela& tabela) {
    return TextoParaEnumerado(ok, texto, tabela);
}

template <typename Tabela>
std::string EnumeradoParaTextoXml(ValorDaTabela<Tabela> valor, const Tabela& tabela) {
    return EnumeradoParaTexto(valor, tabela);
}

// For tables that hold one row per member in member order: the text at the
// member's ordinal, no scan. An ordinal past the table gives the empty text.
template <typename Tabela>
std::string EnumeradoParaTextoPorIndice(ValorDaTabela<Tabela> valor, const Tabela& tabela) {
    const auto indice = static_cast<std::size_t>(valor);
    if (indice >= std::size(tabela)) return std::string();
    return std::string(std::data(tabela)[indice].Texto);
}

// A table whose rows follow the members of E in order, one code each: row i
// pairs codigos[i] with the member of ordinal i.
template <typename E, std::size_t N>
constexpr std::array<TLinhaConversao<E>, N> TabelaNaOrdemDosMembros(const std::string_view (&codigos)[N]) {
    std::array<TLinhaConversao<E>, N> tabela{};
    for (std::size_t i = 0; i < N; ++i) tabela[i] = {codigos[i], static_cast<E>(i)};
    return tabela;
}

// One text column of a table with several (a code written and another read,
// say), as a table of the engine: row i pairs linhas[i].*texto with
// linhas[i].*valor.
template <typename Linha, std::size_t N, typename V>
constexpr std::array<TLinhaConversao<V>, N> ColunaDaTabela(const Linha (&linhas)[N], std::string_view Linha::*texto,
                                                           V Linha::*valor) {
    std::array<TLinhaConversao<V>, N> tabela{};
    for (std::size_t i = 0; i < N; ++i) tabela[i] = {linhas[i].*texto, linhas[i].*valor};
    return tabela;
}

// The first row whose text is equal, letter case included; nullptr when none.
template <typename Tabela>
const TLinhaConversao<ValorDaTabela<Tabela>>* PrimeiraLinhaComTextoExato(std::string_view texto,
                                                                         const Tabela& tabela) {
    for (const auto& linha : tabela) {
        if (linha.Texto == texto) return &linha;
    }
    return nullptr;
}

// The first row holding the value; nullptr when none.
template <typename Tabela>
const TLinhaConversao<ValorDaTabela<Tabela>>* PrimeiraLinhaComValor(ValorDaTabela<Tabela> valor,
                                                                    const Tabela& tabela) {
    for (const auto& linha : tabela) {
        if (linha.Valor == valor) return &linha;
    }
    return nullptr;
}

}  // namespace quorlen::common
