#pragma once
// Internal to fiscal/common/tabelas, fiscal/nfe_component, fiscal/cfe_sat: the
// rows of the INI forms (the NF-e's and the CF-e's). A row is one field of a
// section: the keys the reader tries by precedence, the key the writer puts
// out, the member (reached by a path of members from the section's object),
// the kind of its value and its default. A row may instead hold the rows of a
// sub-object that share the section (an address inside a party), or code of
// its own. A section's rows come as a span: of an array of rows here, or of a
// field table's rows made in IniTabelas.h; two templates walk them, one per
// direction. C is the form's context (IniArquivo.h): what its defaults and
// conditions see, and what an absent key does.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "fiscal/common/tabelas/Campo.h"
#include "fiscal/common/tabelas/IniArquivo.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/Numbers.h"

namespace quorlen::common::tabelas::ini {

using platform::Currency;
using platform::TDateTime;

enum class Tipo {
    Texto,
    Inteiro,         // a key that is not a whole number counts as absent
    InteiroEstrito,  // a value that is not a whole number raises EConvertError
    Moeda,           // a decimal into Currency, to the nearest 0.0001; a double so
                     // marked is written as money
    Real,            // a decimal into double; Currency so marked is written as a double
    DataHora,        // written as date and time
    Data,            // a date-time written as the date alone
    DataHoraFixa,    // written "dd/mm/yyyy hh:nn:ss" whatever the time
    Codigo,          // an enumeration through its pair of conversions
    Grupo,           // the rows of a sub-object, or a row of code of its own
};

constexpr bool EhDataHora(Tipo tipo) {
    return tipo == Tipo::DataHora || tipo == Tipo::Data || tipo == Tipo::DataHoraFixa;
}

// ---- members reached by a path ----

// The object a path starts from: the class of its first member, or T for an
// empty path.
template <typename T, auto... Caminho>
struct RaizDoCaminho {
    using Tipo = T;
};
template <typename T, auto Primeiro, auto... Resto>
struct RaizDoCaminho<T, Primeiro, Resto...> {
    using Tipo = typename tabelas::ClasseDoMembro<decltype(Primeiro)>::Tipo;
};
template <auto... Caminho>
using RaizDe = typename RaizDoCaminho<void, Caminho...>::Tipo;

template <auto... Caminho, typename R>
constexpr auto& Acessar(R& raiz) {
    // clang-format off
    return (raiz .* ... .* Caminho);
    // clang-format on
}

template <auto... Caminho>
using ValorDe = std::remove_cvref_t<decltype(Acessar<Caminho...>(std::declval<RaizDe<Caminho...>&>()))>;

template <typename T, typename V>
struct Referencia {
    V& (*mudar)(T&);
    const V& (*ler)(const T&);
};

template <auto... Caminho>
constexpr auto ReferenciaPara() {
    using R = RaizDe<Caminho...>;
    using V = ValorDe<Caminho...>;
    return Referencia<R, V>{[](R& r) -> V& { return Acessar<Caminho...>(r); },
                            [](const R& r) -> const V& { return Acessar<Caminho...>(r); }};
}

// The context of the plain rows the builders below make, which no default or
// condition looks at: such a row becomes a row of any form where it is used
// (LinhaIni's conversion), or by DoFormulario before a modifier that looks at
// the form's context.
struct SemContexto {};

// A sub-object's rows, or a row of code of its own (Propria), read and written
// by these two.
template <typename T, typename C>
struct GrupoDe {
    void (*ler)(LeituraCom<C>&, const std::string& secao, T&);
    void (*escrever)(EscritaCom<C>&, const std::string& secao, const T&);
};

template <typename T, typename C>
using MembroIni = std::variant<Referencia<T, std::string>, Referencia<T, int32_t>, Referencia<T, double>,
                               Referencia<T, Currency>, MembroCodigo<T>, GrupoDe<T, C>>;

template <typename T, typename C>
struct LinhaIni {
    using ContextoDoFormulario = C;
    using Objeto = T;

    Chaves chaves;
    std::string_view escrita;
    Tipo tipo;
    MembroIni<T, C> membro;
    // The text read when no key is present (and, for numbers, when none converts).
    std::string_view padrao = {};
    std::string (*padraoDe)(const C&, const T&) = nullptr;
    bool (*lerSe)(const C&, const T&) = nullptr;
    bool (*escreverSe)(const C&, const T&) = nullptr;
    bool soPreenchido = false;
    bool guarda = false;
    // Padrao or PadraoDe was given: a form whose absent keys keep the member
    // takes the default all the same.
    bool comPadrao = false;

    // The same member read and written in another form (a date-time with its time).
    constexpr LinhaIni Como(Tipo outro) const { return Com(&LinhaIni::tipo, outro); }
    constexpr LinhaIni SoLeitura() const { return Com(&LinhaIni::escrita, std::string_view()); }
    constexpr LinhaIni SoEscrita() const { return Com(&LinhaIni::chaves, Chaves{}); }
    constexpr LinhaIni Padrao(std::string_view texto) const {
        return Com(&LinhaIni::padrao, texto).Com(&LinhaIni::comPadrao, true);
    }
    constexpr LinhaIni PadraoDe(std::string (*padraoDe)(const C&, const T&)) const {
        return Com(&LinhaIni::padraoDe, padraoDe).Com(&LinhaIni::comPadrao, true);
    }
    constexpr LinhaIni LerSe(bool (*condicao)(const C&, const T&)) const { return Com(&LinhaIni::lerSe, condicao); }
    constexpr LinhaIni EscreverSe(bool (*condicao)(const C&, const T&)) const {
        return Com(&LinhaIni::escreverSe, condicao);
    }
    // Read by these keys, whatever the writer's is.
    constexpr LinhaIni LidaPor(std::string_view a, std::string_view b = {}, std::string_view c = {}) const {
        return Com(&LinhaIni::chaves, Chaves{a, b, c});
    }
    // The member is assigned only when the key read holds a non-empty text.
    constexpr LinhaIni SePreenchido() const { return Com(&LinhaIni::soPreenchido, true); }
    // A code whose text is no code of its table ends the reading of the
    // section's rows: the member takes the table's first value, the rows after
    // it keep what they hold.
    constexpr LinhaIni Guarda() const { return Com(&LinhaIni::guarda, true); }

    // The same row in the form of context D, for the modifiers that look at
    // that context (PadraoDe, LerSe, EscreverSe).
    template <typename D>
    constexpr LinhaIni<T, D> DoFormulario() const {
        return *this;
    }

    // The same row in a form of another context: a row of keys and a member
    // only (what the builders below make), which no context reaches.
    template <typename D>
    constexpr operator LinhaIni<T, D>() const {  // NOLINT: a plain row fits any form
        if (padraoDe != nullptr || lerSe != nullptr || escreverSe != nullptr ||
            std::holds_alternative<GrupoDe<T, C>>(membro))
            throw std::logic_error("linha com contexto de outro formulário");
        // Built from the alternative rather than assigned to one: every
        // compiler takes that as a constant expression.
        const MembroIni<T, D> outro = std::visit(
            [](const auto& m) -> MembroIni<T, D> {
                if constexpr (std::is_same_v<std::decay_t<decltype(m)>, GrupoDe<T, C>>) return MembroCodigo<T>{};
                else return m;
            },
            membro);
        return {chaves, escrita, tipo, outro, padrao, nullptr, nullptr, nullptr, soPreenchido, guarda, comPadrao};
    }

private:
    template <typename V, typename U>
    constexpr LinhaIni Com(V LinhaIni::*membro, U valor) const {
        LinhaIni c = *this;
        c.*membro = valor;
        return c;
    }
};

template <typename T, typename C, std::size_t N>
constexpr std::span<const LinhaIni<T, C>> Linhas(const LinhaIni<T, C> (&campos)[N]) {
    return campos;
}

// ---- the two walks ----

template <typename T, typename C>
void LerCampos(LeituraCom<C>& leitura, const std::string& secao, T& alvo, std::span<const LinhaIni<T, C>> campos);
template <typename T, typename C>
void EscreverCampos(EscritaCom<C>& escrita, const std::string& secao, const T& fonte,
                    std::span<const LinhaIni<T, C>> campos);

// ---- row builders: the first key is also the writer's ----

template <Tipo K, typename V, auto... Caminho>
constexpr LinhaIni<RaizDe<Caminho...>, SemContexto> LinhaDoTipo(std::string_view a, std::string_view b,
                                                                std::string_view c) {
    static_assert(std::is_same_v<ValorDe<Caminho...>, V>, "the row's kind does not fit the member");
    return {Chaves{a, b, c}, a, K, ReferenciaPara<Caminho...>()};
}

template <auto... Caminho>
constexpr auto Texto(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    return LinhaDoTipo<Tipo::Texto, std::string, Caminho...>(a, b, c);
}
template <auto... Caminho>
constexpr auto Inteiro(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    return LinhaDoTipo<Tipo::Inteiro, int32_t, Caminho...>(a, b, c);
}
template <auto... Caminho>
constexpr auto Real(std::string_view a, std::string_view b = {}) {
    return LinhaDoTipo<Tipo::Real, double, Caminho...>(a, b, {});
}
template <auto... Caminho>
constexpr auto Moeda(std::string_view a, std::string_view b = {}) {
    return LinhaDoTipo<Tipo::Moeda, Currency, Caminho...>(a, b, {});
}
template <auto... Caminho>
constexpr auto DataHora(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    return LinhaDoTipo<Tipo::DataHora, TDateTime, Caminho...>(a, b, c);
}

// Ler is the code table's reader (TextoParaX, with or without the success
// flag), Escrever its writer (XParaTexto).
template <auto Ler, auto Escrever, auto... Caminho>
constexpr LinhaIni<RaizDe<Caminho...>, SemContexto> Codigo(std::string_view a, std::string_view b = {},
                                                           std::string_view c = {}) {
    using R = RaizDe<Caminho...>;
    const MembroCodigo<R> codigo{
        [](R& r, std::string_view texto) { return tabelas::LerCodigo<Ler>(Acessar<Caminho...>(r), texto); },
        [](const R& r) { return std::string(Escrever(Acessar<Caminho...>(r))); }};
    return {Chaves{a, b, c}, a, Tipo::Codigo, codigo};
}

// The context of a table of rows, and the object its rows are of.
template <typename Linhas>
using ContextoDe =
    typename std::remove_cvref_t<decltype(*std::begin(std::declval<const Linhas&>()))>::ContextoDoFormulario;
template <typename Linhas>
using ObjetoDe = typename std::remove_cvref_t<decltype(*std::begin(std::declval<const Linhas&>()))>::Objeto;

// The rows of the sub-object at the path, in the same section.
template <const auto& Tabela, auto... Caminho>
constexpr auto NaMesmaSecao() {
    using R = RaizDe<Caminho...>;
    using C = ContextoDe<decltype(Linhas(Tabela))>;
    const GrupoDe<R, C> grupo{[](LeituraCom<C>& l, const std::string& secao, R& r) {
                                  LerCampos(l, secao, Acessar<Caminho...>(r), Linhas(Tabela));
                              },
                              [](EscritaCom<C>& e, const std::string& secao, const R& r) {
                                  EscreverCampos(e, secao, Acessar<Caminho...>(r), Linhas(Tabela));
                              }};
    return LinhaIni<R, C>{Chaves{}, {}, Tipo::Grupo, grupo};
}

// A row of code of its own: ler reads the section into the object, escrever
// writes the object into it; either may be null, for a row read or written
// only.
template <typename T, typename C>
constexpr LinhaIni<T, C> Propria(void (*ler)(LeituraCom<C>&, const std::string&, T&),
                                 void (*escrever)(EscritaCom<C>&, const std::string&, const T&)) {
    return {Chaves{}, {}, Tipo::Grupo, GrupoDe<T, C>{ler, escrever}};
}

// True when any of the rows finds a non-empty text under its keys.
template <typename T, typename C>
bool AlgumaLinhaPreenchida(const LeitorIni& leitura, const std::string& secao, std::span<const LinhaIni<T, C>> campos) {
    for (const LinhaIni<T, C>& campo : campos) {
        const std::string* valor = leitura.Valor(secao, campo.chaves);
        if (valor != nullptr && !valor->empty()) return true;
    }
    return false;
}

// ---- the walks ----

template <typename... F>
struct Sobrecarga : F... {
    using F::operator()...;
};
template <typename... F>
Sobrecarga(F...) -> Sobrecarga<F...>;

// The text of a date-time in the row's form.
std::string TextoDeDataHora(Tipo tipo, TDateTime valor);

template <typename T, typename C>
std::string PadraoDoCampo(const LinhaIni<T, C>& campo, const C& contexto, const T& alvo) {
    return campo.padraoDe != nullptr ? campo.padraoDe(contexto, alvo) : std::string(campo.padrao);
}

template <typename T, typename C>
double PadraoDecimal(const LinhaIni<T, C>& campo, const C& contexto, const T& alvo) {
    if (campo.padraoDe == nullptr && campo.padrao.empty()) return 0;
    return platform::TextoParaFloatPadrao(PadraoDoCampo(campo, contexto, alvo));
}

// Whether the row leaves its member as it is: none of its keys present (or,
// for a whole number, none holding one) in a form whose absent keys keep the
// member, and no default of its own.
template <typename T, typename C>
bool Mantem(const LeitorIni& l, const std::string& secao, const LinhaIni<T, C>& c) {
    if constexpr (!C::kAusenteMantem) {
        return false;
    } else {
        if (c.comPadrao || c.tipo == Tipo::Grupo) return false;
        int32_t inteiro = 0;
        if (std::holds_alternative<Referencia<T, int32_t>>(c.membro)) return !l.Inteiro(secao, c.chaves, inteiro);
        return l.Valor(secao, c.chaves) == nullptr;
    }
}

// Reads one row; false when it is a code the table does not know.
template <typename T, typename C>
bool LerCampo(LeituraCom<C>& l, const std::string& secao, T& alvo, const LinhaIni<T, C>& c) {
    if (Mantem(l, secao, c)) return true;
    const C& contexto = l;
    return std::visit(
        Sobrecarga{
            [&](const Referencia<T, std::string>& m) {
                const std::string* valor = l.Valor(secao, c.chaves);
                if (!c.soPreenchido) {
                    m.mudar(alvo) = valor != nullptr ? *valor : PadraoDoCampo(c, contexto, alvo);
                } else if (valor != nullptr && !valor->empty()) {
                    m.mudar(alvo) = *valor;
                }
                return true;
            },
            [&](const Referencia<T, int32_t>& m) {
                int32_t valor = 0;
                if (c.tipo == Tipo::InteiroEstrito) {
                    valor = l.InteiroEstrito(secao, c.chaves);
                } else if (!l.Inteiro(secao, c.chaves, valor)) {
                    const std::string padrao = PadraoDoCampo(c, contexto, alvo);
                    valor = padrao.empty() ? 0 : platform::StrToInt(padrao);
                }
                m.mudar(alvo) = valor;
                return true;
            },
            [&](const Referencia<T, double>& m) {
                m.mudar(alvo) = EhDataHora(c.tipo) ? l.DataHora(secao, c.chaves, 0)
                                                   : l.Decimal(secao, c.chaves, PadraoDecimal(c, contexto, alvo));
                return true;
            },
            [&](const Referencia<T, Currency>& m) {
                m.mudar(alvo) = Currency::FromDouble(l.Decimal(secao, c.chaves, PadraoDecimal(c, contexto, alvo)));
                return true;
            },
            [&](const MembroCodigo<T>& m) {
                const std::string* valor = l.Valor(secao, c.chaves);
                return m.ler(alvo, valor != nullptr ? *valor : PadraoDoCampo(c, contexto, alvo));
            },
            [&](const GrupoDe<T, C>& g) {
                if (g.ler != nullptr) g.ler(l, secao, alvo);
                return true;
            },
        },
        c.membro);
}

template <typename T, typename C>
void LerCampos(LeituraCom<C>& leitura, const std::string& secao, T& alvo, std::span<const LinhaIni<T, C>> campos) {
    for (const LinhaIni<T, C>& campo : campos) {
        if (campo.tipo != Tipo::Grupo && campo.chaves.Vazia()) continue;
        if (campo.lerSe != nullptr && !campo.lerSe(leitura, alvo)) continue;
        if (!LerCampo(leitura, secao, alvo, campo) && campo.guarda) return;
    }
}

// The text of a double in the row's form: a date, money or the number.
std::string TextoDeReal(Tipo tipo, double valor);

template <typename T, typename C>
void EscreverCampo(EscritaCom<C>& e, const std::string& secao, const T& fonte, const LinhaIni<T, C>& c) {
    std::visit(
        Sobrecarga{
            [&](const Referencia<T, std::string>& m) { e.Texto(secao, c.escrita, m.ler(fonte)); },
            [&](const Referencia<T, int32_t>& m) { e.Valor(secao, c.escrita, std::to_string(m.ler(fonte))); },
            [&](const Referencia<T, double>& m) { e.Valor(secao, c.escrita, TextoDeReal(c.tipo, m.ler(fonte))); },
            [&](const Referencia<T, Currency>& m) {
                e.Valor(secao, c.escrita,
                        c.tipo == Tipo::Real ? platform::FloatToStr(m.ler(fonte).ToDouble()) : m.ler(fonte).ToString());
            },
            [&](const MembroCodigo<T>& m) { e.Valor(secao, c.escrita, m.escrever(fonte)); },
            [&](const GrupoDe<T, C>& g) {
                if (g.escrever != nullptr) g.escrever(e, secao, fonte);
            },
        },
        c.membro);
}

template <typename T, typename C>
void EscreverCampos(EscritaCom<C>& escrita, const std::string& secao, const T& fonte,
                    std::span<const LinhaIni<T, C>> campos) {
    for (const LinhaIni<T, C>& campo : campos) {
        if (campo.tipo != Tipo::Grupo && campo.escrita.empty()) continue;
        if (campo.escreverSe != nullptr && !campo.escreverSe(escrita, fonte)) continue;
        EscreverCampo(escrita, secao, fonte, campo);
    }
}

}  // namespace quorlen::common::tabelas::ini
