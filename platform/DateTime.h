#pragma once
// TDateTime: days since 30 December 1899 with the time of day as the fraction;
// 0 means "no date". Formatting uses the platform's tokens with fixed "/" and
// ":" separators, whatever the process locale.
#include <string>
#include <string_view>

namespace quorlen::platform {

using TDateTime = double;

struct DateParts {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);

// Raise EConvertError for an impossible date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);
bool TryEncodeDateTime(const DateParts& parts, TDateTime& value);

// Rounded to the millisecond.
DateParts DecodeDateTime(TDateTime value);

TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);
TDateTime IncMinute(TDateTime value, long long minutes);
TDateTime IncSecond(TDateTime value, long long seconds);
// Whole milliseconds between two instants, whichever comes first.
long long MilliSecondsBetween(TDateTime a, TDateTime b);
TDateTime StartOfTheMonth(TDateTime value);
TDateTime EndOfTheMonth(TDateTime value);  // the last day, at midnight

// Tokens: yyyy yy mm m dd d hh h nn n ss s zzz; text in '...' or "..." is
// literal, any other character is copied.
std::string FormatDateTime(std::string_view format, TDateTime value);

}  // namespace quorlen::platform
