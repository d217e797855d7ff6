#pragma once
// Internal to fiscal/common/tabelas: the one pass over a group's elements that
// the table reader (Leitura.h) reads a group's rows from. A table's rows are
// named once per thread (NomesDasLinhas, with the plans of its readings);
// a group located for them (GrupoLocalizado) knows each row's element, and
// most rows are then stored straight into their members.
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
#include "fiscal/common/leitura/LeitorElementos.h"
#include "fiscal/common/tabelas/Campo.h"
#include "fiscal/common/xml/XmlTextoValor.h"
#include "platform/Currency.h"

namespace quorlen::common::tabelas::leitura {

// A table's rows as the one pass over a group sees them: the names of the
// fields read from tags, each row's name among them, and what a row's member
// takes when its group lacks the field.
class NomesDasLinhas {
public:
    // How a row read from its element is stored when no conversion hook is
    // installed: straight into its member by its member's type
    // (common::LerTexto and the like), a code of a text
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
        // tells whether its group is there and where it lies.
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

    explicit NomesDasLinhas(std::span<const LinhaVista> linhas);

    const common::TNomesDeCampos& Nomes() const { return FNomes; }
    // The row's name; TNomesDeCampos::kSemNome for a row not read from an
    // element (an attribute, a group the owner cuts). A CNPJ-or-CPF row's is
    // the CNPJ's; a Subgrupo row's, its group's tag.
    size_t NomeDe(size_t linha) const { return FLinhas[linha].nome; }
    // The empty value of the row's kind as its member stores it (VazioComo,
    // of the member's type), for a text, number or money row read from its
    // element; null for any other row.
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
    // (common::LerTextoCanonico) rather than decoded as a text.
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
        linhas.push_back({linha.tag, linha.DoMembro(), linha.atributo, linha.TipoLido(), linha.Filho() != nullptr});
}

// The names of a table's rows.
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

// The names of a table's rows followed by those of another table read from
// the same group: one pass over the group then finds the elements of both
// (GrupoLocalizado's constructor from a located group). The parent's rows keep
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

// The Subgrupo rows of a group read in one walk of its rows: the child
// group of each, the first child element of its tag in the current group of
// `leitor`, cut by the reserve reader of `leitor` (TLeitor::Reserva), so
// that the current group stays what it was: its table's rows read as
// LerCampos reads them, its own Subgrupo rows likewise. An absent group
// leaves its object as it is. The groups of a list (SubgrupoLista): the list
// emptied, then every child of the tag, in the document's order, read into a
// new entry. The reserve cuts every walk's groups, each group below them a
// level further down: a group is read by the thousand per batch of
// documents, and a reader apiece would cost more than reading the group does.
class Subgrupos {
public:
    explicit Subgrupos(const common::TLeitor& leitor) : FLeitor(leitor) {}
    // The groups cut from `grupo`, a text that outlives the walk, whatever
    // the reader's current group is.
    Subgrupos(const common::TLeitor& leitor, const common::TTextoLeitor& grupo) : FLeitor(leitor), FGrupo(&grupo) {}

    // The row's group from its first child element of the tag, `elemento`
    // (kNenhum: absent, which costs no cut); inline (Leitura.h): most groups
    // a walk holds are absent, passed over there.
    void Ler(const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho, void* pai, double versao,
             uint32_t elemento);
    // The same, its element looked for among the group's children.
    void Ler(const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho, void* pai, double versao);

    // An absent group's object left as it is, a list emptied. An empty list
    // is not touched: a list the model holds only once it is first written
    // to stays unmade. Inline (Leitura.h), asked of every absent list.
    static void PassarAusente(const tabelas::GrupoFilho& filho, void* pai);

private:
    const common::TTextoLeitor& Grupo() const { return FGrupo != nullptr ? *FGrupo : FLeitor.Grupo; }
    // A group that is there.
    void LerPresente(const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho, void* pai, double versao,
                     uint32_t elemento);

    const common::TLeitor& FLeitor;
    const common::TTextoLeitor* FGrupo = nullptr;
};

// The current group of the field reader with the elements of a table's
// fields found in one pass over it: each row's value is then read from its
// element, as rCampo would find it.
class GrupoLocalizado {
public:
    GrupoLocalizado(common::TLeitor& leitor, const NomesDasLinhas& nomes);
    // Another table's rows read from the group `pai` located: the parent's
    // names hold this table's rows from its row `primeira` on (NomesDe of the
    // two tables), and its pass tells their elements while the current group
    // is the one it located. Else, as the group has its own pass.
    GrupoLocalizado(common::TLeitor& leitor, const NomesDasLinhas& nomes, const GrupoLocalizado& pai,
                    std::size_t primeira);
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
    // The element of the group of a step's Subgrupo row: the group's first
    // child of the tag, in its letters; kNenhum when it has none. The pass
    // gives the first element of the name in any case, a child written as
    // the tag nearly always; when it gives none, the group has none. Inline:
    // a walk asks it for each Subgrupo row of each item.
    uint32_t LocalizarSubgrupo(const NomesDasLinhas::Passo& passo, std::string_view tag) const {
        const std::size_t nome = FNomes.NomeDe(passo.linha);
        if (nome == common::TNomesDeCampos::kSemNome) return common::FilhoNomeado(FGrupo, tag);
        const uint32_t achado = FElementos[nome];
        if (achado == common::TTextoLeitor::kNenhum) return achado;
        const platform::XmlStructure& estrutura = FGrupo.Estrutura();
        if (estrutura.Parent(achado) == FGrupo.Elemento() && estrutura.NameIs(achado, tag)) return achado;
        return common::FilhoNomeado(FGrupo, tag);
    }
    const NomesDasLinhas& Nomes() const { return FNomes; }
    // With no conversion hook installed, the rows of a Direta are read
    // straight into their members (Ler).
    bool Direto() const { return FVaziosDiretos; }

    // The i-th row, whose name is `nome`, of Direta Texto, Inteiro, Real or
    // Moeda by the member's type, read into its member. Most rows of a table
    // are fields the group lacks: they take the kind's empty value here,
    // inline.
    template <typename M>
    void Ler(std::size_t i, std::size_t nome, M& membro) const {
        const uint32_t elemento = FElementos[nome];
        if (elemento != common::TTextoLeitor::kNenhum) {
            LerPresente(i, elemento, membro);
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
        if (FElementos[nome] == common::TTextoLeitor::kNenhum) return {};
        return TextoPresente(i, FElementos[nome]);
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
        return FVaziosDiretos && vazio != nullptr && FElementos[FNomes.NomeDe(i)] == common::TTextoLeitor::kNenhum
                   ? vazio
                   : nullptr;
    }

private:
    // FElementos made room for, one element per name.
    void ReservarElementos();
    const TValorCampo& ValorDoCampo(TpcnTipoCampo tipo, std::string_view tag, std::size_t nome);
    // The field as LerTextoCanonico reads it; as ValorDoCampo reads it in
    // kind tipo when an application's conversion hook is installed.
    const TValorCampo& CampoCanonico(TpcnTipoCampo tipo, std::string_view tag, std::size_t nome);
    const std::string& TextoPresente(std::size_t i, uint32_t elemento);
    // The attribute of the group's own start tag, as XML gives it, trimmed.
    std::string AtributoDoGrupo(std::string_view nome) const;
    common::TCampoLido Campo(uint32_t elemento) const {
        return {FGrupo.Estrutura(), elemento, FLeitor.FloatIsIntString, FLeitor.SemQuebrasCRLF};
    }
    // Inline in the loops over a table's rows: the present fields are read
    // by the dozen per item, and a call of its own would stand between each
    // and its conversion.
    void LerPresente(std::size_t i, uint32_t elemento, std::string& membro) const {
        if (FNomes.CanonicoDe(i)) {
            common::LerTextoCanonico(Campo(elemento), membro);
        } else {
            common::LerTexto(Campo(elemento), FNomes.TipoDe(i), membro);
        }
    }
    void LerPresente(std::size_t, uint32_t elemento, int32_t& membro) const {
        membro = common::LerInteiro(Campo(elemento));
    }
    void LerPresente(std::size_t i, uint32_t elemento, double& membro) const {
        membro = common::LerReal(Campo(elemento), FNomes.TipoDe(i));
    }
    void LerPresente(std::size_t i, uint32_t elemento, Currency& membro) const {
        membro = common::LerMoeda(Campo(elemento), FNomes.TipoDe(i));
    }

    // The elements of a table of up to kNaPilha names are kept in the
    // object: a group is located by the thousand per document, and a vector
    // apiece would cost an allocation.
    static constexpr std::size_t kNaPilha = 80;

    common::TLeitor& FLeitor;
    const NomesDasLinhas& FNomes;
    // The group located.
    const common::TTextoLeitor FGrupo;
    uint32_t FNaPilha[kNaPilha];
    std::vector<uint32_t> FGrandes;
    std::span<uint32_t> FElementos;
    // No conversion hook installed: an absent field takes its empty value as
    // it stands.
    bool FVaziosDiretos = false;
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
