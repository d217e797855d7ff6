/*
 * Splits the trimmed text at its slashes into three numbers and leaves the calendar check to
 * TryEncodeDateTime.
 */
#include "platform/StrToDate.h"

#include <array>
#include <string>

#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::platform {

TDateTime StrToDate(std::string_view text) {
    const auto notADate = [text] { return EConvertError("'" + std::string(text) + "' is not a valid date"); };
    const std::string t = Trim(text);
    std::array<int32_t, 3> parts{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t slash = i + 1 < parts.size() ? t.find('/', start) : t.size();
        if (slash == std::string::npos) throw notADate();
        const std::string part = t.substr(start, slash - start);
        // The digit comparison turns away signs, inner blanks and a third slash, which would land
        // in the last part.
        if (part.empty() || OnlyNumber(part) != part || !TryStrToInt(part, parts[i])) throw notADate();
        start = slash + 1;
    }
    int year = parts[2];
    // Goes by the digits typed, not the value: "49" gives 2049, "50" gives 1950, "0049" stays 49.
    if (t.size() - t.rfind('/') - 1 <= 2) year += year < 50 ? 2000 : 1900;
    TDateTime value;
    if (!TryEncodeDateTime(DateParts{year, parts[1], parts[0], 0, 0, 0, 0}, value)) throw notADate();
    return value;
}

}  // namespace quorlen::platform
