#pragma once
// The tax authority's rejection rules checked locally, before a note is sent:
// a note that would be refused is caught with the authority's own code and
// wording. The check reads the note, the few settings of the owning component
// listed in TContextoRegras and the platform clock; it changes nothing.
#include <string>

#include "fiscal/common/DataHoraEmissao.h"
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/modelo/NFe.h"

namespace quorlen::nfecomp {

// What the rules read of the component's configuration. The defaults are the
// configuration's own.
struct TContextoRegras {
    // WebServices.UFCodigo: the IBGE code of the authorising state.
    int UFCodigo = 35;
    // WebServices.Ambiente.
    common::TpcnTipoAmbiente Ambiente = common::TpcnTipoAmbiente::taHomologacao;
    // Geral.FormaEmissao.
    common::TpcnTipoEmissao FormaEmissao = common::TpcnTipoEmissao::teNormal;
    // WebServices' time-zone setting and state: "now" is the computer's clock
    // moved to that zone (DataHoraEmissaoFuso).
    common::TConfiguracaoFusoEmissao Fuso{{}, "SP"};
};

struct TResultadoRegras {
    // True when no rule failed.
    bool Valido = true;
    // Empty when no rule failed; otherwise "Erro(s) nas Regras de negócios da
    // nota: " + nNF + CR LF, then one line per failure ended by CR LF, in the
    // order of the rule table. Item rules end with " [nItem: n]".
    std::string Erros;
};

// Evaluates every rule that applies to the note's model; a failure never stops
// the rules after it. Never raises for a note's content. A note of the document
// set runs it with its own model and its component's settings and keeps Erros
// as its ErroRegrasdeNegocios.
TResultadoRegras ValidarRegrasdeNegocios(const nfe::TNFe& nfe, const TContextoRegras& contexto);

}  // namespace quorlen::nfecomp
