#pragma once
// Internal to fiscal/common/tabelas: the one pass over a group's tags that
// the table reader (Leitura.h) reads a group's rows from. A table's rows are
// named once per thread (NomesDasLinhas, with the plans of its readings);
// a group located for them (GrupoLocalizado) knows where each row's field
// lies, and most rows are then stored straight into their members.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/leitura/LeitorCampos.h"
#include "fiscal/common/leitura/LeitorConversao.h"
#include "fiscal/common/leitura/LeitorGrupos.h"
#include "fiscal/common/tabelas/Campo.h"
#include "fiscal/common/xml/XmlTextoValor.h"
#include "platform/Currency.h"

namespace quorlen::common::tabelas::leitura {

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
        // A group row the walk reads (a Subgrupo): named, so that the pass
        // tells whether its group can be there and where it lies.
        bool subgrupo = false;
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
        // code's MembroCodigo), of the type its Acao says; a Subgrupo row's
        // GrupoFilho.
        const void* membro;
        Acao acao;
        // The row's special, for Acao::Especial.
        uint8_t especial;
    };

    // `grupos`: the keys of a pass over a text that holds the group, which
    // places the groups of the Subgrupo rows it names (GrupoLocalizado::
    // LocalizarSubgrupo): those rows are no names of this group's pass.
    explicit NomesDasLinhas(std::span<const LinhaVista> linhas, const common::TChavesDeGrupos* grupos = nullptr);

    const common::TNomesDeCampos& Nomes() const { return FNomes; }
    // The row's name; TNomesDeCampos::kSemNome for a row not read from its
    // tags (an attribute, a group the owner cuts) or read by the search (a
    // name the pass cannot look up). A CNPJ-or-CPF row's is the CNPJ's; a
    // Subgrupo row's, its group's tag.
    size_t NomeDe(size_t linha) const { return FLinhas[linha].nome; }
    // The empty value of the row's kind as its member stores it (VazioComo,
    // of the member's type), for a text, number or money row read from its
    // tags; null for any other row.
    const void* VazioDe(size_t linha) const { return FLinhas[linha].vazio; }
    Direta DiretaDe(size_t linha) const { return FLinhas[linha].direta; }
    // The step of a row read by its Direta, or by the general value
    // (Acao::Geral) when it has none.
    Acao AcaoDe(size_t linha) const {
        constexpr Acao kAcoes[] = {Acao::Geral, Acao::Texto, Acao::Inteiro, Acao::Real, Acao::Moeda, Acao::Codigo};
        return kAcoes[static_cast<size_t>(DiretaDe(linha))];
    }
    // The kind a Direta row is read in, and the length of its name.
    TpcnTipoCampo TipoDe(size_t linha) const { return FLinhas[linha].tipo; }
    size_t TamanhoDe(size_t linha) const { return FLinhas[linha].tamanho; }
    // Whether a Direta row of a text member is a code, a CNPJ or CPF, a key or
    // another digit string, read as canonical XML gives it
    // (common::LerTextoCanonicoMarcado) rather than decoded as a text.
    bool CanonicoDe(size_t linha) const { return FLinhas[linha].canonico; }
    size_t NomeDoCPF() const { return FCPF; }
    // The keys the names were made with (null for none), and per row the
    // number of its Subgrupo's tag among their names; kSemNumero for a row
    // they do not name.
    static constexpr uint8_t kSemNumero = 0xff;
    const common::TChavesDeGrupos* Grupos() const { return FGrupos; }
    std::span<const uint8_t> NumerosNosGrupos() const { return FNumerosNosGrupos; }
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
    const common::TChavesDeGrupos* FGrupos = nullptr;
    std::vector<uint8_t> FNumerosNosGrupos;
    // Made on the table's first reading in a layout, by the thread that owns
    // this object (NomesDe).
    mutable std::vector<std::unique_ptr<Leitura>> FLeituras;
};

// The names of a table's rows (or of any run of rows at `tabela`), made the
// first time the thread reads it from the rows the function gives; for a
// walk whose Subgrupo rows a pass over a larger text places, `grupos` is
// that pass's keys (NomesDasLinhas).
const NomesDasLinhas& NomesDe(const void* tabela, std::size_t quantas,
                              std::vector<NomesDasLinhas::LinhaVista> (*linhas)(const void* tabela,
                                                                                std::size_t quantas),
                              const common::TChavesDeGrupos* grupos = nullptr);

// The rows of a table as NomesDasLinhas takes them, after `linhas`.
template <typename T>
void AcrescentarLinhas(std::vector<NomesDasLinhas::LinhaVista>& linhas, std::span<const tabelas::Campo<T>> tabela) {
    for (const tabelas::Campo<T>& linha : tabela)
        linhas.push_back({linha.tag, linha.DoMembro(), linha.atributo, linha.TipoLido(), linha.Filho() != nullptr});
}

// The names of a table's rows; `grupos`: as NomesDe above.
template <typename T>
const NomesDasLinhas& NomesDe(std::span<const tabelas::Campo<T>> tabela,
                              const common::TChavesDeGrupos* grupos = nullptr) {
    // The run of this row type the thread read last, found again without a
    // look-up: most row types have one table, read once per item. The names
    // live as long as the thread.
    struct Lembrada {
        const tabelas::Campo<T>* tabela;
        std::size_t quantas;
        const common::TChavesDeGrupos* grupos;
        const NomesDasLinhas* nomes;
    };
    thread_local Lembrada lembrada{};
    if (lembrada.tabela == tabela.data() && lembrada.quantas == tabela.size() && lembrada.grupos == grupos)
        return *lembrada.nomes;
    const NomesDasLinhas& nomes = NomesDe(
        tabela.data(), tabela.size(),
        [](const void* dados, std::size_t quantas) {
            std::vector<NomesDasLinhas::LinhaVista> linhas;
            AcrescentarLinhas(linhas, std::span(static_cast<const tabelas::Campo<T>*>(dados), quantas));
            return linhas;
        },
        grupos);
    lembrada = {tabela.data(), tabela.size(), grupos, &nomes};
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

// Where the pass over the current group placed the group of a Subgrupo row
// that a cut from it (TLeitor::rExtrai, the first group) finds: Sim, the
// group [de, de + n) of the current group; Nao, none; Incerto when the pass
// cannot tell, and the group is cut by the search.
// When a pass over a larger text names the group (`grupos`, its name
// `numero`), the cut asks it where each group lies, a list's entries too.
struct LugarDoSubgrupo {
    common::TGruposPresentes::Achado achado = common::TGruposPresentes::Achado::Incerto;
    std::size_t de = 0;
    std::size_t n = 0;
    const common::TGruposPresentes* grupos = nullptr;
    std::size_t numero = 0;
};

// The Subgrupo rows of a group read in one walk of its rows: the child
// group of each, cut from the current group of `leitor` (its first
// occurrence there) by the reserve reader of `leitor` (TLeitor::Reserva),
// so that the current group stays what it was: its table's rows read as
// LerCampos reads them, its own Subgrupo rows likewise. An absent group
// leaves its object as it is. The groups of a list (SubgrupoLista): the
// list emptied, then every occurrence of the tag in the current group, in
// the document's order, read into a new entry. The reserve cuts every
// walk's groups, each group below them a level further down: a group is
// read by the thousand per batch of documents, and a reader apiece would
// cost more than reading the group does.
class Subgrupos {
public:
    explicit Subgrupos(const common::TLeitor& leitor) : FLeitor(leitor) {}
    // The groups cut from `grupo`, a text that outlives the walk, whatever
    // the reader's current group is.
    Subgrupos(const common::TLeitor& leitor, const common::TTextoLeitor& grupo) : FLeitor(leitor), FGrupo(&grupo) {}

    // `lugar`: what the pass over the current group told of the row's
    // group (GrupoLocalizado::LocalizarSubgrupo); an absent one costs no cut.
    // Inline (Leitura.h): most groups a walk holds are absent, passed over
    // there.
    void Ler(const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho, void* pai, double versao,
             const LugarDoSubgrupo& lugar = {});

    // An absent group's object left as it is, a list emptied. An empty list
    // is not touched: a list the model holds only once it is first written
    // to stays unmade. Inline (Leitura.h), asked of every absent list.
    static void PassarAusente(const tabelas::GrupoFilho& filho, void* pai);

private:
    // A group the pass did not tell absent.
    void LerPresente(const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho, void* pai, double versao,
                     const LugarDoSubgrupo& lugar);

    const common::TLeitor& FLeitor;
    const common::TTextoLeitor* FGrupo = nullptr;
};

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
    // The Subgrupo rows of the group's walk, read from it.
    Subgrupos& Filhos() { return FFilhos; }
    // Where the group of a step's Subgrupo row lies: told by the pass over a
    // larger text when one was given (MarcarSubgruposPor) and names it, else
    // by this group's pass while the current group is the one located. Most
    // groups a walk holds are absent from an item, and the marks tell so
    // without a search; a present one held as its plain tags, in the tag's
    // letters, is cut where they lie. Incerto for any other.
    // Inline: a walk asks it for each Subgrupo row of each item, nearly
    // always answered by the larger pass.
    LugarDoSubgrupo LocalizarSubgrupo(const NomesDasLinhas::Passo& passo, std::string_view tag) const {
        using Achado = common::TGruposPresentes::Achado;
        if (FGrupos == nullptr || FNumerosNosGrupos[passo.linha] == NomesDasLinhas::kSemNumero)
            return LocalizarPelasMarcas(FNomes.NomeDe(passo.linha), tag);
        const std::size_t numero = FNumerosNosGrupos[passo.linha];
        if (!FGrupos->PodeTer(numero)) return {Achado::Nao};
        return {Achado::Incerto, 0, 0, FGrupos, numero};
    }
    // The pass over a text that holds this group, which the walk's Subgrupo
    // rows ask first: an item's groups marked once for all its readers.
    // Taken only with names made for its keys (NomesDe of the table and
    // grupos.Chaves()).
    void MarcarSubgruposPor(const common::TGruposPresentes& grupos) {
        if (FNomes.Grupos() != &grupos.Chaves()) return;
        FGrupos = &grupos;
        FNumerosNosGrupos = FNomes.NumerosNosGrupos();
    }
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
    // LocalizarSubgrupo from this group's own pass: the row's name `nome`.
    LugarDoSubgrupo LocalizarPelasMarcas(std::size_t nome, std::string_view tag) const;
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
    const common::TGruposPresentes* FGrupos = nullptr;
    std::span<const uint8_t> FNumerosNosGrupos;
    TValorCampo FValor;
    Subgrupos FFilhos{FLeitor};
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

}  // namespace quorlen::common::tabelas::leitura
