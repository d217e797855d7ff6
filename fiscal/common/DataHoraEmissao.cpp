/*
 * Reads the clock once and shifts that reading by the difference between two UTC offsets, so the
 * zone lookup and the result share one instant.
 */
#include "fiscal/common/DataHoraEmissao.h"

#include "platform/Clock.h"

namespace quorlen::common {

platform::TDateTime DataHoraEmissaoFuso(const TConfiguracaoFusoEmissao& webServices) {
    const platform::TDateTime agora = platform::Now();
    if (webServices.TimeZoneConf.ModoDeteccao == platform::TTimeZoneModoDeteccao::tzSistema) return agora;

    const int fusoUF =
        platform::MinutosDoFusoHorario(platform::ObterFusoHorario(webServices.TimeZoneConf, webServices.UF, agora));
    // State at -240, computer at -180: one hour back.
    return platform::IncMinute(agora, fusoUF - platform::Clock().LocalUtcOffsetMinutes());
}

}  // namespace quorlen::common
