/*
 * Gives the rows of a table numbered names, finds the element of each name in one pass over a
 * group, and reads the rows' values from those elements. NomesDe builds the names of a run once
 * per thread and returns the same object afterwards. A GrupoLocalizado refers to those names, so
 * they must outlive it, and its element array is indexed by name, not by row. General values pass
 * through the single buffer FValor, so a result has to be used before the next read.
 */
#include "fiscal/common/tabelas/GrupoLocalizado.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "fiscal/common/leitura/LeitorConversao.h"
#include "platform/Text.h"

namespace quorlen::common::tabelas::leitura {

namespace {

constexpr std::size_t kSemNome = common::TNomesDeCampos::kSemNome;

// The empty value of the kind as a member of the row's type stores it; null
// for a row whose member is no text, number or money.
const void* VazioDoMembro(tabelas::TipoMembro membro, TpcnTipoCampo tipo) {
    // The pointer loses its type here, so each case must ask VazioComo for the very type the
    // member has. A kind whose empty value the member cannot take, such as a text kind in a Real
    // member, also gives null.
    switch (membro) {
        case tabelas::TipoMembro::Texto:
            return VazioComo<std::string>(tipo);
        case tabelas::TipoMembro::Inteiro:
            return VazioComo<int32_t>(tipo);
        case tabelas::TipoMembro::Real:
            return VazioComo<double>(tipo);
        case tabelas::TipoMembro::Moeda:
            return VazioComo<Currency>(tipo);
        default:
            return nullptr;
    }
}

// Codes, CNPJs and CPFs, keys and the other digit strings (tcEsp) mean what
// canonical XML gives them, not what a text's decoding or its raw content
// would make of a CDATA section or a reference.
bool LidaComoCanonica(tabelas::TipoMembro membro, TpcnTipoCampo tipo) {
    // A plain text member is canonical for tcEsp alone; its other text kinds keep the decoding of
    // a text.
    if (membro == tabelas::TipoMembro::Codigo || membro == tabelas::TipoMembro::CNPJouCPF)
        return common::TipoDeTexto(tipo);
    return membro == tabelas::TipoMembro::Texto && tipo == tcEsp;
}

// How a row read from its tags is stored straight into its member; Nenhuma
// for a member and kind the general value stands between.
NomesDasLinhas::Direta DiretaDoMembro(tabelas::TipoMembro membro, TpcnTipoCampo tipo) {
    using Direta = NomesDasLinhas::Direta;
    // A pair not matched here is still read, through the general value: an Inteiro member of a
    // decimal kind gives Nenhuma, for instance.
    switch (membro) {
        case tabelas::TipoMembro::Texto:
            return common::TipoDeTexto(tipo) ? Direta::Texto : Direta::Nenhuma;
        case tabelas::TipoMembro::Inteiro:
            return tipo == tcInt ? Direta::Inteiro : Direta::Nenhuma;
        case tabelas::TipoMembro::Real:
            return common::TipoDecimal(tipo) ? Direta::Real : Direta::Nenhuma;
        case tabelas::TipoMembro::Moeda:
            return common::TipoDecimal(tipo) ? Direta::Moeda : Direta::Nenhuma;
        case tabelas::TipoMembro::Codigo:
            return common::TipoDeTexto(tipo) ? Direta::Codigo : Direta::Nenhuma;
        default:
            return Direta::Nenhuma;
    }
}

}  // namespace

NomesDasLinhas::NomesDasLinhas(std::span<const LinhaVista> linhas) {
    // One name more than the rows, because a CNPJ-or-CPF row brings two: 10 rows with one such row
    // need up to 11.
    FNomes.Reservar(linhas.size() + 1);
    FLinhas.reserve(linhas.size());
    // Every path through the loop adds exactly one plan, which keeps a row's index in FLinhas
    // equal to its index in the table.
    for (size_t i = 0; i < linhas.size(); ++i) {
        const LinhaVista& linha = linhas[i];
        const bool lidaDasTags = linha.subgrupo || (linha.membro != tabelas::TipoMembro::Grupo && !linha.atributo);
        if (linha.membro == tabelas::TipoMembro::CNPJouCPF) {
            // The plan holds the CNPJ's name and has neither a Direta nor an empty value, so the
            // row goes through Valor, which chooses between the two fields. The CPF's name belongs
            // to no row and is kept apart in FCPF.
            FLinhas.push_back({FNomes.Incluir("CNPJ"), nullptr});
            FCPF = FNomes.Incluir("CPF");
            continue;
        }
        const size_t nome = lidaDasTags ? FNomes.Incluir(linha.tag) : kSemNome;
        if (nome == kSemNome || linha.subgrupo) {
            FLinhas.push_back({nome, nullptr});
            continue;
        }
        FLinhas.push_back({nome, VazioDoMembro(linha.membro, linha.tipo), DiretaDoMembro(linha.membro, linha.tipo),
                           linha.tipo, static_cast<uint32_t>(platform::TrimView(linha.tag).size()),
                           LidaComoCanonica(linha.membro, linha.tipo)});
    }
}

const std::vector<NomesDasLinhas::Passo>& NomesDasLinhas::GuardarPassos(double versao, const void* especiais,
                                                                        size_t quantos,
                                                                        std::vector<Passo> passos) const {
    // Each plan has its own allocation, so references to its steps stay good when FLeituras grows.
    // Nothing here looks for an equal plan; PassosDe is to be asked first.
    return FLeituras.emplace_back(std::make_unique<Leitura>(Leitura{versao, especiais, quantos, std::move(passos)}))
        ->passos;
}

const NomesDasLinhas& NomesDe(const void* tabela, std::size_t quantas,
                              std::vector<NomesDasLinhas::LinhaVista> (*linhas)(const void* tabela,
                                                                                std::size_t quantas)) {
    // Per thread, so that readers on several threads share no state; a run
    // of rows is told apart by where it starts and how many rows it holds.
    struct Feita {
        std::size_t quantas;
        std::unique_ptr<NomesDasLinhas> nomes;
    };
    // One address can start runs of several lengths, hence a list per address. The names sit
    // behind a unique_ptr because callers keep references to them while the list grows.
    thread_local std::unordered_map<const void*, std::vector<Feita>> feitos;
    // The runs read lately, found without the map's hashing: a document
    // asks for a few dozen runs, each once per item.
    struct Lembrada {
        const void* tabela = nullptr;
        std::size_t quantas = 0;
        const NomesDasLinhas* nomes = nullptr;
    };
    thread_local std::array<Lembrada, 64> lembradas{};
    // Each run has one slot: address 0x1000 with 10 rows gives (512 ^ 10) % 64 = 10, and with 12
    // rows slot 12. Two runs sharing a slot merely displace each other, since the map still holds
    // both.
    Lembrada& lembrada = lembradas[((reinterpret_cast<std::uintptr_t>(tabela) >> 3) ^ quantas) % lembradas.size()];
    if (lembrada.tabela == tabela && lembrada.quantas == quantas) return *lembrada.nomes;
    auto& daTabela = feitos[tabela];
    const auto feita =
        std::find_if(daTabela.begin(), daTabela.end(), [&](const Feita& f) { return f.quantas == quantas; });
    const NomesDasLinhas* nomes = feita != daTabela.end() ? feita->nomes.get() : nullptr;
    if (nomes == nullptr) {
        const std::vector<NomesDasLinhas::LinhaVista> deTabela = linhas(tabela, quantas);
        nomes = daTabela.emplace_back(Feita{quantas, std::make_unique<NomesDasLinhas>(deTabela)}).nomes.get();
    }
    lembrada = {tabela, quantas, nomes};
    return *nomes;
}

// The group and the presence of a hook are both taken at construction, so Direto keeps its answer
// for the object's life. Room for the elements must come before Localizar, which fills them.
GrupoLocalizado::GrupoLocalizado(common::TLeitor& leitor, const NomesDasLinhas& nomes)
    : FLeitor(leitor), FNomes(nomes), FGrupo(leitor.Grupo), FVaziosDiretos(!common::ConversaoCampoLeitor) {
    ReservarElementos();
    nomes.Nomes().Localizar(FGrupo, FElementos);
}

GrupoLocalizado::GrupoLocalizado(common::TLeitor& leitor, const NomesDasLinhas& nomes, const GrupoLocalizado& pai,
                                 std::size_t primeira)
    : FLeitor(leitor), FNomes(nomes), FGrupo(leitor.Grupo), FVaziosDiretos(!common::ConversaoCampoLeitor) {
    ReservarElementos();
    const auto doPai = [&] {
        const std::string_view grupo = FGrupo.Texto();
        const std::string_view localizado = pai.FGrupo.Texto();
        // The same group means the same stretch of memory, not equal text. A CPF name rules out
        // the copy, since it has no row of its own and the loop below would leave its element
        // unset.
        if (grupo.data() != localizado.data() || grupo.size() != localizado.size() || nomes.NomeDoCPF() != kSemNome ||
            pai.FNomes.Linhas() < primeira + nomes.Linhas())
            return false;
        for (std::size_t i = 0; i < nomes.Linhas(); ++i) {
            const std::size_t nome = nomes.NomeDe(i);
            if (nome == kSemNome) continue;
            // With primeira 30, this table's row 2 takes the element found for the parent's row
            // 32.
            const std::size_t nomeNoPai = pai.FNomes.NomeDe(primeira + i);
            if (nomeNoPai == kSemNome) return false;
            FElementos[nome] = pai.FElementos[nomeNoPai];
        }
        return true;
    };
    // A refusal, even halfway through the copy, falls back to a pass of this group's own.
    if (!doPai()) nomes.Nomes().Localizar(FGrupo, FElementos);
}

void GrupoLocalizado::ReservarElementos() {
    const std::size_t quantos = FNomes.Nomes().size();
    // 80 names still fit in the object and 81 go to the vector. The span points into this very
    // object, which is why copying is deleted.
    if (quantos <= kNaPilha) {
        FElementos = std::span(FNaPilha, quantos);
    } else {
        FGrandes.resize(quantos);
        FElementos = FGrandes;
    }
}

const TValorCampo& GrupoLocalizado::ValorDoCampo(TpcnTipoCampo tipo, std::string_view tag, std::size_t nome) {
    // Without a name there is no element to start from, so the reader looks the field up by its
    // tag.
    if (nome == kSemNome) return FValor = FLeitor.rCampo(tipo, tag);
    const uint32_t elemento = FElementos[nome];
    if (common::ConversaoCampoLeitor || !common::TipoConvertido(tipo))
        return FValor = FLeitor.rCampo(tipo, tag, elemento);
    // Most rows of a table are fields the group lacks (the forms of a tax
    // not chosen): their value is the kind's.
    if (elemento == common::TTextoLeitor::kNenhum) return common::ValorSemConteudo(tipo);
    common::LerCampo(Campo(elemento), tipo, FValor, true);
    return FValor;
}

const TValorCampo& GrupoLocalizado::CampoCanonico(TpcnTipoCampo tipo, std::string_view tag, std::size_t nome) {
    // A conversion hook an application installs sees the field as it always did.
    if (common::ConversaoCampoLeitor) return ValorDoCampo(tipo, tag, nome);
    if (nome == kSemNome) return FValor = TValorCampo(FLeitor.rCampoCanonico(tag));
    const uint32_t elemento = FElementos[nome];
    if (elemento == common::TTextoLeitor::kNenhum) return common::ValorSemConteudo(tcStr);
    common::LerTextoCanonico(Campo(elemento), FValor.Texto());
    return FValor;
}

const TValorCampo& GrupoLocalizado::Valor(std::size_t i, const tabelas::Colunas& linha, tabelas::TipoMembro membro) {
    if (membro == tabelas::TipoMembro::CNPJouCPF) {
        // Only the trimmed text decides: a CNPJ of two spaces counts as blank and the CPF is read.
        // If both are blank, the CPF's result is returned.
        const TValorCampo& cnpj = CampoCanonico(tcStr, "CNPJ", FNomes.NomeDe(i));
        const std::string* numero = cnpj.TextoGuardado();
        const bool semCNPJ =
            numero != nullptr ? platform::TrimView(*numero).empty() : platform::TrimView(cnpj.AsString()).empty();
        if (!semCNPJ) return cnpj;
        // This read may overwrite the buffer cnpj refers to, so the blank test has to be finished
        // by now.
        return CampoCanonico(tcStr, "CPF", FNomes.NomeDoCPF());
    }
    // Attributes are settled before the element reads, as their rows have no name and would
    // otherwise be looked up as child elements.
    if (linha.atributo) return FValor = TValorCampo(AtributoDoGrupo(linha.tag));
    if (LidaComoCanonica(membro, linha.TipoLido())) return CampoCanonico(linha.TipoLido(), linha.tag, FNomes.NomeDe(i));
    return ValorDoCampo(linha.TipoLido(), linha.tag, FNomes.NomeDe(i));
}

std::string GrupoLocalizado::AtributoDoGrupo(std::string_view nome) const {
    const uint32_t grupo = FGrupo.Elemento();
    // A group without an element has no start tag to read, and gives an empty text.
    if (grupo == common::TTextoLeitor::kNenhum) return {};
    return platform::Trim(FGrupo.Estrutura().AttributeValue(grupo, platform::TrimView(nome)));
}

// The element must be present, which Texto checks before calling. The text is written into FValor,
// so the next read through that buffer replaces it.
const std::string& GrupoLocalizado::TextoPresente(std::size_t i, uint32_t elemento) {
    std::string& texto = FValor.Texto();
    LerPresente(i, elemento, texto);
    return texto;
}

}  // namespace quorlen::common::tabelas::leitura
