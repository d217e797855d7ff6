#pragma once
// The current date-time as the documents of a component see it: the computer's
// clock moved to the time zone of the configured state or offset.
#include <string>

#include "platform/DateTime.h"
#include "platform/TimeZone.h"

namespace quorlen::common {

// What the emission time reads of a component's web-service settings.
struct TConfiguracaoFusoEmissao {
    platform::TTimeZoneConf TimeZoneConf;
    // Abbreviation of the state whose offset applies.
    std::string UF;
};

// tzSistema: the computer's local time. Otherwise the local time is taken to
// UTC with the computer's offset and then to the offset of the state (tzPCN)
// or of TimeZoneStr (tzManual). The program-wide time-zone configuration is
// neither read nor changed. Raises EConvertError for a malformed manual offset.
platform::TDateTime DataHoraEmissaoFuso(const TConfiguracaoFusoEmissao& webServices);

}  // namespace quorlen::common
