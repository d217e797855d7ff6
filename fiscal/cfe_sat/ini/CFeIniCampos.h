#pragma once
// The engine behind the INI form of the CF-e. A section is read or written as
// a table of rows, one per key, each bound to a member of the group it fills
// or takes from; the member's type says how its text is converted.
//
// Reading: a row names its keys in the order they win (the first present is
// taken) and, optionally, the text taken when none is present; without one an
// absent field keeps the member as it is. Numbers read leniently: integers
// keep the member when the text is no number, decimals take "." or "," and
// read 0 when they do not convert; money is then rounded to four places.
//
// Writing: integers in decimal, money without trailing zeros, floating-point
// values in their shortest text, texts as they stand.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/Currency.h"
#include "platform/IniFile.h"

namespace quorlen::sat::cfeini {

using platform::Currency;
using platform::IniFile;

// The section of the n-th entry: the name followed by n in three digits.
std::string Secao(std::string_view nome, int n);
// The k-th entry of the n-th: the name followed by n and k in three digits each.
std::string Secao(std::string_view nome, int n, int k);
// The last number a section name can carry: the numbered loops stop there.
inline constexpr int kUltimoNumero = 999;

// The value of the first key present in the section (empty names skipped).
std::optional<std::string> Valor(const IniFile& ini, std::string_view secao, std::span<const std::string_view> chaves);
inline std::optional<std::string> Valor(const IniFile& ini, std::string_view secao,
                                        std::initializer_list<std::string_view> chaves) {
    return Valor(ini, secao, std::span<const std::string_view>(chaves.begin(), chaves.size()));
}

// Texts of the model's values as the form writes them.
std::string TextoMoeda(Currency valor);
std::string TextoReal(double valor);
// Lenient decimals: "." or "," as separator, 0 when the text is no number.
double LerReal(const std::string& texto);
Currency LerMoeda(const std::string& texto);

template <typename T>
using Conversao = void (*)(T&, const std::string&);

template <typename T>
using Destino = std::variant<std::string T::*, int32_t T::*, Currency T::*, double T::*, Conversao<T>>;

template <typename T>
struct CampoLido {
    // Up to three keys, the first present winning; unused ones are empty.
    std::string_view chaves[3];
    Destino<T> destino;
    // Taken when no key is present; nullptr keeps the member.
    const char* padrao = nullptr;
};

template <typename M>
struct ClasseDoMembro;
template <typename C, typename V>
struct ClasseDoMembro<V C::*> {
    using Tipo = C;
};

// A code read through its table; an unknown code gives the table's fallback.
template <auto Membro, auto Conversor>
void Codigo(typename ClasseDoMembro<decltype(Membro)>::Tipo& alvo, const std::string& texto) {
    bool ok = false;
    alvo.*Membro = Conversor(ok, texto);
}

void Guardar(std::string& membro, const std::string& texto);
void Guardar(int32_t& membro, const std::string& texto);
void Guardar(Currency& membro, const std::string& texto);
void Guardar(double& membro, const std::string& texto);

template <typename T, std::size_t N>
void LerCampos(const IniFile& ini, std::string_view secao, T& alvo, const CampoLido<T> (&campos)[N]) {
    for (const CampoLido<T>& campo : campos) {
        const std::optional<std::string> texto = Valor(ini, secao, campo.chaves);
        if (!texto && campo.padrao == nullptr) continue;
        const std::string valor = texto ? *texto : std::string(campo.padrao);
        std::visit(
            [&](auto destino) {
                if constexpr (std::is_same_v<decltype(destino), Conversao<T>>) destino(alvo, valor);
                else Guardar(alvo.*destino, valor);
            },
            campo.destino);
    }
}

template <typename T>
using Fonte = std::variant<std::string T::*, int32_t T::*, Currency T::*, double T::*, std::string (*)(const T&)>;

template <typename T>
struct CampoEscrito {
    std::string_view chave;
    Fonte<T> fonte;
};

// A code written through its table.
template <auto Membro, auto Conversor>
std::string TextoCodigo(const typename ClasseDoMembro<decltype(Membro)>::Tipo& origem) {
    return Conversor(origem.*Membro);
}

// Money written as a floating-point value, as the coupon's tax totals are.
template <auto Membro>
std::string MoedaComoReal(const typename ClasseDoMembro<decltype(Membro)>::Tipo& origem) {
    return TextoReal((origem.*Membro).ToDouble());
}

inline std::string Texto(const std::string& valor) { return valor; }
inline std::string Texto(int32_t valor) { return std::to_string(valor); }
inline std::string Texto(Currency valor) { return TextoMoeda(valor); }
inline std::string Texto(double valor) { return TextoReal(valor); }

template <typename T, std::size_t N>
void EscreverCampos(IniFile& ini, std::string_view secao, const T& origem, const CampoEscrito<T> (&campos)[N]) {
    for (const CampoEscrito<T>& campo : campos) {
        std::visit(
            [&](auto fonte) {
                if constexpr (std::is_member_object_pointer_v<decltype(fonte)>) {
                    ini.WriteString(secao, campo.chave, Texto(origem.*fonte));
                } else {
                    ini.WriteString(secao, campo.chave, fonte(origem));
                }
            },
            campo.fonte);
    }
}

}  // namespace quorlen::sat::cfeini
