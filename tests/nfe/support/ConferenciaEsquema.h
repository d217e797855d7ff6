#pragma once
// Checks the rows of a field table (fiscal/nfe/campos) against the children
// of its group in the NF-e 4.00 schema: a row for every element and an
// element for every row the 4.00 layout carries, in the same order, each
// required where the schema requires it, each list repeating as often as the
// schema lets it, each field of the sizes its type allows; and an attribute
// row for every attribute of the group and an attribute for every such row,
// each required where its use says so, of the sizes its type allows.
#include <ostream>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "fiscal/common/tabelas/Campo.h"
#include "tests/nfe/support/EsquemaNFe.h"

namespace quorlen::test {

// A row as the check sees it.
struct LinhaConferida {
    std::string tag;
    common::TpcnTipoCampo tipo = common::TpcnTipoCampo::tcStr;
    int min = 0;
    int max = 0;
    // Occurs 1 and no condition on it: the document always carries it.
    bool obrigatoria = false;
    bool cnpjOuCpf = false;
    bool grupo = false;
    int maximo = 1;
    bool em400 = true;
    // A Subgrupo row's group, which the check walks into.
    const common::tabelas::GrupoFilho* filho = nullptr;
    // A value of the group's start tag (Campo::Atributo).
    bool atributo = false;
};

template <typename T>
std::vector<LinhaConferida> Descrever(std::span<const common::tabelas::Campo<T>> linhas) {
    std::vector<LinhaConferida> descritas;
    for (const common::tabelas::Campo<T>& linha : linhas) {
        descritas.push_back({std::string(linha.tag), linha.tipo, linha.min, linha.max,
                             linha.ocorrencias == 1 && linha.quando == nullptr,
                             std::holds_alternative<common::tabelas::MembroCNPJouCPF<T>>(linha.membro), linha.EhGrupo(),
                             linha.Maximo(), linha.versoes.Atende(4.00), linha.Filho(), linha.atributo});
    }
    return descritas;
}

// The rows of a child group reached through its parent's Subgrupo row.
std::vector<LinhaConferida> Descrever(const common::tabelas::GrupoFilho& filho);

// The rows of an inline constexpr table, described.
template <const auto& Tabela>
std::vector<LinhaConferida> LinhasDe() {
    using T = typename std::remove_cvref_t<decltype(Tabela[0])>::Objeto;
    return Descrever(std::span<const common::tabelas::Campo<T>>(Tabela));
}

// What disagrees: a missing row ("linha"), a group of the tables the package
// lacks ("grupo", with no tag: the group's path is all), a row out of place
// ("ordem"), a field taken for a group or the reverse ("tipo"), an attribute
// row without an attribute or the reverse ("atributo"), the occurrence
// ("ocorrência"), a list's limit ("repetição"), the sizes ("tamanho") or the
// decimals ("decimais").
struct Divergencia {
    std::string grupo;
    std::string tag;
    std::string aspecto;
    std::string detalhe;

    bool operator==(const Divergencia&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Divergencia& divergencia);

// The rows of the group at the path against the package; a group the package
// lacks is one divergence, and so is a group row whose group it lacks.
std::vector<Divergencia> Conferir(const EsquemaNFe& esquema, const std::string& grupo,
                                  const std::vector<LinhaConferida>& linhas);

// Conferir, and each child group a Subgrupo row reaches, under its path (a
// child the package lacks was reported by its row).
std::vector<Divergencia> ConferirComSubgrupos(const EsquemaNFe& esquema, const std::string& grupo,
                                              const std::vector<LinhaConferida>& linhas);

// A group's rows, by its path below infNFe.
struct TabelaDoGrupo {
    const char* grupo;
    std::vector<LinhaConferida> (*linhas)();
};

// ConferirComSubgrupos over every table, a missing group once: its parent's
// row and its own table both meet it.
std::vector<Divergencia> ConferirTabelas(const EsquemaNFe& esquema, std::span<const TabelaDoGrupo> tabelas);

// Whether the divergence is a group the package lacks at or below one of the
// paths ("agropecuario", "ide/gExemplo"): a group of a layout newer than the
// package, kept out of it on purpose.
bool ForaDoPacote(const Divergencia& divergencia, std::span<const char* const> caminhos);

}  // namespace quorlen::test
