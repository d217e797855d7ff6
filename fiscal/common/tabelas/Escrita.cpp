#include "fiscal/common/tabelas/Escrita.h"

#include <string>

namespace quorlen::common::tabelas::escrita {

void EscreverSubgrupo(common::TGerador& gerador, const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho,
                      bool (*presenteSe)(const void*), const void* pai, double versao, FormaPercentual percentual) {
    const void* objeto = filho.objetoLido(pai);
    if (!tabelas::GrupoEscrito(grupo, filho, presenteSe, objeto)) return;
    gerador.wGrupo(grupo.tag, grupo.ID);
    for (const tabelas::LinhaDeSubgrupo& linha : filho.linhas) {
        const tabelas::Colunas& colunas = *linha.colunas;
        if (!colunas.versoes.Atende(versao) || (linha.quando != nullptr && !linha.quando(objeto))) continue;
        if (linha.membro == TipoMembro::Grupo) {
            EscreverSubgrupo(gerador, colunas, *linha.filho, linha.presenteSe, objeto, versao, percentual);
        } else if (linha.membro == TipoMembro::CNPJouCPF) {
            gerador.wCampoCNPJCPF(std::string(colunas.ID), std::string(linha.idCPF), linha.valor(objeto).AsString(),
                                  colunas.ocorrencias == 1);
        } else if (colunas.percentual) {
            EscreverValor(gerador, ComoPercentual(colunas, percentual), linha.valor(objeto));
        } else if (!colunas.atributo) {
            EscreverValor(gerador, colunas, linha.valor(objeto));
        }
    }
    gerador.wGrupo("/" + std::string(grupo.tag));
}

}  // namespace quorlen::common::tabelas::escrita
