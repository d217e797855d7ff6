#pragma once
// The rows of the NF-e INI form. A row is one field of a section: the keys the
// reader tries by precedence, the key the writer puts out, the member (reached
// by a path of members from the section's object), the kind of its value and
// its default. A row may instead hold the rows of a sub-object that share the
// section (an address inside a party). A section's rows come as a span: of an
// array of rows here, or of a field table's rows made in IniTabelas.h; two
// templates walk them, one per direction.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "fiscal/nfe/campos/Campo.h"
#include "fiscal/nfe_component/ini/IniContexto.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/Numbers.h"

namespace quorlen::nfecomp::ini {

using platform::Currency;
using platform::TDateTime;

enum class Tipo {
    Texto,
    Inteiro,         // a key that is not a whole number counts as absent
    InteiroEstrito,  // a value that is not a whole number raises EConvertError
    Moeda,           // a decimal into Currency, to the nearest 0.0001
    Real,            // a decimal into double
    DataHora,        // written as date and time
    Data,            // a date-time written as the date alone
    DataHoraFixa,    // written "dd/mm/yyyy hh:nn:ss" whatever the time
    Codigo,          // an enumeration through its pair of conversions
    Grupo,           // the rows of a sub-object
};

// ---- members reached by a path ----

// The object a path starts from: the class of its first member, or T for an
// empty path.
template <typename T, auto... Caminho>
struct RaizDoCaminho {
    using Tipo = T;
};
template <typename T, auto Primeiro, auto... Resto>
struct RaizDoCaminho<T, Primeiro, Resto...> {
    using Tipo = typename nfe::campos::ClasseDoMembro<decltype(Primeiro)>::Tipo;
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

// An enumeration's conversions; the reader's answers whether the code was
// known. The same pair as a field table's code row holds.
template <typename T>
using CodigoDe = nfe::campos::MembroCodigo<T>;

template <typename T>
struct GrupoDe {
    void (*ler)(Leitura&, const std::string& secao, T&);
    void (*escrever)(Escrita&, const std::string& secao, const T&);
};

template <typename T>
using Membro = std::variant<Referencia<T, std::string>, Referencia<T, int32_t>, Referencia<T, double>,
                            Referencia<T, Currency>, CodigoDe<T>, GrupoDe<T>>;

template <typename T>
struct LinhaIni {
    Chaves chaves;
    std::string_view escrita;
    Tipo tipo;
    Membro<T> membro;
    // The text read when no key is present (and, for numbers, when none converts).
    std::string_view padrao = {};
    std::string (*padraoDe)(const Contexto&, const T&) = nullptr;
    bool (*lerSe)(const Contexto&, const T&) = nullptr;
    bool (*escreverSe)(const Contexto&, const T&) = nullptr;
    bool soPreenchido = false;
    bool guarda = false;

    // The same member read and written in another form (a date-time with its time).
    constexpr LinhaIni Como(Tipo outro) const { return Com(&LinhaIni::tipo, outro); }
    constexpr LinhaIni SoLeitura() const { return Com(&LinhaIni::escrita, std::string_view()); }
    constexpr LinhaIni SoEscrita() const { return Com(&LinhaIni::chaves, Chaves{}); }
    constexpr LinhaIni Padrao(std::string_view texto) const { return Com(&LinhaIni::padrao, texto); }
    constexpr LinhaIni PadraoDe(std::string (*padraoDe)(const Contexto&, const T&)) const {
        return Com(&LinhaIni::padraoDe, padraoDe);
    }
    constexpr LinhaIni LerSe(bool (*condicao)(const Contexto&, const T&)) const {
        return Com(&LinhaIni::lerSe, condicao);
    }
    constexpr LinhaIni EscreverSe(bool (*condicao)(const Contexto&, const T&)) const {
        return Com(&LinhaIni::escreverSe, condicao);
    }
    // The member is assigned only when the key read holds a non-empty text.
    constexpr LinhaIni SePreenchido() const { return Com(&LinhaIni::soPreenchido, true); }
    // A code whose text is no code of its table ends the reading of the
    // section's rows: the member takes the table's first value, the rows after
    // it keep what they hold.
    constexpr LinhaIni Guarda() const { return Com(&LinhaIni::guarda, true); }

private:
    template <typename V, typename U>
    constexpr LinhaIni Com(V LinhaIni::*membro, U valor) const {
        LinhaIni c = *this;
        c.*membro = valor;
        return c;
    }
};

template <typename T, std::size_t N>
constexpr std::span<const LinhaIni<T>> Linhas(const LinhaIni<T> (&campos)[N]) {
    return campos;
}

// ---- the two walks ----

template <typename T>
void LerCampos(Leitura& leitura, const std::string& secao, T& alvo, std::span<const LinhaIni<T>> campos);
template <typename T>
void EscreverCampos(Escrita& escrita, const std::string& secao, const T& fonte, std::span<const LinhaIni<T>> campos);

// ---- row builders: the first key is also the writer's ----

template <Tipo K, typename V, auto... Caminho>
constexpr LinhaIni<RaizDe<Caminho...>> Linha(std::string_view a, std::string_view b, std::string_view c) {
    static_assert(std::is_same_v<ValorDe<Caminho...>, V>, "the row's kind does not fit the member");
    return {Chaves{a, b, c}, a, K, ReferenciaPara<Caminho...>()};
}

template <auto... Caminho>
constexpr auto Texto(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    return Linha<Tipo::Texto, std::string, Caminho...>(a, b, c);
}
template <auto... Caminho>
constexpr auto Inteiro(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    return Linha<Tipo::Inteiro, int32_t, Caminho...>(a, b, c);
}
template <auto... Caminho>
constexpr auto Real(std::string_view a, std::string_view b = {}) {
    return Linha<Tipo::Real, double, Caminho...>(a, b, {});
}
template <auto... Caminho>
constexpr auto DataHora(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    return Linha<Tipo::DataHora, TDateTime, Caminho...>(a, b, c);
}

// Ler is the code table's reader (TextoParaX, with or without the success
// flag), Escrever its writer (XParaTexto).
template <auto Ler, auto Escrever, auto... Caminho>
constexpr LinhaIni<RaizDe<Caminho...>> Codigo(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    using R = RaizDe<Caminho...>;
    const CodigoDe<R> codigo{
        [](R& r, std::string_view texto) { return nfe::campos::LerCodigo<Ler>(Acessar<Caminho...>(r), texto); },
        [](const R& r) { return std::string(Escrever(Acessar<Caminho...>(r))); }};
    return {Chaves{a, b, c}, a, Tipo::Codigo, codigo};
}

// The rows of the sub-object at the path, in the same section.
template <const auto& Tabela, auto... Caminho>
constexpr LinhaIni<RaizDe<Caminho...>> Grupo() {
    using R = RaizDe<Caminho...>;
    const GrupoDe<R> grupo{
        [](Leitura& l, const std::string& secao, R& r) { LerCampos(l, secao, Acessar<Caminho...>(r), Linhas(Tabela)); },
        [](Escrita& e, const std::string& secao, const R& r) {
            EscreverCampos(e, secao, Acessar<Caminho...>(r), Linhas(Tabela));
        }};
    return {Chaves{}, {}, Tipo::Grupo, grupo};
}

// True when any of the rows finds a non-empty text under its keys.
template <typename T>
bool AlgumaLinhaPreenchida(const Leitura& leitura, const std::string& secao, std::span<const LinhaIni<T>> campos) {
    for (const LinhaIni<T>& campo : campos) {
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

template <typename T>
std::string PadraoDoCampo(const LinhaIni<T>& campo, const Contexto& contexto, const T& alvo) {
    return campo.padraoDe != nullptr ? campo.padraoDe(contexto, alvo) : std::string(campo.padrao);
}

template <typename T>
double PadraoDecimal(const LinhaIni<T>& campo, const Contexto& contexto, const T& alvo) {
    if (campo.padraoDe == nullptr && campo.padrao.empty()) return 0;
    return platform::TextoParaFloatPadrao(PadraoDoCampo(campo, contexto, alvo));
}

// Reads one row; false when it is a code the table does not know.
template <typename T>
bool LerCampo(Leitura& l, const std::string& secao, T& alvo, const LinhaIni<T>& c) {
    return std::visit(
        Sobrecarga{
            [&](const Referencia<T, std::string>& m) {
                const std::string* valor = l.Valor(secao, c.chaves);
                if (!c.soPreenchido) {
                    m.mudar(alvo) = valor != nullptr ? *valor : PadraoDoCampo(c, l, alvo);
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
                    const std::string padrao = PadraoDoCampo(c, l, alvo);
                    valor = padrao.empty() ? 0 : platform::StrToInt(padrao);
                }
                m.mudar(alvo) = valor;
                return true;
            },
            [&](const Referencia<T, double>& m) {
                m.mudar(alvo) = c.tipo == Tipo::Real ? l.Decimal(secao, c.chaves, PadraoDecimal(c, l, alvo))
                                                     : l.DataHora(secao, c.chaves, 0);
                return true;
            },
            [&](const Referencia<T, Currency>& m) {
                m.mudar(alvo) = Currency::FromDouble(l.Decimal(secao, c.chaves, PadraoDecimal(c, l, alvo)));
                return true;
            },
            [&](const CodigoDe<T>& m) {
                const std::string* valor = l.Valor(secao, c.chaves);
                return m.ler(alvo, valor != nullptr ? *valor : PadraoDoCampo(c, l, alvo));
            },
            [&](const GrupoDe<T>& g) {
                g.ler(l, secao, alvo);
                return true;
            },
        },
        c.membro);
}

template <typename T>
void LerCampos(Leitura& leitura, const std::string& secao, T& alvo, std::span<const LinhaIni<T>> campos) {
    for (const LinhaIni<T>& campo : campos) {
        if (campo.tipo != Tipo::Grupo && campo.chaves.Vazia()) continue;
        if (campo.lerSe != nullptr && !campo.lerSe(leitura, alvo)) continue;
        if (!LerCampo(leitura, secao, alvo, campo) && campo.guarda) return;
    }
}

template <typename T>
void EscreverCampo(Escrita& e, const std::string& secao, const T& fonte, const LinhaIni<T>& c) {
    std::visit(Sobrecarga{
                   [&](const Referencia<T, std::string>& m) { e.Texto(secao, c.escrita, m.ler(fonte)); },
                   [&](const Referencia<T, int32_t>& m) { e.Valor(secao, c.escrita, std::to_string(m.ler(fonte))); },
                   [&](const Referencia<T, double>& m) {
                       e.Valor(secao, c.escrita,
                               c.tipo == Tipo::Real ? platform::FloatToStr(m.ler(fonte))
                                                    : TextoDeDataHora(c.tipo, m.ler(fonte)));
                   },
                   [&](const Referencia<T, Currency>& m) { e.Valor(secao, c.escrita, m.ler(fonte).ToString()); },
                   [&](const CodigoDe<T>& m) { e.Valor(secao, c.escrita, m.escrever(fonte)); },
                   [&](const GrupoDe<T>& g) { g.escrever(e, secao, fonte); },
               },
               c.membro);
}

template <typename T>
void EscreverCampos(Escrita& escrita, const std::string& secao, const T& fonte, std::span<const LinhaIni<T>> campos) {
    for (const LinhaIni<T>& campo : campos) {
        if (campo.tipo != Tipo::Grupo && campo.escrita.empty()) continue;
        if (campo.escreverSe != nullptr && !campo.escreverSe(escrita, fonte)) continue;
        EscreverCampo(escrita, secao, fonte, campo);
    }
}

}  // namespace quorlen::nfecomp::ini
