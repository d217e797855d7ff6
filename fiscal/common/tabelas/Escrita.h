#pragma once
// Internal to fiscal/common/tabelas, fiscal/nfe, fiscal/cfe_sat: the writer's
// walk of the field tables (Campo.h), which the document writers write their
// groups with. A table is walked in its order; each row the layout carries
// (Campo::versoes) and whose condition holds (Campo::quando) goes through
// TGerador::wCampo with the row's ID, tag, kind, sizes, occurrence and
// description, the value taken from its member; a percentage row
// (Campo::percentual) with the writer's percentage kind and width instead.
//
// What the writer alone does with a row stays in the writer that owns the
// group (the Dono: the NF-e's TNFeW and TNFeWItens, the CF-e's TCFeW), as a
// special keyed by the row's tag: a value written in another form than the
// member's, a check after the field, and every child group of its own, which
// its special writes with EscritaDeTabelas::Grupo when the model holds it. A
// Subgrupo row is written by the walk itself: with the specials the owner
// gives the group's table in the walk's list (kFilho), else as a table
// without specials (EscreverSubgrupo). The table, its specials and that list
// are given to the walk as kTabela<table, specials, list>, which pairs each
// row with its special when the program is built: a special whose tag names
// no row of the table does not compile, nor does a group row that is no
// Subgrupo and has no special, nor a Subgrupo row whose table holds one
// (Campo::PrecisaEspecial) and is not in the list. An attribute row
// (Campo::Atributo) goes into its group's start tag, written with the
// opening as the field writer formats a field of its kind, and left out
// when it is optional and empty; at its place among the rows the walk checks
// its value as the field writer checks a field's (TGerador::ConferirAtributo),
// unless the row is one the writer never checks (Campo::NuncaConferido).
// The walk writes the whole document, or the coupon's sale data
// (FormaDoDocumento), which carries the rows that say so (Campo::NaVenda).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/tabelas/Campo.h"
#include "fiscal/common/tabelas/Subgrupo.h"
#include "fiscal/common/xml/XmlTextoValor.h"
#include "platform/Text.h"

namespace quorlen::common::tabelas::escrita {

// How the writer puts out a percentage row (Campo::percentual): the kind and
// the width of its rates in the document's layout.
struct FormaPercentual {
    common::TpcnTipoCampo tipo = common::TpcnTipoCampo::tcDe2;
    int16_t maximo = 5;
};

// The form of the document a walk writes: the whole document, or the sale
// data the coupon's application sends its device, which carries only the
// rows that say so (Campo::NaVenda).
enum class FormaDoDocumento : uint8_t { Completa, DadosDeVenda };

// What a walk writes by: the document's layout, how its percentages go out
// and the form it writes.
struct Leiaute {
    double versao = 0;
    FormaPercentual percentual = {};
    FormaDoDocumento forma = FormaDoDocumento::Completa;

    // Whether the row goes out in this layout and form.
    constexpr bool Escreve(const tabelas::Colunas& linha) const {
        return linha.versoes.Atende(versao) && (forma == FormaDoDocumento::Completa || linha.venda.Atende(versao));
    }
};

// An attribute of a group's start tag, its value as the start tag carries it.
struct AtributoDoGrupo {
    std::string_view nome;
    std::string_view valor;
};

// The attributes of a group's start tag made from its table's attribute rows
// (Campo::Atributo), in the table's order. A layout gives a group one or two.
class AtributosDoGrupo {
public:
    // The row's value as the field writer formats a field of its kind (a text
    // as given, trimmed where its row says so, Campo::Aparado); nothing for
    // an optional row whose value is empty, as an optional field is left out.
    void Incluir(const common::TGeradorOpcoes& opcoes, const tabelas::Colunas& linha, const common::TValorCampo& valor);
    std::span<const AtributoDoGrupo> Lista() const { return std::span(atributos_.data(), quantos_); }

private:
    static constexpr std::size_t kMaximo = 4;
    std::array<std::string, kMaximo> valores_;
    std::array<AtributoDoGrupo, kMaximo> atributos_;
    std::size_t quantos_ = 0;
};

// A row's member as a value: a code as its table's text, any other as the
// model holds it.
template <typename T>
common::TValorCampo ValorDoMembro(const tabelas::Campo<T>& linha, const T& objeto) {
    return std::visit(
        [&](const auto& membro) -> common::TValorCampo {
            using M = std::decay_t<decltype(membro)>;
            if constexpr (std::is_same_v<M, tabelas::MembroCodigo<T>>) {
                return membro.escrever(objeto);
            } else if constexpr (std::is_same_v<M, tabelas::MembroCNPJouCPF<T>> ||
                                 std::is_same_v<M, tabelas::MembroGrupo>) {
                throw std::logic_error("linha sem valor");
            } else {
                return objeto.*membro;
            }
        },
        linha.membro);
}

// A row's member as a text: a code through its table, a number as its
// value's text (a whole number in decimal), a text as the model holds it.
template <typename T>
std::string TextoDoMembro(const tabelas::Campo<T>& linha, const T& objeto) {
    return ValorDoMembro(linha, objeto).AsString();
}

// A start tag with attributes (AbrirGrupo).
void AbrirGrupoComAtributos(common::TGerador& gerador, std::string_view tag, std::string_view ID,
                            std::span<const AtributoDoGrupo> atributos);

// Opens a group: its tag, then its attributes in order, each value escaped
// in the XML (a quote or an "&" in it cannot break the element) and the
// first given to the text form as it is, as field values are. Inline, as
// FecharGrupo: an item opens and closes a dozen groups.
inline void AbrirGrupo(common::TGerador& gerador, std::string_view tag, std::string_view ID,
                       std::span<const AtributoDoGrupo> atributos = {}) {
    if (atributos.empty()) gerador.wGrupo(tag, ID);
    else AbrirGrupoComAtributos(gerador, tag, ID, atributos);
}

inline void FecharGrupo(common::TGerador& gerador, std::string_view tag) {
    // Nearly every tag fits the room: the closing costs no allocation.
    std::array<char, 64> sala;
    if (tag.size() >= sala.size()) {
        gerador.wGrupo("/" + std::string(tag));
        return;
    }
    sala[0] = '/';
    std::copy(tag.begin(), tag.end(), sala.begin() + 1);
    gerador.wGrupo(std::string_view(sala.data(), tag.size() + 1));
}

// The group opened (AbrirGrupo), whatever `corpo` writes, the group closed:
// for a group that no table's walk opens, its tag chosen by a code or its
// start tag holding attributes.
template <typename Corpo>
void EscreverGrupo(common::TGerador& gerador, std::string_view tag, std::string_view ID,
                   std::span<const AtributoDoGrupo> atributos, Corpo&& corpo) {
    AbrirGrupo(gerador, tag, ID, atributos);
    corpo();
    FecharGrupo(gerador, tag);
}

template <typename Corpo>
void EscreverGrupo(common::TGerador& gerador, std::string_view tag, std::string_view ID,
                   std::initializer_list<AtributoDoGrupo> atributos, Corpo&& corpo) {
    EscreverGrupo(gerador, tag, ID, std::span<const AtributoDoGrupo>(atributos.begin(), atributos.size()),
                  std::forward<Corpo>(corpo));
}

template <typename Corpo>
void EscreverGrupo(common::TGerador& gerador, std::string_view tag, std::string_view ID, Corpo&& corpo) {
    EscreverGrupo(gerador, tag, ID, std::span<const AtributoDoGrupo>(), std::forward<Corpo>(corpo));
}

// The owner's way of writing one row, by its tag: a member function that gets
// the row and the object of the table.
template <typename Dono, typename T>
struct Especial {
    using DonoDaTabela = Dono;

    std::string_view tag;
    void (Dono::*escrever)(const tabelas::Campo<T>& linha, const T& objeto);
};

// The row's special in the list of its walk: its place there, or kSemEspecial.
inline constexpr uint8_t kSemEspecial = 0xff;

template <typename Dono>
class EscritaDeTabelas;
template <typename Dono>
struct FilhoDaEscrita;

// A table as the walk takes it: its rows, for each row (by its place) the
// special that writes it, and the tables of the Subgrupo rows below it that
// the owner gives specials (the walk's list, handed down to every group the
// walk reaches). Made once, when the program is built, by kTabela.
template <typename Dono, typename T>
struct TabelaDaEscrita {
    std::span<const tabelas::Campo<T>> linhas;
    const uint8_t* especialDaLinha = nullptr;
    std::span<const Especial<Dono, T>> especiais = {};
    std::span<const FilhoDaEscrita<Dono>> filhos = {};
    // Rows of the table go into the group's start tag (tabelas::TemAtributos).
    bool comAtributos = false;
};

// A table with no special, which any owner's walk takes.
template <typename T>
struct TabelaSemEspeciais {
    std::span<const tabelas::Campo<T>> linhas;
    const uint8_t* especialDaLinha = nullptr;
    bool comAtributos = false;

    template <typename Dono>
    constexpr operator TabelaDaEscrita<Dono, T>() const {  // NOLINT: a table without specials fits any owner
        return {linhas, especialDaLinha, {}, {}, comAtributos};
    }
};

// A Subgrupo's table as the owner writes it, in the list a walk is given:
// which table it is, the writing of the group with the table's specials, and
// the tables of its own Subgrupo rows that need specials (for the check of
// the list when the program is built). Made by kFilho.
template <typename Dono>
struct FilhoDaEscrita {
    using DonoDaEscrita = Dono;

    const tabelas::Colunas* tabela = nullptr;
    void (*escrever)(const EscritaDeTabelas<Dono>& escrita, const tabelas::Colunas& grupo, const void* objeto,
                     std::span<const FilhoDaEscrita<Dono>> filhos) = nullptr;
    std::span<const tabelas::Colunas* const> precisam = {};
};

// The list of specials, or of Subgrupo tables, of a walk that has none.
struct Nenhum {};
inline constexpr Nenhum kNenhumEspecial{};
inline constexpr Nenhum kNenhumFilho{};

template <const auto& Lista>
inline constexpr bool kEhNenhum = std::is_same_v<std::remove_cvref_t<decltype(Lista)>, Nenhum>;

template <const auto& Linhas, const auto& Especiais>
constexpr auto EspeciaisDasLinhas() {
    std::array<uint8_t, std::size(Linhas)> especialDaLinha{};
    for (std::size_t i = 0; i < std::size(Linhas); ++i) {
        especialDaLinha[i] = kSemEspecial;
        if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(Especiais)>, Nenhum>) {
            for (std::size_t k = 0; k < std::size(Especiais); ++k)
                if (Especiais[k].tag == Linhas[i].tag) {
                    especialDaLinha[i] = static_cast<uint8_t>(k);
                    break;
                }
        }
    }
    return especialDaLinha;
}

template <const auto& Linhas, const auto& Especiais>
inline constexpr auto kEspeciaisDasLinhas = EspeciaisDasLinhas<Linhas, Especiais>();

// True when every special names a row of the table.
template <const auto& Linhas, const auto& Especiais>
constexpr bool TodoEspecialTemLinha() {
    if constexpr (kEhNenhum<Especiais>) return true;
    else return tabelas::TodaTagNaTabela<Linhas, Especiais>();
}

// True when every group row of the table is written: by its special, or by
// the walk itself (a Subgrupo row).
template <const auto& Linhas, const auto& Especiais>
constexpr bool TodoGrupoTemEscritor() {
    for (std::size_t i = 0; i < std::size(Linhas); ++i)
        if (Linhas[i].EhGrupo() && !Linhas[i].EhSubgrupo() && kEspeciaisDasLinhas<Linhas, Especiais>[i] == kSemEspecial)
            return false;
    return true;
}

// Whether the i-th row is a Subgrupo whose table only its specials reach
// (Campo::PrecisaEspecial), with no special of its own.
template <const auto& Linhas, const auto& Especiais>
constexpr bool PrecisaDaLista(std::size_t i) {
    return Linhas[i].EhSubgrupo() && Linhas[i].PrecisaEspecial() &&
           kEspeciaisDasLinhas<Linhas, Especiais>[i] == kSemEspecial;
}

// The tables of those rows.
template <const auto& Linhas, const auto& Especiais>
inline constexpr auto kPrecisam = [] {
    constexpr std::size_t quantos = [] {
        std::size_t n = 0;
        for (std::size_t i = 0; i < std::size(Linhas); ++i) n += PrecisaDaLista<Linhas, Especiais>(i) ? 1 : 0;
        return n;
    }();
    std::array<const tabelas::Colunas*, quantos> tabelas{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < std::size(Linhas); ++i)
        if (PrecisaDaLista<Linhas, Especiais>(i)) tabelas[n++] = Linhas[i].TabelaDoSubgrupo();
    return tabelas;
}();

// True when every table the walk's list and the table itself need is in the
// list: every group below the walk that only specials reach has them.
template <typename Dono>
constexpr bool NaLista(std::span<const FilhoDaEscrita<Dono>> filhos, const tabelas::Colunas* tabela) {
    for (const FilhoDaEscrita<Dono>& filho : filhos)
        if (filho.tabela == tabela) return true;
    return false;
}

template <const auto& Linhas, const auto& Especiais, const auto& Filhos>
constexpr bool TodoSubgrupoTemEspeciais() {
    if constexpr (kEhNenhum<Filhos>) {
        return kPrecisam<Linhas, Especiais>.empty();
    } else {
        using Dono = typename std::remove_cvref_t<decltype(Filhos[0])>::DonoDaEscrita;
        const std::span<const FilhoDaEscrita<Dono>> filhos(Filhos);
        for (const tabelas::Colunas* tabela : kPrecisam<Linhas, Especiais>)
            if (!NaLista(filhos, tabela)) return false;
        for (const auto& filho : filhos)
            for (const tabelas::Colunas* tabela : filho.precisam)
                if (!NaLista(filhos, tabela)) return false;
        return true;
    }
}

// The owner of a walk: the Dono of its specials, else of its list.
template <const auto& Especiais, const auto& Filhos>
constexpr auto DonoDe() {
    if constexpr (!kEhNenhum<Especiais>)
        return std::type_identity<typename std::remove_cvref_t<decltype(Especiais[0])>::DonoDaTabela>{};
    else return std::type_identity<typename std::remove_cvref_t<decltype(Filhos[0])>::DonoDaEscrita>{};
}

// The table Linhas with the specials Especiais (an array of Especial, or none)
// and the list Filhos of the Subgrupo tables the owner gives specials (an
// array of kFilho, or none), as the walk takes it. A special whose tag names
// no row stops the build: it would never be called; so does a group row that
// is no Subgrupo and has no special, as the walk would not know how to reach
// its table, and a Subgrupo row whose table holds one, below this table or
// below a table of the list, and is not in the list.
template <const auto& Linhas, const auto& Especiais = kNenhumEspecial, const auto& Filhos = kNenhumFilho>
inline constexpr auto kTabela = [] {
    static_assert(TodoEspecialTemLinha<Linhas, Especiais>(),
                  "especial de uma tag que a tabela de campos não tem: corrija a tag ou tire o especial");
    static_assert(TodoGrupoTemEscritor<Linhas, Especiais>(),
                  "grupo da tabela de campos sem escritor: dê-lhe um especial ou faça dele um Subgrupo");
    static_assert(TodoSubgrupoTemEspeciais<Linhas, Especiais, Filhos>(),
                  "Subgrupo cuja tabela tem grupo sem escritor: dê à tabela seus especiais (kFilho) na lista");
    using T = typename std::remove_cvref_t<decltype(Linhas[0])>::Objeto;
    const std::span<const tabelas::Campo<T>> linhas(Linhas);
    if constexpr (kEhNenhum<Especiais> && kEhNenhum<Filhos>) {
        return TabelaSemEspeciais<T>{linhas, kEspeciaisDasLinhas<Linhas, Especiais>.data(),
                                     tabelas::TemAtributos<Linhas>()};
    } else {
        using Dono = typename decltype(DonoDe<Especiais, Filhos>())::type;
        std::span<const Especial<Dono, T>> especiais;
        if constexpr (!kEhNenhum<Especiais>) especiais = Especiais;
        std::span<const FilhoDaEscrita<Dono>> filhos;
        if constexpr (!kEhNenhum<Filhos>) filhos = Filhos;
        return TabelaDaEscrita<Dono, T>{linhas, kEspeciaisDasLinhas<Linhas, Especiais>.data(), especiais, filhos,
                                        tabelas::TemAtributos<Linhas>()};
    }
}();

// The text member of a row.
template <typename T>
const std::string& TextoDe(const tabelas::Campo<T>& linha, const T& objeto) {
    return objeto.*std::get<std::string T::*>(linha.membro);
}

// The row with the value given instead of its member's.
inline void EscreverValor(common::TGerador& gerador, const tabelas::Colunas& linha, const common::TValorCampo& valor) {
    gerador.wCampo(linha.tipo, linha.ID, linha.tag, linha.min, linha.max, linha.ocorrencias, valor, linha.descricao);
}

// The check of an attribute row's value at its place among the rows: the
// field writer's, as for a field of the row's columns; none for a row the
// writer never checks (Campo::NuncaConferido).
inline void ConferirAtributo(common::TGerador& gerador, const tabelas::Colunas& linha,
                             const common::TValorCampo& valor) {
    if (linha.nuncaConferido) return;
    gerador.ConferirAtributo(linha.tipo, linha.ID, linha.tag, linha.min, linha.max, linha.ocorrencias, valor,
                             linha.descricao);
}

// The row with its member's value: a code through its table, a CNPJ or CPF
// as the one its digits make. Group rows write nothing here.
template <typename T>
void EscreverCampo(common::TGerador& gerador, const tabelas::Campo<T>& linha, const T& objeto) {
    std::visit(
        [&](const auto& membro) {
            using M = std::decay_t<decltype(membro)>;
            if constexpr (std::is_same_v<M, tabelas::MembroCodigo<T>>) {
                EscreverValor(gerador, linha, membro.escrever(objeto));
            } else if constexpr (std::is_same_v<M, tabelas::MembroCNPJouCPF<T>>) {
                gerador.wCampoCNPJCPF(std::string(linha.ID), std::string(membro.idCPF), objeto.*membro.membro,
                                      linha.ocorrencias == 1);
            } else if constexpr (!std::is_same_v<M, tabelas::MembroGrupo>) {
                EscreverValor(gerador, linha, objeto.*membro);
            }
        },
        linha.membro);
}

// A percentage row as the layout writes it: the kind and the width of the
// writer's percentages, the least size 1.
template <typename L>
L ComoPercentual(L linha, FormaPercentual forma) {
    linha.tipo = forma.tipo;
    linha.min = 1;
    linha.max = forma.maximo;
    return linha;
}

// The list-limit alert of a list past maximo.
void AlertaAcimaDoMaximo(common::TGerador& gerador, int maximo, std::string_view ID, std::string_view tag,
                         std::string_view descricao);

// The list-limit alert, when quantidade passes maximo: the list is written
// whole all the same. Inline: asked of every list of every item, nearly
// always within its limit.
inline void AlertaOcorrencias(common::TGerador& gerador, int quantidade, int maximo, std::string_view ID,
                              std::string_view tag, std::string_view descricao) {
    if (quantidade > maximo) AlertaAcimaDoMaximo(gerador, maximo, ID, tag, descricao);
}

// The objects a Subgrupo row puts out, from the parent's object, each handed
// to escrever: every entry of a list, with the list-limit alert when it
// holds more than maximo (after the whole list, or before the entries for a
// row marked AlertaAntesDaLista); the single group when it is written
// (GrupoEscrito, by the row's own rule presenteSe where it has one).
template <typename Escrever>
void ObjetosDoSubgrupo(common::TGerador& gerador, const tabelas::Colunas& grupo, int maximo,
                       const tabelas::GrupoFilho& filho, bool (*presenteSe)(const void*), const void* pai,
                       Escrever&& escrever) {
    const void* objeto = filho.objetoLido(pai);
    if (const tabelas::EntradasDaLista* entradas = filho.entradas) {
        const int quantas = entradas->quantas(objeto);
        if (grupo.alertaAntesDaLista) AlertaOcorrencias(gerador, quantas, maximo, grupo.ID, grupo.tag, grupo.descricao);
        for (int i = 0; i < quantas; ++i) escrever(entradas->entrada(objeto, i));
        if (!grupo.alertaAntesDaLista)
            AlertaOcorrencias(gerador, quantas, maximo, grupo.ID, grupo.tag, grupo.descricao);
        return;
    }
    if (tabelas::GrupoEscrito(grupo, filho, presenteSe, objeto)) escrever(objeto);
}

// The child group of a Subgrupo row, from the parent's object: opened with
// the row's tag and ID, its table's rows written as the walk writes a table
// without specials (its own Subgrupo rows likewise), closed; left out when
// the row is optional and the group is not present (GrupoEscrito, by the
// row's own rule presenteSe where it has one). The groups of a list
// (SubgrupoLista): every entry written so, whatever it holds, with the
// list-limit alert when it holds more than maximo entries (ObjetosDoSubgrupo).
void EscreverSubgrupo(common::TGerador& gerador, const tabelas::Colunas& grupo, int maximo,
                      const tabelas::GrupoFilho& filho, bool (*presenteSe)(const void*), const void* pai,
                      const Leiaute& leiaute);

// A Subgrupo's group as the owner writes it: opened with the row's tag and
// ID, its table's rows with the specials given, closed.
template <typename Dono, const auto& Linhas, const auto& Especiais>
void EscreverFilho(const EscritaDeTabelas<Dono>& escrita, const tabelas::Colunas& grupo, const void* objeto,
                   std::span<const FilhoDaEscrita<Dono>> filhos) {
    using T = typename std::remove_cvref_t<decltype(Linhas[0])>::Objeto;
    std::span<const Especial<Dono, T>> especiais;
    if constexpr (!kEhNenhum<Especiais>) especiais = Especiais;
    escrita.Grupo(grupo.tag, grupo.ID, *static_cast<const T*>(objeto),
                  TabelaDaEscrita<Dono, T>{Linhas, kEspeciaisDasLinhas<Linhas, Especiais>.data(), especiais, filhos,
                                           tabelas::TemAtributos<Linhas>()});
}

// An entry of the list without specials of its own (its Subgrupo rows have
// theirs in the list), which any owner's list takes.
template <const auto& Linhas>
struct FilhoSemEspeciais {
    template <typename Dono>
    constexpr operator FilhoDaEscrita<Dono>() const {  // NOLINT: a table without specials fits any owner
        return {&Linhas[0], &EscreverFilho<Dono, Linhas, kNenhumEspecial>, kPrecisam<Linhas, kNenhumEspecial>};
    }
};

// The Subgrupo table Linhas with the owner's specials Especiais (an array of
// Especial, or none), as an entry of the list a walk is given (kTabela): the
// walk writes with them every Subgrupo row of that table it reaches.
template <const auto& Linhas, const auto& Especiais = kNenhumEspecial>
inline constexpr auto kFilho = [] {
    static_assert(TodoEspecialTemLinha<Linhas, Especiais>(),
                  "especial de uma tag que a tabela de campos não tem: corrija a tag ou tire o especial");
    static_assert(TodoGrupoTemEscritor<Linhas, Especiais>(),
                  "grupo da tabela de campos sem escritor: dê-lhe um especial ou faça dele um Subgrupo");
    if constexpr (kEhNenhum<Especiais>) {
        return FilhoSemEspeciais<Linhas>{};
    } else {
        using Dono = typename std::remove_cvref_t<decltype(Especiais[0])>::DonoDaTabela;
        return FilhoDaEscrita<Dono>{&Linhas[0], &EscreverFilho<Dono, Linhas, Especiais>, kPrecisam<Linhas, Especiais>};
    }
}();

// The tables of a group's forms, each without specials, in the order given.
// Each names a whole table: a template argument may not name an element of
// an array of tables.
template <const auto&... Tabelas>
inline constexpr auto kTabelas = std::array{kTabela<Tabelas>...};

// An owner's writing of its tables: the owner, its field writer, the
// layout of the document and the form it writes.
template <typename Dono>
class EscritaDeTabelas {
public:
    EscritaDeTabelas(Dono& dono, common::TGerador& gerador, double versao, FormaPercentual percentual = {},
                     FormaDoDocumento forma = FormaDoDocumento::Completa)
        : dono_(dono), gerador_(gerador), leiaute_{versao, percentual, forma} {}

    // Every row of the table, in order, as the header says.
    template <typename T>
    void Campos(const T& objeto, std::type_identity_t<TabelaDaEscrita<Dono, T>> tabela) const {
        for (std::size_t i = 0; i < tabela.linhas.size(); ++i) {
            const tabelas::Campo<T>& linha = tabela.linhas[i];
            if (!leiaute_.Escreve(linha) || (linha.quando != nullptr && !linha.quando(objeto))) continue;
            if (const uint8_t especial = tabela.especialDaLinha[i]; especial != kSemEspecial) {
                (dono_.*tabela.especiais[especial].escrever)(linha, objeto);
            } else if (const tabelas::GrupoFilho* filho = linha.Filho()) {
                Subgrupo(linha, linha.Maximo(), linha.RegraDePresenca(), *filho, &objeto, tabela.filhos);
            } else if (linha.atributo) {
                ConferirAtributo(gerador_, linha, ValorDoMembro(linha, objeto));
            } else if (linha.percentual) {
                EscreverCampo(gerador_, ComoPercentual(linha, leiaute_.percentual), objeto);
            } else {
                EscreverCampo(gerador_, linha, objeto);
            }
        }
    }

    // The child group of the group row: opened with the row's tag and ID,
    // its table's rows, closed.
    template <typename P, typename T>
    void Grupo(const tabelas::Campo<P>& grupo, const T& objeto,
               std::type_identity_t<TabelaDaEscrita<Dono, T>> tabela) const {
        Grupo(grupo.tag, grupo.ID, objeto, tabela);
    }

    // A group that stands in no parent's table (a child of infNFe): opened
    // with the tag and ID given and its table's attribute rows, its table's
    // rows, closed.
    template <typename T>
    void Grupo(std::string_view tag, std::string_view ID, const T& objeto,
               std::type_identity_t<TabelaDaEscrita<Dono, T>> tabela) const {
        if (!tabela.comAtributos) {
            EscreverGrupo(gerador_, tag, ID, [&] { Campos(objeto, tabela); });
            return;
        }
        AtributosDoGrupo atributos;
        for (const tabelas::Campo<T>& linha : tabela.linhas)
            if (linha.atributo && leiaute_.Escreve(linha) && (linha.quando == nullptr || linha.quando(objeto)))
                atributos.Incluir(gerador_.Opcoes, linha, ValorDoMembro(linha, objeto));
        EscreverGrupo(gerador_, tag, ID, atributos.Lista(), [&] { Campos(objeto, tabela); });
    }

    // The group of the Subgrupo row linha, from the parent's object, as the
    // walk writes it (by the row's presence rule, with the specials the list
    // filhos gives its table): for the owner's special on that row, which
    // first weighs what the group's object cannot tell (the layout, another
    // group of the document).
    template <typename P>
    void Subgrupo(const tabelas::Campo<P>& linha, const P& pai,
                  std::span<const FilhoDaEscrita<Dono>> filhos = {}) const {
        Subgrupo(linha, linha.Maximo(), linha.RegraDePresenca(), *linha.Filho(), &pai, filhos);
    }

private:
    // The group of a Subgrupo row, from the parent's object: with the
    // specials of the walk's list for its table, else as EscreverSubgrupo
    // writes it; left out when the row is optional and the group is not
    // present (GrupoEscrito).
    void Subgrupo(const tabelas::Colunas& grupo, int maximo, bool (*presenteSe)(const void*),
                  const tabelas::GrupoFilho& filho, const void* pai,
                  std::span<const FilhoDaEscrita<Dono>> filhos) const {
        for (const FilhoDaEscrita<Dono>& lista : filhos) {
            if (lista.tabela != filho.tabela) continue;
            ObjetosDoSubgrupo(gerador_, grupo, maximo, filho, presenteSe, pai,
                              [&](const void* objeto) { lista.escrever(*this, grupo, objeto, filhos); });
            return;
        }
        EscreverSubgrupo(gerador_, grupo, maximo, filho, presenteSe, pai, leiaute_);
    }

    Dono& dono_;
    common::TGerador& gerador_;
    Leiaute leiaute_;
};

}  // namespace quorlen::common::tabelas::escrita
