#pragma once
// TConsStatServ: the service-status request (consStatServ + group suffix).
#include <string>

#include "fiscal/common/conversao/Conversao.h"

namespace quorlen::nfecomp {

class TConsStatServ {
public:
    // ANameSpace is the attribute text as it stands (xmlns="…"); AGerarcUF
    // asks for the cUF element.
    TConsStatServ(const std::string& AVersao, const std::string& ANameSpace, const std::string& AtagGrupoMsg,
                  bool AGerarcUF);

    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    int cUF = 0;

    std::string GerarXML() const;
    // The current time "yyyymmddhhnnss" + "-ped-sta.xml".
    std::string ObterNomeArquivo() const;

private:
    std::string FVersao;
    std::string FNameSpace;
    std::string FtagGrupoMsg;
    bool FGerarcUF;
};

}  // namespace quorlen::nfecomp
