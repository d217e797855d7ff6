#pragma once
// Reading a date typed in the program's short date format, "dd/mm/yyyy".
#include <string_view>

#include "platform/DateTime.h"

namespace quorlen::platform {

// Day, month and year separated by "/", surrounding blanks allowed; a year of
// one or two digits falls in the fifty years around 2000. Anything else, the
// empty text included, raises EConvertError "'text' is not a valid date".
TDateTime StrToDate(std::string_view text);

}  // namespace quorlen::platform
