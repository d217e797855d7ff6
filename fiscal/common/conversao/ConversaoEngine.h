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
// A table the compiler sees is looked up from text to value through an index
// of its codes (TextoParaEnumerado<Tabela>), which keeps the same rule.
// The few tables that match differently (the state table, the transit-guide
// type) use the exact first-match look-ups at the end of this file.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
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

// A table's codes indexed when the program is built, for the look-ups a
// reader makes by the thousand per document (an item's tax situations, read
// once per form of the tax, most of them absent): a code, letter case folded,
// is one key of at most seven characters and its length, found in a few
// probes of an open-addressed table instead of a comparison per row. A table
// holding a longer code is not indexed and is scanned.
template <std::size_t Linhas>
struct TIndiceDeCodigos {
    static constexpr std::size_t kCasas = std::bit_ceil(2 * Linhas + 2);
    static constexpr std::size_t kMaximo = 7;

    bool indexado = true;
    std::array<std::uint64_t, kCasas> chaves{};
    // The row of the key in each place, -1 where none is.
    std::array<int, kCasas> linhas{};

    // The code's key: its length, then its characters upper-cased.
    static constexpr bool Chave(std::string_view texto, std::uint64_t& chave) {
        if (texto.size() > kMaximo) return false;
        chave = texto.size();
        for (std::size_t i = 0; i < texto.size(); ++i)
            chave |= std::uint64_t{static_cast<unsigned char>(platform::UpperAscii(texto[i]))} << (8 * (i + 1));
        return true;
    }
    static constexpr std::size_t Casa(std::uint64_t chave) {
        return static_cast<std::size_t>((chave * 0x9E3779B97F4A7C15u) >> 40) & (kCasas - 1);
    }
    // The row holding the key, -1 when none does.
    constexpr int LinhaDaChave(std::uint64_t chave) const {
        for (std::size_t casa = Casa(chave);; casa = (casa + 1) & (kCasas - 1))
            if (linhas[casa] < 0 || chaves[casa] == chave) return linhas[casa];
    }
};

template <const auto& Tabela>
constexpr auto IndiceDeCodigos() {
    TIndiceDeCodigos<std::size(Tabela)> indice;
    indice.linhas.fill(-1);
    for (std::size_t i = 0; i < std::size(Tabela); ++i) {
        std::uint64_t chave = 0;
        if (!indice.Chave(std::data(Tabela)[i].Texto, chave)) indice.indexado = false;
        std::size_t casa = indice.Casa(chave);
        while (indice.linhas[casa] >= 0 && indice.chaves[casa] != chave) casa = (casa + 1) & (indice.kCasas - 1);
        // A later row of the same code replaces the earlier: the last wins.
        indice.chaves[casa] = chave;
        indice.linhas[casa] = static_cast<int>(i);
    }
    return indice;
}

template <const auto& Tabela>
inline constexpr auto kIndiceDeCodigos = IndiceDeCodigos<Tabela>();

// TextoParaEnumerado over a table the compiler sees, through its index: the
// same answers, the same ok.
template <const auto& Tabela>
ValorDaTabela<std::remove_cvref_t<decltype(Tabela)>> TextoParaEnumerado(bool& ok, std::string_view texto) {
    constexpr const auto& indice = kIndiceDeCodigos<Tabela>;
    if constexpr (!indice.indexado) {
        return TextoParaEnumerado(ok, texto, Tabela);
    } else {
        std::uint64_t chave = 0;
        const int linha = indice.Chave(texto, chave) ? indice.LinhaDaChave(chave) : -1;
        ok = linha >= 0;
        return std::data(Tabela)[ok ? linha : 0].Valor;
    }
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
template <typename L, std::size_t N, typename V>
constexpr std::array<TLinhaConversao<V>, N> ColunaDaTabela(const L (&linhas)[N], std::string_view L::*texto,
                                                           V L::*valor) {
    std::array<TLinhaConversao<V>, N> tabela{};
    for (std::size_t i = 0; i < N; ++i) tabela[i] = {linhas[i].*texto, linhas[i].*valor};
    return tabela;
}

// The first row whose text is equal, letter case included; nullptr when none.
template <typename Tabela>
const TLinhaConversao<ValorDaTabela<Tabela>>* PrimeiraLinhaComTextoExato(std::string_view texto, const Tabela& tabela) {
    for (const auto& linha : tabela) {
        if (linha.Texto == texto) return &linha;
    }
    return nullptr;
}

// The first row holding the value; nullptr when none.
template <typename Tabela>
const TLinhaConversao<ValorDaTabela<Tabela>>* PrimeiraLinhaComValor(ValorDaTabela<Tabela> valor, const Tabela& tabela) {
    for (const auto& linha : tabela) {
        if (linha.Valor == valor) return &linha;
    }
    return nullptr;
}

}  // namespace quorlen::common
