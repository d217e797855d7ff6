#include "fiscal/common/tabelas/Leitura.h"

#include <span>
#include <vector>

namespace quorlen::common::tabelas::leitura {

namespace {

// The rows of the child group's table read from the group the reader `trecho`
// has just cut, into its object.
void LerObjetoDoFilho(common::TLeitor& trecho, const tabelas::GrupoFilho& filho, void* objeto, double versao) {
    const NomesDasLinhas& nomes =
        NomesDe(filho.linhas.data(), filho.linhas.size(), [](const void* dados, std::size_t n) {
            std::vector<NomesDasLinhas::LinhaVista> linhas;
            for (const tabelas::LinhaDeSubgrupo& linha :
                 std::span(static_cast<const tabelas::LinhaDeSubgrupo*>(dados), n))
                linhas.push_back(
                    {linha.colunas->tag, linha.membro, linha.colunas->atributo, linha.colunas->TipoLido()});
            return linhas;
        });
    GrupoLocalizado localizado(trecho, nomes);
    for (std::size_t i = 0; i < filho.linhas.size(); ++i) {
        const tabelas::LinhaDeSubgrupo& linha = filho.linhas[i];
        if (!linha.colunas->leitura.Atende(versao)) continue;
        if (linha.membro != tabelas::TipoMembro::Grupo) {
            linha.guardar(objeto, localizado.Valor(i, *linha.colunas, linha.membro));
        } else if (linha.filho != nullptr) {
            LerSubgrupo(trecho, *linha.colunas, *linha.filho, objeto, versao);
        }
    }
}

}  // namespace

void LerSubgrupo(const common::TLeitor& leitor, const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho,
                 void* pai, double versao) {
    common::TLeitor trecho;
    trecho.FloatIsIntString = leitor.FloatIsIntString;
    trecho.SetArquivo(leitor.Grupo);
    if (const tabelas::EntradasDaLista* entradas = filho.entradas) {
        void* lista = filho.objeto(pai);
        entradas->esvaziar(lista);
        for (int k = 1; !trecho.rExtrai(1, grupo.tag, "", k).empty(); ++k)
            LerObjetoDoFilho(trecho, filho, entradas->nova(lista), versao);
        return;
    }
    if (trecho.rExtrai(1, grupo.tag).empty()) return;
    LerObjetoDoFilho(trecho, filho, filho.objeto(pai), versao);
}

}  // namespace quorlen::common::tabelas::leitura
