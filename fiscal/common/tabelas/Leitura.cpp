#include "fiscal/common/tabelas/Leitura.h"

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
                void* pai, double versao, uint32_t elemento);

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

// The child group (or every group of a list) whose first element is
// `elemento` cut at the level nivel of `trecho`, read as LerSubgrupo says;
// kNenhum: absent.
void LerNoNivel(common::TLeitor& trecho, int nivel, const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho,
                void* pai, double versao, uint32_t elemento) {
    if (elemento == common::TTextoLeitor::kNenhum) {
        Subgrupos::PassarAusente(filho, pai);
        return;
    }
    if (const tabelas::EntradasDaLista* entradas = filho.entradas) {
        void* lista = filho.objeto(pai);
        entradas->esvaziar(lista);
        const platform::XmlStructure& estrutura = trecho.Nivel(nivel - 1).Estrutura();
        const std::string_view tag = platform::TrimView(grupo.tag);
        for (uint32_t e = elemento; e != common::TTextoLeitor::kNenhum; e = estrutura.NextSiblingNamed(e, tag)) {
            trecho.Cortar(nivel, e);
            LerObjetoDoFilho(trecho, nivel, filho, entradas->nova(lista), versao);
        }
        return;
    }
    trecho.Cortar(nivel, elemento);
    LerObjetoDoFilho(trecho, nivel, filho, filho.objeto(pai), versao);
}

}  // namespace

bool CortarGrupo(common::TLeitor& leitor, int nivel, std::string_view tag, int k) {
    const common::TTextoLeitor& pai = leitor.Nivel(nivel - 1);
    const platform::XmlStructure& estrutura = pai.Estrutura();
    uint32_t e = common::FilhoNomeado(pai, tag);
    for (int i = 1; i < k && e != common::TTextoLeitor::kNenhum; ++i) e = estrutura.NextSiblingNamed(e, tag);
    return !leitor.Cortar(nivel, e).empty();
}

void Subgrupos::Ler(const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho, void* pai, double versao) {
    Ler(grupo, filho, pai, versao, common::FilhoNomeado(Grupo(), platform::TrimView(grupo.tag)));
}

void Subgrupos::LerPresente(const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho, void* pai, double versao,
                            uint32_t elemento) {
    // The reserve's document is the current group; set again only when
    // another walk or a row the owner reads its own way has moved either.
    common::TLeitor& trecho = FLeitor.Reserva();
    const common::TTextoLeitor& grupoAtual = Grupo();
    const std::string_view atual = grupoAtual.Texto();
    if (const std::string_view documento = trecho.Arquivo().Texto();
        documento.data() != atual.data() || documento.size() != atual.size())
        trecho.SetArquivo(grupoAtual);
    trecho.FloatIsIntString = FLeitor.FloatIsIntString;
    trecho.SemQuebrasCRLF = FLeitor.SemQuebrasCRLF;
    LerNoNivel(trecho, 1, grupo, filho, pai, versao, elemento);
}

}  // namespace quorlen::common::tabelas::leitura
