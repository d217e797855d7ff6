#pragma once
// Dates as the program's users type and its files store them: day, month and
// year in that order, whatever the process locale. A year of one or two digits
// falls in the fifty years around 2000.
#include <string>
#include <string_view>

#include "platform/DateTime.h"

namespace quorlen::platform {

// "dd/mm/yyyy", surrounding blanks allowed. Anything else, the empty text
// included, raises EConvertError "'text' is not a valid date".
TDateTime StrToDate(std::string_view text);

// dd/mm/yyyy (separators "/", "-" or ".") followed by an optional
// hh:nn[:ss[.zzz]]; "" and "0" give 0; anything else raises EConvertError.
TDateTime TextoParaDataHoraSistema(std::string_view text);
// "hh:nn[:ss[.zzz]]", surrounding blanks allowed: the time of day on day 0.
// Anything else raises EConvertError "'text' is not a valid time".
TDateTime StrToTime(std::string_view text);
// dd/mm/yyyy hh:nn:ss, or dd/mm/yyyy when the time is midnight.
std::string DataHoraSistemaParaTexto(TDateTime value);

}  // namespace quorlen::platform
