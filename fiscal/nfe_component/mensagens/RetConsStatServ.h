#pragma once
// TRetConsStatServ: reads the service-status reply (retConsStatServ + group
// suffix). LerXml never raises: an empty or unreadable text gives false.
#include <cstdint>
#include <string>

#include "fiscal/common/DOMLeitura.h"
#include "platform/DateTime.h"

namespace quorlen::nfecomp {

class TRetConsStatServ {
public:
    explicit TRetConsStatServ(const std::string& AtagGrupoMsg = "") : FtagGrupoMsg(AtagGrupoMsg) {}

    std::string versao;
    common::TDAZoTipoAmbiente tpAmb = common::TDAZoTipoAmbiente::taProducao;
    std::string verAplic;
    int32_t cStat = 0;
    std::string xMotivo;
    int32_t cUF = 0;
    platform::TDateTime dhRecbto = 0;
    int32_t tMed = 0;
    platform::TDateTime dhRetorno = 0;
    std::string xObs;
    std::string XmlRetorno;

    bool LerXml();

private:
    std::string FtagGrupoMsg;
};

}  // namespace quorlen::nfecomp
