#pragma once
// The INI form's rows of the groups that have a field table
// (fiscal/nfe/campos), made from the table at compile time: one INI row per
// table row, in the table's order, which is the order the form writes its
// keys in. A row's keys are its INI keys (Campo::Ini), else its tag; the
// writer puts out Campo::ChaveEscritaIni. The kind of value follows the
// member: a text, a whole number (lenient: a key that is not one counts as
// absent), a decimal into a double or into Currency, a date-time written as
// the date alone (tcDat) or as date and time (tcDatHor), a code through the
// row's code table; a CNPJ-or-CPF member is a text. A group row becomes a
// row the walkers pass over: the child group is a section or family of its
// own, or its rows join the section where the form says so (Por).
//
// What the form alone does with a row (a default, a strict number, a date
// written with its time, a condition, a key order of its own) is said with
// the modifiers of TabelaIni, by tag, in the unit that describes the section.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "fiscal/nfe/campos/Campo.h"
#include "fiscal/nfe_component/ini/IniCampos.h"

namespace quorlen::nfecomp::ini {

// A table's INI rows with the tag of each, so that the form can adjust them.
template <typename T, std::size_t N>
struct TabelaIni {
    std::array<Campo<T>, N> linhas;
    std::array<std::string_view, N> tags;

    // The row of the tag as f makes it (f takes and gives a Campo<T>).
    template <typename F>
    constexpr TabelaIni Com(std::string_view tag, F f) const {
        TabelaIni t = *this;
        t.linhas[Posicao(tag)] = f(t.linhas[Posicao(tag)]);
        return t;
    }
    // The row of the tag replaced by linha: a child group's rows joining the
    // section (Grupo of IniCampos.h).
    constexpr TabelaIni Por(std::string_view tag, Campo<T> linha) const {
        TabelaIni t = *this;
        t.linhas[Posicao(tag)] = linha;
        return t;
    }
    // The two rows in each other's place: where the form writes its keys in
    // an order of its own.
    constexpr TabelaIni Trocar(std::string_view a, std::string_view b) const {
        TabelaIni t = *this;
        std::swap(t.linhas[Posicao(a)], t.linhas[Posicao(b)]);
        std::swap(t.tags[Posicao(a)], t.tags[Posicao(b)]);
        return t;
    }

    // The row of the tag moved to just after the row of depoisDe, the rows
    // between them shifting by one place: where the form writes a key
    // elsewhere than the layout has it.
    constexpr TabelaIni Mover(std::string_view tag, std::string_view depoisDe) const {
        TabelaIni t = *this;
        const auto de = static_cast<std::ptrdiff_t>(Posicao(tag));
        const auto para = static_cast<std::ptrdiff_t>(Posicao(depoisDe)) + 1;
        const auto girar = [&](auto& a) {
            if (para <= de) std::rotate(a.begin() + para, a.begin() + de, a.begin() + de + 1);
            else std::rotate(a.begin() + de, a.begin() + de + 1, a.begin() + para);
        };
        girar(t.linhas);
        girar(t.tags);
        return t;
    }

    // The row of the tag, for a section whose other keys are not of this
    // table.
    constexpr Campo<T> Linha(std::string_view tag) const { return linhas[Posicao(tag)]; }

    // The table without the row of the tag: a field the form keeps under
    // another row (an older tag of the layout, an alias of that row).
    constexpr TabelaIni<T, N - 1> Sem(std::string_view tag) const {
        TabelaIni<T, N - 1> t{};
        const std::size_t fora = Posicao(tag);
        for (std::size_t i = 0, j = 0; i < N; ++i) {
            if (i == fora) continue;
            t.linhas[j] = linhas[i];
            t.tags[j] = tags[i];
            ++j;
        }
        return t;
    }

    constexpr operator std::span<const Campo<T>>() const { return linhas; }  // NOLINT: read as rows

private:
    constexpr std::size_t Posicao(std::string_view tag) const {
        for (std::size_t i = 0; i < N; ++i)
            if (tags[i] == tag) return i;
        throw std::logic_error("tag fora da tabela");
    }
};

template <typename T, std::size_t N>
constexpr std::span<const Campo<T>> Linhas(const TabelaIni<T, N>& tabela) {
    return tabela.linhas;
}

// ---- one table row as an INI row ----

template <typename T>
constexpr Chaves ChavesIni(const nfe::campos::Campo<T>& linha) {
    return Chaves{linha.ChaveIni(0), linha.ChaveIni(1), linha.ChaveIni(2)};
}

template <const auto& Tabela, std::size_t I>
constexpr auto LinhaIni() {
    constexpr const auto& linha = Tabela[I];
    using T = typename std::remove_cvref_t<decltype(linha)>::Objeto;
    constexpr auto membro = linha.membro;
    const Chaves chaves = ChavesIni(linha);
    const std::string_view escrita = linha.ChaveEscritaIni();
    if constexpr (std::holds_alternative<std::string T::*>(membro)) {
        return Campo<T>{chaves, escrita, Tipo::Texto, ReferenciaPara<std::get<std::string T::*>(membro)>()};
    } else if constexpr (std::holds_alternative<nfe::campos::MembroCNPJouCPF<T>>(membro)) {
        constexpr auto documento = std::get<nfe::campos::MembroCNPJouCPF<T>>(membro).membro;
        return Campo<T>{chaves, escrita, Tipo::Texto, ReferenciaPara<documento>()};
    } else if constexpr (std::holds_alternative<int32_t T::*>(membro)) {
        return Campo<T>{chaves, escrita, Tipo::Inteiro, ReferenciaPara<std::get<int32_t T::*>(membro)>()};
    } else if constexpr (std::holds_alternative<Currency T::*>(membro)) {
        return Campo<T>{chaves, escrita, Tipo::Moeda, ReferenciaPara<std::get<Currency T::*>(membro)>()};
    } else if constexpr (std::holds_alternative<double T::*>(membro)) {
        constexpr Tipo tipo = linha.tipo == nfe::campos::tcDat      ? Tipo::Data
                              : linha.tipo == nfe::campos::tcDatHor ? Tipo::DataHora
                                                                    : Tipo::Real;
        return Campo<T>{chaves, escrita, tipo, ReferenciaPara<std::get<double T::*>(membro)>()};
    } else if constexpr (std::holds_alternative<CodigoDe<T>>(membro)) {
        return Campo<T>{chaves, escrita, Tipo::Codigo, std::get<CodigoDe<T>>(membro)};
    } else {
        return Campo<T>{Chaves{}, {}, Tipo::Texto, Referencia<T, std::string>{}};
    }
}

// The INI rows of a field table (an inline constexpr array of campos).
template <const auto& Tabela>
constexpr auto LinhasDe() {
    constexpr std::size_t N = std::size(Tabela);
    using T = typename std::remove_cvref_t<decltype(Tabela[0])>::Objeto;
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return TabelaIni<T, N>{{LinhaIni<Tabela, I>()...}, {Tabela[I].tag...}};
    }
    (std::make_index_sequence<N>());
}

// The rows of a child group whose fields the model keeps in the parent's own
// object: they join the parent's section in the group row's place.
template <const auto& Tabela, typename T>
constexpr Campo<T> GrupoNoMesmoObjeto() {
    const GrupoDe<T> grupo{
        [](Leitura& l, const std::string& secao, T& alvo) { LerCampos(l, secao, alvo, Linhas(Tabela)); },
        [](Escrita& e, const std::string& secao, const T& fonte) { EscreverCampos(e, secao, fonte, Linhas(Tabela)); }};
    return {Chaves{}, {}, Tipo::Grupo, grupo};
}

// ---- the form's usual adjustments ----

// The text read when no key is present.
constexpr auto Padrao(std::string_view texto) {
    return [texto](auto campo) { return campo.Padrao(texto); };
}

}  // namespace quorlen::nfecomp::ini
