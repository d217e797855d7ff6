#pragma once
// Internal to fiscal/common/tabelas, fiscal/nfe, fiscal/nfe_component, fiscal/cfe_sat:
// the row of a document's field tables, which only the libraries that walk
// tables build and read. Every group of a document has one table: its children
// in the layout's order, one row each. A row is what every role needs to know
// of one field:
//
//   ID and tag      the writer's field ID ("W03") and the element's name;
//   kind and sizes  the TpcnTipoCampo the reader reads and the writer formats,
//                   and the sizes the field writer checks (digits for decimals);
//   occurrence      1 when the layout requires the field, 0 when it may be left
//                   out (the field writer's empty and zero rules follow it);
//   layouts         the versions of the document that carry the field (the
//                   writer writes it only there) and those the reader reads it in;
//   sale data       for the coupon, whether the sale data the application
//                   sends its device carries the field, and from which layout;
//   member          where the model keeps the value (a pointer to member, or
//                   the pair of conversions of a code table);
//   description     the text the writer's alerts give for the field;
//   condition       when the document carries the field only if the model
//                   says so (a regime that is set, a text that is not blank);
//   INI keys        the keys of the INI form, by precedence, where they are
//                   not the tag itself, and the one its writer puts out;
//   percentage      a rate the writer puts out in its percentage form (two or
//                   four decimals by the layout); the row's kind and sizes
//                   are the ones the reader reads it with.
//
// A child group stands in its parent's table as a group row: its tag, its ID,
// its occurrence and how many times the layout lets it repeat. Its own fields
// are in its own table; a group the walks reach by themselves is a Subgrupo
// row (Subgrupo.h).
//
// Three walks read the tables, one per role: the reader's (Leitura.h), the
// writer's (Escrita.h) and the INI form's (IniTabelas.h). What only one role
// does with a field (a value the writer checks, a default of the INI form, the
// order in which the reader cuts child groups) stays in that role's code of
// the document, named and keyed by the row's tag.
//
// A table is an `inline constexpr` array in a header of its document (the INI
// form builds its own rows from it at compile time), built with Valor, Codigo,
// CNPJouCPF and Grupo below and their modifiers.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/conversao/ConversaoEngine.h"
#include "platform/Currency.h"

namespace quorlen::common::tabelas {

// The kinds by the names the layouts' tables give them (tcStr, tcDe2...).
using enum common::TpcnTipoCampo;
using platform::Currency;

// The layouts a row belongs to, by the document's version (the NF-e's infNFe
// versao, the CF-e's versao or versaoDadosEnt): from desde up to, and not
// including, ate.
struct Versoes {
    double desde = 0;
    double ate = 99;

    constexpr bool Atende(double versao) const { return versao >= desde && versao < ate; }
};

// A member held as an enumeration, through its code table. ler stores the
// value of a code and answers whether the table knows it (an unknown code
// stores the table's failure value); escrever gives the member's code.
template <typename T>
struct MembroCodigo {
    bool (*ler)(T&, std::string_view);
    std::string (*escrever)(const T&);
};

// A member holding a CNPJ or a CPF: the element "CNPJ" (the row's ID) or
// "CPF" (idCPF), chosen by the number of digits.
template <typename T>
struct MembroCNPJouCPF {
    std::string T::*membro;
    std::string_view idCPF;
};

struct GrupoFilho;
struct Colunas;

// The limit of a list the layout lets repeat as often as the document needs:
// its count never passes it, so the writer never alerts it.
inline constexpr int kListaSemLimite = std::numeric_limits<int>::max();

// A child group: maximo is how many times the layout lets it repeat (1 for a
// group that is not a list, kListaSemLimite for a list it does not limit);
// filho is its table and how to reach its object, for a group the walks read,
// write and carry by themselves (Subgrupo).
struct MembroGrupo {
    int maximo = 1;
    const GrupoFilho* filho = nullptr;
    // Set with filho, for the checks made when the program is built, which
    // cannot compare filho's address.
    bool subgrupo = false;
    // A Subgrupo's table (its first row), by which an owner's walk finds what
    // it gives that table's rows (the writer's specials, the INI form's
    // section).
    const Colunas* tabela = nullptr;
    // A Subgrupo whose table, or a table below it, holds a group row that is
    // no Subgrupo: only the writer's specials of that table reach it.
    bool precisaEspecial = false;
    // The group's own rule of presence (PresenteSe) over its object, where
    // the general one (GrupoPresente, Subgrupo.h) does not fit it; null for
    // the general one.
    bool (*presenteSe)(const void* objeto) = nullptr;
    // The group's class (kClasse), which PresenteSe checks its rule against.
    const void* classe = nullptr;
};

template <typename T>
using Membro = std::variant<std::string T::*, int32_t T::*, double T::*, Currency T::*, MembroCodigo<T>,
                            MembroCNPJouCPF<T>, MembroGrupo>;

// The INI form's keys of a row: the reader tries nomes in order, the writer
// puts out escrita. Empty means the tag.
struct ChavesIni {
    std::string_view nomes[3] = {};
    std::string_view escrita = {};
};

// The columns of a row that do not depend on its group's type: what the
// walks read, write and check a field by, and what a walk that reaches a
// child group through its Subgrupo row sees of each of its rows.
struct Colunas {
    std::string_view ID;
    std::string_view tag;
    TpcnTipoCampo tipo = tcStr;
    int16_t min = 0;
    int16_t max = 0;
    int16_t ocorrencias = 0;
    std::string_view descricao;
    // Where the writer writes the row; the reader reads it in leitura.
    Versoes versoes = {};
    Versoes leitura = {};
    ChavesIni ini = {};
    // Written in the writer's percentage form, whatever tipo and max say.
    bool percentual = false;
    // The value is an attribute of the group's opening element, not a child
    // element: the reader reads it from the group's start tag, the writer
    // writes it there, formatted as a field of its kind and left out when
    // optional and empty, and checks it at its place among the rows as the
    // field writer checks a field, unless the row says otherwise
    // (NuncaConferido).
    bool atributo = false;
    // An attribute the writer puts in the start tag trimmed (Aparado).
    bool aparado = false;
    // An attribute the writer puts in the start tag without checking it
    // (NuncaConferido); its kind and sizes stay the layout's, which the
    // reader reads it with and the schema test compares.
    bool nuncaConferido = false;
    // A list whose limit's alert the writer gives before its entries
    // (AlertaAntesDaLista); any other list is alerted once written whole.
    bool alertaAntesDaLista = false;
    // The kind the reader reads the field in, where it is not the one the
    // writer writes (LidoComo).
    std::optional<TpcnTipoCampo> lidoComo = {};
    // The layouts in which the coupon's sale data (the form of the CF-e the
    // application sends its device) carries the row, within versoes: none
    // unless the row says so (NaVenda).
    Versoes venda = {0, 0};
    // The row says whether the sale data carries it (NaVenda, ForaDaVenda):
    // every group row the coupon's writer walks must, so that a group added
    // to the coupon is not left out of the sale data unseen.
    bool vendaDita = false;

    constexpr TpcnTipoCampo TipoLido() const { return lidoComo.value_or(tipo); }
    // The INI reader's keys by precedence, and the INI writer's key.
    constexpr std::string_view ChaveIni(int i) const {
        if (!ini.nomes[0].empty()) return ini.nomes[i];
        if (i == 0) return tag;
        return {};
    }
    constexpr std::string_view ChaveEscritaIni() const {
        if (!ini.escrita.empty()) return ini.escrita;
        return ChaveIni(0);
    }
};

// A mark of each group class, whose address tells the class apart where the
// walks see the group without its type.
template <typename T>
inline constexpr char kClasse = 0;

// The group class a rule of presence (PresenteSe) is a function of.
template <typename F>
struct ObjetoDaRegra;
template <typename G>
struct ObjetoDaRegra<bool (*)(const G&)> {
    using Tipo = G;
};

// What a row's member is, for the walks that do not see its type.
enum class TipoMembro : uint8_t { Texto, Inteiro, Real, Moeda, Codigo, CNPJouCPF, Grupo };

template <typename T>
struct Campo : Colunas {
    using Objeto = T;

    Membro<T> membro;
    // When set, the document carries the field only when it holds.
    bool (*quando)(const T&) = nullptr;
    // Set with quando, for what is made of the row when the program is
    // built: a condition in a header is an inline function, whose address
    // the compiler does not compare with null there.
    bool condicional = false;

    constexpr bool EhGrupo() const { return std::holds_alternative<MembroGrupo>(membro); }
    // How many times the row may repeat: a list's limit, 1 for anything else.
    constexpr int Maximo() const { return EhGrupo() ? std::get<MembroGrupo>(membro).maximo : 1; }
    // The child group a Subgrupo row walks into; null for a group its owners
    // reach in code of their own.
    constexpr const GrupoFilho* Filho() const { return EhGrupo() ? std::get<MembroGrupo>(membro).filho : nullptr; }
    // The group's own presence rule (PresenteSe); null for the general one.
    constexpr auto RegraDePresenca() const { return EhGrupo() ? std::get<MembroGrupo>(membro).presenteSe : nullptr; }
    // A Subgrupo row: a group the walks reach by themselves.
    constexpr bool EhSubgrupo() const { return EhGrupo() && std::get<MembroGrupo>(membro).subgrupo; }
    // A Subgrupo row's table (its first row); null for any other row.
    constexpr const Colunas* TabelaDoSubgrupo() const {
        return EhSubgrupo() ? std::get<MembroGrupo>(membro).tabela : nullptr;
    }
    // A group row only an owner's special reaches: no Subgrupo, or a Subgrupo
    // whose table holds such a row (MembroGrupo::precisaEspecial).
    constexpr bool PrecisaEspecial() const {
        return EhGrupo() && (!EhSubgrupo() || std::get<MembroGrupo>(membro).precisaEspecial);
    }
    constexpr TipoMembro DoMembro() const {
        constexpr TipoMembro kTipos[] = {TipoMembro::Texto,  TipoMembro::Inteiro,   TipoMembro::Real, TipoMembro::Moeda,
                                         TipoMembro::Codigo, TipoMembro::CNPJouCPF, TipoMembro::Grupo};
        return kTipos[membro.index()];
    }

    // ---- modifiers ----

    // Written from this layout on.
    constexpr Campo Desde(double versao) const {
        Campo c = *this;
        c.versoes.desde = versao;
        return c;
    }
    // Written in the layouts before this one only (the layout left it out).
    constexpr Campo Ate(double versao) const {
        Campo c = *this;
        c.versoes.ate = versao;
        return c;
    }
    // Read from this layout on; without it the reader reads the row in every
    // layout (an absent tag reads as the kind's empty value).
    constexpr Campo LidoDesde(double versao) const {
        Campo c = *this;
        c.leitura.desde = versao;
        return c;
    }
    // Read up to, and not including, this layout: a field a later layout
    // replaced (dEmi by dhEmi).
    constexpr Campo LidoAte(double versao) const {
        Campo c = *this;
        c.leitura.ate = versao;
        return c;
    }
    // Read in another kind than the one written: a code the reader takes as a
    // number, digits the writer checks as such but the reader takes as text.
    constexpr Campo LidoComo(TpcnTipoCampo tipoLido) const {
        Campo c = *this;
        c.lidoComo = tipoLido;
        return c;
    }
    // Written, never read: the reader takes the field under another tag.
    constexpr Campo NuncaLido() const {
        Campo c = *this;
        c.leitura = {0, 0};
        return c;
    }
    constexpr Campo Quando(bool (*condicao)(const T&)) const {
        Campo c = *this;
        c.quando = condicao;
        c.condicional = true;
        return c;
    }
    // The INI keys by precedence, when they are not the tag; the first is also
    // the writer's.
    constexpr Campo Ini(std::string_view a, std::string_view b = {}, std::string_view c = {}) const {
        Campo r = *this;
        r.ini.nomes[0] = a;
        r.ini.nomes[1] = b;
        r.ini.nomes[2] = c;
        return r;
    }
    constexpr Campo Atributo() const {
        Campo c = *this;
        c.atributo = true;
        return c;
    }
    // A list whose limit the writer alerts before it writes the entries, where
    // the document's writer always did so; any other list is alerted once
    // written whole.
    constexpr Campo AlertaAntesDaLista() const {
        if (Maximo() < 2 || Maximo() == kListaSemLimite)
            throw std::logic_error("AlertaAntesDaLista numa linha que não é lista com limite");
        Campo c = *this;
        c.alertaAntesDaLista = true;
        return c;
    }
    // An attribute written without the blanks around it.
    constexpr Campo Aparado() const {
        Campo c = *this;
        c.aparado = true;
        return c;
    }
    // An attribute written as its kind formats it and never checked: no
    // alert of presence or size at its place among the rows, for a value the
    // layout puts in its start tag as it is (the item's number, a day). A
    // field has no such form: the field writer checks every field it writes.
    constexpr Campo NuncaConferido() const {
        if (!atributo) throw std::logic_error("NuncaConferido numa linha que não é atributo");
        Campo c = *this;
        c.nuncaConferido = true;
        return c;
    }
    // INI keys the reader tries after the tag.
    constexpr Campo Alias(std::string_view a, std::string_view b = {}) const { return Ini(tag, a, b); }
    // The INI writer's key, when it is not the reader's first.
    constexpr Campo IniEscrita(std::string_view chave) const {
        Campo c = *this;
        c.ini.escrita = chave;
        return c;
    }
    // A rate the writer formats as its percentages (Escrita.h):
    // the layout decides between two and four decimals, and the width.
    constexpr Campo Percentual() const {
        Campo c = *this;
        c.percentual = true;
        return c;
    }
    // In the coupon's sale data, from the layout desde on.
    constexpr Campo NaVenda(double desde = 0) const {
        Campo c = *this;
        c.venda = {desde, Versoes{}.ate};
        c.vendaDita = true;
        return c;
    }
    // Out of the coupon's sale data: the device fills it.
    constexpr Campo ForaDaVenda() const {
        Campo c = *this;
        c.venda = {0, 0};
        c.vendaDita = true;
        return c;
    }
    // An optional child group (a Subgrupo row) written, by the writer and by
    // the INI form, when its own rule holds instead of the general one
    // (GrupoPresente): Regra is a function of the group's object, named and
    // declared beside the row with the reason the group has a rule of its own.
    template <auto Regra>
    constexpr Campo PresenteSe() const {
        using Filho = typename ObjetoDaRegra<decltype(Regra)>::Tipo;
        if (!EhSubgrupo()) throw std::logic_error("PresenteSe numa linha que não é Subgrupo");
        Campo c = *this;
        MembroGrupo& grupo = std::get<MembroGrupo>(c.membro);
        if (grupo.classe != &kClasse<Filho>) throw std::logic_error("regra de presença de outro grupo");
        grupo.presenteSe = [](const void* objeto) { return Regra(*static_cast<const Filho*>(objeto)); };
        return c;
    }
};

// ---- row builders ----

// A text, whole number, decimal, money or date member.
template <typename T, typename V>
constexpr Campo<T> Valor(std::string_view ID, std::string_view tag, TpcnTipoCampo tipo, int16_t min, int16_t max,
                         int16_t ocorrencias, V T::*membro, std::string_view descricao) {
    static_assert(std::is_constructible_v<Membro<T>, V T::*>, "a member of a type the tables do not hold");
    return {{ID, tag, tipo, min, max, ocorrencias, descricao}, membro};
}

template <typename M>
struct ClasseDoMembro;
template <typename C, typename V>
struct ClasseDoMembro<V C::*> {
    using Tipo = C;
};

// The text of a code into the member through the code table's reader Ler,
// whether Ler gives the success flag or raises on a text that is no code;
// false when the table does not know the code.
template <auto Ler, typename V>
bool LerCodigo(V& membro, std::string_view texto) {
    if constexpr (std::is_invocable_v<decltype(Ler), bool&, std::string_view>) {
        bool ok = false;
        membro = Ler(ok, texto);
        return ok;
    } else {
        membro = Ler(texto);
        return true;
    }
}

// An enumeration member through its code table: Ler is the table's reader
// (TextoParaX, with the success flag; or without it, for a table that raises
// on a text that is no code), Escrever its writer (XParaTexto).
template <auto Membro, auto Ler, auto Escrever>
constexpr auto Codigo(std::string_view ID, std::string_view tag, TpcnTipoCampo tipo, int16_t min, int16_t max,
                      int16_t ocorrencias, std::string_view descricao) {
    using T = typename ClasseDoMembro<decltype(Membro)>::Tipo;
    const MembroCodigo<T> codigo{[](T& alvo, std::string_view texto) { return LerCodigo<Ler>(alvo.*Membro, texto); },
                                 [](const T& fonte) { return std::string(Escrever(fonte.*Membro)); }};
    return Campo<T>{{ID, tag, tipo, min, max, ocorrencias, descricao}, codigo};
}

// An enumeration member through its code table given as data: an array of
// common::TLinhaConversao rows of the member's enumeration, read both ways by
// the one engine (ConversaoEngine.h), the code for the value and the value
// for the code. A new group's table is declared this way, beside its
// enumeration in the model; the tables with functions of their own are the
// form above.
template <auto Membro, const auto& Tabela>
constexpr auto Codigo(std::string_view ID, std::string_view tag, TpcnTipoCampo tipo, int16_t min, int16_t max,
                      int16_t ocorrencias, std::string_view descricao) {
    using T = typename ClasseDoMembro<decltype(Membro)>::Tipo;
    using E = std::remove_cvref_t<decltype(std::declval<const T&>().*Membro)>;
    static_assert(std::is_same_v<common::ValorDaTabela<std::remove_cvref_t<decltype(Tabela)>>, E>,
                  "the code table is not of the member's enumeration");
    const MembroCodigo<T> codigo{[](T& alvo, std::string_view texto) {
                                     bool ok = false;
                                     alvo.*Membro = common::TextoParaEnumerado<Tabela>(ok, texto);
                                     return ok;
                                 },
                                 [](const T& fonte) { return common::EnumeradoParaTexto(fonte.*Membro, Tabela); }};
    return Campo<T>{{ID, tag, tipo, min, max, ocorrencias, descricao}, codigo};
}

// The "CNPJ" or "CPF" element of a member holding either. The field writer
// knows their sizes; the row's 11-14 are the CPF's and the CNPJ's, which the
// schema test checks.
template <typename T>
constexpr Campo<T> CNPJouCPF(std::string_view idCNPJ, std::string_view idCPF, int16_t ocorrencias,
                             std::string T::*membro) {
    return {{idCNPJ, "CNPJ", tcStr, 11, 14, ocorrencias, ""}, MembroCNPJouCPF<T>{membro, idCPF}};
}

// A child group in its parent's table; descricao names it in the alerts of
// its list limit. Converts to a row of any parent's table.
struct Grupo {
    std::string_view ID;
    std::string_view tag;
    int16_t ocorrencias;
    int maximo = 1;
    std::string_view descricao = {};

    template <typename T>
    constexpr operator Campo<T>() const {  // NOLINT: a group row fits any table
        return {{ID, tag, tcStr, 0, 0, ocorrencias, descricao}, MembroGrupo{maximo}};
    }
};

// ---- looking rows up ----

// Whether two tags are the same, compared in place: the walks ask it for every
// row they look a special up for, and tags are a few letters long, so a call
// into the C library's comparison costs more than the comparison.
constexpr bool MesmaTag(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Whether every entry of a list keyed by tag (a walk's specials, the
// reader's own readings) names a row of the table: an entry of a tag the
// table lacks would never be called.
template <const auto& Linhas, const auto& PorTag>
constexpr bool TodaTagNaTabela() {
    for (const auto& entrada : PorTag) {
        bool achada = false;
        for (const auto& linha : Linhas) achada = achada || linha.tag == entrada.tag;
        if (!achada) return false;
    }
    return true;
}

// The row of the tag; a tag the table does not have stops the compilation
// when asked at compile time.
template <typename T>
constexpr const Campo<T>& LinhaDaTag(std::span<const Campo<T>> tabela, std::string_view tag) {
    for (const Campo<T>& linha : tabela)
        if (linha.tag == tag) return linha;
    throw std::logic_error("tag fora da tabela");
}

// The rows from the tag primeira to the tag ultima, both included.
template <typename T>
constexpr std::span<const Campo<T>> Trecho(std::span<const Campo<T>> tabela, std::string_view primeira,
                                           std::string_view ultima) {
    const std::size_t inicio = static_cast<std::size_t>(&LinhaDaTag(tabela, primeira) - tabela.data());
    const std::size_t fim = static_cast<std::size_t>(&LinhaDaTag(tabela, ultima) - tabela.data());
    return tabela.subspan(inicio, fim - inicio + 1);
}

// The rows from the tag primeira to the end of the table.
template <typename T, std::size_t N>
constexpr std::span<const Campo<T>> DesdeA(const Campo<T> (&tabela)[N], std::string_view primeira) {
    const std::span<const Campo<T>> linhas(tabela);
    return linhas.subspan(static_cast<std::size_t>(&LinhaDaTag(linhas, primeira) - tabela));
}

template <typename T, std::size_t N>
constexpr const Campo<T>& LinhaDaTag(const Campo<T> (&tabela)[N], std::string_view tag) {
    return LinhaDaTag(std::span<const Campo<T>>(tabela), tag);
}
template <typename T, std::size_t N>
constexpr std::span<const Campo<T>> Trecho(const Campo<T> (&tabela)[N], std::string_view primeira,
                                           std::string_view ultima) {
    return Trecho(std::span<const Campo<T>>(tabela), primeira, ultima);
}

}  // namespace quorlen::common::tabelas
