#pragma once
// Internal to fiscal/common/tabelas, fiscal/nfe, fiscal/nfe_component, fiscal/cfe_sat:
// the child groups the walks reach by themselves. A Subgrupo row holds its
// group's table and the way from the parent's object to the group's, seen
// without their types (GrupoFilho), so that each walk goes into the group as
// it goes through the parent's rows. Here too the presence rule every walk
// asks of an optional group (GrupoPresente, Presente) and the stores of a
// value read into a member (Guardar).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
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
    // A text, number or money row's member itself, of the type `membro`
    // says: the reader stores a field's text straight into it, as it stores
    // a row of a table whose type it knows, with no value between.
    void* (*endereco)(void* objeto) = nullptr;
    // A code row's code stored from its text, as guardar stores it.
    bool (*lerCodigo)(void* objeto, std::string_view texto) = nullptr;
    // Campo::quando; null when the row has none.
    bool (*quando)(const void* objeto) = nullptr;
    // A CNPJ-or-CPF row's ID for the CPF.
    std::string_view idCPF = {};
    // A group row's own child group, if the walks reach it.
    const GrupoFilho* filho = nullptr;
    // Set with filho, for the checks made when the program is built, which
    // cannot compare filho's address.
    bool subgrupo = false;
    // Its own presence rule (MembroGrupo::presenteSe), if it has one.
    bool (*presenteSe)(const void* objeto) = nullptr;
    // A group row's limit of repetitions (Campo::Maximo).
    int maximo = 1;
};

// The entries of a list the walks reach (SubgrupoLista), seen without
// their type: how many it holds, each one, a new one at its end, and the list
// emptied.
struct EntradasDaLista {
    int (*quantas)(const void* lista);
    const void* (*entrada)(const void* lista, int i);
    void* (*nova)(void* lista);
    void (*esvaziar)(void* lista);
};

// A child group reached from its parent's row: its table's rows and its
// object inside the parent's.
struct GrupoFilho {
    std::span<const LinhaDeSubgrupo> linhas;
    // The thread's own slot for the reader's names of those rows, made the
    // first time the thread reads the group, found again without a look-up.
    const void*& (*nomesLidos)();
    void* (*objeto)(void* pai);
    const void* (*objetoLido)(const void* pai);
    // The general presence rule (GrupoPresente) of the group's object over
    // its table; for a list, whether it holds an entry.
    bool (*presente)(const void* objeto);
    // The group's table (its first row): what the owners' lists of what they
    // give a table's rows are looked up by.
    const Colunas* tabela = nullptr;
    // Set for a group that repeats: objeto is then the list, and each of its
    // entries an object of the table.
    const EntradasDaLista* entradas = nullptr;
    // The table has attribute rows (Campo::Atributo), which the writer puts in
    // the group's start tag: most have none, and are not looked through.
    bool comAtributos = false;
};

// Whether a table has attribute rows.
template <const auto& Tabela>
constexpr bool TemAtributos() {
    for (const auto& linha : Tabela)
        if (linha.atributo) return true;
    return false;
}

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
// group the walks reach when it is present by its own rule, a list the walks
// reach when it holds an entry. A group a role handles in its own code is its
// owner's to weigh, and counts as nothing.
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
    if constexpr (linha.condicional)
        r.quando = [](const void* o) { return Tabela[I].quando(*static_cast<const T*>(o)); };
    if constexpr (std::holds_alternative<MembroCodigo<T>>(membro)) {
        r.valor = [](const void* o) {
            return common::TValorCampo(std::get<MembroCodigo<T>>(Tabela[I].membro).escrever(*static_cast<const T*>(o)));
        };
        r.guardar = [](void* o, const common::TValorCampo& v) {
            return GuardarCodigo(std::get<MembroCodigo<T>>(Tabela[I].membro), *static_cast<T*>(o), v);
        };
        r.lerCodigo = [](void* o, std::string_view texto) {
            return std::get<MembroCodigo<T>>(Tabela[I].membro).ler(*static_cast<T*>(o), texto);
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
        r.subgrupo = std::get<MembroGrupo>(membro).subgrupo;
        r.maximo = std::get<MembroGrupo>(membro).maximo;
        r.presenteSe = std::get<MembroGrupo>(membro).presenteSe;
    } else {
        constexpr auto m = std::get<membro.index()>(membro);
        r.valor = [](const void* o) { return common::TValorCampo(static_cast<const T*>(o)->*m); };
        r.guardar = [](void* o, const common::TValorCampo& v) {
            Guardar(static_cast<T*>(o)->*m, v);
            return true;
        };
        r.endereco = [](void* o) -> void* { return &(static_cast<T*>(o)->*m); };
    }
    return r;
}

template <const auto& Tabela>
inline constexpr auto kLinhasDeSubgrupo = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<LinhaDeSubgrupo, sizeof...(I)>{LinhaSemTipo<Tabela, I>()...};
}
(std::make_index_sequence<std::size(Tabela)>());

template <const auto& Tabela>
const void*& NomesLidos() {
    thread_local const void* nomes = nullptr;
    return nomes;
}

// The general presence rule of an object of the table's group, seen without
// its type.
template <const auto& Tabela>
bool PresenteNaTabela(const void* objeto) {
    using T = typename std::remove_cvref_t<decltype(Tabela[0])>::Objeto;
    return GrupoPresente(*static_cast<const T*>(objeto), Tabela);
}

template <auto Membro, const auto& Tabela>
inline constexpr GrupoFilho kGrupoFilho{
    kLinhasDeSubgrupo<Tabela>,
    &NomesLidos<Tabela>,
    [](void* pai) -> void* { return &(static_cast<typename ClasseDoMembro<decltype(Membro)>::Tipo*>(pai)->*Membro); },
    [](const void* pai) -> const void* {
        return &(static_cast<const typename ClasseDoMembro<decltype(Membro)>::Tipo*>(pai)->*Membro);
    },
    &PresenteNaTabela<Tabela>,
    &Tabela[0],
    nullptr,
    TemAtributos<Tabela>()};

// True when a row of the table only a writer with the table's specials
// reaches: the row of a child group (or list) is then given them.
template <const auto& Tabela>
constexpr bool PrecisaEspecial() {
    for (const auto& linha : Tabela)
        if (linha.PrecisaEspecial()) return true;
    return false;
}

// A child group that is its table and its member: the reader cuts its
// stretch and walks its table, the writer opens it, walks its table and
// closes it (leaving it out when it is optional and not present: it holds
// nothing a fresh group does not, or its own rule, PresenteSe, does not
// hold), the INI form gives it a section of its tag. What a role gives the
// table's rows is that role's, found by the table when its walk reaches the
// row: the writer's specials (escrita::kFilho), the INI form's section
// (the form's SecaoDaTabela). A group row of the table that is no Subgrupo makes the
// row one that only a writer with the table's specials reaches
// (precisaEspecial); the reader and the INI form pass such a row over, as
// they do in any table. Membro is the parent's member that holds the group's
// object, Tabela the group's table.
template <auto Membro, const auto& Tabela>
constexpr auto Subgrupo(std::string_view ID, std::string_view tag, int16_t ocorrencias,
                        std::string_view descricao = {}) {
    using T = typename ClasseDoMembro<decltype(Membro)>::Tipo;
    using Filho = std::remove_cvref_t<decltype(std::declval<T&>().*Membro)>;
    static_assert(std::is_same_v<typename std::remove_cvref_t<decltype(Tabela[0])>::Objeto, Filho>,
                  "the table is not of the member's group");
    return Campo<T>{{ID, tag, tcStr, 0, 0, ocorrencias, descricao},
                    MembroGrupo{1, &kGrupoFilho<Membro, Tabela>, true, &Tabela[0], PrecisaEspecial<Tabela>(), nullptr,
                                &kClasse<Filho>}};
}

// ---- a group on its owner's object ----

template <const auto& Tabela>
inline constexpr GrupoFilho kGrupoNoDono{kLinhasDeSubgrupo<Tabela>,
                                         &NomesLidos<Tabela>,
                                         [](void* pai) -> void* { return pai; },
                                         [](const void* pai) -> const void* { return pai; },
                                         &PresenteNaTabela<Tabela>,
                                         &Tabela[0],
                                         nullptr,
                                         TemAtributos<Tabela>()};

// A child group whose fields the model keeps on its parent's object (the
// item's returned tax, a payment's card): a Subgrupo in every role, its
// table one of the parent's class, its object the parent's.
template <const auto& Tabela>
constexpr auto SubgrupoNoDono(std::string_view ID, std::string_view tag, int16_t ocorrencias,
                              std::string_view descricao = {}) {
    using T = typename std::remove_cvref_t<decltype(Tabela[0])>::Objeto;
    return Campo<T>{
        {ID, tag, tcStr, 0, 0, ocorrencias, descricao},
        MembroGrupo{1, &kGrupoNoDono<Tabela>, true, &Tabela[0], PrecisaEspecial<Tabela>(), nullptr, &kClasse<T>}};
}

// ---- lists ----

// The entries of a list of the model (ModelList), or of the list a holder
// that may replace it points to.
template <typename L>
constexpr auto& EntradasDe(L& lista) {
    if constexpr (requires { *lista; }) {
        return *lista;
    } else {
        return lista;
    }
}

template <auto Membro>
using ListaDoMembro =
    std::remove_cvref_t<decltype(EntradasDe(std::declval<typename ClasseDoMembro<decltype(Membro)>::Tipo&>().*Membro))>;

template <typename L>
inline constexpr EntradasDaLista kEntradasDaLista{
    [](const void* l) { return static_cast<const L*>(l)->Count(); },
    [](const void* l, int i) -> const void* { return &static_cast<const L*>(l)->Items(i); },
    [](void* l) -> void* { return &static_cast<L*>(l)->New(); }, [](void* l) { static_cast<L*>(l)->Clear(); }};

// A list stands when it holds an entry, whatever the entry holds.
template <typename L>
bool ListaPresente(const void* lista) {
    return static_cast<const L*>(lista)->Count() > 0;
}

template <auto Membro, const auto& Tabela>
inline constexpr GrupoFilho kListaFilha{
    kLinhasDeSubgrupo<Tabela>,
    &NomesLidos<Tabela>,
    [](void* pai) -> void* {
        return &EntradasDe(static_cast<typename ClasseDoMembro<decltype(Membro)>::Tipo*>(pai)->*Membro);
    },
    [](const void* pai) -> const void* {
        return &EntradasDe(static_cast<const typename ClasseDoMembro<decltype(Membro)>::Tipo*>(pai)->*Membro);
    },
    &ListaPresente<ListaDoMembro<Membro>>,
    &Tabela[0],
    &kEntradasDaLista<ListaDoMembro<Membro>>,
    TemAtributos<Tabela>()};

// A group that repeats, each entry its table and nothing else, the member
// its list: the reader reads every occurrence of the tag in the parent's
// stretch into a new entry, in the document's order; the writer writes every
// entry, opened, its table's rows, closed, and when the list holds more than
// maximo entries gives the list-limit alert after them (before them for a row
// marked AlertaAntesDaLista); the INI form gives each
// entry a section of its tag followed by the parent's numbers and its own
// (three digits, from 1), read up to the first whose first required row
// holds no value or "FIM".
template <auto Membro, const auto& Tabela>
constexpr auto SubgrupoLista(std::string_view ID, std::string_view tag, int16_t ocorrencias, int maximo,
                             std::string_view descricao = {}) {
    using T = typename ClasseDoMembro<decltype(Membro)>::Tipo;
    using Entrada = std::remove_cvref_t<decltype(EntradasDe(std::declval<T&>().*Membro).Items(0))>;
    static_assert(std::is_same_v<typename std::remove_cvref_t<decltype(Tabela[0])>::Objeto, Entrada>,
                  "the table is not of the list's entries");
    if (maximo < 2) throw std::logic_error("uma lista se repete: máximo acima de 1");
    return Campo<T>{{ID, tag, tcStr, 0, 0, ocorrencias, descricao},
                    MembroGrupo{maximo, &kListaFilha<Membro, Tabela>, true, &Tabela[0], PrecisaEspecial<Tabela>(),
                                nullptr, &kClasse<Entrada>}};
}

}  // namespace quorlen::common::tabelas
