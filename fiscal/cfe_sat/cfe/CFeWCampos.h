#pragma once
// The engine behind the CF-e writer's field tables. A group is a list of rows
// {ID, tag, kind, min, max, occurrences, value, description, sale data,
// condition, check}: each row is one TGerador::wCampo (or wCampoCNPJCPF) of
// the group's object. The sale-data column says whether and when the row is
// part of the sale data; the full coupon writes every row whose condition
// holds.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>
#include <variant>

#include "fiscal/cfe_sat/cfe/CFeW.h"
#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/xml/XmlTextoValor.h"

namespace quorlen::sat::cfew {

using common::TpcnTipoCampo;
using common::TValorCampo;

inline constexpr auto tcStr = TpcnTipoCampo::tcStr;
inline constexpr auto tcStrOrig = TpcnTipoCampo::tcStrOrig;
inline constexpr auto tcEsp = TpcnTipoCampo::tcEsp;
inline constexpr auto tcInt = TpcnTipoCampo::tcInt;
inline constexpr auto tcInt64 = TpcnTipoCampo::tcInt64;
inline constexpr auto tcDe2 = TpcnTipoCampo::tcDe2;
inline constexpr auto tcDe3 = TpcnTipoCampo::tcDe3;
inline constexpr auto tcDe4 = TpcnTipoCampo::tcDe4;
inline constexpr auto tcDatCFe = TpcnTipoCampo::tcDatCFe;
inline constexpr auto tcHorCFe = TpcnTipoCampo::tcHorCFe;

inline const std::string kConteudoInvalido = "Conteúdo inválido";

// What every row may look at besides its own object.
struct TContexto {
    const TCFe& CFe;
    const TGeradorOpcoes& Opcoes;
    bool ApenasTagsAplicacao;

    // The sale data's layout is at least versao.
    bool Desde(Currency versao) const { return CFe.infCFe.versaoDadosEnt >= versao; }
};

template <typename T>
using TCondicao = bool (*)(const T&, const TContexto&);

template <typename T>
using TFuncaoValor = TValorCampo (*)(const T&, const TContexto&);

// The row writes "CNPJ" (under the row's ID) or "CPF" (under ID2) by the
// number of digits, zero-padded.
template <typename T>
struct TDocumento {
    std::string T::*membro;
    const char* ID2;
    bool obrigatorio;
};

template <typename T>
using TValor = std::variant<std::string T::*, int32_t T::*, double T::*, Currency T::*, TFuncaoValor<T>,
                            TDocumento<T>>;

// The sale-data column of a row that the application always supplies.
template <typename T>
bool Sempre(const T&, const TContexto&) {
    return true;
}

template <typename T>
struct TCampo {
    const char* ID;
    const char* Tag;
    TpcnTipoCampo Tipo;
    int16_t min;
    int16_t max;
    int16_t ocorrencias;
    TValor<T> valor;
    const char* Descricao;
    // nullptr: full coupon only; otherwise in the sale data when it holds.
    TCondicao<T> venda;
    // In either form only when it holds; nullptr: always.
    TCondicao<T> quando = nullptr;
    // After the field, "Conteúdo inválido" when it does not hold.
    TCondicao<T> valido = nullptr;
};

template <typename T>
bool Escrever(const TCampo<T>& campo, const T& alvo, const TContexto& c) {
    if (campo.quando != nullptr && !campo.quando(alvo, c)) return false;
    return !c.ApenasTagsAplicacao || (campo.venda != nullptr && campo.venda(alvo, c));
}

template <typename T>
void EscreverCampos(common::TGerador& gerador, std::span<const TCampo<T>> campos, const T& alvo,
                    const TContexto& c) {
    for (const TCampo<T>& campo : campos) {
        if (!Escrever(campo, alvo, c)) continue;
        std::visit(
            [&](const auto& valor) {
                using V = std::decay_t<decltype(valor)>;
                if constexpr (std::is_same_v<V, TDocumento<T>>) {
                    gerador.wCampoCNPJCPF(campo.ID, valor.ID2, alvo.*valor.membro, valor.obrigatorio, true);
                } else {
                    TValorCampo v;
                    if constexpr (std::is_same_v<V, TFuncaoValor<T>>) v = valor(alvo, c);
                    else v = alvo.*valor;
                    gerador.wCampo(campo.Tipo, campo.ID, campo.Tag, campo.min, campo.max, campo.ocorrencias, v,
                                   campo.Descricao);
                }
            },
            campo.valor);
        if (campo.valido != nullptr && !campo.valido(alvo, c))
            gerador.wAlerta(campo.ID, campo.Tag, campo.Descricao, kConteudoInvalido);
    }
}

// The group tag (with its ID) around its rows.
template <typename T>
void EscreverGrupo(common::TGerador& gerador, const std::string& tag, const std::string& ID,
                   std::span<const TCampo<T>> campos, const T& alvo, const TContexto& c) {
    gerador.wGrupo(tag, ID);
    EscreverCampos(gerador, campos, alvo, c);
    gerador.wGrupo("/" + tag);
}

// The list-limit alert when quantidade passes maximo; the list is written whole anyway.
inline void AlertaOcorrencias(common::TGerador& gerador, int quantidade, int maximo, const std::string& ID,
                              const std::string& TAG, const std::string& Descricao) {
    if (quantidade > maximo)
        gerador.wAlerta(ID, TAG, Descricao,
                        "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(maximo));
}

// True when any of the values is above zero.
inline bool AlgumPositivo(std::initializer_list<Currency> valores) {
    for (const Currency v : valores)
        if (v > Currency()) return true;
    return false;
}

template <typename T, size_t N>
void EscreverCampos(common::TGerador& gerador, const TCampo<T> (&campos)[N], const T& alvo, const TContexto& c) {
    EscreverCampos(gerador, std::span<const TCampo<T>>(campos), alvo, c);
}

}  // namespace quorlen::sat::cfew
