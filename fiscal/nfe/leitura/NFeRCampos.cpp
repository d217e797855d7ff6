/*
 * Turns table rows into model values: a subgroup is cut from its parent's text into a reader of
 * its own, its rows are stored one by one, and nested groups recurse the same way.
 */
#include "fiscal/nfe/leitura/NFeRCampos.h"

namespace quorlen::nfe::leitura {

TValorCampo LerValor(common::TLeitor& leitor, const campos::Colunas& linha, campos::TipoMembro membro) {
    if (membro == campos::TipoMembro::CNPJouCPF) return leitor.rCampoCNPJCPF();
    if (linha.atributo && membro != campos::TipoMembro::Codigo) return TValorCampo(leitor.rAtributo(linha.tag));
    return leitor.rCampo(linha.TipoLido(), linha.tag);
}

void LerSubgrupo(const common::TLeitor& leitor, const campos::Colunas& grupo, const campos::GrupoFilho& filho,
                 void* pai, double versao) {
    // A separate reader leaves the caller's cut groups as they were for the rows still to be read.
    common::TLeitor trecho;
    trecho.FloatIsIntString = leitor.FloatIsIntString;
    trecho.SetArquivo(leitor.Grupo);
    // An absent group returns before filho.objeto is called, so the model keeps its values.
    if (trecho.rExtrai(1, grupo.tag).empty()) return;
    void* objeto = filho.objeto(pai);
    for (const campos::LinhaDeSubgrupo& linha : filho.linhas) {
        if (!linha.colunas->leitura.Atende(versao)) continue;
        if (linha.membro != campos::TipoMembro::Grupo) {
            linha.guardar(objeto, LerValor(trecho, *linha.colunas, linha.membro));
        } else if (linha.filho != nullptr) {
            LerSubgrupo(trecho, *linha.colunas, *linha.filho, objeto, versao);
        }
    }
}

}  // namespace quorlen::nfe::leitura
