#include "fiscal/common/tabelas/Leitura.h"

#include <optional>
#include <span>
#include <vector>

namespace quorlen::common::tabelas::leitura {

namespace {

using Passo = NomesDasLinhas::Passo;

const NomesDasLinhas& NomesDoFilho(const tabelas::GrupoFilho& filho) {
    const void*& lidos = filho.nomesLidos();
    if (lidos == nullptr)
        lidos = &NomesDe(filho.linhas.data(), filho.linhas.size(), [](const void* dados, std::size_t n) {
            std::vector<NomesDasLinhas::LinhaVista> linhas;
            for (const tabelas::LinhaDeSubgrupo& linha :
                 std::span(static_cast<const tabelas::LinhaDeSubgrupo*>(dados), n))
                linhas.push_back({linha.colunas->tag, linha.membro, linha.colunas->atributo, linha.colunas->TipoLido(),
                                  linha.filho != nullptr});
            return linhas;
        });
    return *static_cast<const NomesDasLinhas*>(lidos);
}

// The steps of a reading of the child group's table in the layout versao,
// made the first time, as PassosDe makes a table's: the child's rows have no
// specials.
const std::vector<Passo>& PassosDoFilho(const NomesDasLinhas& nomes, const tabelas::GrupoFilho& filho, double versao) {
    if (const auto* feitos = nomes.PassosDe(versao, nullptr, 0)) return *feitos;
    std::vector<Passo> passos;
    for (std::size_t i = 0; i < filho.linhas.size(); ++i) {
        const tabelas::LinhaDeSubgrupo& linha = filho.linhas[i];
        if (!linha.colunas->leitura.Atende(versao)) continue;
        const bool grupo = linha.membro == tabelas::TipoMembro::Grupo;
        if (grupo && linha.filho == nullptr) continue;
        passos.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(nomes.NomeDe(i)), nullptr,
                          grupo ? NomesDasLinhas::Acao::Subgrupo : nomes.AcaoDe(i), 0});
    }
    return nomes.GuardarPassos(versao, nullptr, 0, std::move(passos));
}

void LerNoNivel(common::TLeitor& trecho, int nivel, const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho,
                void* pai, double versao, const LugarDoSubgrupo& lugar);

// The rows of the child group's table read into its object from the group
// `trecho` has just cut at the level nivel; its own child groups are cut a
// level below.
void LerObjetoDoFilho(common::TLeitor& trecho, int nivel, const tabelas::GrupoFilho& filho, void* objeto,
                      double versao) {
    GrupoLocalizado localizado(trecho, NomesDoFilho(filho));
    const bool direto = localizado.Direto();
    for (const Passo& passo : PassosDoFilho(localizado.Nomes(), filho, versao)) {
        const tabelas::LinhaDeSubgrupo& linha = filho.linhas[passo.linha];
        if (direto && LerDireto(
                          localizado, passo,
                          [&](auto tipo) -> auto& {
                              return *static_cast<typename decltype(tipo)::type*>(linha.endereco(objeto));
                          },
                          [&](std::string_view texto) { linha.lerCodigo(objeto, texto); }))
            continue;
        if (passo.acao == NomesDasLinhas::Acao::Subgrupo) {
            LerNoNivel(trecho, nivel + 1, *linha.colunas, *linha.filho, objeto, versao,
                       localizado.LocalizarSubgrupo(passo, linha.colunas->tag));
            // The rows after it read this group again.
            trecho.Grupo = trecho.Nivel(nivel);
        } else {
            linha.guardar(objeto, localizado.Valor(passo.linha, *linha.colunas, linha.membro));
        }
    }
}

// The child group (or every group of a list) cut from the level above nivel
// at the level nivel of `trecho`, read as LerSubgrupo says; where the pass
// over the level above placed the group (`lugar`) spares the cut's search.
void LerNoNivel(common::TLeitor& trecho, int nivel, const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho,
                void* pai, double versao, const LugarDoSubgrupo& lugar) {
    using Achado = common::TGruposPresentes::Achado;
    if (lugar.achado == Achado::Nao) {
        Subgrupos::PassarAusente(filho, pai);
        return;
    }
    std::optional<MarcasDoGrupo> marcas;
    if (lugar.grupos != nullptr) marcas.emplace(MarcasDoGrupo{*lugar.grupos, lugar.numero, grupo.tag});
    if (const tabelas::EntradasDaLista* entradas = filho.entradas) {
        void* lista = filho.objeto(pai);
        entradas->esvaziar(lista);
        CortarEntradas(trecho, nivel, grupo.tag, marcas ? &*marcas : nullptr,
                       [&](int) { LerObjetoDoFilho(trecho, nivel, filho, entradas->nova(lista), versao); });
        return;
    }
    if (marcas) {
        if (!CortarGrupo(trecho, nivel, *marcas)) return;
    } else if (lugar.achado == Achado::Sim) {
        trecho.Cortar(nivel, lugar.de, lugar.n);
    } else if (!CortarGrupo(trecho, nivel, grupo.tag)) {
        return;
    }
    LerObjetoDoFilho(trecho, nivel, filho, filho.objeto(pai), versao);
}

}  // namespace

bool CortarGrupo(common::TLeitor& leitor, int nivel, std::string_view tag, int k) {
    return !leitor.rExtrai(nivel, tag, "", k).empty();
}

bool CortarGrupo(common::TLeitor& leitor, int nivel, std::string_view tag, std::string_view abertura) {
    return !leitor.rExtrai(nivel, abertura, tag).empty();
}

common::TGruposPresentes::Achado CortarPelasMarcas(common::TLeitor& leitor, int nivel, const MarcasDoGrupo& marcas,
                                                   std::size_t& de) {
    using Achado = common::TGruposPresentes::Achado;
    std::size_t inicio = 0;
    std::size_t fim = 0;
    const Achado achado = marcas.grupos.Localizar(marcas.numero, leitor.Nivel(nivel - 1), de, inicio, fim);
    if (achado == Achado::Sim) {
        leitor.Cortar(nivel, inicio, fim - inicio);
        de = fim;
    } else if (achado == Achado::Nao) {
        leitor.Grupo = common::TTextoLeitor();
    }
    return achado;
}

bool CortarGrupo(common::TLeitor& leitor, int nivel, const MarcasDoGrupo& marcas) {
    using Achado = common::TGruposPresentes::Achado;
    std::size_t de = 0;
    const Achado achado = CortarPelasMarcas(leitor, nivel, marcas, de);
    return achado == Achado::Incerto ? CortarGrupo(leitor, nivel, marcas.tag) : achado == Achado::Sim;
}

void Subgrupos::LerPresente(const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho, void* pai, double versao,
                            const LugarDoSubgrupo& lugar) {
    // The reserve's document is the current group; set again only when
    // another walk or a row the owner reads its own way has moved either.
    common::TLeitor& trecho = FLeitor.Reserva();
    const common::TTextoLeitor& grupoAtual = FGrupo != nullptr ? *FGrupo : FLeitor.Grupo;
    const std::string_view atual = grupoAtual.Texto();
    if (const std::string_view documento = trecho.Arquivo().Texto();
        documento.data() != atual.data() || documento.size() != atual.size())
        trecho.SetArquivo(grupoAtual);
    trecho.FloatIsIntString = FLeitor.FloatIsIntString;
    LerNoNivel(trecho, 1, grupo, filho, pai, versao, lugar);
}

}  // namespace quorlen::common::tabelas::leitura
