/*
 * Writes a table-described child group recursively, reaching its values through untyped object
 * pointers and the accessors its rows carry.
 */
#include "fiscal/nfe/escrita/NFeWCampos.h"

#include <string>

namespace quorlen::nfe::escrita {

using campos::TipoMembro;

void EscreverSubgrupo(common::TGerador& gerador, const campos::Colunas& grupo, const campos::GrupoFilho& filho,
                      const void* pai, double versao, FormaPercentual percentual) {
    const void* objeto = filho.objetoLido(pai);
    // Decided before the group is opened, so an optional group without values leaves no empty
    // element, while a required one is opened regardless.
    if (grupo.ocorrencias == 0 && !campos::AlgumValor(filho, objeto)) return;
    gerador.wGrupo(grupo.tag, grupo.ID);
    for (const campos::LinhaDeSubgrupo& linha : filho.linhas) {
        const campos::Colunas& colunas = *linha.colunas;
        if (!colunas.versoes.Atende(versao) || (linha.quando != nullptr && !linha.quando(objeto))) continue;
        if (linha.membro == TipoMembro::Grupo) {
            // This group's object becomes the parent one level down, where the nested objetoLido
            // resolves its own object from it.
            EscreverSubgrupo(gerador, colunas, *linha.filho, objeto, versao, percentual);
        } else if (linha.membro == TipoMembro::CNPJouCPF) {
            gerador.wCampoCNPJCPF(std::string(colunas.ID), std::string(linha.idCPF), linha.valor(objeto).AsString(),
                                  colunas.ocorrencias == 1);
        } else if (colunas.percentual) {
            EscreverValor(gerador, ComoPercentual(colunas, percentual), linha.valor(objeto));
        } else if (!colunas.atributo) {
            // Attribute rows that are not percentages are passed over, as wGrupo above opened the
            // group with only tag and ID.
            EscreverValor(gerador, colunas, linha.valor(objeto));
        }
    }
    gerador.wGrupo("/" + std::string(grupo.tag));
}

}  // namespace quorlen::nfe::escrita
