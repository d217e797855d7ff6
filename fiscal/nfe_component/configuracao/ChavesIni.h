#pragma once
// The INI keys of the configuration's parts as rows: a row names its section
// and key once and knows how to write the part's value and how to read it
// back, so that a part's GravarIni and LerIni walk one table and cannot drift
// apart. Reading takes the current value as the default of every key unless a
// row says otherwise.
//
//   using C = ini::Campos<TGeralConf>;
//   static const std::vector<ini::Chave<TGeralConf>> chaves = {
//       C::Booleano(ini::SecaoConfiguracao::Sessao, "SalvarGer", &TGeralConf::Salvar),
//       C::Ordinal(ini::SecaoConfiguracao::DFe, "SSLCryptLib", &TGeralConf::SSLCryptLib, &TGeralConf::SetSSLCryptLib,
//                  TSSLCryptLib::cryWinCrypt)};
//   ini::Gravar(chaves, *this, AIni, SessaoIni);
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/IniFile.h"

namespace quorlen::nfecomp::ini {

// "DFe" and "Proxy" always; Sessao is the section named by the configuration's
// SessaoIni, whose keys are skipped while that name is empty.
enum class SecaoConfiguracao { DFe, Proxy, Sessao };

template <class P>
struct Chave {
    using GravacaoDaChave =
        std::function<void(const P&, platform::IniFile&, std::string_view secao, std::string_view chave)>;
    using LeituraDaChave =
        std::function<void(P&, const platform::IniFile&, std::string_view secao, std::string_view chave)>;
    SecaoConfiguracao secao;
    const char* nome;
    GravacaoDaChave gravar;
    LeituraDaChave ler;
};

inline std::string NomeSecao(SecaoConfiguracao secao, const std::string& sessaoIni) {
    switch (secao) {
        case SecaoConfiguracao::DFe:
            return "DFe";
        case SecaoConfiguracao::Proxy:
            return "Proxy";
        case SecaoConfiguracao::Sessao:
            break;
    }
    return sessaoIni;
}

template <class P>
void Gravar(const std::vector<Chave<P>>& chaves, const P& parte, platform::IniFile& ini, const std::string& sessaoIni) {
    for (const auto& chave : chaves) {
        const std::string secao = NomeSecao(chave.secao, sessaoIni);
        if (!secao.empty()) chave.gravar(parte, ini, secao, chave.nome);
    }
}

template <class P>
void Ler(const std::vector<Chave<P>>& chaves, P& parte, const platform::IniFile& ini, const std::string& sessaoIni) {
    for (const auto& chave : chaves) {
        const std::string secao = NomeSecao(chave.secao, sessaoIni);
        if (!secao.empty()) chave.ler(parte, ini, secao, chave.nome);
    }
}

// The rows of the usual kinds, over a data member or over a getter and a
// setter (member functions or callables taking the part).
template <class P>
struct Campos {
    template <class T>
    static auto Atribuir(T P::*campo) {
        return [campo](P& parte, T valor) { parte.*campo = std::move(valor); };
    }

    // The one row engine: escrever(ini, secao, chave, valor) writes the value;
    // ler(ini, secao, chave, atual) gives the value read, atual when the key is
    // missing, and the setter receives it.
    template <class Get, class Set, class Escrever, class LerValor>
    static Chave<P> Valor(SecaoConfiguracao secao, const char* nome, Get get, Set set, Escrever escrever,
                          LerValor ler) {
        return {secao, nome,
                [get, escrever](const P& p, platform::IniFile& ini, std::string_view s, std::string_view k) {
                    std::invoke(escrever, ini, s, k, std::invoke(get, p));
                },
                [get, set, ler](P& p, const platform::IniFile& ini, std::string_view s, std::string_view k) {
                    std::invoke(set, p, std::invoke(ler, ini, s, k, std::invoke(get, p)));
                }};
    }

    // "1" or "0"; a whole number other than 0 reads as true.
    template <class Get, class Set>
    static Chave<P> Booleano(SecaoConfiguracao secao, const char* nome, Get get, Set set) {
        return Valor(secao, nome, get, set, &platform::IniFile::WriteBool, &platform::IniFile::ReadBool);
    }
    static Chave<P> Booleano(SecaoConfiguracao secao, const char* nome, bool P::*campo) {
        return Booleano(secao, nome, campo, Atribuir(campo));
    }

    template <class Get, class Set>
    static Chave<P> Inteiro(SecaoConfiguracao secao, const char* nome, Get get, Set set) {
        return Valor(secao, nome, get, set, &platform::IniFile::WriteInteger, &platform::IniFile::ReadInteger);
    }
    static Chave<P> Inteiro(SecaoConfiguracao secao, const char* nome, int32_t P::*campo) {
        return Inteiro(secao, nome, campo, Atribuir(campo));
    }

    template <class Get, class Set>
    static Chave<P> Texto(SecaoConfiguracao secao, const char* nome, Get get, Set set) {
        return Valor(secao, nome, get, set, &platform::IniFile::WriteString, &platform::IniFile::ReadString);
    }
    static Chave<P> Texto(SecaoConfiguracao secao, const char* nome, std::string P::*campo) {
        return Texto(secao, nome, campo, Atribuir(campo));
    }

    // A text that reads as empty, not as the current value, when the key is missing.
    template <class Get, class Set>
    static Chave<P> TextoOuVazio(SecaoConfiguracao secao, const char* nome, Get get, Set set) {
        return Valor(secao, nome, get, set, &platform::IniFile::WriteString,
                     [](const platform::IniFile& ini, std::string_view s, std::string_view k, const std::string&) {
                         return ini.ReadString(s, k, "");
                     });
    }

    // An unsigned 32-bit number; a value outside its range keeps the current one.
    template <class Get, class Set>
    static Chave<P> Cardinal(SecaoConfiguracao secao, const char* nome, Get get, Set set) {
        return Valor(secao, nome, get, set, &platform::IniFile::WriteInteger,
                     [](const platform::IniFile& ini, std::string_view s, std::string_view k, uint32_t atual) {
                         const int64_t lido = ini.ReadInt64(s, k, atual);
                         return lido >= 0 && lido <= UINT32_MAX ? static_cast<uint32_t>(lido) : atual;
                     });
    }
    static Chave<P> Cardinal(SecaoConfiguracao secao, const char* nome, uint32_t P::*campo) {
        return Cardinal(secao, nome, campo, Atribuir(campo));
    }

    // An enumeration as its ordinal; a number that names no member of it,
    // ultimo being the last, keeps the current value.
    template <class E, class Get, class Set>
    static Chave<P> Ordinal(SecaoConfiguracao secao, const char* nome, Get get, Set set, E ultimo) {
        return Valor(
            secao, nome, get, set,
            [](platform::IniFile& ini, std::string_view s, std::string_view k, E valor) {
                ini.WriteInteger(s, k, static_cast<int64_t>(valor));
            },
            [ultimo](const platform::IniFile& ini, std::string_view s, std::string_view k, E atual) {
                const int32_t lido = ini.ReadInteger(s, k, static_cast<int32_t>(atual));
                return lido >= 0 && lido <= static_cast<int32_t>(ultimo) ? static_cast<E>(lido) : atual;
            });
    }
    template <class E>
    static Chave<P> Ordinal(SecaoConfiguracao secao, const char* nome, E P::*campo, E ultimo) {
        return Ordinal(secao, nome, campo, Atribuir(campo), ultimo);
    }
};

// The row as given, for a value others must not read (the certificate, its
// password, a token): writing it marks the INI as holding a secret, so the
// file it is saved to is owner-only.
template <class P>
Chave<P> Segredo(Chave<P> chave) {
    chave.gravar = [gravar = std::move(chave.gravar)](const P& p, platform::IniFile& ini, std::string_view s,
                                                      std::string_view k) {
        ini.MarkSecret();
        gravar(p, ini, s, k);
    };
    return chave;
}

}  // namespace quorlen::nfecomp::ini
