#include "fiscal/common/tabelas/GrupoLocalizado.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "fiscal/common/leitura/LeitorConversao.h"
#include "fiscal/common/leitura/LeitorIndice.h"
#include "platform/Text.h"

namespace quorlen::common::tabelas::leitura {

namespace {

constexpr std::size_t kSemNome = common::TNomesDeCampos::kSemNome;

bool LidaComoAtributo(const NomesDasLinhas::LinhaVista& linha) {
    return linha.atributo && linha.membro != tabelas::TipoMembro::Codigo;
}

// The empty value of the kind as a member of the row's type stores it; null
// for a row whose member is no text, number or money.
const void* VazioDoMembro(tabelas::TipoMembro membro, TpcnTipoCampo tipo) {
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
    if (membro == tabelas::TipoMembro::Codigo || membro == tabelas::TipoMembro::CNPJouCPF)
        return common::TipoDeTexto(tipo);
    return membro == tabelas::TipoMembro::Texto && tipo == tcEsp;
}

// How a row read from its tags is stored straight into its member; Nenhuma
// for a member and kind the general value stands between.
NomesDasLinhas::Direta DiretaDoMembro(tabelas::TipoMembro membro, TpcnTipoCampo tipo) {
    using Direta = NomesDasLinhas::Direta;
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

NomesDasLinhas::NomesDasLinhas(std::span<const LinhaVista> linhas, const common::TChavesDeGrupos* grupos)
    : FGrupos(grupos) {
    FNomes.Reservar(linhas.size() + 1);
    FLinhas.reserve(linhas.size());
    if (grupos != nullptr) FNumerosNosGrupos.assign(linhas.size(), kSemNumero);
    for (size_t i = 0; i < linhas.size(); ++i) {
        const LinhaVista& linha = linhas[i];
        if (linha.subgrupo && grupos != nullptr) {
            const std::span<const std::string_view> nomes = grupos->Nomes();
            const auto nome = std::find(nomes.begin(), nomes.end(), platform::TrimView(linha.tag));
            if (nome != nomes.end()) {
                FNumerosNosGrupos[i] = static_cast<uint8_t>(nome - nomes.begin());
                FLinhas.push_back({kSemNome, nullptr});
                continue;
            }
        }
        const bool lidaDasTags =
            linha.subgrupo || (linha.membro != tabelas::TipoMembro::Grupo && !LidaComoAtributo(linha));
        if (linha.membro == tabelas::TipoMembro::CNPJouCPF) {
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
    return FLeituras.emplace_back(std::make_unique<Leitura>(Leitura{versao, especiais, quantos, std::move(passos)}))
        ->passos;
}

const NomesDasLinhas& NomesDe(const void* tabela, std::size_t quantas,
                              std::vector<NomesDasLinhas::LinhaVista> (*linhas)(const void* tabela,
                                                                                std::size_t quantas),
                              const common::TChavesDeGrupos* grupos) {
    // Per thread, so that readers on several threads share no state; a run
    // of rows is told apart by where it starts, how many rows it holds and
    // the keys of the larger pass its names were made for.
    struct Feita {
        std::size_t quantas;
        const common::TChavesDeGrupos* grupos;
        std::unique_ptr<NomesDasLinhas> nomes;
    };
    thread_local std::unordered_map<const void*, std::vector<Feita>> feitos;
    // The runs read lately, found without the map's hashing: a document
    // asks for a few dozen runs, each once per item.
    struct Lembrada {
        const void* tabela = nullptr;
        std::size_t quantas = 0;
        const common::TChavesDeGrupos* grupos = nullptr;
        const NomesDasLinhas* nomes = nullptr;
    };
    thread_local std::array<Lembrada, 64> lembradas{};
    Lembrada& lembrada = lembradas[((reinterpret_cast<std::uintptr_t>(tabela) >> 3) ^ quantas) % lembradas.size()];
    if (lembrada.tabela == tabela && lembrada.quantas == quantas && lembrada.grupos == grupos) return *lembrada.nomes;
    auto& daTabela = feitos[tabela];
    const auto feita = std::find_if(daTabela.begin(), daTabela.end(),
                                    [&](const Feita& f) { return f.quantas == quantas && f.grupos == grupos; });
    const NomesDasLinhas* nomes = feita != daTabela.end() ? feita->nomes.get() : nullptr;
    if (nomes == nullptr) {
        const std::vector<NomesDasLinhas::LinhaVista> deTabela = linhas(tabela, quantas);
        nomes = daTabela.emplace_back(Feita{quantas, grupos, std::make_unique<NomesDasLinhas>(deTabela, grupos)})
                    .nomes.get();
    }
    lembrada = {tabela, quantas, grupos, nomes};
    return *nomes;
}

GrupoLocalizado::GrupoLocalizado(common::TLeitor& leitor, const NomesDasLinhas& nomes)
    : FLeitor(leitor), FNomes(nomes), FTexto(leitor.Grupo.Texto()) {
    ReservarMarcas();
    FLocalizado = nomes.Nomes().Localizar(leitor.Grupo, FMarcas);
    FVaziosDiretos = FLocalizado && !common::ConversaoCampoLeitor;
}

GrupoLocalizado::GrupoLocalizado(common::TLeitor& leitor, const NomesDasLinhas& nomes, const GrupoLocalizado& pai,
                                 std::size_t primeira)
    : FLeitor(leitor), FNomes(nomes), FTexto(leitor.Grupo.Texto()) {
    ReservarMarcas();
    FLocalizado =
        pai.LocalizarNoFilho(leitor.Grupo, nomes, primeira, FMarcas) || nomes.Nomes().Localizar(leitor.Grupo, FMarcas);
    FVaziosDiretos = FLocalizado && !common::ConversaoCampoLeitor;
}

GrupoLocalizado::GrupoLocalizado(common::TLeitor& leitor, const NomesDasLinhas& nomes,
                                 const common::TMarcasDoCampo& marcas)
    : FLeitor(leitor), FNomes(nomes), FTexto(leitor.Grupo.Texto()) {
    ReservarMarcas();
    FMarcas[0] = marcas;
    FLocalizado = true;
    FVaziosDiretos = !common::ConversaoCampoLeitor;
}

void GrupoLocalizado::ReservarMarcas() {
    const std::size_t quantos = FNomes.Nomes().size();
    if (quantos <= kMarcasNaPilha) {
        FMarcas = std::span(FNaPilha, quantos);
    } else {
        FGrandes.resize(quantos);
        FMarcas = FGrandes;
    }
}

bool GrupoLocalizado::LocalizarNoFilho(const common::TTextoLeitor& filho, const NomesDasLinhas& nomes,
                                       std::size_t primeira, std::span<common::TMarcasDoCampo> marcas) const {
    constexpr std::size_t npos = std::string_view::npos;
    const std::less_equal<const char*> antes;
    const std::string_view texto = filho.Texto();
    if (!FLocalizado || texto.empty() || nomes.NomeDoCPF() != kSemNome || FNomes.Linhas() < primeira + nomes.Linhas() ||
        !antes(FTexto.data(), texto.data()) || !antes(texto.data() + texto.size(), FTexto.data() + FTexto.size()))
        return false;
    // The child is [de, ate) of this group. A field's first tag of a kind in
    // this group is the child's first when it lies in the child; none of the
    // child's when it lies after it, unless it is a plain end tag and the
    // child may hold one padded with white space, which counts where no
    // plain one does.
    const std::size_t de = static_cast<std::size_t>(texto.data() - FTexto.data());
    const std::size_t ate = de + texto.size();
    // A tag that starts in the child and ends after it lies in this group
    // alone; none does when the child ends where a tag does, or where this
    // group ends.
    if (texto.back() != '>' && ate != FTexto.size()) return false;
    const bool semBranco = !filho.PodeTerFechamentoComBranco();
    for (std::size_t i = 0; i < nomes.Linhas(); ++i) {
        const std::size_t nome = nomes.NomeDe(i);
        if (nome == kSemNome) continue;
        const std::size_t doPai = FNomes.NomeDe(primeira + i);
        if (doPai == kSemNome) return false;
        const common::TMarcasDoCampo& marca = FMarcas[doPai];
        if (marca.abertura < de || marca.fechamento < de ||
            (marca.fechamento != npos && marca.fechamento >= ate && !semBranco))
            return false;
        marcas[nome] = {marca.abertura < ate ? marca.abertura - de : npos,
                        marca.fechamento < ate ? marca.fechamento - de : npos};
    }
    return true;
}

LugarDoSubgrupo GrupoLocalizado::LocalizarPelasMarcas(std::size_t nome, std::string_view tag) const {
    using Achado = common::TGruposPresentes::Achado;
    constexpr std::size_t npos = std::string_view::npos;
    const std::string_view atual = FLeitor.Grupo.Texto();
    if (!FLocalizado || nome == kSemNome || atual.data() != FTexto.data() || atual.size() != FTexto.size()) return {};
    const std::string_view nomeDaTag = platform::TrimView(tag);
    const std::size_t tamanho = nomeDaTag.size();
    const common::TMarcasDoCampo& marcas = FMarcas[nome];
    if (marcas.fechamento == npos) {
        // The marks keep no end tag of the name in any case, plain or
        // padded; the cut also takes "</T:", and with no end tag at all a
        // group that opens the text it searches.
        if (FLeitor.Grupo.PodeTerFechamentoComPrefixo()) return {};
        for (std::size_t p = 0; p + tamanho + 2 <= std::min(tamanho + 3, FTexto.size()); ++p)
            if (FTexto[p] == '<' && common::MesmosCaracteres(FTexto.data() + p + 1, nomeDaTag.data(), tamanho))
                return {};
        return {Achado::Nao};
    }
    // The marks are the first "<T>" and "</T>" in any case: in the tag's
    // letters, they are the first ones the cut's searches find.
    const auto simples = [&](std::size_t p, std::size_t barra) {
        const std::size_t nome = p + 1 + barra;
        return FTexto.size() > nome + tamanho &&
               common::MesmosCaracteres(FTexto.data() + nome, nomeDaTag.data(), tamanho) &&
               FTexto[nome + tamanho] == '>';
    };
    if (marcas.abertura == npos || marcas.abertura >= marcas.fechamento || !simples(marcas.abertura, 0) ||
        !simples(marcas.fechamento, 1))
        return {};
    return {Achado::Sim, marcas.abertura, marcas.fechamento + tamanho + 3 - marcas.abertura};
}

const TValorCampo& GrupoLocalizado::ValorDoCampo(TpcnTipoCampo tipo, std::string_view tag, std::size_t nome) {
    if (!FLocalizado || nome == kSemNome) return FValor = FLeitor.rCampo(tipo, tag);
    const common::TMarcasDoCampo& marcas = FMarcas[nome];
    if (common::ConversaoCampoLeitor || !common::TipoConvertido(tipo))
        return FValor = FLeitor.rCampo(tipo, tag, marcas);
    // Most rows of a table are fields the group lacks (the forms of a tax
    // not chosen): their value is the kind's.
    if (marcas.fechamento == std::string_view::npos) return common::ValorSemConteudo(tipo);
    common::LerCampoMarcado(FLeitor.Grupo, tipo, tag, marcas, FLeitor.FloatIsIntString, FValor, true);
    return FValor;
}

const TValorCampo& GrupoLocalizado::CampoCanonico(TpcnTipoCampo tipo, std::string_view tag, std::size_t nome) {
    // A conversion hook an application installs sees the field as it always did.
    if (common::ConversaoCampoLeitor) return ValorDoCampo(tipo, tag, nome);
    if (!FLocalizado || nome == kSemNome) return FValor = TValorCampo(FLeitor.rCampoCanonico(tag));
    const common::TMarcasDoCampo& marcas = FMarcas[nome];
    if (marcas.fechamento == std::string_view::npos) return common::ValorSemConteudo(tcStr);
    common::LerTextoCanonicoMarcado(FLeitor.Grupo, platform::TrimView(tag).size(), marcas, FValor.Texto());
    return FValor;
}

const TValorCampo& GrupoLocalizado::Valor(std::size_t i, const tabelas::Colunas& linha, tabelas::TipoMembro membro) {
    if (membro == tabelas::TipoMembro::CNPJouCPF) {
        const TValorCampo& cnpj = CampoCanonico(tcStr, "CNPJ", FNomes.NomeDe(i));
        const std::string* numero = cnpj.TextoGuardado();
        const bool semCNPJ =
            numero != nullptr ? platform::TrimView(*numero).empty() : platform::TrimView(cnpj.AsString()).empty();
        if (!semCNPJ) return cnpj;
        return CampoCanonico(tcStr, "CPF", FNomes.NomeDoCPF());
    }
    if (LidaComoAtributo({linha.tag, membro, linha.atributo, linha.TipoLido()}))
        return FValor = TValorCampo(FLeitor.rAtributo(linha.tag));
    if (LidaComoCanonica(membro, linha.TipoLido())) return CampoCanonico(linha.TipoLido(), linha.tag, FNomes.NomeDe(i));
    return ValorDoCampo(linha.TipoLido(), linha.tag, FNomes.NomeDe(i));
}

const std::string& GrupoLocalizado::TextoPresente(std::size_t i, const common::TMarcasDoCampo& marcas) {
    std::string& texto = FValor.Texto();
    LerPresente(i, marcas, texto);
    return texto;
}

}  // namespace quorlen::common::tabelas::leitura
