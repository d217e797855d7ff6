/*
 * Converts numbers to and from text independently of the process locale, on top of std::from_chars
 * and std::to_chars. The Try functions do the parsing and report failure by their result; the
 * others wrap them, either raising EConvertError or returning a fallback. In the other direction
 * there are a fixed number of decimals, the shortest exact text, and a mask with grouping.
 * Separators other than "." are swapped in or out around the standard calls, which know only ".".
 */
#include "platform/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Exception.h"
#include "platform/ScratchText.h"
#include "platform/Text.h"

namespace quorlen::platform {

namespace {

// value counts only when the result is true: "12a" is refused although from_chars has already
// stored 12.
template <typename Int>
bool ParseInteger(std::string_view s, Int& value) {
    std::string_view v = TrimView(s);
    // from_chars does not accept a leading "+", so it is removed here; "+" alone is then empty and
    // refused.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    if (v.empty()) return false;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The whole text must be consumed, and a number too large for Int fails through ec:
    // "2147483648" is refused for int32_t.
    return ec == std::errc() && end == v.data() + v.size();
}

EConvertError NotInteger(std::string_view s) {
    return EConvertError("'" + std::string(s) + "' não é um valor inteiro válido");
}

}  // namespace

bool TryStrToInt(std::string_view s, int32_t& value) { return ParseInteger(s, value); }
bool TryStrToInt64(std::string_view s, int64_t& value) { return ParseInteger(s, value); }

int32_t StrToInt(std::string_view s) {
    int32_t v;
    if (!TryStrToInt(s, v)) throw NotInteger(s);
    return v;
}

int64_t StrToInt64(std::string_view s) {
    int64_t v;
    if (!TryStrToInt64(s, v)) throw NotInteger(s);
    return v;
}

// Overflow falls back just like text that is no number.
int32_t StrToIntDef(std::string_view s, int32_t fallback) {
    int32_t v;
    return TryStrToInt(s, v) ? v : fallback;
}

int64_t StrToInt64Def(std::string_view s, int64_t fallback) {
    int64_t v;
    return TryStrToInt64(s, v) ? v : fallback;
}

bool TryStrToFloat(std::string_view s, double& value, char decimalSeparator) {
    const std::string_view text = TrimView(s);
    if (text.empty()) return false;
    size_t start = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    bool digits = false, exponent = false;
    size_t separator = std::string_view::npos;
    // Checks the form before converting, because from_chars would also take words such as "inf"
    // and "nan". One separator is allowed, before any exponent, and an exponent needs a digit
    // ahead of it; ".5" and "5." both pass.
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            digits = true;
        } else if (c == decimalSeparator && separator == std::string_view::npos && !exponent) {
            separator = i;
        } else if ((c == 'e' || c == 'E') && digits && !exponent) {
            exponent = true;
            // Steps over the exponent's sign, which the loop would otherwise refuse as a stray
            // character.
            if (i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-')) ++i;
            if (i + 1 >= text.size()) return false;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    // Only a separator other than "." that the text holds needs a copy with
    // "." in its place.
    const bool replace = decimalSeparator != '.' && separator != std::string_view::npos;
    ScratchText copy(replace ? text : std::string_view());
    // The copy has the same length as text, so the index found by the scan fits both.
    if (replace) copy[separator] = '.';
    std::string_view v = replace ? copy.View() : text;
    if (v.front() == '+') v.remove_prefix(1);
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // A number beyond the range of double, such as "1e999", is refused rather than returned as
    // infinity.
    return ec == std::errc() && end == v.data() + v.size() && std::isfinite(value);
}

double StrToFloat(std::string_view s, char decimalSeparator) {
    double v;
    if (!TryStrToFloat(s, v, decimalSeparator))
        throw EConvertError("'" + std::string(s) + "' não é um valor de ponto flutuante válido");
    return v;
}

double StrToFloatDef(std::string_view s, double fallback, char decimalSeparator) {
    double v;
    return TryStrToFloat(s, v, decimalSeparator) ? v : fallback;
}

// The last "." or "," is the decimal point and earlier ones are grouping: "1.234,56" reads as
// 1234.56, and "1,234" as 1.234. What still does not convert gives the fallback.
double TextoParaFloatPadrao(std::string_view s, double fallback) {
    const std::string_view trimmed = TrimView(s);
    size_t separators = 0;
    size_t last = std::string_view::npos;
    for (size_t i = 0; i < trimmed.size(); ++i)
        if (trimmed[i] == '.' || trimmed[i] == ',') {
            ++separators;
            last = i;
        }
    // The usual text, with no separator but one ".", has nothing to drop.
    if (separators == 0 || (separators == 1 && trimmed[last] == '.')) return StrToFloatDef(trimmed, fallback);
    // Grouping dropped in place: the kept characters never overtake the ones read.
    ScratchText t(trimmed);
    size_t kept = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '.' || t[i] == ',') {
            // Only the last separator is kept, written as the "." that StrToFloatDef is given.
            if (i == last) t[kept++] = '.';
        } else {
            t[kept++] = t[i];
        }
    }
    // Cuts off the leftover tail. "1.234,56" shrinks from 8 to 7 characters; without this the old
    // last "6" would remain and the text would read "1234.566".
    t.Shrink(kept);
    return StrToFloatDef(t.View(), fallback);
}

std::string FloatToStrFixed(double value, int decimals, char decimalSeparator) {
    // The largest double has 309 integer digits, so the sign, the point and an ordinary number of
    // decimals fit as well. If the decimals asked for do not fit, the result is "0".
    char buffer[400];
    // Rounds the exact binary value, so 1.005 with two decimals gives "1.00", while FormatFloat
    // gives 1.01.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string out = ec == std::errc() ? std::string(buffer, end) : std::string("0");
    if (decimalSeparator != '.')
        for (auto& c : out)
            if (c == '.') c = decimalSeparator;
    // Drops the sign when rounding leaves only zeros: -0.001 with two decimals gives "0.00", not
    // "-0.00".
    if (out.size() > 1 && out[0] == '-' && out.find_first_not_of("0.,", 1) == std::string::npos) out.erase(0, 1);
    return out;
}

std::string FloatToStr(double value, char decimalSeparator) {
    char buffer[64];
    const double magnitude = std::fabs(value);
    // Plain notation is kept for 0.00001 up to just below 1e15; outside it an exponent keeps the
    // text short, as in "1e+15". Zero needs its own test because it lies below the lower limit.
    const bool plain = magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e15);
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string out = ec == std::errc() ? std::string(buffer, end) : std::string("0");
    if (decimalSeparator != '.')
        for (auto& c : out)
            if (c == '.') c = decimalSeparator;
    return out;
}

namespace {

// The shortest decimal text that reads back to value, rounded half away from
// zero to `places` decimals: 0.125 gives 0.13 and 1.005 gives 1.01, as the
// number is written, not as its binary neighbour would round.
void RoundDecimalText(double value, size_t places, std::string& integers, std::string& decimals) {
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    const std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0");
    const size_t point = text.find('.');
    integers = text.substr(0, point);
    decimals = point == std::string::npos ? std::string() : text.substr(point + 1);
    // Fewer decimals than places are returned without padding; FormatFloat adds the zeros its mask
    // requires.
    if (decimals.size() <= places) return;
    const bool up = decimals[places] >= '5';
    decimals.resize(places);
    if (!up) return;
    // Joined so that a carry can cross the point: 9.996 to two places leaves "9" and "99", the
    // nines turn to "000", and a leading 1 makes "1000", split again into "10" and "00".
    std::string digits = integers + decimals;
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
        digits.insert(0, 1, '1');
    else
        ++digits[i - 1];
    // Split from the right, since the carry may have made the integer part one digit longer.
    integers = digits.substr(0, digits.size() - places);
    decimals = digits.substr(digits.size() - places);
}

}  // namespace

std::string FormatFloat(std::string_view mask, double value, char decimalSeparator, char thousandSeparator) {
    // Only "0", "#", "," and the first "." of the mask have an effect; other characters are
    // ignored. With "," as decimal and "." as thousand separator, "#,##0.00" turns 1234.5 into
    // "1.234,50".
    const size_t point = mask.find('.');
    const std::string_view integerMask = mask.substr(0, point);
    const std::string_view fractionMask = point == std::string_view::npos ? std::string_view() : mask.substr(point + 1);
    const auto count = [](std::string_view part, char c) {
        return static_cast<size_t>(std::count(part.begin(), part.end(), c));
    };
    const size_t minIntegers = count(integerMask, '0');
    const bool group = integerMask.find(',') != std::string_view::npos;
    const size_t minDecimals = count(fractionMask, '0');
    // Each "0" after the point is a decimal always shown, each "#" one shown only when needed:
    // "0.0##" prints 2.5 as "2.5" and 2.1239 as "2.124".
    const size_t maxDecimals = minDecimals + count(fractionMask, '#');

    std::string integers;
    std::string decimals;
    RoundDecimalText(std::fabs(value), maxDecimals, integers, decimals);
    while (decimals.size() > minDecimals && decimals.back() == '0') decimals.pop_back();
    if (decimals.size() < minDecimals) decimals.append(minDecimals - decimals.size(), '0');
    // Judged after rounding, so that a small negative value shown as zero gets no minus sign.
    const bool zero = integers.find_first_not_of('0') == std::string::npos &&
                      decimals.find_first_not_of('0') == std::string::npos;

    // For all zeros the search finds nothing and min() limits the erase to the whole text. The
    // mask then decides what returns: 0.5 gives "0.50" with "0.00" but ".50" with "#.00", and 0
    // with "#" gives an empty text.
    integers.erase(0, std::min(integers.find_first_not_of('0'), integers.size()));
    if (integers.size() < minIntegers) integers.insert(0, minIntegers - integers.size(), '0');
    // Works from the right, so each insertion leaves the positions still to be visited unchanged:
    // "1234567" becomes "1234,567" and then "1,234,567".
    if (group)
        for (size_t i = integers.size(); i > 3; i -= 3) integers.insert(i - 3, 1, thousandSeparator);

    std::string out = value < 0 && !zero ? "-" : "";
    out += integers;
    // Without decimals the separator is left out too: 3 with "0.##" gives "3".
    if (!decimals.empty()) out += decimalSeparator + decimals;
    return out;
}

}  // namespace quorlen::platform
