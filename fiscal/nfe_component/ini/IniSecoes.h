#pragma once
// The sections of the NF-e INI form. A section holds one object of the model
// (a group) or one entry of a list (a family of numbered sections); it may
// carry sections of its own, numbered after it (the numbers of every outer
// level come first: NVE001002 is the second NVE entry of the first item).
// Descriptions are data; two templates walk them, reading and writing, and
// both directions go through the same list in the same order, the writer's.
#include <span>
#include <string>
#include <string_view>

#include "fiscal/nfe_component/componente/NFeException.h"
#include "fiscal/nfe_component/ini/IniCampos.h"
#include "platform/Text.h"

namespace quorlen::nfecomp::ini {

// One section or family below an object of type R, whatever its description's
// type; numeros are the numbers of the outer levels.
template <typename R>
struct Secao {
    void (*ler)(Leitura&, R&, const std::string& numeros);
    void (*escrever)(Escrita&, const R&, const std::string& numeros);
};

template <typename R>
void LerSecoes(Leitura& l, R& objeto, std::span<const Secao<R>> secoes, const std::string& numeros) {
    for (const Secao<R>& secao : secoes) secao.ler(l, objeto, numeros);
}

template <typename R>
void EscreverSecoes(Escrita& e, const R& objeto, std::span<const Secao<R>> secoes, const std::string& numeros) {
    for (const Secao<R>& secao : secoes) secao.escrever(e, objeto, numeros);
}

// A section of one object of type T.
template <typename T>
struct DescSecao {
    using Objeto = T;

    Nomes nomes;
    std::span<const LinhaIni<T>> campos;
    Teste leitura = {};
    bool (*escreverSe)(const Contexto&, const T&) = nullptr;
    // Read only when this one is read, written only when this one is.
    std::span<const Secao<T>> internas = {};
};

// Which entries of a list the writer puts out; each keeps its position as its
// number, so a gap ends the family when the text is read back.
enum class Filtro {
    Todos,
    AtePrimeiroQueFalha,  // up to the first entry whose condition fails
    SoOsQuePassam,        // every entry whose condition holds
};

// A family of numbered sections, one per entry of a list of T.
template <typename T>
struct DescFamilia {
    Nomes nomes;
    std::span<const LinhaIni<T>> campos;
    // The reader stops at the first number that does not pass.
    Teste parada;
    int largura = 3;
    // Runs on a new entry before its rows are read, with the entry's number.
    void (*inicio)(T&, int numero) = nullptr;
    Filtro filtro = Filtro::Todos;
    bool (*condicao)(const Contexto&, const T&) = nullptr;
    std::span<const Secao<T>> internas = {};
};

// The highest number a width can write: 9, 99, 999.
int MaiorNumero(int largura);
// Raised when an entry's position cannot be written in the family's width.
[[noreturn]] void ListaLongaDemais(std::string_view familia, int maximo);

template <typename T, std::size_t N>
constexpr std::span<const Secao<T>> Secoes(const Secao<T> (&secoes)[N]) {
    return secoes;
}

// ---- lists as they stand in the model ----

template <typename L>
L& Lista(nfe::ReplaceableList<L>& lista) {
    return *lista;
}
template <typename L>
const L& Lista(const nfe::ReplaceableList<L>& lista) {
    return *lista;
}
template <typename L>
L& Lista(L& lista) {
    return lista;
}

// ---- walking one description ----

template <typename R, const auto& D, auto... Caminho>
void LerUnica(Leitura& l, R& raiz, const std::string& numeros) {
    // The description may name a base of the object (its plain fields).
    typename std::remove_cvref_t<decltype(D)>::Objeto& objeto = Acessar<Caminho...>(raiz);
    const std::string secao = l.Secao(D.nomes, numeros);
    if (!l.Passa(D.leitura, secao)) return;
    LerCampos(l, secao, objeto, D.campos);
    LerSecoes(l, objeto, D.internas, numeros);
}

template <typename R, const auto& D, auto... Caminho>
void EscreverUnica(Escrita& e, const R& raiz, const std::string& numeros) {
    const typename std::remove_cvref_t<decltype(D)>::Objeto& objeto = Acessar<Caminho...>(raiz);
    if (D.escreverSe != nullptr && !D.escreverSe(e, objeto)) return;
    EscreverCampos(e, std::string(D.nomes.Escrita()) + numeros, objeto, D.campos);
    EscreverSecoes(e, objeto, D.internas, numeros);
}

template <typename R, const auto& D, auto... Caminho>
void LerFamilia(Leitura& l, R& raiz, const std::string& numeros) {
    auto& lista = Lista(Acessar<Caminho...>(raiz));
    const int maximo = MaiorNumero(D.largura);
    for (int n = 1; n <= maximo; ++n) {
        const std::string numero = numeros + platform::IntToStrZero(n, D.largura);
        const std::string secao = l.Secao(D.nomes, numero);
        if (!l.Passa(D.parada, secao)) return;
        auto& entrada = lista.New();
        if (D.inicio != nullptr) D.inicio(entrada, n);
        LerCampos(l, secao, entrada, D.campos);
        LerSecoes(l, entrada, D.internas, numero);
    }
}

template <typename R, const auto& D, auto... Caminho>
void EscreverFamilia(Escrita& e, const R& raiz, const std::string& numeros) {
    const auto& lista = Lista(Acessar<Caminho...>(raiz));
    const int maximo = MaiorNumero(D.largura);
    for (int p = 0; p < lista.Count(); ++p) {
        const auto& entrada = lista.Items(p);
        if (D.filtro != Filtro::Todos && !D.condicao(e, entrada)) {
            if (D.filtro == Filtro::AtePrimeiroQueFalha) return;
            continue;
        }
        if (p + 1 > maximo) ListaLongaDemais(D.nomes.Escrita(), maximo);
        const std::string numero = numeros + platform::IntToStrZero(p + 1, D.largura);
        EscreverCampos(e, std::string(D.nomes.Escrita()) + numero, entrada, D.campos);
        EscreverSecoes(e, entrada, D.internas, numero);
    }
}

// ---- descriptions as list entries ----

// The section of the object at the path below R (R itself for no path).
template <const auto& D, auto... Caminho>
constexpr auto Unica() {
    using R = typename RaizDoCaminho<typename std::remove_cvref_t<decltype(D)>::Objeto, Caminho...>::Tipo;
    return Secao<R>{&LerUnica<R, D, Caminho...>, &EscreverUnica<R, D, Caminho...>};
}

// The family of the list at the path below R.
template <const auto& D, auto... Caminho>
constexpr auto Familia() {
    using R = RaizDe<Caminho...>;
    return Secao<R>{&LerFamilia<R, D, Caminho...>, &EscreverFamilia<R, D, Caminho...>};
}

}  // namespace quorlen::nfecomp::ini
