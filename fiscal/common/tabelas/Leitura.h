#pragma once
// Internal to fiscal/common/tabelas, fiscal/nfe, fiscal/nfe_component, fiscal/cfe_sat:
// the reader's walk of the field tables (Campo.h), which the document readers
// (the NF-e's TNFeR, the CF-e's TCFeR) read their groups with. A group that
// has a table is read in one pass over its tags (GrupoLocalizado.h): each row
// the layout reads is stored into its member, a Subgrupo row reads its group,
// and a row the reader reads its own way is the reader's special
// (EspecialLeitura), given with its table as kTabelaLida<table, specials>,
// which does not build when a special names no row. Absent elements read as
// the kind's empty value, so a row always overwrites its member.
//
// What has no table (the signature, the integrator's replies) is read as
// LinhaLida rows {tag, kind, target}: each row one rCampo on the current group
// of the field reader, stored into the target by the target's type.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/leitura/LeitorElementos.h"
#include "fiscal/common/tabelas/Campo.h"
#include "fiscal/common/tabelas/GrupoLocalizado.h"
#include "fiscal/common/tabelas/Subgrupo.h"
#include "fiscal/common/xml/XmlTextoValor.h"
#include "platform/Currency.h"
#include "platform/Text.h"
#include "platform/TimeZone.h"

namespace quorlen::common::tabelas::leitura {

// A target that needs more than a plain store: code of its own that takes the
// value read.
template <typename T>
using DestinoProprio = void (*)(T&, const TValorCampo&);

template <typename T>
using Destino = std::variant<std::string T::*, int32_t T::*, double T::*, Currency T::*, DestinoProprio<T>>;

template <typename T>
struct LinhaLida {
    std::string_view tag;
    TpcnTipoCampo tipo;
    Destino<T> destino;
};

template <typename T>
void LerCampos(common::TLeitor& leitor, T& alvo, std::span<const LinhaLida<T>> campos) {
    for (const auto& campo : campos) {
        std::visit(
            [&](const auto& destino) {
                const TValorCampo valor = leitor.rCampo(campo.tipo, campo.tag);
                if constexpr (std::is_same_v<std::decay_t<decltype(destino)>, DestinoProprio<T>>) {
                    destino(alvo, valor);
                } else {
                    Guardar(alvo.*destino, valor);
                }
            },
            campo.destino);
    }
}

template <typename T, std::size_t N>
void LerCampos(common::TLeitor& leitor, T& alvo, const LinhaLida<T> (&campos)[N]) {
    LerCampos(leitor, alvo, std::span<const LinhaLida<T>>(campos));
}

// The i-th row of a field table, read from the located group into its
// member; a code row stores the code table's value, its success not looked
// at. A group row reads nothing.
template <typename T>
void LerLinha(GrupoLocalizado& grupo, std::size_t i, T& alvo, const tabelas::Campo<T>& linha) {
    std::visit(
        [&](const auto& membro) {
            using M = std::decay_t<decltype(membro)>;
            if constexpr (std::is_same_v<M, tabelas::MembroCNPJouCPF<T>>) {
                Guardar(alvo.*membro.membro, grupo.Valor(i, linha, tabelas::TipoMembro::CNPJouCPF));
            } else if constexpr (std::is_same_v<M, tabelas::MembroCodigo<T>>) {
                tabelas::GuardarCodigo(membro, alvo, grupo.Valor(i, linha, tabelas::TipoMembro::Codigo));
            } else if constexpr (!std::is_same_v<M, tabelas::MembroGrupo>) {
                using Tipo = std::decay_t<decltype(alvo.*membro)>;
                if (const void* vazio = grupo.Ausente(i)) {
                    alvo.*membro = *static_cast<const Tipo*>(vazio);
                } else {
                    Guardar(alvo.*membro, grupo.Valor(i, linha, linha.DoMembro()));
                }
            }
        },
        linha.membro);
}

// The reader's own way of reading one row, by its tag: another kind than the
// row's, or a value kept only when another field holds one. It gets the row.
template <typename T>
struct EspecialLeitura {
    std::string_view tag;
    void (*ler)(common::TLeitor& leitor, T& alvo, const tabelas::Campo<T>& linha);
};

// A field table with the reader's specials, as LerCampos takes it.
template <typename T>
struct TabelaLida {
    std::span<const tabelas::Campo<T>> linhas;
    std::span<const EspecialLeitura<T>> especiais = {};
};

// The table Linhas with the reader's specials Especiais (an array of
// EspecialLeitura), paired when the program is built: a special whose tag
// names no row of the table does not compile, as it would never be called.
template <const auto& Linhas, const auto& Especiais>
inline constexpr auto kTabelaLida = [] {
    static_assert(tabelas::TodaTagNaTabela<Linhas, Especiais>(),
                  "especial de leitura de uma tag que a tabela de campos não tem: corrija a tag ou tire o especial");
    using T = typename std::remove_cvref_t<decltype(Linhas[0])>::Objeto;
    return TabelaLida<T>{Linhas, Especiais};
}();

// The row's special; null for a row read as LerLinha says.
template <typename T>
const EspecialLeitura<T>* EspecialDe(std::span<const EspecialLeitura<T>> especiais, const tabelas::Campo<T>& linha) {
    for (const EspecialLeitura<T>& especial : especiais)
        if (tabelas::MesmaTag(especial.tag, linha.tag)) return &especial;
    return nullptr;
}

// The steps of a reading of the table in the layout versao with the
// specials (NomesDasLinhas::PassosDe), made the first time: which rows the
// layout reads, each row's special and how it is stored are settled once, not
// asked again of every row of every group read.
template <typename T>
const std::vector<NomesDasLinhas::Passo>& PassosDe(const NomesDasLinhas& nomes,
                                                   std::span<const tabelas::Campo<T>> linhas, double versao,
                                                   std::span<const EspecialLeitura<T>> especiais) {
    using Acao = NomesDasLinhas::Acao;
    if (const auto* feitos = nomes.PassosDe(versao, especiais.data(), especiais.size())) return *feitos;
    std::vector<NomesDasLinhas::Passo> passos;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const tabelas::Campo<T>& linha = linhas[i];
        if (!linha.leitura.Atende(versao)) continue;
        NomesDasLinhas::Passo passo{static_cast<uint32_t>(i), static_cast<uint32_t>(nomes.NomeDe(i)),
                                    std::visit([](const auto& membro) -> const void* { return &membro; }, linha.membro),
                                    Acao::Geral, 0};
        if (linha.EhGrupo()) {
            if (linha.Filho() == nullptr) continue;
            passo.acao = Acao::Subgrupo;
            passo.membro = linha.Filho();
        } else if (const EspecialLeitura<T>* especial = EspecialDe(especiais, linha)) {
            passo.acao = Acao::Especial;
            passo.especial = static_cast<uint8_t>(especial - especiais.data());
        } else {
            passo.acao = nomes.AcaoDe(i);
        }
        passos.push_back(passo);
    }
    return nomes.GuardarPassos(versao, especiais.data(), especiais.size(), std::move(passos));
}

inline void Subgrupos::PassarAusente(const tabelas::GrupoFilho& filho, void* pai) {
    if (filho.entradas != nullptr && filho.presente(filho.objetoLido(pai))) filho.entradas->esvaziar(filho.objeto(pai));
}

inline void Subgrupos::Ler(const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho, void* pai, double versao,
                           uint32_t elemento) {
    if (elemento == common::TTextoLeitor::kNenhum) {
        PassarAusente(filho, pai);
        return;
    }
    LerPresente(grupo, filho, pai, versao, elemento);
}

// The member of type M the row of a step stores into.
template <typename M, typename T>
M& MembroDoPasso(T& alvo, const NomesDasLinhas::Passo& passo) {
    return alvo.**static_cast<M T::*const*>(passo.membro);
}

// Most rows are plain fields, most of them absent from the group, each read
// into its member without the visit of the row's member kinds: the row of a
// step whose Acao is such a store is read so from the located group, its
// member given by `membro` (of the type std::type_identity names), a code's
// text stored by `codigo`. False for a step read otherwise.
template <typename Membro, typename Codigo>
bool LerDireto(GrupoLocalizado& grupo, const NomesDasLinhas::Passo& passo, Membro&& membro, Codigo&& codigo) {
    using Acao = NomesDasLinhas::Acao;
    switch (passo.acao) {
        case Acao::Texto:
            grupo.Ler(passo.linha, passo.nome, membro(std::type_identity<std::string>{}));
            return true;
        case Acao::Inteiro:
            grupo.Ler(passo.linha, passo.nome, membro(std::type_identity<int32_t>{}));
            return true;
        case Acao::Real:
            grupo.Ler(passo.linha, passo.nome, membro(std::type_identity<double>{}));
            return true;
        case Acao::Moeda:
            grupo.Ler(passo.linha, passo.nome, membro(std::type_identity<Currency>{}));
            return true;
        case Acao::Codigo:
            codigo(grupo.Texto(passo.linha, passo.nome));
            return true;
        default:
            return false;
    }
}

// Reads the rows [de, ate) of a field table, of a group located for the
// whole table, that the layout versao reads (Campo::leitura), in the table's
// order, each as LerLinha says or by its special. A Subgrupo row reads its
// group (Subgrupos); the other group rows are passed over: the reader cuts
// each such group in its own code, where the order of the cuts decides what
// a failing field leaves read. The specials are a table that lives as long
// as the program.
template <typename T>
void LerLinhas(GrupoLocalizado& grupo, T& alvo, std::type_identity_t<TabelaLida<T>> tabela, std::size_t de,
               std::size_t ate, double versao) {
    using Acao = NomesDasLinhas::Acao;
    const std::span<const tabelas::Campo<T>> linhas = tabela.linhas;
    const std::span<const EspecialLeitura<T>> especiais = tabela.especiais;
    common::TLeitor& leitor = grupo.Leitor();
    const std::vector<NomesDasLinhas::Passo>& passos = PassosDe(grupo.Nomes(), linhas, versao, especiais);
    const auto primeiro = [&](std::size_t i) {
        return std::lower_bound(passos.begin(), passos.end(), i,
                                [](const NomesDasLinhas::Passo& p, std::size_t linha) { return p.linha < linha; });
    };
    const auto fim = ate >= linhas.size() ? passos.end() : primeiro(ate);
    const bool direto = grupo.Direto();
    for (auto passo = de == 0 ? passos.begin() : primeiro(de); passo != fim; ++passo) {
        if (direto &&
            LerDireto(
                grupo,
                *passo, [&](auto tipo) -> auto& { return MembroDoPasso<typename decltype(tipo)::type>(alvo, *passo); },
                [&](std::string_view texto) {
                    static_cast<const tabelas::MembroCodigo<T>*>(passo->membro)->ler(alvo, texto);
                }))
            continue;
        const tabelas::Campo<T>& linha = linhas[passo->linha];
        switch (passo->acao) {
            case Acao::Especial:
                especiais[passo->especial].ler(leitor, alvo, linha);
                break;
            case Acao::Subgrupo:
                grupo.Filhos().Ler(linha, *static_cast<const tabelas::GrupoFilho*>(passo->membro), &alvo, versao,
                                   grupo.LocalizarSubgrupo(*passo, linha.tag));
                break;
            default:
                LerLinha(grupo, passo->linha, alvo, linha);
                break;
        }
    }
}

// The rows [de, ate) of a table without specials.
template <typename T>
void LerLinhas(GrupoLocalizado& grupo, T& alvo, std::span<const tabelas::Campo<T>> linhas, std::size_t de,
               std::size_t ate, double versao) {
    LerLinhas<T>(grupo, alvo, TabelaLida<T>{linhas}, de, ate, versao);
}

// Reads every row of a field table, as LerLinhas does, after one pass over
// the current group's tags.
template <typename T>
void LerCampos(common::TLeitor& leitor, T& alvo, std::type_identity_t<TabelaLida<T>> tabela, double versao) {
    GrupoLocalizado grupo(leitor, NomesDe(tabela.linhas));
    LerLinhas<T>(grupo, alvo, tabela, 0, tabela.linhas.size(), versao);
}

// A table without specials.
template <typename T>
void LerCampos(common::TLeitor& leitor, T& alvo, std::span<const tabelas::Campo<T>> linhas, double versao) {
    LerCampos<T>(leitor, alvo, TabelaLida<T>{linhas}, versao);
}

template <typename T, std::size_t N>
void LerCampos(common::TLeitor& leitor, T& alvo, const tabelas::Campo<T> (&linhas)[N], double versao) {
    LerCampos<T>(leitor, alvo, TabelaLida<T>{linhas}, versao);
}

// Reads every row of another table read from the group `pai` located, as
// LerCampos does, its fields told by the pass over that group
// (GrupoLocalizado): the parent's names hold this table's rows from its row
// `primeira` on.
template <typename T>
void LerCamposDoFilho(const GrupoLocalizado& pai, std::size_t primeira, T& alvo,
                      std::type_identity_t<std::span<const tabelas::Campo<T>>> linhas, double versao) {
    GrupoLocalizado grupo(pai.Leitor(), NomesDe(linhas), pai, primeira);
    LerLinhas<T>(grupo, alvo, TabelaLida<T>{linhas}, 0, linhas.size(), versao);
}

// A date-time whose UTC offset is kept: the row of the date-time reads the
// moment, this one the offset written after it into the member.
template <typename T>
struct Fuso {
    std::string_view tag;
    std::string T::*membro;
};

// Reads the offsets from the group located for `linhas`, the rows of the
// table read there, among which is each date-time's row.
template <typename T, std::size_t N>
void LerFusos(GrupoLocalizado& grupo, std::span<const tabelas::Campo<T>> linhas, T& alvo, const Fuso<T> (&fusos)[N]) {
    for (const auto& fuso : fusos) {
        const auto linha = static_cast<std::size_t>(&tabelas::LinhaDaTag(linhas, fuso.tag) - linhas.data());
        alvo.*fuso.membro = platform::OffsetOfDateTime(grupo.ComoTexto(linha, fuso.tag).AsString());
    }
}

// ---- cuts ----

// The k-th child of the tag of the group at level nivel - 1 cut at level
// nivel of the reader; false when there is none, and the current group is
// then empty.
bool CortarGrupo(common::TLeitor& leitor, int nivel, std::string_view tag, int k = 1);

// Cuts each child of the tag of the group at level nivel - 1 at level nivel,
// in the document's order, and calls `cortado(k)` for the k-th, k from 1.
template <typename Cortado>
void CortarEntradas(common::TLeitor& leitor, int nivel, std::string_view tag, Cortado cortado) {
    const common::TTextoLeitor& pai = leitor.Nivel(nivel - 1);
    const platform::XmlStructure& estrutura = pai.Estrutura();
    int k = 1;
    for (uint32_t e = common::FilhoNomeado(pai, tag); e != common::TTextoLeitor::kNenhum;
         e = estrutura.NextSiblingNamed(e, tag), ++k) {
        leitor.Cortar(nivel, e);
        cortado(k);
    }
}

// Reads a repeated group: empties the list, then fills one new entry from
// each group of the tag cut at the level (CortarEntradas). The filler gets
// the entry and k.
template <typename Lista, typename Preencher>
void LerLista(common::TLeitor& leitor, int nivel, std::string_view tag, Lista& lista, Preencher preencher) {
    lista.Clear();
    CortarEntradas(leitor, nivel, tag, [&](int k) { preencher(lista.New(), k); });
}

// ---- a table of groups ----

// Who cuts the group of a row the owner reads its own way.
enum class Corte : uint8_t {
    // The walk, at level 1 of the owner's reader, from the group walked.
    PeloPercurso,
    // The reading itself: a list whose entries its attributes tell apart, a
    // group another layout names or places otherwise.
    PelaLeitura,
};

// The owner's own reading of a group row, by its tag: a member function of
// the document's reader (the Dono), for a group with code of its own. Unless
// it cuts for itself, it is called once the walk has cut the group, and only
// when the group is there; `ausente`, when given, when it is not.
template <typename Dono>
struct LeituraPropria {
    using DonoDaLeitura = Dono;

    std::string_view tag;
    void (Dono::*ler)();
    Corte corte = Corte::PeloPercurso;
    void (Dono::*ausente)() = nullptr;
};

// A row's own reading in the list of its walk: its place there, or none.
inline constexpr uint8_t kSemLeituraPropria = 0xff;

// A table of groups, and maybe fields, that its owner's reader walks (the
// children of a document's root, an item), as LerGrupos takes it: its rows
// and, for each row, its own reading in the list.
template <typename Dono, typename T>
struct TabelaDeGrupos {
    std::span<const tabelas::Campo<T>> linhas;
    const uint8_t* propriaDaLinha;
    std::span<const LeituraPropria<Dono>> proprias;
};

template <const auto& Linhas, const auto& Proprias>
inline constexpr auto kPropriasDasLinhas = [] {
    std::array<uint8_t, std::size(Linhas)> proprias{};
    for (std::size_t i = 0; i < proprias.size(); ++i) {
        proprias[i] = kSemLeituraPropria;
        for (std::size_t j = 0; j < std::size(Proprias); ++j)
            if (Linhas[i].tag == Proprias[j].tag) proprias[i] = static_cast<uint8_t>(j);
    }
    return proprias;
}();

// Whether every group row some layout reads is a Subgrupo or has its own
// reading.
template <const auto& Linhas, const auto& Proprias>
constexpr bool TodoGrupoTemLeitor() {
    for (std::size_t i = 0; i < std::size(Linhas); ++i) {
        const bool lido = Linhas[i].leitura.desde < Linhas[i].leitura.ate;
        if (lido && Linhas[i].EhGrupo() && !Linhas[i].EhSubgrupo() &&
            kPropriasDasLinhas<Linhas, Proprias>[i] == kSemLeituraPropria)
            return false;
    }
    return true;
}

// The table Linhas of groups with the owner's own readings Proprias (an array
// of LeituraPropria), paired when the program is built: a reading whose tag
// names no row does not compile, as it would never be called, nor does a row
// that is no Subgrupo and has no reading of its own, unless no layout reads
// it (NuncaLido: the owner reads it outside the walk).
template <const auto& Linhas, const auto& Proprias>
inline constexpr auto kLeitura = [] {
    static_assert(tabelas::TodaTagNaTabela<Linhas, Proprias>(),
                  "leitura própria de uma tag que a tabela de grupos não tem: corrija a tag ou tire a leitura");
    static_assert(TodoGrupoTemLeitor<Linhas, Proprias>(),
                  "linha da tabela de grupos sem leitor: dê-lhe uma leitura própria ou faça dele um Subgrupo");
    using Dono = typename std::remove_cvref_t<decltype(Proprias[0])>::DonoDaLeitura;
    using T = typename std::remove_cvref_t<decltype(Linhas[0])>::Objeto;
    return TabelaDeGrupos<Dono, T>{Linhas, kPropriasDasLinhas<Linhas, Proprias>.data(), Proprias};
}();

// Reads a table of groups, the children of `grupo` (an element of the
// owner's document, the current group of `leitor` when called, at level 0
// while the owner's readings leave it so), in its order: a field row from
// grupo's tags (an attribute from its start tag); a row with a reading of its
// own by the owner, its group cut at level 1 of `leitor` first unless the
// reading cuts it; a Subgrupo row's group, grupo's child, read by the walk
// (Subgrupos) whatever the owner's readings leave as the current group of
// `leitor`, so that each group is read where the table puts it, the owner's
// among the walk's. Rows the layout does not read are passed over.
template <typename Dono, typename T>
void LerGrupos(Dono& dono, common::TLeitor& leitor, const common::TTextoLeitor& grupo, T& alvo,
               std::type_identity_t<TabelaDeGrupos<Dono, T>> tabela, double versao) {
    Subgrupos subgrupos(leitor, grupo);
    // The table's fields from one pass over the group's tags, made before the
    // owner's readings move the reader's current group.
    std::optional<GrupoLocalizado> campos;
    if (std::any_of(tabela.linhas.begin(), tabela.linhas.end(), [](const auto& l) { return !l.EhGrupo(); }))
        campos.emplace(leitor, NomesDe(tabela.linhas));
    for (std::size_t i = 0; i < tabela.linhas.size(); ++i) {
        const tabelas::Campo<T>& linha = tabela.linhas[i];
        if (!linha.leitura.Atende(versao)) continue;
        if (!linha.EhGrupo()) {
            LerLinhas(*campos, alvo, tabela.linhas, i, i + 1, versao);
            continue;
        }
        const uint8_t numero = tabela.propriaDaLinha[i];
        if (numero == kSemLeituraPropria) {
            subgrupos.Ler(linha, *linha.Filho(), &alvo, versao);
            continue;
        }
        const LeituraPropria<Dono>& propria = tabela.proprias[numero];
        if (propria.corte == Corte::PelaLeitura || CortarGrupo(leitor, 1, linha.tag)) (dono.*propria.ler)();
        else if (propria.ausente != nullptr) (dono.*propria.ausente)();
    }
}

}  // namespace quorlen::common::tabelas::leitura
