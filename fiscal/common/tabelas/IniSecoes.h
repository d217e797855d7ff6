#pragma once
// Internal to fiscal/common/tabelas, fiscal/nfe_component, fiscal/cfe_sat: the
// sections of the INI forms (the NF-e's and the CF-e's). A section holds one
// object of the model (a group) or one entry of a list (a family of numbered
// sections); it may carry sections of its own, numbered after it (the numbers
// of every outer level come first: NVE001002 is the second NVE entry of the
// first item). Descriptions are data; two templates walk them, reading and
// writing, and both directions go through the same list in the same order,
// the writer's.
#include <span>
#include <string>
#include <string_view>

#include "fiscal/common/tabelas/IniCampos.h"
#include "fiscal/common/tabelas/Subgrupo.h"
#include "platform/Text.h"

namespace quorlen::common::tabelas::ini {

// One section or family below an object of type R, whatever its description's
// type; numeros are the numbers of the outer levels. C is the form's context.
template <typename R, typename C>
struct Secao {
    void (*ler)(LeituraCom<C>&, R&, const std::string& numeros);
    void (*escrever)(EscritaCom<C>&, const R&, const std::string& numeros);
};

template <typename R, typename C>
void LerSecoes(LeituraCom<C>& l, R& objeto, std::span<const Secao<R, C>> secoes, const std::string& numeros) {
    for (const Secao<R, C>& secao : secoes) secao.ler(l, objeto, numeros);
}

template <typename R, typename C>
void EscreverSecoes(EscritaCom<C>& e, const R& objeto, std::span<const Secao<R, C>> secoes,
                    const std::string& numeros) {
    for (const Secao<R, C>& secao : secoes) secao.escrever(e, objeto, numeros);
}

// A section of one object of type T.
template <typename T, typename C>
struct DescSecao {
    using Objeto = T;
    using ContextoDoFormulario = C;

    Nomes nomes;
    std::span<const LinhaIni<T, C>> campos;
    Teste leitura = {};
    bool (*escreverSe)(const C&, const T&) = nullptr;
    // Read only when this one is read, written only when this one is.
    std::span<const Secao<T, C>> internas = {};
    // Runs on the object before its rows are read, when the section is read.
    void (*inicio)(T&) = nullptr;
};

// Which entries of a list the writer puts out; each keeps its position as its
// number, so a gap ends the family when the text is read back.
enum class Filtro {
    Todos,
    AtePrimeiroQueFalha,  // up to the first entry whose condition fails
    SoOsQuePassam,        // every entry whose condition holds
};

// A family of numbered sections, one per entry of a list of T.
template <typename T, typename C>
struct DescFamilia {
    using ContextoDoFormulario = C;

    Nomes nomes;
    std::span<const LinhaIni<T, C>> campos;
    // The reader stops at the first number that does not pass.
    Teste parada;
    int largura = 3;
    // Runs on a new entry before its rows are read, with the entry's number.
    void (*inicio)(T&, int numero) = nullptr;
    Filtro filtro = Filtro::Todos;
    bool (*condicao)(const C&, const T&) = nullptr;
    std::span<const Secao<T, C>> internas = {};
    // The reader takes the alias at a number whose descriptive section does
    // not pass, where it would otherwise take it only when that section is
    // missing.
    bool aliasSeNaoPassa = false;
};

// The highest number a width can write: 9, 99, 999.
int MaiorNumero(int largura);

// Reads the entries of a numbered family: ler(secao, n) for n = 1, 2, ...,
// the section the prefix and n in the width, until ler says the family has
// ended (false) or the width can number no more.
template <typename Ler>
void LerNumeradas(std::string_view prefixo, int largura, Ler ler) {
    const int maximo = MaiorNumero(largura);
    for (int n = 1; n <= maximo; ++n)
        if (!ler(std::string(prefixo) + platform::IntToStrZero(n, largura), n)) return;
}

// The number, in the width, of a family's entry at position p (from 0);
// raises when the width cannot write it, rather than number two entries
// alike.
std::string NumeroDaEntrada(std::string_view familia, int largura, int p);

template <typename T, typename C, std::size_t N>
constexpr std::span<const Secao<T, C>> Secoes(const Secao<T, C> (&secoes)[N]) {
    return secoes;
}

// ---- walking one description ----

template <typename D>
using ContextoDaDescricao = typename std::remove_cvref_t<D>::ContextoDoFormulario;

template <typename R, const auto& D, auto... Caminho>
void LerUnica(LeituraCom<ContextoDaDescricao<decltype(D)>>& l, R& raiz, const std::string& numeros) {
    // The description may name a base of the object (its plain fields).
    typename std::remove_cvref_t<decltype(D)>::Objeto& objeto = Acessar<Caminho...>(raiz);
    const std::string secao = l.Secao(D.nomes, numeros);
    if (!l.Passa(D.leitura, secao)) return;
    if (D.inicio != nullptr) D.inicio(objeto);
    LerCampos(l, secao, objeto, D.campos);
    LerSecoes(l, objeto, D.internas, numeros);
}

template <typename R, const auto& D, auto... Caminho>
void EscreverUnica(EscritaCom<ContextoDaDescricao<decltype(D)>>& e, const R& raiz, const std::string& numeros) {
    const typename std::remove_cvref_t<decltype(D)>::Objeto& objeto = Acessar<Caminho...>(raiz);
    if (D.escreverSe != nullptr && !D.escreverSe(e, objeto)) return;
    EscreverCampos(e, std::string(D.nomes.Escrita()) + numeros, objeto, D.campos);
    EscreverSecoes(e, objeto, D.internas, numeros);
}

// The section of a family's entry the reader takes; empty when the entry
// does not pass the family's test, which ends the family.
std::string SecaoDaEntrada(const LeitorIni& l, const Nomes& nomes, const Teste& parada, bool aliasSeNaoPassa,
                           const std::string& numero);

// Every entry of a family read into a new entry of the list, up to the first
// number that does not pass. Lista gives New(): the model's list, or one seen
// without its type (ListaSemTipo).
template <const auto& D, typename Lista>
void LerEntradas(LeituraCom<ContextoDaDescricao<decltype(D)>>& l, Lista&& lista, const std::string& numeros) {
    LerNumeradas(numeros, D.largura, [&](const std::string& numero, int n) {
        const std::string secao = SecaoDaEntrada(l, D.nomes, D.parada, D.aliasSeNaoPassa, numero);
        if (secao.empty()) return false;
        auto& entrada = lista.New();
        if (D.inicio != nullptr) D.inicio(entrada, n);
        LerCampos(l, secao, entrada, D.campos);
        LerSecoes(l, entrada, D.internas, numero);
        return true;
    });
}

// Every entry of a list the family's filter lets through, each numbered by
// its position. Lista gives Count() and Items(i).
template <const auto& D, typename Lista>
void EscreverEntradas(EscritaCom<ContextoDaDescricao<decltype(D)>>& e, const Lista& lista, const std::string& numeros) {
    for (int p = 0; p < lista.Count(); ++p) {
        const auto& entrada = lista.Items(p);
        if (D.filtro != Filtro::Todos && !D.condicao(e, entrada)) {
            if (D.filtro == Filtro::AtePrimeiroQueFalha) return;
            continue;
        }
        const std::string numero = numeros + NumeroDaEntrada(D.nomes.Escrita(), D.largura, p);
        EscreverCampos(e, std::string(D.nomes.Escrita()) + numero, entrada, D.campos);
        EscreverSecoes(e, entrada, D.internas, numero);
    }
}

template <typename R, const auto& D, auto... Caminho>
void LerFamilia(LeituraCom<ContextoDaDescricao<decltype(D)>>& l, R& raiz, const std::string& numeros) {
    LerEntradas<D>(l, EntradasDe(Acessar<Caminho...>(raiz)), numeros);
}

template <typename R, const auto& D, auto... Caminho>
void EscreverFamilia(EscritaCom<ContextoDaDescricao<decltype(D)>>& e, const R& raiz, const std::string& numeros) {
    EscreverEntradas<D>(e, EntradasDe(Acessar<Caminho...>(raiz)), numeros);
}

// ---- descriptions as list entries ----

// The section of the object at the path below R (R itself for no path).
template <const auto& D, auto... Caminho>
constexpr auto Unica() {
    using R = typename RaizDoCaminho<typename std::remove_cvref_t<decltype(D)>::Objeto, Caminho...>::Tipo;
    return Secao<R, ContextoDaDescricao<decltype(D)>>{&LerUnica<R, D, Caminho...>, &EscreverUnica<R, D, Caminho...>};
}

// The family of the list at the path below R.
template <const auto& D, auto... Caminho>
constexpr auto Familia() {
    using R = RaizDe<Caminho...>;
    return Secao<R, ContextoDaDescricao<decltype(D)>>{&LerFamilia<R, D, Caminho...>,
                                                      &EscreverFamilia<R, D, Caminho...>};
}

}  // namespace quorlen::common::tabelas::ini
