#pragma once
// Internal to fiscal/common/tabelas, fiscal/nfe, fiscal/nfe_component, fiscal/cfe_sat:
// the child groups the walks reach by themselves. A Subgrupo row holds its
// group's table and the way from the parent's object to the group's, seen
// without their types (GrupoFilho), so that each walk goes into the group as
// it goes through the parent's rows. Here too the presence rule every walk
// asks of an optional group (GrupoPresente, Presente) and the stores of a value read into
// a member (Guardar).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "fiscal/common/tabelas/Campo.h"
#include "fiscal/common/xml/XmlTextoValor.h"
#include "platform/Currency.h"
#include "platform/Text.h"

namespace quorlen::common::tabelas {

// A value read, stored by the member's type.
// A text is copied into the member's own room, which a model read again
// already holds.
inline void Guardar(std::string& membro, const common::TValorCampo& valor) {
    if (const std::string* texto = valor.TextoGuardado()) {
        membro.assign(*texto);
    } else {
        membro = valor.AsString();
    }
}
inline void Guardar(int32_t& membro, const common::TValorCampo& valor) { membro = valor.AsInteger(); }
inline void Guardar(double& membro, const common::TValorCampo& valor) { membro = valor.AsFloat(); }
inline void Guardar(Currency& membro, const common::TValorCampo& valor) { membro = valor.AsCurrency(); }

// A code read into the member through its table: a text value is looked up
// as it stands, with no copy. False for a code the table does not know.
template <typename T>
bool GuardarCodigo(const MembroCodigo<T>& codigo, T& alvo, const common::TValorCampo& valor) {
    if (const std::string* texto = valor.TextoGuardado()) return codigo.ler(alvo, *texto);
    return codigo.ler(alvo, valor.AsString());
}

// One row of a child group's table as the walks see it from the parent's
// row: its columns, what its member is, and its member reached through the
// group's object, whose type the parent's walk does not know.
struct LinhaDeSubgrupo {
    const Colunas* colunas = nullptr;
    TipoMembro membro = TipoMembro::Texto;
    // The member's value (a code as its text).
    common::TValorCampo (*valor)(const void* objeto) = nullptr;
    // Stores a value in the member; false for a code its table does not know.
    bool (*guardar)(void* objeto, const common::TValorCampo& valor) = nullptr;
    // Campo::quando; null when the row has none.
    bool (*quando)(const void* objeto) = nullptr;
    // A CNPJ-or-CPF row's ID for the CPF.
    std::string_view idCPF = {};
    // A group row's own child group, if the walks reach it.
    const GrupoFilho* filho = nullptr;
    // Its own presence rule (MembroGrupo::presenteSe), if it has one.
    bool (*presenteSe)(const void* objeto) = nullptr;
};

// A child group reached from its parent's row: its table's rows and its
// object inside the parent's.
struct GrupoFilho {
    std::span<const LinhaDeSubgrupo> linhas;
    void* (*objeto)(void* pai);
    const void* (*objetoLido)(const void* pai);
    // The general presence rule (GrupoPresente) of the group's object over
    // its table.
    bool (*presente)(const void* objeto);
};

// Whether a child group reached from its parent's row is present: by its own
// rule where its row names one (PresenteSe), else by the general one.
inline bool Presente(const GrupoFilho& filho, bool (*presenteSe)(const void*), const void* objeto) {
    return presenteSe != nullptr ? presenteSe(objeto) : filho.presente(objeto);
}

// Whether the writer and the INI form put out a child group reached from its
// parent's row: a required one always, an optional one when it is present.
inline bool GrupoEscrito(const Colunas& grupo, const GrupoFilho& filho, bool (*presenteSe)(const void*),
                         const void* objeto) {
    return grupo.ocorrencias != 0 || Presente(filho, presenteSe, objeto);
}

// Whether a text differs from a fresh group's: blank is no value.
inline bool TextoDifere(const std::string& texto, const std::string& novo) {
    return !platform::TrimView(texto).empty() && texto != novo;
}

// The presence rule of an optional group, which decides whether the writer
// and the INI form put it out at all: the group holds something a fresh one
// (an object of its class as made with no values) does not. A text counts
// when it is not blank and not the fresh one's, a number when it is not the
// fresh one's (a rate of 0 where the class starts at 0 is nothing, a 0 where
// it starts at 1 is a value), a code when its written text is not the fresh
// one's (a code is a value even when it is the group's only one), a child
// group the walks reach when it is present by its own rule. A group a role
// handles in its own code is its owner's to weigh, and counts as nothing.
template <typename T>
bool GrupoPresente(const T& objeto, std::type_identity_t<std::span<const Campo<T>>> linhas) {
    static const T novo{};
    for (const Campo<T>& linha : linhas) {
        const bool difere = std::visit(
            [&](const auto& membro) {
                using M = std::decay_t<decltype(membro)>;
                if constexpr (std::is_same_v<M, MembroCNPJouCPF<T>>) {
                    return TextoDifere(objeto.*membro.membro, novo.*membro.membro);
                } else if constexpr (std::is_same_v<M, std::string T::*>) {
                    return TextoDifere(objeto.*membro, novo.*membro);
                } else if constexpr (std::is_same_v<M, MembroCodigo<T>>) {
                    return membro.escrever(objeto) != membro.escrever(novo);
                } else if constexpr (std::is_same_v<M, MembroGrupo>) {
                    return membro.filho != nullptr &&
                           Presente(*membro.filho, membro.presenteSe, membro.filho->objetoLido(&objeto));
                } else {
                    return objeto.*membro != novo.*membro;
                }
            },
            linha.membro);
        if (difere) return true;
    }
    return false;
}

template <const auto& Tabela, std::size_t I>
constexpr LinhaDeSubgrupo LinhaSemTipo() {
    using T = typename std::remove_cvref_t<decltype(Tabela[0])>::Objeto;
    constexpr const Campo<T>& linha = Tabela[I];
    constexpr auto membro = linha.membro;
    LinhaDeSubgrupo r;
    r.colunas = &linha;
    r.membro = linha.DoMembro();
    if constexpr (linha.quando != nullptr)
        r.quando = [](const void* o) { return Tabela[I].quando(*static_cast<const T*>(o)); };
    if constexpr (std::holds_alternative<MembroCodigo<T>>(membro)) {
        r.valor = [](const void* o) {
            return common::TValorCampo(std::get<MembroCodigo<T>>(Tabela[I].membro).escrever(*static_cast<const T*>(o)));
        };
        r.guardar = [](void* o, const common::TValorCampo& v) {
            return GuardarCodigo(std::get<MembroCodigo<T>>(Tabela[I].membro), *static_cast<T*>(o), v);
        };
    } else if constexpr (std::holds_alternative<MembroCNPJouCPF<T>>(membro)) {
        constexpr auto m = std::get<MembroCNPJouCPF<T>>(membro).membro;
        r.idCPF = std::get<MembroCNPJouCPF<T>>(membro).idCPF;
        r.valor = [](const void* o) { return common::TValorCampo(static_cast<const T*>(o)->*m); };
        r.guardar = [](void* o, const common::TValorCampo& v) {
            Guardar(static_cast<T*>(o)->*m, v);
            return true;
        };
    } else if constexpr (std::holds_alternative<MembroGrupo>(membro)) {
        r.filho = std::get<MembroGrupo>(membro).filho;
        r.presenteSe = std::get<MembroGrupo>(membro).presenteSe;
    } else {
        constexpr auto m = std::get<membro.index()>(membro);
        r.valor = [](const void* o) { return common::TValorCampo(static_cast<const T*>(o)->*m); };
        r.guardar = [](void* o, const common::TValorCampo& v) {
            Guardar(static_cast<T*>(o)->*m, v);
            return true;
        };
    }
    return r;
}

template <const auto& Tabela>
inline constexpr auto kLinhasDeSubgrupo = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<LinhaDeSubgrupo, sizeof...(I)>{LinhaSemTipo<Tabela, I>()...};
}
(std::make_index_sequence<std::size(Tabela)>());

template <auto Membro, const auto& Tabela>
inline constexpr GrupoFilho kGrupoFilho{
    kLinhasDeSubgrupo<Tabela>,
    [](void* pai) -> void* { return &(static_cast<typename ClasseDoMembro<decltype(Membro)>::Tipo*>(pai)->*Membro); },
    [](const void* pai) -> const void* {
        return &(static_cast<const typename ClasseDoMembro<decltype(Membro)>::Tipo*>(pai)->*Membro);
    },
    [](const void* objeto) {
        using Filho = typename std::remove_cvref_t<decltype(Tabela[0])>::Objeto;
        return GrupoPresente(*static_cast<const Filho*>(objeto), Tabela);
    }};

// A child group that is its table and its member, nothing else: the reader
// cuts its stretch and walks its table, the writer opens it, walks its table
// and closes it (leaving it out when it is optional and not present: it holds
// nothing a fresh group does not, or its own rule, PresenteSe, does not
// hold), the INI form gives it a section of its tag. Membro is the parent's member that
// holds the group's object, Tabela the group's table.
template <auto Membro, const auto& Tabela>
constexpr auto Subgrupo(std::string_view ID, std::string_view tag, int16_t ocorrencias,
                        std::string_view descricao = {}) {
    using T = typename ClasseDoMembro<decltype(Membro)>::Tipo;
    using Filho = std::remove_cvref_t<decltype(std::declval<T&>().*Membro)>;
    static_assert(std::is_same_v<typename std::remove_cvref_t<decltype(Tabela[0])>::Objeto, Filho>,
                  "the table is not of the member's group");
    static_assert(
        [] {
            for (const auto& linha : Tabela)
                if (linha.EhGrupo() && !linha.EhSubgrupo()) return false;
            return true;
        }(),
        "a Subgrupo's table holds fields and Subgrupo rows only: no role has code of its own for its groups");
    return Campo<T>{{ID, tag, tcStr, 0, 0, ocorrencias, descricao},
                    MembroGrupo{1, &kGrupoFilho<Membro, Tabela>, true, nullptr, &kClasse<Filho>}};
}

}  // namespace quorlen::common::tabelas
