#pragma once
// The time-zone configuration (the program-wide one, or a writer's own) and
// the states' UTC offsets that the document writers put after their
// date-times ("2024-03-05T14:07:09-03:00"). A state's offset comes from the
// system's time-zone database, one zone per state, so dates before 2019 follow
// the daylight-saving rules then in force.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DateTime.h"

namespace quorlen::platform {

// Where the offsets come from: the computer's own offset, the state's zone, or
// the offset text of the configuration.
enum class TTimeZoneModoDeteccao { tzSistema, tzPCN, tzManual };

struct TTimeZoneConf {
    TTimeZoneModoDeteccao ModoDeteccao = TTimeZoneModoDeteccao::tzSistema;
    // The offset used in manual mode, "-03:00" form.
    std::string TimeZoneStr;

    bool operator==(const TTimeZoneConf&) const = default;
};

// The program-wide configuration: what the offsets below follow when no
// configuration of their own is given; starts in tzSistema.
const TTimeZoneConf& TimeZoneConf();
void SetTimeZoneConf(const TTimeZoneConf& conf);
// A writer's own configuration when it was given one, else the program-wide one.
const TTimeZoneConf& TimeZoneConfOr(const std::optional<TTimeZoneConf>& own);

// Minutes east of UTC as "-03:00" / "+01:00".
std::string FusoHorarioDeMinutos(int minutes);
// The reverse; raises EConvertError for a text not of the form sign, two-digit
// hours, colon, two-digit minutes.
int MinutosDoFusoHorario(std::string_view offset);

// The offset of a state (abbreviation or IBGE code) at a date-time given in that
// state's local time, from the time-zone database alone. A code or abbreviation
// outside the 27 states gets Brasília time, the national reference.
int FusoHorarioEstadoMinutos(std::string_view uf, TDateTime local);
int FusoHorarioEstadoMinutos(int codigoUF, TDateTime local);

// Whether a state (IBGE code) keeps daylight-saving time at a date-time given
// in its local time, from the time-zone database alone.
bool HorarioDeVeraoEstado(int codigoUF, TDateTime local);

// The offset text that the writers append, under the mode of conf (the
// program-wide one when none is given): the computer's offset (tzSistema), the
// state's (tzPCN) or TimeZoneStr (tzManual, checked as MinutosDoFusoHorario
// checks it).
std::string ObterFusoHorario(const TTimeZoneConf& conf, std::string_view uf, TDateTime value);
std::string ObterFusoHorario(const TTimeZoneConf& conf, int codigoUF, TDateTime value);
std::string ObterFusoHorario(std::string_view uf, TDateTime value);
std::string ObterFusoHorario(int codigoUF, TDateTime value);

// An application may shift the date-times of a state before they are written;
// without a hook the value comes back unchanged. An empty function removes it.
using TAjusteDataHoraUF = std::function<TDateTime(int codigoUF, TDateTime value)>;
void SetAjusteDataHoraUF(TAjusteDataHoraUF hook);
TDateTime AjustarDataHoraUF(int codigoUF, TDateTime value);

// "YYYY-MM-DDThh:nn:ss" of the adjusted value followed by the state's offset
// text: 25 characters.
std::string DataHoraComFusoUF(const TTimeZoneConf& conf, int codigoUF, TDateTime value);
std::string DataHoraComFusoUF(int codigoUF, TDateTime value);

// The "-03:00" that ends a date-time read from a document
// ("2017-07-12T09:45:50-03:00"); "" when the text carries no valid offset.
std::string OffsetOfDateTime(std::string_view text);

// The offset a date-time read from a reply stands in: the one its text carries
// ("+00:00" for a "Z"); for a text without one, the offset conf gives the
// state (IBGE code) at that date-time, since a moment written without an
// offset is the configured zone's. "" for no date-time (value 0), and for a
// malformed manual offset in conf: the moment itself is still read.
std::string OffsetOfReadDateTime(const TTimeZoneConf& conf, int codigoUF, std::string_view text, TDateTime value);

// A date-time read from a document is written back with the offset it was read
// with, as it stood; one the program set (offset "") as DataHoraComFusoUF
// writes it under conf.
std::string DateTimeWithOffset(const TTimeZoneConf& conf, int codigoUF, TDateTime value, std::string_view offset);

}  // namespace quorlen::platform
