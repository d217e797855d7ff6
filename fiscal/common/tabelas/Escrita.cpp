#include "fiscal/common/tabelas/Escrita.h"

#include <string>

namespace quorlen::common::tabelas::escrita {

namespace {

// The group's object opened with the row's tag and ID, its table's rows,
// closed.
void EscreverObjeto(common::TGerador& gerador, const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho,
                    const void* objeto, double versao, FormaPercentual percentual) {
    gerador.wGrupo(grupo.tag, grupo.ID);
    for (const tabelas::LinhaDeSubgrupo& linha : filho.linhas) {
        const tabelas::Colunas& colunas = *linha.colunas;
        if (!colunas.versoes.Atende(versao) || (linha.quando != nullptr && !linha.quando(objeto))) continue;
        if (linha.membro == TipoMembro::Grupo) {
            EscreverSubgrupo(gerador, colunas, linha.maximo, *linha.filho, linha.presenteSe, objeto, versao,
                             percentual);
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

}  // namespace

void AlertaAcimaDoMaximo(common::TGerador& gerador, int maximo, std::string_view ID, std::string_view tag,
                         std::string_view descricao) {
    gerador.wAlerta(ID, tag, descricao,
                    "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(maximo));
}

void EscreverSubgrupo(common::TGerador& gerador, const tabelas::Colunas& grupo, int maximo,
                      const tabelas::GrupoFilho& filho, bool (*presenteSe)(const void*), const void* pai, double versao,
                      FormaPercentual percentual) {
    ObjetosDoSubgrupo(gerador, grupo, maximo, filho, presenteSe, pai,
                      [&](const void* objeto) { EscreverObjeto(gerador, grupo, filho, objeto, versao, percentual); });
}

}  // namespace quorlen::common::tabelas::escrita
