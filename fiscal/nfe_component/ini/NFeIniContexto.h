#pragma once
// The NF-e INI form's context, what its rows' defaults and conditions see
// beyond their own group: the configuration and the document being read or
// written. A key the text leaves out takes the row's default.
#include "fiscal/common/tabelas/Campo.h"
#include "fiscal/common/tabelas/IniArquivo.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe_component/ini/NFeIni.h"

namespace quorlen::common::tabelas::ini {
template <typename C>
struct SecaoDeSubgrupo;
}  // namespace quorlen::common::tabelas::ini

namespace quorlen::nfecomp::ini {

class Contexto {
public:
    static constexpr bool kAusenteMantem = false;

    // What the form gives the table of a Subgrupo row its walk reaches; null
    // for a table the form says nothing of (NFeIniSecoes.h).
    static const common::tabelas::ini::SecaoDeSubgrupo<Contexto>* SecaoDaTabela(const common::tabelas::Colunas* tabela);

    Contexto(const TConfiguracoesNFeIni& configuracoes, const nfe::TNFe& nfe)
        : Configuracoes(configuracoes), NFe(nfe) {}

    const TConfiguracoesNFeIni& Configuracoes;
    const nfe::TNFe& NFe;
};

using Leitura = common::tabelas::ini::LeituraCom<Contexto>;
using Escrita = common::tabelas::ini::EscritaCom<Contexto>;

}  // namespace quorlen::nfecomp::ini
