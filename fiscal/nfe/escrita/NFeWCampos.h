#pragma once
// Internal to the NF-e writers: how they write the groups that have a field
// table (fiscal/nfe/campos). A table is walked in its order; each row the
// layout carries (Campo::versoes) and whose condition holds (Campo::quando)
// goes through TGerador::wCampo with the row's ID, tag, kind, sizes,
// occurrence and description, the value taken from its member; a percentage
// row (Campo::percentual) with the writer's percentage kind and width instead.
//
// What the writer alone does with a row stays in the writer that owns the
// group (the Dono: TNFeW, TNFeWItens), as a special keyed by the row's tag: a
// value written in another form than the member's, a check after the field,
// and every child group of its own, which its special writes with
// EscritaDeTabelas::Grupo when the model holds it. A Subgrupo row is written by
// the walk itself (EscreverSubgrupo); any other group row without a special is
// a table the writer does not know how to reach: the walk raises
// EDAZoException naming it. An attribute
// row is the owner's to write with the group's opening: the walk passes it over
// unless it has a special.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/nfe/campos/Campo.h"
#include "platform/Text.h"

namespace quorlen::nfe::escrita {

// The owner's way of writing one row, by its tag: a member function that gets
// the row and the object of the table.
template <typename Dono, typename T>
struct Especial {
    std::string_view tag;
    void (Dono::*escrever)(const campos::Campo<T>& linha, const T& objeto);
};

// The text member of a row.
template <typename T>
const std::string& TextoDe(const campos::Campo<T>& linha, const T& objeto) {
    return objeto.*std::get<std::string T::*>(linha.membro);
}

// The row with the value given instead of its member's.
inline void EscreverValor(common::TGerador& gerador, const campos::Colunas& linha, const common::TValorCampo& valor) {
    gerador.wCampo(linha.tipo, linha.ID, linha.tag, linha.min, linha.max, linha.ocorrencias, valor, linha.descricao);
}

// The row with its member's value: a code through its table, a CNPJ or CPF
// as the one its digits make. Group rows write nothing here.
template <typename T>
void EscreverCampo(common::TGerador& gerador, const campos::Campo<T>& linha, const T& objeto) {
    std::visit(
        [&](const auto& membro) {
            using M = std::decay_t<decltype(membro)>;
            if constexpr (std::is_same_v<M, campos::MembroCodigo<T>>) {
                EscreverValor(gerador, linha, membro.escrever(objeto));
            } else if constexpr (std::is_same_v<M, campos::MembroCNPJouCPF<T>>) {
                gerador.wCampoCNPJCPF(std::string(linha.ID), std::string(membro.idCPF), objeto.*membro.membro,
                                      linha.ocorrencias == 1);
            } else if constexpr (!std::is_same_v<M, campos::MembroGrupo>) {
                EscreverValor(gerador, linha, objeto.*membro);
            }
        },
        linha.membro);
}

// True when a row holds a value: a text that is not blank, a number above 0.
// Codes and child groups hold none. What decides whether an optional group is
// written at all.
template <typename T>
bool AlgumValor(const T& objeto, std::type_identity_t<std::span<const campos::Campo<T>>> linhas) {
    for (const campos::Campo<T>& linha : linhas) {
        const bool tem = std::visit(
            [&](const auto& membro) {
                using M = std::decay_t<decltype(membro)>;
                if constexpr (std::is_same_v<M, campos::MembroCNPJouCPF<T>>) {
                    return !platform::TrimView(objeto.*membro.membro).empty();
                } else if constexpr (std::is_same_v<M, std::string T::*>) {
                    return !platform::TrimView(objeto.*membro).empty();
                } else if constexpr (std::is_same_v<M, int32_t T::*> || std::is_same_v<M, double T::*>) {
                    return objeto.*membro > 0;
                } else if constexpr (std::is_same_v<M, campos::Currency T::*>) {
                    return objeto.*membro > campos::Currency();
                } else {
                    return false;
                }
            },
            linha.membro);
        if (tem) return true;
    }
    return false;
}

// How the writer puts out a percentage row (Campo::percentual): the kind and
// the width of its rates in the document's layout.
struct FormaPercentual {
    common::TpcnTipoCampo tipo = common::TpcnTipoCampo::tcDe2;
    int16_t maximo = 5;
};

// A percentage row as the layout writes it: the kind and the width of the
// writer's percentages, the least size 1.
template <typename Linha>
Linha ComoPercentual(Linha linha, FormaPercentual forma) {
    linha.tipo = forma.tipo;
    linha.min = 1;
    linha.max = forma.maximo;
    return linha;
}

// A copy of a table with the rows of the tags required (occurrence 1): where
// the writer requires, on a rule of its own, fields the layout leaves out.
template <typename T, std::size_t N>
constexpr std::array<campos::Campo<T>, N> Exigindo(const campos::Campo<T> (&linhas)[N],
                                                   std::initializer_list<std::string_view> tags) {
    std::array<campos::Campo<T>, N> copia{};
    for (std::size_t i = 0; i < N; ++i) {
        copia[i] = linhas[i];
        for (std::string_view tag : tags)
            if (copia[i].tag == tag) copia[i].ocorrencias = 1;
    }
    return copia;
}

// Raises EDAZoException for a group row the owner has no special for.
[[noreturn]] void GrupoSemEscritor(std::string_view tag);

// The child group of a Subgrupo row, from the parent's object: opened with
// the row's tag and ID, its table's rows written as the walk writes a table
// without specials (its own Subgrupo rows likewise), closed; left out when
// the row is optional and the group holds no value (AlgumValor).
void EscreverSubgrupo(common::TGerador& gerador, const campos::Colunas& grupo, const campos::GrupoFilho& filho,
                      const void* pai, double versao, FormaPercentual percentual);

// The specials of one walk, found by tag through a small open hash made when
// the walk starts: a group's rows are looked up one by one, and comparing each
// with every special (prod has 19) cost more than writing the fields. More
// specials than the hash holds are looked up one by one.
template <typename Dono, typename T>
class EspeciaisDaTabela {
public:
    explicit EspeciaisDaTabela(std::span<const Especial<Dono, T>> especiais) : especiais_(especiais) {
        if (especiais.size() > kMaximo) return;
        for (std::size_t i = 0; i < especiais.size(); ++i) {
            std::size_t lugar = Lugar(especiais[i].tag);
            while (lugares_[lugar] != 0) lugar = (lugar + 1) % kLugares;
            lugares_[lugar] = static_cast<uint8_t>(i + 1);
        }
        comHash_ = true;
    }

    const Especial<Dono, T>* De(std::string_view tag) const {
        if (!comHash_) {
            for (const Especial<Dono, T>& especial : especiais_)
                if (campos::MesmaTag(especial.tag, tag)) return &especial;
            return nullptr;
        }
        for (std::size_t lugar = Lugar(tag); lugares_[lugar] != 0; lugar = (lugar + 1) % kLugares) {
            const Especial<Dono, T>& especial = especiais_[lugares_[lugar] - 1];
            if (campos::MesmaTag(especial.tag, tag)) return &especial;
        }
        return nullptr;
    }

private:
    static constexpr std::size_t kLugares = 64;
    static constexpr std::size_t kMaximo = kLugares / 2;

    static std::size_t Lugar(std::string_view tag) {
        if (tag.empty()) return 0;
        const auto letra = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(tag[i])); };
        return (tag.size() * 131 + letra(0) * 7 + letra(tag.size() / 2) * 3 + letra(tag.size() - 1)) % kLugares;
    }

    std::span<const Especial<Dono, T>> especiais_;
    std::array<uint8_t, kLugares> lugares_{};
    bool comHash_ = false;
};

// An owner's writing of its tables: the owner, its field writer and the
// layout of the document.
template <typename Dono>
class EscritaDeTabelas {
public:
    EscritaDeTabelas(Dono& dono, common::TGerador& gerador, double versao, FormaPercentual percentual = {})
        : dono_(dono), gerador_(gerador), versao_(versao), percentual_(percentual) {}

    // Every row of linhas, in order, as the header says.
    template <typename T>
    void Campos(const T& objeto, std::type_identity_t<std::span<const campos::Campo<T>>> linhas,
                std::type_identity_t<std::span<const Especial<Dono, T>>> especiais = {}) const {
        const EspeciaisDaTabela<Dono, T> especiaisDaTabela(especiais);
        for (const campos::Campo<T>& linha : linhas) {
            if (!linha.versoes.Atende(versao_) || (linha.quando != nullptr && !linha.quando(objeto))) continue;
            if (const Especial<Dono, T>* especial = especiaisDaTabela.De(linha.tag)) {
                (dono_.*especial->escrever)(linha, objeto);
            } else if (const campos::GrupoFilho* filho = linha.Filho()) {
                EscreverSubgrupo(gerador_, linha, *filho, &objeto, versao_, percentual_);
            } else if (linha.EhGrupo()) {
                GrupoSemEscritor(linha.tag);
            } else if (linha.percentual) {
                EscreverCampo(gerador_, ComoPercentual(linha, percentual_), objeto);
            } else if (!linha.atributo) {
                EscreverCampo(gerador_, linha, objeto);
            }
        }
    }

    // The child group of the group row: opened with the row's tag and ID,
    // its table's rows, closed.
    template <typename P, typename T>
    void Grupo(const campos::Campo<P>& grupo, const T& objeto,
               std::type_identity_t<std::span<const campos::Campo<T>>> linhas,
               std::type_identity_t<std::span<const Especial<Dono, T>>> especiais = {}) const {
        Grupo(grupo.tag, grupo.ID, objeto, linhas, especiais);
    }

    // A group that stands in no parent's table (a child of infNFe): opened
    // with the tag and ID given, its table's rows, closed.
    template <typename T>
    void Grupo(std::string_view tag, std::string_view ID, const T& objeto,
               std::type_identity_t<std::span<const campos::Campo<T>>> linhas,
               std::type_identity_t<std::span<const Especial<Dono, T>>> especiais = {}) const {
        gerador_.wGrupo(tag, ID);
        Campos(objeto, linhas, especiais);
        std::string fecho = "/";
        fecho += tag;
        gerador_.wGrupo(fecho);
    }

private:
    Dono& dono_;
    common::TGerador& gerador_;
    double versao_;
    FormaPercentual percentual_;
};

}  // namespace quorlen::nfe::escrita
