/*
 * Reads day-month-year dates and times of day from text into TDateTime, and writes them back. The
 * readers trim the text, split it at its separators and pass each part through ReadPart into a
 * DateParts. Only the form is checked on the way; TryEncodeDateTime then decides whether the
 * fields make a real date and time. A failure at either stage raises EConvertError quoting the
 * text as the caller gave it, untrimmed.
 */
#include "platform/DateText.h"

#include <vector>

#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::platform {
namespace {

// Splits s at any of the separators; empty parts are kept so that "1//2"
// fails as a date.
std::vector<std::string> Split(std::string_view s, std::string_view separators) {
    // Starts with one empty part, so back() is valid and n separators give n + 1 parts, even for
    // empty text.
    std::vector<std::string> parts(1);
    for (char c : s) {
        if (separators.find(c) != std::string_view::npos) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// A part written with digits only, of at most maxDigits of them.
bool ReadPart(const std::string& part, std::size_t maxDigits, int& value) {
    // The length counts leading zeros: with a bound of 4, "00012" is refused. Under an npos bound,
    // only TryStrToInt limits the size.
    return StrIsNumber(part) && part.size() <= maxDigits && TryStrToInt(part, value);
}

// Goes by the digits written, not the value: "49" gives 2049 and "50" gives 1950, while "0050"
// stays year 50.
int FullYear(int year, std::size_t digits) { return digits <= 2 ? year + (year < 50 ? 2000 : 1900) : year; }

EConvertError NotADateTime(std::string_view text) {
    return EConvertError("'" + std::string(text) + "' não é uma data e hora válida");
}

// "hh:nn[:ss[.zzz]]" into p; false when the text is not that form.
bool ReadTime(const std::string& text, DateParts& p) {
    // Fields are stored as they are read, so p may be half filled when this returns false, and a
    // missing part leaves its field as the caller set it.
    const auto time = Split(text, ":");
    if (time.size() < 2 || time.size() > 3) return false;
    if (!ReadPart(time[0], 4, p.hour) || !ReadPart(time[1], 4, p.minute)) return false;
    if (time.size() == 3) {
        const auto seconds = Split(time[2], ".");
        if (seconds.size() > 2 || !ReadPart(seconds[0], 4, p.second)) return false;
        if (seconds.size() == 2 && !ReadPart(seconds[1], 4, p.millisecond)) return false;
    }
    return true;
}

}  // namespace

TDateTime StrToDate(std::string_view text) {
    const auto notADate = [text] { return EConvertError("'" + std::string(text) + "' is not a valid date"); };
    const auto parts = Split(Trim(text), "/");
    DateParts p;
    if (parts.size() != 3 || !ReadPart(parts[0], std::string::npos, p.day) ||
        !ReadPart(parts[1], std::string::npos, p.month) || !ReadPart(parts[2], std::string::npos, p.year))
        throw notADate();
    // Takes the length from the text, since the number has lost its leading zeros: "05" becomes
    // 2005.
    p.year = FullYear(p.year, parts[2].size());
    TDateTime value;
    if (!TryEncodeDateTime(p, value)) throw notADate();
    return value;
}

TDateTime TextoParaDataHoraSistema(std::string_view text) {
    const std::string t = Trim(text);
    if (t.empty() || t == "0") return 0;
    const std::size_t blank = t.find(' ');
    // Without a blank the position is npos, and substr takes the whole text as the date.
    const std::string datePart = t.substr(0, blank);
    const std::string timePart = blank == std::string::npos ? std::string() : Trim(t.substr(blank + 1));
    const auto number = [text](const std::string& part) {
        int value;
        if (!ReadPart(part, 4, value)) throw NotADateTime(text);
        return value;
    };

    // Separators may be mixed, so "01-02/2024" splits into three parts as well.
    const auto date = Split(datePart, "/-.");
    if (date.size() != 3) throw NotADateTime(text);
    DateParts p;
    p.day = number(date[0]);
    p.month = number(date[1]);
    p.year = FullYear(number(date[2]), date[2].size());

    if (!timePart.empty() && !ReadTime(timePart, p)) throw NotADateTime(text);
    TDateTime value;
    if (!TryEncodeDateTime(p, value)) throw NotADateTime(text);
    return value;
}

TDateTime StrToTime(std::string_view text) {
    // 30/12/1899 is day 0 of TDateTime, so the result is just the fraction of a day: "06:00" gives
    // 0.25.
    DateParts p{1899, 12, 30};
    TDateTime value;
    if (!ReadTime(Trim(text), p) || !TryEncodeDateTime(p, value))
        throw EConvertError("'" + std::string(text) + "' is not a valid time");
    return value;
}

std::string DataHoraSistemaParaTexto(TDateTime value) {
    const DateParts p = DecodeDateTime(value);
    // Milliseconds are not looked at, since neither format would show them.
    if (p.hour == 0 && p.minute == 0 && p.second == 0) return FormatDateTime("dd/mm/yyyy", value);
    return FormatDateTime("dd/mm/yyyy hh:nn:ss", value);
}

}  // namespace quorlen::platform
