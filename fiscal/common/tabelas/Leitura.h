#pragma once
// Internal to fiscal/common/tabelas, fiscal/nfe, fiscal/nfe_component, fiscal/cfe_sat:
// the reader's walk of the field tables (Campo.h), which the document readers
// (the NF-e's TNFeR, the CF-e's TCFeR) read their groups with. A group that
// has a table is read in one pass over its tags (GrupoLocalizado): each row
// the layout reads is stored into its member, a Subgrupo row reads its group,
// and a row the reader reads its own way is the reader's special
// (EspecialLeitura). Absent tags read as the kind's empty value, so a row
// always overwrites its member.
//
// What has no table (the signature, the integrator's replies) is read as
// LinhaLida rows {tag, kind, target}: each row one rCampo on the current group
// of the field reader, stored into the target by the target's type.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/leitura/LeitorCampos.h"
#include "fiscal/common/leitura/LeitorConversao.h"
#include "fiscal/common/leitura/LeitorGrupos.h"
#include "fiscal/common/tabelas/Campo.h"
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

// A table's rows as the one pass over a group sees them: the names of the
// fields read from tags, each row's name among them, and what a row's member
// takes when its group lacks the field.
class NomesDasLinhas {
public:
    // How a row read from its tags is stored when its group is located and
    // no conversion hook is installed: straight into its member by its
    // member's type (common::LerTextoMarcado and the like), a code of a text
    // kind to its table as the text read; or through the general value
    // (Nenhuma: a date, another code, a kind the member converts).
    enum class Direta : uint8_t { Nenhuma, Texto, Inteiro, Real, Moeda, Codigo };

    struct LinhaVista {
        std::string_view tag;
        tabelas::TipoMembro membro;
        bool atributo;
        // The kind the row is read in.
        TpcnTipoCampo tipo;
    };

    // What the loop over a table's rows does with one row in one layout:
    // read it straight into its member by its Direta, by LerLinha, by its
    // special, or read its Subgrupo. Rows the layout does not read and group
    // rows the reader cuts in its own code have none.
    enum class Acao : uint8_t { Texto, Inteiro, Real, Moeda, Codigo, Geral, Especial, Subgrupo };

    struct Passo {
        uint32_t linha;
        // The row's name (NomeDe), for a row read straight into its member.
        uint32_t nome;
        // That row's member in the row's table: its pointer to member (a
        // code's MembroCodigo), of the type its Acao says.
        const void* membro;
        Acao acao;
        // The row's special, for Acao::Especial.
        uint8_t especial;
    };

    explicit NomesDasLinhas(std::span<const LinhaVista> linhas);

    const common::TNomesDeCampos& Nomes() const { return FNomes; }
    // The row's name; TNomesDeCampos::kSemNome for a row not read from its
    // tags (a group, an attribute) or read by the search (a name the pass
    // cannot look up). A CNPJ-or-CPF row's is the CNPJ's.
    size_t NomeDe(size_t linha) const { return FLinhas[linha].nome; }
    // The empty value of the row's kind as its member stores it (VazioComo,
    // of the member's type), for a text, number or money row read from its
    // tags; null for any other row.
    const void* VazioDe(size_t linha) const { return FLinhas[linha].vazio; }
    Direta DiretaDe(size_t linha) const { return FLinhas[linha].direta; }
    // The kind a Direta row is read in, and the length of its name.
    TpcnTipoCampo TipoDe(size_t linha) const { return FLinhas[linha].tipo; }
    size_t TamanhoDe(size_t linha) const { return FLinhas[linha].tamanho; }
    // Whether a Direta row of a text member is a code, a CNPJ or CPF, a key or
    // another digit string, read as canonical XML gives it
    // (common::LerTextoCanonicoMarcado) rather than decoded as a text.
    bool CanonicoDe(size_t linha) const { return FLinhas[linha].canonico; }
    size_t NomeDoCPF() const { return FCPF; }
    // How many rows the names were made from.
    size_t Linhas() const { return FLinhas.size(); }

    // The steps of a reading of the table's rows in the layout versao with
    // the specials at `especiais` (a table of them that lives as long as the
    // program), in the rows' order, once made; null before. Inline: asked
    // on every group read, and nearly always answered by the first plan.
    const std::vector<Passo>* PassosDe(double versao, const void* especiais, size_t quantos) const {
        for (const auto& leitura : FLeituras)
            if (leitura->versao == versao && leitura->especiais == especiais && leitura->quantos == quantos)
                return &leitura->passos;
        return nullptr;
    }
    const std::vector<Passo>& GuardarPassos(double versao, const void* especiais, size_t quantos,
                                            std::vector<Passo> passos) const;

private:
    struct Plano {
        size_t nome;
        const void* vazio;
        Direta direta = Direta::Nenhuma;
        TpcnTipoCampo tipo = TpcnTipoCampo::tcStr;
        uint32_t tamanho = 0;
        bool canonico = false;
    };

    // A table is read in one layout and with one set of specials nearly
    // always: its plans are few, looked through in turn.
    struct Leitura {
        double versao;
        const void* especiais;
        size_t quantos;
        std::vector<Passo> passos;
    };

    common::TNomesDeCampos FNomes;
    std::vector<Plano> FLinhas;
    size_t FCPF = common::TNomesDeCampos::kSemNome;
    // Made on the table's first reading in a layout, by the thread that owns
    // this object (NomesDe).
    mutable std::vector<std::unique_ptr<Leitura>> FLeituras;
};

// The names of a table's rows (or of any run of rows at `tabela`), made the
// first time the thread reads it from the rows the function gives.
const NomesDasLinhas& NomesDe(const void* tabela, std::size_t quantas,
                              std::vector<NomesDasLinhas::LinhaVista> (*linhas)(const void* tabela,
                                                                                std::size_t quantas));

// The rows of a table as NomesDasLinhas takes them, after `linhas`.
template <typename T>
void AcrescentarLinhas(std::vector<NomesDasLinhas::LinhaVista>& linhas, std::span<const tabelas::Campo<T>> tabela) {
    for (const tabelas::Campo<T>& linha : tabela)
        linhas.push_back({linha.tag, linha.DoMembro(), linha.atributo, linha.TipoLido()});
}

template <typename T>
const NomesDasLinhas& NomesDe(std::span<const tabelas::Campo<T>> tabela) {
    // The run of this row type the thread read last, found again without a
    // look-up: most row types have one table, read once per item. The names
    // live as long as the thread.
    struct Lembrada {
        const tabelas::Campo<T>* tabela;
        std::size_t quantas;
        const NomesDasLinhas* nomes;
    };
    thread_local Lembrada lembrada{};
    if (lembrada.tabela == tabela.data() && lembrada.quantas == tabela.size()) return *lembrada.nomes;
    const NomesDasLinhas& nomes = NomesDe(tabela.data(), tabela.size(), [](const void* dados, std::size_t quantas) {
        std::vector<NomesDasLinhas::LinhaVista> linhas;
        AcrescentarLinhas(linhas, std::span(static_cast<const tabelas::Campo<T>*>(dados), quantas));
        return linhas;
    });
    lembrada = {tabela.data(), tabela.size(), &nomes};
    return nomes;
}

// The names of a table's rows followed by those of a child group's table:
// one pass over the parent group then finds where the child's fields lie
// too (GrupoLocalizado's constructor from a parent). The parent's rows keep
// their numbers; the child's follow them. Made the first time the thread
// reads the pair; the names live as long as the thread.
template <typename T, typename F>
const NomesDasLinhas& NomesDe(std::span<const tabelas::Campo<T>> tabela, std::span<const tabelas::Campo<F>> filho) {
    struct Feitos {
        const tabelas::Campo<T>* tabela;
        std::size_t quantas;
        const tabelas::Campo<F>* filho;
        std::size_t doFilho;
        std::unique_ptr<NomesDasLinhas> nomes;
    };
    // Nearly always one pair per pair of row types.
    thread_local std::vector<Feitos> feitos;
    for (const Feitos& feito : feitos)
        if (feito.tabela == tabela.data() && feito.quantas == tabela.size() && feito.filho == filho.data() &&
            feito.doFilho == filho.size())
            return *feito.nomes;
    std::vector<NomesDasLinhas::LinhaVista> linhas;
    AcrescentarLinhas(linhas, tabela);
    AcrescentarLinhas(linhas, filho);
    return *feitos
                .emplace_back(Feitos{tabela.data(), tabela.size(), filho.data(), filho.size(),
                                     std::make_unique<NomesDasLinhas>(linhas)})
                .nomes;
}

template <typename T, typename F, std::size_t N>
const NomesDasLinhas& NomesDe(std::span<const tabelas::Campo<T>> tabela, const tabelas::Campo<F> (&filho)[N]) {
    return NomesDe(tabela, std::span<const tabelas::Campo<F>>(filho));
}

// The current group of the field reader with the tags of a table's fields
// found in one pass over it: each row's value is then read from where its
// tags lie, as rCampo would find them.
class GrupoLocalizado {
public:
    GrupoLocalizado(common::TLeitor& leitor, const NomesDasLinhas& nomes);
    // A child group of the group `pai` located, its fields taken from the
    // parent's pass where that tells them: the parent's names hold the
    // child's rows from its row `primeira` on (NomesDe of the two tables).
    // Else, as the group has its own pass.
    GrupoLocalizado(common::TLeitor& leitor, const NomesDasLinhas& nomes, const GrupoLocalizado& pai,
                    std::size_t primeira);
    // The group of a table of one field, whose marks a pass over a larger
    // text found (common::TGruposPresentes::LocalizarCampo).
    GrupoLocalizado(common::TLeitor& leitor, const NomesDasLinhas& nomes, const common::TMarcasDoCampo& marcas);
    GrupoLocalizado(const GrupoLocalizado&) = delete;
    GrupoLocalizado& operator=(const GrupoLocalizado&) = delete;

    // The value of the i-th row: in the row's reading kind (Colunas::TipoLido);
    // a CNPJ-or-CPF row reads "CNPJ", or "CPF" when that is blank; an
    // attribute row that is no code reads the attribute of the group. Valid
    // until the next call.
    const TValorCampo& Valor(std::size_t i, const tabelas::Colunas& linha, tabelas::TipoMembro membro);

    common::TLeitor& Leitor() const { return FLeitor; }
    const NomesDasLinhas& Nomes() const { return FNomes; }
    // Located, with no conversion hook installed: the rows of a Direta are
    // read straight into their members (Ler).
    bool Direto() const { return FVaziosDiretos; }

    // The i-th row, whose name is `nome`, of Direta Texto, Inteiro, Real or
    // Moeda by the member's type, read into its member. Most rows of a table are fields the group
    // lacks: they take the kind's empty value here, inline.
    template <typename M>
    void Ler(std::size_t i, std::size_t nome, M& membro) const {
        const common::TMarcasDoCampo& marcas = FMarcas[nome];
        if (marcas.fechamento != std::string_view::npos) {
            LerPresente(i, marcas, membro);
        } else if constexpr (std::is_same_v<M, std::string>) {
            membro.clear();
        } else {
            membro = M{};
        }
    }
    // The text of the i-th row, of Direta Codigo, whose name is `nome`;
    // valid until the next call. Most code rows of a table are fields the
    // group lacks: their empty text is given here, inline.
    std::string_view Texto(std::size_t i, std::size_t nome) {
        if (FMarcas[nome].fechamento == std::string_view::npos) return {};
        return TextoPresente(i, FMarcas[nome]);
    }
    // The field of the i-th row, whose tag is `tag`, read as a text whatever
    // the row's kind, as canonical XML gives it (the offset of a date-time
    // means what its date does); valid until the next call.
    const TValorCampo& ComoTexto(std::size_t i, std::string_view tag) {
        return CampoCanonico(tcStr, tag, FNomes.NomeDe(i));
    }

    // The empty value the i-th row's member takes (NomesDasLinhas::VazioDe)
    // when the group lacks the row's field and no hook sees it; null when
    // the row is read otherwise.
    const void* Ausente(std::size_t i) const {
        const void* vazio = FNomes.VazioDe(i);
        return FVaziosDiretos && vazio != nullptr && FMarcas[FNomes.NomeDe(i)].fechamento == std::string_view::npos
                   ? vazio
                   : nullptr;
    }

private:
    // FMarcas made room for, one mark per name.
    void ReservarMarcas();
    // Sets the marks of the child group `filho` (of names `nomes`, whose rows
    // are this group's from `primeira` on) from this group's pass; false when
    // the pass cannot tell them all (the child lies elsewhere, or a field of
    // it has a tag before the child within this group, or may have an end
    // tag padded with white space within the child where this group has a
    // plain one after it).
    bool LocalizarNoFilho(const common::TTextoLeitor& filho, const NomesDasLinhas& nomes, std::size_t primeira,
                          std::span<common::TMarcasDoCampo> marcas) const;
    const TValorCampo& ValorDoCampo(TpcnTipoCampo tipo, std::string_view tag, std::size_t nome);
    // The field as LerTextoCanonico reads it; as ValorDoCampo reads it in kind tipo
    // when an application's conversion hook is installed.
    const TValorCampo& CampoCanonico(TpcnTipoCampo tipo, std::string_view tag, std::size_t nome);
    const std::string& TextoPresente(std::size_t i, const common::TMarcasDoCampo& marcas);
    // Inline in the loops over a table's rows: the present fields are read
    // by the dozen per item, and a call of its own would stand between each
    // and its conversion.
    void LerPresente(std::size_t i, const common::TMarcasDoCampo& marcas, std::string& membro) const {
        if (FNomes.CanonicoDe(i)) {
            common::LerTextoCanonicoMarcado(FLeitor.Grupo, FNomes.TamanhoDe(i), marcas, membro);
        } else {
            common::LerTextoMarcado(FLeitor.Grupo, FNomes.TipoDe(i), FNomes.TamanhoDe(i), marcas, membro);
        }
    }
    void LerPresente(std::size_t i, const common::TMarcasDoCampo& marcas, int32_t& membro) const {
        membro = common::LerInteiroMarcado(FLeitor.Grupo, FNomes.TamanhoDe(i), marcas);
    }
    void LerPresente(std::size_t i, const common::TMarcasDoCampo& marcas, double& membro) const {
        membro = common::LerRealMarcado(FLeitor.Grupo, FNomes.TipoDe(i), FNomes.TamanhoDe(i), marcas,
                                        FLeitor.FloatIsIntString);
    }
    void LerPresente(std::size_t i, const common::TMarcasDoCampo& marcas, Currency& membro) const {
        membro = common::LerMoedaMarcada(FLeitor.Grupo, FNomes.TipoDe(i), FNomes.TamanhoDe(i), marcas,
                                         FLeitor.FloatIsIntString);
    }

    // The marks of a table of up to kMarcasNaPilha names are kept in the
    // object, left for Localizar to set: a group is located by the
    // thousand per document, and a vector apiece would cost an allocation.
    static constexpr std::size_t kMarcasNaPilha = 80;

    common::TLeitor& FLeitor;
    const NomesDasLinhas& FNomes;
    union {
        common::TMarcasDoCampo FNaPilha[kMarcasNaPilha];
    };
    std::vector<common::TMarcasDoCampo> FGrandes;
    std::span<common::TMarcasDoCampo> FMarcas;
    // The group located, a stretch of its document.
    std::string_view FTexto;
    bool FLocalizado = false;
    // Located, with no conversion hook installed: an absent field takes its
    // empty value as it stands.
    bool FVaziosDiretos = false;
    TValorCampo FValor;
};

// The empty value of a kind as a member of type M stores it (Guardar), made
// once: most rows of a table are fields the group lacks, and each would
// convert the same empty value again. A text kind's is the empty text, a
// number kind's 0 (as a text, "0"). Null for a kind whose empty value the
// member does not take (an empty text in a number raises; a kind never read
// raises): the row then stores it as any other, and raises as it does.
template <typename M>
const M* VazioComo(TpcnTipoCampo tipo) {
    if (!common::TipoConvertido(tipo)) return nullptr;
    if constexpr (std::is_same_v<M, std::string>) {
        static const std::string kTexto;
        static const std::string kZero = common::ValorSemConteudo(TpcnTipoCampo::tcInt).AsString();
        return common::TipoDeTexto(tipo) ? &kTexto : &kZero;
    } else {
        static constexpr M kZero{};
        return common::TipoDeTexto(tipo) ? nullptr : &kZero;
    }
}

// The child group of a Subgrupo row, cut from the current group (its first
// occurrence there) by a reader of its own, so that the current group stays
// what it was: its table's rows read as LerCampos reads them, its own
// Subgrupo rows likewise. An absent group leaves its object as it is.
void LerSubgrupo(const common::TLeitor& leitor, const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho,
                 void* pai, double versao);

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
        } else if (const EspecialLeitura<T>* especial = EspecialDe(especiais, linha)) {
            passo.acao = Acao::Especial;
            passo.especial = static_cast<uint8_t>(especial - especiais.data());
        } else {
            constexpr Acao kAcoes[] = {Acao::Geral, Acao::Texto, Acao::Inteiro, Acao::Real, Acao::Moeda, Acao::Codigo};
            passo.acao = kAcoes[static_cast<std::size_t>(nomes.DiretaDe(i))];
        }
        passos.push_back(passo);
    }
    return nomes.GuardarPassos(versao, especiais.data(), especiais.size(), std::move(passos));
}

// The member of type M the row of a step stores into.
template <typename M, typename T>
M& MembroDoPasso(T& alvo, const NomesDasLinhas::Passo& passo) {
    return alvo.**static_cast<M T::*const*>(passo.membro);
}

// Reads the rows [de, ate) of a field table, of a group located for the
// whole table, that the layout versao reads (Campo::leitura), in the table's
// order, each as LerLinha says or by its special. A Subgrupo row reads its
// group (LerSubgrupo); the other group rows are passed over: the reader cuts
// each such group in its own code, where the order of the cuts decides what
// a failing field leaves read. The specials are a table that lives as long
// as the program.
template <typename T>
void LerLinhas(GrupoLocalizado& grupo, T& alvo, std::span<const tabelas::Campo<T>> linhas, std::size_t de,
               std::size_t ate, double versao,
               std::type_identity_t<std::span<const EspecialLeitura<T>>> especiais = {}) {
    using Acao = NomesDasLinhas::Acao;
    common::TLeitor& leitor = grupo.Leitor();
    const std::vector<NomesDasLinhas::Passo>& passos = PassosDe(grupo.Nomes(), linhas, versao, especiais);
    const auto primeiro = [&](std::size_t i) {
        return std::lower_bound(passos.begin(), passos.end(), i,
                                [](const NomesDasLinhas::Passo& p, std::size_t linha) { return p.linha < linha; });
    };
    const auto fim = ate >= linhas.size() ? passos.end() : primeiro(ate);
    const bool direto = grupo.Direto();
    for (auto passo = de == 0 ? passos.begin() : primeiro(de); passo != fim; ++passo) {
        // Most rows are plain fields, most of them absent from the group,
        // each read into its member without the visit of the row's member
        // kinds.
        if (direto) {
            switch (passo->acao) {
                case Acao::Texto:
                    grupo.Ler(passo->linha, passo->nome, MembroDoPasso<std::string>(alvo, *passo));
                    continue;
                case Acao::Inteiro:
                    grupo.Ler(passo->linha, passo->nome, MembroDoPasso<int32_t>(alvo, *passo));
                    continue;
                case Acao::Real:
                    grupo.Ler(passo->linha, passo->nome, MembroDoPasso<double>(alvo, *passo));
                    continue;
                case Acao::Moeda:
                    grupo.Ler(passo->linha, passo->nome, MembroDoPasso<Currency>(alvo, *passo));
                    continue;
                case Acao::Codigo:
                    static_cast<const tabelas::MembroCodigo<T>*>(passo->membro)
                        ->ler(alvo, grupo.Texto(passo->linha, passo->nome));
                    continue;
                default:
                    break;
            }
        }
        const tabelas::Campo<T>& linha = linhas[passo->linha];
        switch (passo->acao) {
            case Acao::Especial:
                especiais[passo->especial].ler(leitor, alvo, linha);
                break;
            case Acao::Subgrupo:
                LerSubgrupo(leitor, linha, *linha.Filho(), &alvo, versao);
                break;
            default:
                LerLinha(grupo, passo->linha, alvo, linha);
                break;
        }
    }
}

// Reads every row of a field table, as LerLinhas does, after one pass over
// the current group's tags.
template <typename T>
void LerCampos(common::TLeitor& leitor, T& alvo, std::span<const tabelas::Campo<T>> linhas, double versao,
               std::type_identity_t<std::span<const EspecialLeitura<T>>> especiais = {}) {
    GrupoLocalizado grupo(leitor, NomesDe(linhas));
    LerLinhas(grupo, alvo, linhas, 0, linhas.size(), versao, especiais);
}

template <typename T, std::size_t N>
void LerCampos(common::TLeitor& leitor, T& alvo, const tabelas::Campo<T> (&linhas)[N], double versao) {
    LerCampos(leitor, alvo, std::span<const tabelas::Campo<T>>(linhas), versao);
}

// Reads every row of a child group's table, as LerCampos does, the group's
// fields located from the pass over its parent `pai` where that tells them
// (GrupoLocalizado): the parent's names hold the child's rows from its row
// `primeira` on.
template <typename T>
void LerCamposDoFilho(const GrupoLocalizado& pai, std::size_t primeira, T& alvo,
                      std::type_identity_t<std::span<const tabelas::Campo<T>>> linhas, double versao) {
    GrupoLocalizado grupo(pai.Leitor(), NomesDe(linhas), pai, primeira);
    LerLinhas(grupo, alvo, linhas, 0, linhas.size(), versao);
}

// Reads every row of a table of one field, the name of number `numero` of
// the pass `presentes` over a text that holds the current group, as
// LerCampos does: located from that pass where it tells the field's marks,
// rather than by a walk of the group's tags or searches of the document's
// index (a field among all the groups of a large group: an item's infAdProd).
template <typename T>
void LerCampoMarcado(common::TLeitor& leitor, T& alvo, std::type_identity_t<std::span<const tabelas::Campo<T>>> linhas,
                     double versao, const common::TGruposPresentes& presentes, std::size_t numero) {
    const NomesDasLinhas& nomes = NomesDe(linhas);
    common::TMarcasDoCampo marcas;
    // The pass's name is nearly always the tag of the row of the one name as
    // it stands, told without the compare that ignores case.
    const std::string_view nome = presentes.Nome(numero);
    const auto comoEscrito = [&] {
        for (std::size_t i = 0; i < linhas.size(); ++i)
            if (nomes.NomeDe(i) == 0) return tabelas::MesmaTag(linhas[i].tag, nome);
        return false;
    };
    if (nomes.Nomes().size() == 1 && nomes.Nomes().Nome(0).size() == nome.size() &&
        (comoEscrito() || platform::SameText(nomes.Nomes().Nome(0), nome)) &&
        presentes.LocalizarCampo(numero, leitor.Grupo, marcas)) {
        GrupoLocalizado grupo(leitor, nomes, marcas);
        LerLinhas(grupo, alvo, linhas, 0, linhas.size(), versao);
    } else {
        LerCampos(leitor, alvo, linhas, versao);
    }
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

// Reads a repeated group: empties the list, then for k = 1, 2, ... cuts the
// k-th group at the level and fills one new entry from it, until a cut finds
// nothing. The filler gets the entry and k.
template <typename Lista, typename Preencher>
void LerLista(common::TLeitor& leitor, int nivel, std::string_view tag, Lista& lista, Preencher preencher) {
    lista.Clear();
    for (int k = 1; !leitor.rExtrai(nivel, tag, "", k).empty(); ++k) preencher(lista.New(), k);
}

}  // namespace quorlen::common::tabelas::leitura
