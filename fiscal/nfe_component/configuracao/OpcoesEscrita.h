#pragma once
// What every writer of the component takes from its configuration before it
// writes: the alert format and the text settings of Geral, and the line-break
// text of WebServices. The field writer's options and the object-model
// writer's options name these members alike, so one copy serves both.
#include "fiscal/nfe_component/configuracao/Configuracoes.h"

namespace quorlen::nfecomp {

// FormatoAlerta, RetirarAcentos, RetirarEspacos and IdentarXML from Geral.
template <typename TOpcoes>
void CopiarOpcoesGeral(const TGeralConf& geral, TOpcoes& opcoes) {
    opcoes.FormatoAlerta = geral.FormatoAlerta();
    opcoes.RetirarAcentos = geral.RetirarAcentos;
    opcoes.RetirarEspacos = geral.RetirarEspacos;
    opcoes.IdentarXML = geral.IdentarXML;
}

// Those of Geral, and QuebraLinha from WebServices.QuebradeLinha.
template <typename TOpcoes>
void CopiarOpcoesEscrita(const TConfiguracoes& configuracoes, TOpcoes& opcoes) {
    CopiarOpcoesGeral(configuracoes.Geral(), opcoes);
    opcoes.QuebraLinha = configuracoes.WebServices().QuebradeLinha;
}

}  // namespace quorlen::nfecomp
