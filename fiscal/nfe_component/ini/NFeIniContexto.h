#pragma once
// The NF-e INI form's context, what its rows' defaults and conditions see
// beyond their own group: the configuration and the document being read or
// written. A key the text leaves out takes the row's default.
#include "fiscal/common/tabelas/IniArquivo.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe_component/ini/NFeIni.h"

namespace quorlen::nfecomp::ini {

class Contexto {
public:
    static constexpr bool kAusenteMantem = false;

    Contexto(const TConfiguracoesNFeIni& configuracoes, const nfe::TNFe& nfe)
        : Configuracoes(configuracoes), NFe(nfe) {}

    const TConfiguracoesNFeIni& Configuracoes;
    const nfe::TNFe& NFe;
};

using Leitura = common::tabelas::ini::LeituraCom<Contexto>;
using Escrita = common::tabelas::ini::EscritaCom<Contexto>;

}  // namespace quorlen::nfecomp::ini
