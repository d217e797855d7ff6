/*
 * Converts between calendar fields and TDateTime values, with date arithmetic and formatting on
 * top. Encoding checks the fields, counts whole days and joins the time of day as a fraction;
 * decoding splits a value, rounds to the millisecond and rebuilds the fields. Month and second
 * arithmetic works on decoded fields and encodes them again, so the treatment of dates before the
 * epoch stays within the encode and decode pair. No state changes between calls; the day number of
 * the epoch is the one value both directions share.
 */
#include "platform/DateTime.h"

#include <cmath>
#include <cstdlib>

#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::platform {

namespace {

constexpr double kMsPerDay = 86400000.0;

// Days from 0001-01-01 to the date, proleptic Gregorian.
long long DayNumber(int y, int m, int d) {
    // No field is checked here, so callers pass real dates. 1 January of year 1 is day 0.
    long long days = d - 1;
    for (int i = 1; i < m; ++i) days += DaysInMonth(y, i);
    // Leap days are counted over the complete years before y: for 1 January of year 5, py is 4,
    // giving 4 * 365 + 1 = 1461.
    const long long py = y - 1;
    return days + py * 365 + py / 4 - py / 100 + py / 400;
}

// Subtracting this from a day number gives the whole part of a TDateTime, negative for dates
// before 30 December 1899.
const long long kEpoch = DayNumber(1899, 12, 30);

// Inverse of DayNumber, but n counts from kEpoch: n = 0 gives 30 December 1899. Years run from 1
// March inside, which puts the leap day last and keeps it out of the month arithmetic.
void CivilFromDays(long long n, int& y, int& m, int& d) {
    // Howard Hinnant's days-to-civil over days since 1970-01-01.
    long long z = n - (DayNumber(1970, 1, 1) - kEpoch) + 719468;
    // A 400-year cycle has 146097 days. Division truncates toward zero, so negative z is shifted
    // first to round down and keep doe within 0..146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long yy = yoe + era * 400;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March = 0, so 9 is December, and 10 and 11 are January and February.
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close a year that began in March, so they belong to the next calendar
    // year.
    y = static_cast<int>(m <= 2 ? yy + 1 : yy);
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A month outside 1..12 gives 0 instead of reading beyond the table.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// Leaves value untouched when it returns false. For negative days the time is subtracted: 29
// December 1899 06:00 is day -1 and becomes -1.25, which DecodeDateTime reads as day -1 plus six
// hours.
bool TryEncodeDateTime(const DateParts& p, TDateTime& value) {
    if (!IsValidDate(p.year, p.month, p.day)) return false;
    if (p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 || p.second < 0 || p.second > 59 ||
        p.millisecond < 0 || p.millisecond > 999)
        return false;
    const double days = static_cast<double>(DayNumber(p.year, p.month, p.day) - kEpoch);
    const double time = ((p.hour * 60.0 + p.minute) * 60.0 + p.second) * 1000.0 + p.millisecond;
    // Before the epoch the fraction still counts forward from midnight.
    value = days >= 0 ? days + time / kMsPerDay : days - time / kMsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) { return EncodeDateTime(year, month, day, 0, 0, 0, 0); }

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw EConvertError("Hora inválida");
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / kMsPerDay;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    TDateTime value;
    if (!TryEncodeDateTime({year, month, day, hour, minute, second, millisecond}, value))
        throw EConvertError("Data inválida");
    return value;
}

DateParts DecodeDateTime(TDateTime value) {
    double days = std::trunc(value);
    long long ms = std::llround(std::fabs(value - days) * kMsPerDay);
    // Rounding can fill up the day: 1.999999999 leaves 86399999.9 ms, which rounds to 86400000.
    // That becomes day 2 at 00:00, as an hour of 24 would be refused when encoded again.
    if (ms >= static_cast<long long>(kMsPerDay)) {
        ms -= static_cast<long long>(kMsPerDay);
        days += value >= 0 ? 1 : -1;
    }
    DateParts p;
    CivilFromDays(static_cast<long long>(days), p.year, p.month, p.day);
    p.millisecond = static_cast<int>(ms % 1000);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.hour = static_cast<int>(ms / 3600000);
    return p;
}

TDateTime DateOf(TDateTime value) {
    const DateParts p = DecodeDateTime(value);
    return EncodeDate(p.year, p.month, p.day);
}

// Yields 0 or more and less than 1 also for a negative value, since the time is taken from the
// decoded fields and not from the raw fraction.
TDateTime TimeOf(TDateTime value) {
    const DateParts p = DecodeDateTime(value);
    return EncodeTime(p.hour, p.minute, p.second, p.millisecond);
}

TDateTime IncSecond(TDateTime value, long long seconds) {
    DateParts p = DecodeDateTime(value);
    // Seconds are added on a linear scale because the fraction of a negative TDateTime runs
    // backwards: one hour after -1.25 is 07:00, while adding 1/24 to the double would give 05:00.
    // The milliseconds stay in p unchanged.
    const long long total = DayNumber(p.year, p.month, p.day) * 86400LL + p.hour * 3600LL + p.minute * 60LL +
                            p.second + seconds;
    long long day = total >= 0 ? total / 86400 : (total - 86399) / 86400;
    long long rest = total - day * 86400;
    CivilFromDays(day - kEpoch, p.year, p.month, p.day);
    p.hour = static_cast<int>(rest / 3600);
    p.minute = static_cast<int>(rest / 60 % 60);
    p.second = static_cast<int>(rest % 60);
    TDateTime out;
    TryEncodeDateTime(p, out);
    return out;
}

TDateTime IncMinute(TDateTime value, long long minutes) { return IncSecond(value, minutes * 60); }

long long MilliSecondsBetween(TDateTime a, TDateTime b) { return std::llabs(std::llround((a - b) * kMsPerDay)); }

TDateTime StartOfTheMonth(TDateTime value) {
    const DateParts p = DecodeDateTime(value);
    return EncodeDate(p.year, p.month, 1);
}

TDateTime EndOfTheMonth(TDateTime value) {
    const DateParts p = DecodeDateTime(value);
    return EncodeDate(p.year, p.month, DaysInMonth(p.year, p.month));
}

std::string FormatDateTime(std::string_view format, TDateTime value) {
    const DateParts p = DecodeDateTime(value);
    std::string out;
    // Counts how often letter c repeats from i on; the bit 0x20 folds ASCII capitals, so "Dd" is a
    // run of two.
    auto run = [&](size_t i, char c) {
        size_t n = 0;
        while (i + n < format.size() && (format[i + n] | 0x20) == c) ++n;
        return n;
    };
    bool afterHour = false;
    // Each token must consume at least one character or the loop would not advance; a non-letter
    // starts with n = 0 and gets 1 in the default branch.
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        const char lower = static_cast<char>(c | 0x20);
        if (c == '\'' || c == '"') {
            const size_t close = format.find(c, i + 1);
            // Without a closing quote the literal runs to the end of the format.
            const size_t end = close == std::string_view::npos ? format.size() : close;
            out.append(format.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        size_t n = IsLetter(c) ? run(i, lower) : 0;
        switch (IsLetter(c) ? lower : '\0') {
            case 'y':
                out += n >= 3 ? IntToStrZero(p.year, 4) : IntToStrZero(p.year % 100, 2);
                break;
            case 'm':
                // Longer runs are split at two letters: "mmm" in March prints "03" and then "3". A
                // run of "y" is consumed whole instead.
                n = std::min<size_t>(n, 2);
                // "m" right after an hour means minutes, as in "hh:mm".
                if (afterHour) out += n == 2 ? IntToStrZero(p.minute, 2) : std::to_string(p.minute);
                else out += n == 2 ? IntToStrZero(p.month, 2) : std::to_string(p.month);
                break;
            case 'd':
                n = std::min<size_t>(n, 2);
                out += n == 2 ? IntToStrZero(p.day, 2) : std::to_string(p.day);
                break;
            case 'h':
                n = std::min<size_t>(n, 2);
                out += n == 2 ? IntToStrZero(p.hour, 2) : std::to_string(p.hour);
                break;
            case 'n':
                n = std::min<size_t>(n, 2);
                out += n == 2 ? IntToStrZero(p.minute, 2) : std::to_string(p.minute);
                break;
            case 's':
                n = std::min<size_t>(n, 2);
                out += n == 2 ? IntToStrZero(p.second, 2) : std::to_string(p.second);
                break;
            case 'z':
                out += n >= 3 ? IntToStrZero(p.millisecond, 3) : std::to_string(p.millisecond);
                n = n >= 3 ? 3 : n;
                break;
            default:
                out += c;
                n = 1;
                break;
        }
        // Only letters change the flag, so the ":" in "hh:mm" keeps it set, while any token or
        // letter other than "h" clears it and a later "mm" is the month again.
        if (IsLetter(c)) afterHour = lower == 'h';
        i += n;
    }
    return out;
}

}  // namespace quorlen::platform
