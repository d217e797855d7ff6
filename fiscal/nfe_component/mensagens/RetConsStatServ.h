#pragma once
// TRetConsStatServ: reads the service-status reply (retConsStatServ + group
// suffix). LerXml never raises: an empty or unreadable text gives false.
#include <cstdint>
#include <optional>
#include <string>

#include "fiscal/common/leitura/DOMLeitura.h"
#include "platform/DateTime.h"
#include "platform/TimeZone.h"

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
    // The UTC offsets of dhRecbto and dhRetorno (see FusoDoMomento).
    std::string FusoDhRecbto;
    std::string FusoDhRetorno;
    std::string xObs;
    std::string XmlRetorno;
    // The zone a date-time written without an offset stands in, with the
    // state of cUF; without one, the program-wide configuration.
    std::optional<platform::TTimeZoneConf> TimeZoneConf;

    bool LerXml();

private:
    std::string FtagGrupoMsg;
};

}  // namespace quorlen::nfecomp
