/*
 * Turns the server's text for one value into display text, a number or a date. AsString and
 * AsDateTime first look up the column's type number to choose a form, then let ParseIso split the
 * text into DateParts. The numeric readers ignore the column type and parse the raw text, so a
 * text column holding digits reads as a number too. Null is answered before any parsing, and text
 * that does not parse is shown raw by AsString but raises EConvertError elsewhere.
 */
#include "platform/db/DbField.h"

#include <cmath>
#include <string_view>

#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::platform {
namespace {

enum class Form { Plain, Boolean, Decimal, Date, Time, Timestamp };

struct TypeForm {
    unsigned oid;
    Form form;
};

// The server's type numbers (pg_type) whose text differs from the driver's.
// clang-format off
constexpr TypeForm kTypeForms[] = {
    {16, Form::Boolean},   {700, Form::Decimal},   {701, Form::Decimal},    {1700, Form::Decimal},
    {1082, Form::Date},    {1083, Form::Time},     {1114, Form::Timestamp}, {1184, Form::Timestamp},
};
// clang-format on

Form FormOf(unsigned oid) {
    for (const auto& row : kTypeForms) {
        if (row.oid == oid) return row.form;
    }
    // A type outside the table, such as an integer or text, is shown as it came and is refused by
    // ParseIso, so AsDateTime raises for it.
    return Form::Plain;
}

// "yyyy-mm-dd" from the server; false for forms such as "infinity".
bool ParseIsoDate(std::string_view text, DateParts& parts) {
    // Only the first ten characters count, so a whole timestamp can be passed. A five-digit year
    // moves the dashes and is refused.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return false;
    return TryStrToInt(text.substr(0, 4), parts.year) && TryStrToInt(text.substr(5, 2), parts.month) &&
           TryStrToInt(text.substr(8, 2), parts.day);
}

// "hh:mm:ss" with optional fraction and zone, which the driver's text drops.
bool ParseIsoTime(std::string_view text, DateParts& parts) {
    if (text.size() < 8 || text[2] != ':' || text[5] != ':') return false;
    if (!TryStrToInt(text.substr(0, 2), parts.hour) || !TryStrToInt(text.substr(3, 2), parts.minute) ||
        !TryStrToInt(text.substr(6, 2), parts.second)) {
        return false;
    }
    if (text.size() > 9 && text[8] == '.') {
        std::string digits;
        for (size_t i = 9; i < text.size() && IsDigit(text[i]); ++i) digits += text[i];
        // Padding on the right gives a short fraction its place value: ".5" becomes "500", half a
        // second, and not 5 milliseconds.
        parts.millisecond = StrToIntDef(PadRight(digits, 3, '0'), 0);
    }
    return true;
}

bool ParseIso(Form form, std::string_view text, DateParts& parts) {
    switch (form) {
        case Form::Date:
            return ParseIsoDate(text, parts);
        case Form::Time:
            return ParseIsoTime(text, parts);
        case Form::Timestamp:
            // Nineteen characters are the date (10), one separator and the time (8), as in
            // "2024-03-05 14:07:09", so the time starts at index 11. The length test also keeps
            // substr within the text.
            return text.size() >= 19 && ParseIsoDate(text, parts) && ParseIsoTime(text.substr(11), parts);
        default:
            return false;
    }
}

// Text without a point returns first, so "100" keeps its zeros. With a point, the loop stops there
// at the latest: "12.50" gives "12.5", and "10.00" gives "10." and then "10".
std::string ShortestDecimal(std::string text) {
    if (text.find('.') == std::string::npos || text.find_first_of("eE") != std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string DateText(const DateParts& p) {
    return IntToStrZero(p.day, 2) + "/" + IntToStrZero(p.month, 2) + "/" + IntToStrZero(p.year, 4);
}

std::string TimeText(const DateParts& p) {
    return IntToStrZero(p.hour, 2) + ":" + IntToStrZero(p.minute, 2) + ":" + IntToStrZero(p.second, 2);
}

}  // namespace

std::string DbField::AsString() const {
    if (IsNull()) return {};
    const std::string raw = Raw();
    const Form form = FormOf(result_.TypeOid(column_));
    DateParts parts;
    switch (form) {
        case Form::Plain:
            return raw;
        case Form::Boolean:
            return raw == "t" ? "True" : "False";
        case Form::Decimal:
            return ShortestDecimal(raw);
        case Form::Date:
            return ParseIso(form, raw, parts) ? DateText(parts) : raw;
        case Form::Time:
            return ParseIso(form, raw, parts) ? TimeText(parts) : raw;
        case Form::Timestamp:
            if (!ParseIso(form, raw, parts)) return raw;
            // The milliseconds are not tested, so a quarter of a second past midnight still shows
            // the date alone.
            if (parts.hour == 0 && parts.minute == 0 && parts.second == 0) return DateText(parts);
            return DateText(parts) + " " + TimeText(parts);
    }
    return raw;
}

int64_t DbField::AsInt64() const {
    if (IsNull()) return 0;
    const std::string raw = Trim(Raw());
    int64_t value = 0;
    // Whole numbers are tried first because a double holds them exactly only up to 2^53; a longer
    // key would lose its last digits.
    if (TryStrToInt64(raw, value)) return value;
    double real = 0;
    // In the default rounding mode "2.5" gives 2 and "3.5" gives 4. NaN and infinity have no
    // integer value and go on to the error.
    if (TryStrToFloat(raw, real) && std::isfinite(real)) return static_cast<int64_t>(std::nearbyint(real));
    throw EConvertError("'" + raw + "' is not a valid integer value");
}

int32_t DbField::AsInteger() const {
    const int64_t value = AsInt64();
    // Checked before the cast, so 2147483648 raises instead of turning into a negative number.
    if (value < INT32_MIN || value > INT32_MAX) throw EConvertError("'" + Raw() + "' is not a valid integer value");
    return static_cast<int32_t>(value);
}

Currency DbField::AsCurrency() const {
    if (IsNull()) return Currency();
    Currency value;
    // Parsed straight from the text, without passing through AsFloat, so no binary rounding is
    // added here.
    if (!Currency::TryParse(Trim(Raw()), value)) {
        throw EConvertError("'" + Raw() + "' is not a valid floating point value");
    }
    return value;
}

double DbField::AsFloat() const {
    if (IsNull()) return 0;
    double value = 0;
    if (!TryStrToFloat(Trim(Raw()), value)) throw EConvertError("'" + Raw() + "' is not a valid floating point value");
    return value;
}

TDateTime DbField::AsDateTime() const {
    if (IsNull()) return 0;
    DateParts parts;
    const Form form = FormOf(result_.TypeOid(column_));
    TDateTime value = 0;
    if (!ParseIso(form, Raw(), parts)) throw EConvertError("'" + Raw() + "' is not a valid date and time");
    // A time column fills no date parts, so it returns before the check that needs a full date.
    if (form == Form::Time) return EncodeTime(parts.hour, parts.minute, parts.second, parts.millisecond);
    if (!TryEncodeDateTime(parts, value)) throw EConvertError("'" + Raw() + "' is not a valid date and time");
    return value;
}

}  // namespace quorlen::platform
