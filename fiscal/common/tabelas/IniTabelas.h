#pragma once
// Internal to fiscal/common/tabelas, fiscal/nfe_component, fiscal/cfe_sat: the
// INI form's rows of the groups that have a field table (Campo.h), made from
// the table at compile time: one INI row per table row, in the table's order,
// which is the order the form writes its keys in. A row's keys are its INI keys
// (Campo::Ini), else its tag; the writer puts out Colunas::ChaveEscritaIni.
// The kind of value follows the member: a text, a whole number (lenient: a key
// that is not one counts as absent), a decimal into a double or into Currency,
// a date-time written as the date alone (tcDat) or as date and time
// (tcDatHor), a code through the row's code table; a CNPJ-or-CPF member is a
// text. A group row becomes a row the walkers pass over: the child group is a
// section or family of its own, or its rows join the section where the form
// says so (Por); a Subgrupo row becomes the section the form gives its table
// (SecaoDeSubgrupo), else the section of its tag (SecaoDoSubgrupo).
//
// What the form alone does with a row (a default, a strict number, a date
// written with its time, a condition, a key order of its own) is said with
// the modifiers of TabelaIni, by tag, in the unit that describes the section.
#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "fiscal/common/tabelas/Campo.h"
#include "fiscal/common/tabelas/IniCampos.h"
#include "fiscal/common/tabelas/IniSecoes.h"
#include "fiscal/common/tabelas/Subgrupo.h"

namespace quorlen::common::tabelas::ini {

// A table's INI rows with the tag of each, so that the form can adjust them.
template <typename T, std::size_t N, typename C>
struct TabelaIni {
    std::array<LinhaIni<T, C>, N> linhas;
    std::array<std::string_view, N> tags;

    // The row of the tag as f makes it (f takes and gives a LinhaIni<T, C>).
    template <typename F>
    constexpr TabelaIni Com(std::string_view tag, F f) const {
        TabelaIni t = *this;
        t.linhas[Posicao(tag)] = f(t.linhas[Posicao(tag)]);
        return t;
    }
    // Every row as f makes it.
    template <typename F>
    constexpr TabelaIni Todas(F f) const {
        TabelaIni t = *this;
        for (LinhaIni<T, C>& linha : t.linhas) linha = f(linha);
        return t;
    }
    // The row of the tag replaced by linha: a child group's rows joining the
    // section (NaMesmaSecao of IniCampos.h), or a row of code of its own (Propria).
    constexpr TabelaIni Por(std::string_view tag, LinhaIni<T, C> linha) const {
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

    // The row of the tag taken out and put back just after the row of
    // depoisDe, or first when depoisDe is empty; the rows between move up or
    // down one place. Where the form writes a row far from its place in the
    // layout.
    constexpr TabelaIni Mover(std::string_view tag, std::string_view depoisDe) const {
        TabelaIni t = *this;
        std::size_t de = Posicao(tag);
        const std::size_t para = depoisDe.empty() ? 0 : Posicao(depoisDe) + (Posicao(depoisDe) < de ? 1 : 0);
        for (; de > para; --de) {
            std::swap(t.linhas[de], t.linhas[de - 1]);
            std::swap(t.tags[de], t.tags[de - 1]);
        }
        for (; de < para; ++de) {
            std::swap(t.linhas[de], t.linhas[de + 1]);
            std::swap(t.tags[de], t.tags[de + 1]);
        }
        return t;
    }

    // The table with one row more at its end, of code of the form's own
    // (Propria) and named nome for the other modifiers.
    constexpr TabelaIni<T, N + 1, C> Mais(std::string_view nome, LinhaIni<T, C> linha) const {
        TabelaIni<T, N + 1, C> t{};
        for (std::size_t i = 0; i < N; ++i) {
            t.linhas[i] = linhas[i];
            t.tags[i] = tags[i];
        }
        t.linhas[N] = linha;
        t.tags[N] = nome;
        return t;
    }

    // The row of the tag, for a section whose other keys are not of this
    // table.
    constexpr LinhaIni<T, C> LinhaDaTag(std::string_view tag) const { return linhas[Posicao(tag)]; }

    // The rows in the order of the tags given, every tag of the table once:
    // where the form's key order is its own throughout.
    constexpr TabelaIni NaOrdem(const std::string_view (&ordem)[N]) const {
        TabelaIni t = *this;
        for (std::size_t i = 0; i < N; ++i) {
            for (std::size_t j = 0; j < i; ++j)
                if (ordem[j] == ordem[i]) throw std::logic_error("tag repetida na ordem");
            t.linhas[i] = linhas[Posicao(ordem[i])];
            t.tags[i] = ordem[i];
        }
        return t;
    }

    // The rows from the tag primeira to the tag ultima, both included: the
    // part of a group a section keeps.
    constexpr std::span<const LinhaIni<T, C>> Trecho(std::string_view primeira, std::string_view ultima) const {
        return std::span<const LinhaIni<T, C>>(linhas).subspan(Posicao(primeira),
                                                               Posicao(ultima) - Posicao(primeira) + 1);
    }

    constexpr operator std::span<const LinhaIni<T, C>>() const { return linhas; }  // NOLINT: read as rows

private:
    constexpr std::size_t Posicao(std::string_view tag) const {
        for (std::size_t i = 0; i < N; ++i)
            if (tags[i] == tag) return i;
        throw std::logic_error("tag fora da tabela");
    }
};

template <typename T, std::size_t N, typename C>
constexpr std::span<const LinhaIni<T, C>> Linhas(const TabelaIni<T, N, C>& tabela) {
    return tabela.linhas;
}

// ---- the section of a Subgrupo row ----

// The section of a child group: its tag, followed by the numbers that end
// its parent's section (an item's group is numbered as its item).
std::string SecaoDoSubgrupo(std::string_view tag, const std::string& secaoPai);
// Reads the group's section, when the text has it, into the group's object
// inside the parent's: each row by its INI keys, as the form reads a row of
// the same member without modifiers (ausenteMantem: the form's rule for an
// absent key); its own Subgrupo rows likewise. A list's entries (SubgrupoLista)
// are the sections of the tag and the parent's numbers followed by 001, 002...
// up to the first whose first required row holds no text or "FIM", each read
// into a new entry at the list's end, as the families of IniSecoes.h read.
void LerSubgrupo(const LeitorIni& leitura, bool ausenteMantem, const std::string& secaoPai,
                 const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho, void* pai);
// Writes the group's section, every row under its writer's key; nothing for
// an optional group that is not present (GrupoEscrito, as the writer asks it).
// A list's entries each their numbered section, every entry.
void EscreverSubgrupo(EscritorIni& escrita, const std::string& secaoPai, const tabelas::Colunas& grupo,
                      const tabelas::GrupoFilho& filho, bool (*presenteSe)(const void*), const void* pai);

// ---- the section the form gives a Subgrupo's table ----

// What the form does with the group of a Subgrupo row of the table: its own
// section or its parent's, with the form's rows (LinhasDe<table>() and its
// modifiers), or a list's family of its own. The walk finds it by the table
// when it reaches the row, through the form's context C: `static const
// SecaoDeSubgrupo<C>* SecaoDaTabela(const Colunas* tabela)`, null for a table
// the form says nothing of (whose group is the section of its tag). Made by
// NaSecaoDoPai, NaSecaoPropria, NaFamilia and NaOrdemDoFormulario; objeto is
// the group's object (a list's, the list) as filho reaches it.
template <typename C>
struct SecaoDeSubgrupo {
    const Colunas* tabela = nullptr;
    void (*ler)(LeituraCom<C>&, const std::string& secaoPai, const GrupoFilho& filho, void* objeto) = nullptr;
    void (*escrever)(EscritaCom<C>&, const std::string& secaoPai, const GrupoFilho& filho,
                     const void* objeto) = nullptr;
};

template <typename C>
const SecaoDeSubgrupo<C>* SecaoDaTabela(const Colunas* tabela) {
    if constexpr (requires { C::SecaoDaTabela(tabela); }) {
        return C::SecaoDaTabela(tabela);
    } else {
        return nullptr;
    }
}

// The numbers that end a section's name (an item's group is numbered as its
// item).
std::string NumerosDaSecao(const std::string& secao);

// The group's rows (Ini, the form's rows of Tabela) in its parent's section,
// read and written whatever they hold: a group the form keeps with its
// parent's fields (the carrier in Transportador).
template <const auto& Tabela, const auto& Ini>
constexpr auto NaSecaoDoPai() {
    using T = typename std::remove_cvref_t<decltype(Tabela[0])>::Objeto;
    using C = ContextoDe<decltype(Linhas(Ini))>;
    static_assert(std::is_same_v<decltype(Linhas(Ini)), std::span<const LinhaIni<T, C>>>,
                  "the form's rows are not of the table's group");
    return SecaoDeSubgrupo<C>{&Tabela[0],
                              [](LeituraCom<C>& l, const std::string& secao, const GrupoFilho&, void* o) {
                                  LerCampos(l, secao, *static_cast<T*>(o), Linhas(Ini));
                              },
                              [](EscritaCom<C>& e, const std::string& secao, const GrupoFilho&, const void* o) {
                                  EscreverCampos(e, secao, *static_cast<const T*>(o), Linhas(Ini));
                              }};
}

// The group in the section D describes (its names, rows, test and inner
// sections), numbered as its parent's section ends.
template <const auto& Tabela, const auto& D>
constexpr auto NaSecaoPropria() {
    using T = typename std::remove_cvref_t<decltype(Tabela[0])>::Objeto;
    using C = ContextoDaDescricao<decltype(D)>;
    static_assert(std::is_same_v<T, typename std::remove_cvref_t<decltype(D)>::Objeto>,
                  "the section is not of the table's group");
    return SecaoDeSubgrupo<C>{&Tabela[0],
                              [](LeituraCom<C>& l, const std::string& secao, const GrupoFilho&, void* o) {
                                  LerUnica<T, D>(l, *static_cast<T*>(o), NumerosDaSecao(secao));
                              },
                              [](EscritaCom<C>& e, const std::string& secao, const GrupoFilho&, const void* o) {
                                  EscreverUnica<T, D>(e, *static_cast<const T*>(o), NumerosDaSecao(secao));
                              }};
}

// A list of the model reached from a SubgrupoLista row, seen through its
// entries' functions, as a family adds to it (New) and writes it (Count,
// Items).
template <typename T>
struct ListaSemTipo {
    const EntradasDaLista& entradas;
    void* lista;
    T& New() const { return *static_cast<T*>(entradas.nova(lista)); }
};
template <typename T>
struct ListaLidaSemTipo {
    const EntradasDaLista& entradas;
    const void* lista;
    int Count() const { return entradas.quantas(lista); }
    const T& Items(int i) const { return *static_cast<const T*>(entradas.entrada(lista, i)); }
};

// The entries of a SubgrupoLista row's list in the family D describes (its
// names, width, stop test, first steps, writer's filter and inner sections),
// numbered as its parent's section ends: a family whose name, width or rules
// are not the tag's three-digit sections.
template <const auto& Tabela, const auto& D>
constexpr auto NaFamilia() {
    using T = typename std::remove_cvref_t<decltype(Tabela[0])>::Objeto;
    using C = ContextoDaDescricao<decltype(D)>;
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(D)>, DescFamilia<T, C>>,
                  "the family is not of the table's entries");
    return SecaoDeSubgrupo<C>{
        &Tabela[0],
        [](LeituraCom<C>& l, const std::string& secao, const GrupoFilho& filho, void* lista) {
            LerEntradas<D>(l, ListaSemTipo<T>{*filho.entradas, lista}, NumerosDaSecao(secao));
        },
        [](EscritaCom<C>& e, const std::string& secao, const GrupoFilho& filho, const void* lista) {
            EscreverEntradas<D>(e, ListaLidaSemTipo<T>{*filho.entradas, lista}, NumerosDaSecao(secao));
        }};
}

// A group or list whose sections the form reads and writes from its own list
// of sections, in a place of the text the table's order does not give: the
// walk passes its row over.
template <const auto& Tabela, typename C>
constexpr auto NaOrdemDoFormulario() {
    return SecaoDeSubgrupo<C>{&Tabela[0], nullptr, nullptr};
}

// A group with no section of its own whose rows are all child groups (the
// totals): the sections of its groups, in its table's order, numbered as the
// numbers given. The object at the path below R; no path, the object the
// rows are of (a document's root).
template <const auto& Ini, auto... Caminho>
constexpr auto SoSubgrupos() {
    using R = std::conditional_t<sizeof...(Caminho) == 0, ObjetoDe<decltype(Linhas(Ini))>, RaizDe<Caminho...>>;
    using C = ContextoDe<decltype(Linhas(Ini))>;
    static_assert(
        [] {
            for (const auto& linha : Linhas(Ini))
                if (linha.tipo != Tipo::Grupo) return false;
            return true;
        }(),
        "a group without a section holds child groups only");
    return Secao<R, C>{[](LeituraCom<C>& l, R& raiz, const std::string& numeros) {
                           LerCampos(l, numeros, Acessar<Caminho...>(raiz), Linhas(Ini));
                       },
                       [](EscritaCom<C>& e, const R& raiz, const std::string& numeros) {
                           EscreverCampos(e, numeros, Acessar<Caminho...>(raiz), Linhas(Ini));
                       }};
}

// ---- one table row as an INI row ----

template <typename T>
constexpr Chaves ChavesDaLinha(const tabelas::Campo<T>& linha) {
    return Chaves{linha.ChaveIni(0), linha.ChaveIni(1), linha.ChaveIni(2)};
}

// The member of a table's row, reached through the row itself: a member of a
// base of the group's class is no template argument.
template <typename V, typename T>
constexpr auto MembroDaLinha(const tabelas::Campo<T>& linha) {
    if constexpr (std::is_same_v<V, tabelas::MembroCNPJouCPF<T>>) return std::get<V>(linha.membro).membro;
    else return std::get<V T::*>(linha.membro);
}

template <const auto& Tabela, std::size_t I, typename V>
constexpr auto ReferenciaDaLinha() {
    using T = typename std::remove_cvref_t<decltype(Tabela[I])>::Objeto;
    using M = std::conditional_t<std::is_same_v<V, tabelas::MembroCNPJouCPF<T>>, std::string, V>;
    return Referencia<T, M>{[](T& r) -> M& { return r.*MembroDaLinha<V>(Tabela[I]); },
                            [](const T& r) -> const M& { return r.*MembroDaLinha<V>(Tabela[I]); }};
}

template <const auto& Tabela, std::size_t I, typename C>
constexpr auto LinhaIniDe() {
    constexpr const auto& linha = Tabela[I];
    using T = typename std::remove_cvref_t<decltype(linha)>::Objeto;
    using L = LinhaIni<T, C>;
    constexpr auto membro = linha.membro;
    const Chaves chaves = ChavesDaLinha(linha);
    const std::string_view escrita = linha.ChaveEscritaIni();
    if constexpr (std::holds_alternative<std::string T::*>(membro)) {
        return L{chaves, escrita, Tipo::Texto, ReferenciaDaLinha<Tabela, I, std::string>()};
    } else if constexpr (std::holds_alternative<tabelas::MembroCNPJouCPF<T>>(membro)) {
        return L{chaves, escrita, Tipo::Texto, ReferenciaDaLinha<Tabela, I, tabelas::MembroCNPJouCPF<T>>()};
    } else if constexpr (std::holds_alternative<int32_t T::*>(membro)) {
        return L{chaves, escrita, Tipo::Inteiro, ReferenciaDaLinha<Tabela, I, int32_t>()};
    } else if constexpr (std::holds_alternative<Currency T::*>(membro)) {
        return L{chaves, escrita, Tipo::Moeda, ReferenciaDaLinha<Tabela, I, Currency>()};
    } else if constexpr (std::holds_alternative<double T::*>(membro)) {
        constexpr Tipo tipo = linha.tipo == tcDat ? Tipo::Data : linha.tipo == tcDatHor ? Tipo::DataHora : Tipo::Real;
        return L{chaves, escrita, tipo, ReferenciaDaLinha<Tabela, I, double>()};
    } else if constexpr (std::holds_alternative<MembroCodigo<T>>(membro)) {
        return L{chaves, escrita, Tipo::Codigo, std::get<MembroCodigo<T>>(membro)};
    } else if constexpr (std::holds_alternative<tabelas::MembroGrupo>(membro)) {
        // A Subgrupo row's group is its section; any other group row reads
        // and writes nothing here.
        const GrupoDe<T, C> grupo{[](LeituraCom<C>& l, const std::string& secao, T& pai) {
                                      const auto* filho = Tabela[I].Filho();
                                      if (filho == nullptr) return;
                                      if (const auto* propria = SecaoDaTabela<C>(filho->tabela)) {
                                          if (propria->ler != nullptr)
                                              propria->ler(l, secao, *filho, filho->objeto(&pai));
                                      } else LerSubgrupo(l, C::kAusenteMantem, secao, Tabela[I], *filho, &pai);
                                  },
                                  [](EscritaCom<C>& e, const std::string& secao, const T& pai) {
                                      const auto* filho = Tabela[I].Filho();
                                      if (filho == nullptr) return;
                                      if (const auto* propria = SecaoDaTabela<C>(filho->tabela)) {
                                          if (propria->escrever != nullptr)
                                              propria->escrever(e, secao, *filho, filho->objetoLido(&pai));
                                      } else
                                          EscreverSubgrupo(e, secao, Tabela[I], *filho, Tabela[I].RegraDePresenca(),
                                                           &pai);
                                  }};
        return L{Chaves{}, {}, Tipo::Grupo, grupo};
    } else {
        return L{Chaves{}, {}, Tipo::Texto, Referencia<T, std::string>{}};
    }
}

// The INI rows of a field table (an inline constexpr array of rows), for the
// form of context C.
template <const auto& Tabela, typename C>
constexpr auto LinhasDe() {
    constexpr std::size_t N = std::size(Tabela);
    using T = typename std::remove_cvref_t<decltype(Tabela[0])>::Objeto;
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return TabelaIni<T, N, C>{{LinhaIniDe<Tabela, I, C>()...}, {Tabela[I].tag...}};
    }
    (std::make_index_sequence<N>());
}

// The rows of two tables of the same object, a's then b's: a child group the
// form keeps in its parent's section, on the same object (the card in the
// payment; the group rows of a stay, passed over).
template <typename T, std::size_t N, std::size_t M, typename C>
constexpr TabelaIni<T, N + M, C> Juntar(const TabelaIni<T, N, C>& a, const TabelaIni<T, M, C>& b) {
    TabelaIni<T, N + M, C> t{};
    for (std::size_t i = 0; i < N; ++i) {
        t.linhas[i] = a.linhas[i];
        t.tags[i] = a.tags[i];
    }
    for (std::size_t i = 0; i < M; ++i) {
        t.linhas[N + i] = b.linhas[i];
        t.tags[N + i] = b.tags[i];
    }
    return t;
}

// ---- the form's usual adjustments ----

// The text read when no key is present.
constexpr auto Padrao(std::string_view texto) {
    return [texto](auto campo) { return campo.Padrao(texto); };
}

// A row the form does not carry: neither read nor written.
inline constexpr auto ForaDoIni = [](auto campo) { return campo.SoEscrita().SoLeitura(); };
// A row the form reads only.
inline constexpr auto SoLeitura = [](auto campo) { return campo.SoLeitura(); };
// A row the form writes only.
inline constexpr auto SoEscrita = [](auto campo) { return campo.SoEscrita(); };
// The keys a row is read by, whatever the writer's is.
constexpr auto LidaPor(std::string_view a, std::string_view b = {}) {
    return [a, b](auto campo) { return campo.LidaPor(a, b); };
}

}  // namespace quorlen::common::tabelas::ini
