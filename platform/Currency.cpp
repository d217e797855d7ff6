#include "platform/Currency.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Exception.h"

namespace quorlen::platform {

namespace {

__extension__ using Int128 = __int128;

constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000};

// Divides with halves away from zero.
int64_t DivideHalfAway(Int128 numerator, Int128 denominator) {
    const bool negative = (numerator < 0) != (denominator < 0);
    if (numerator < 0) numerator = -numerator;
    if (denominator < 0) denominator = -denominator;
    Int128 q = numerator / denominator;
    if ((numerator % denominator) * 2 >= denominator) ++q;
    return static_cast<int64_t>(negative ? -q : q);
}

}  // namespace

bool Currency::TryParse(std::string_view text, Currency& value) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    Int128 whole = 0;
    int wholeDigits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++wholeDigits) {
        whole = whole * 10 + (text[i] - '0');
        if (whole > INT64_MAX / kScale) return false;
    }
    int64_t fraction = 0;
    int fractionDigits = 0;
    int firstDropped = -1;
    bool restNonZero = false;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fractionDigits) {
            const int d = text[i] - '0';
            if (fractionDigits < 4) fraction = fraction * 10 + d;
            else if (fractionDigits == 4) firstDropped = d;
            else restNonZero = restNonZero || d != 0;
        }
    }
    if (i != text.size() || wholeDigits + fractionDigits == 0) return false;
    if (fractionDigits < 4) fraction *= kPow10[4 - fractionDigits];
    int64_t scaled = static_cast<int64_t>(whole) * kScale + fraction;
    const bool roundUp = firstDropped > 5 || (firstDropped == 5 && (restNonZero || (scaled % 2) != 0));
    if (roundUp) ++scaled;
    value = FromScaled(negative ? -scaled : scaled);
    return true;
}

Currency Currency::FromDouble(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 922337203685477.0) throw EConvertError("Valor fora da faixa de Currency");
    // Most values lie far from a halfway point at four places. Below 2^40
    // ten-thousandths, the scaled double and the scaled shortest text of the
    // value lie within a ten-thousandth of a unit of each other, so such a
    // value rounds alike from either, and its text need not be written out.
    const double scaled = value * kScale;
    if (std::fabs(scaled) < 0x1p40) {
        // Toward zero, then to the nearer neighbour: no library call.
        const auto whole = static_cast<int64_t>(scaled);
        const double rest = scaled - static_cast<double>(whole);
        if (std::fabs(std::fabs(rest) - 0.5) > 1e-3)
            return FromScaled(rest > 0.5 ? whole + 1 : rest < -0.5 ? whole - 1 : whole);
    }
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    Currency c;
    if (ec != std::errc() || !TryParse(std::string_view(buffer, static_cast<size_t>(end - buffer)), c))
        throw EConvertError("Valor fora da faixa de Currency");
    return c;
}

Currency Currency::Round(int places) const {
    if (places >= 4) return *this;
    if (places < 0) places = 0;
    const int64_t unit = kPow10[4 - places];
    return FromScaled(DivideHalfAway(scaled_, unit) * unit);
}

std::string Currency::Format(int places, char decimalSeparator) const {
    char text[kMaxText];
    return std::string(text, Write(text, places, decimalSeparator));
}

char* Currency::Write(char* out, int places, char decimalSeparator) const {
    if (places < 0) places = 0;
    if (places > 4) places = 4;
    // Four places keep the value as it is: no division.
    const int64_t rounded = places == 4 ? scaled_ : DivideHalfAway(scaled_, kPow10[4 - places]);
    const uint64_t magnitude = rounded < 0 ? 0 - static_cast<uint64_t>(rounded) : static_cast<uint64_t>(rounded);
    // The digits, at least one more than the places, then the separator
    // before the last `places` of them.
    char digits[20];
    char* const end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const auto count = static_cast<size_t>(end - digits);
    const auto decimals = static_cast<size_t>(places);
    if (rounded < 0) *out++ = '-';
    if (count <= decimals) out = std::fill_n(out, decimals + 1 - count, '0');
    out = std::copy(digits, end, out);
    if (decimals == 0) return out;
    std::copy_backward(out - decimals, out, out + 1);
    *(out - decimals) = decimalSeparator;
    return out + 1;
}

std::string Currency::ToString(char decimalSeparator) const {
    std::string out = Format(4, decimalSeparator);
    while (out.back() == '0') out.pop_back();
    if (out.back() == decimalSeparator) out.pop_back();
    return out;
}

Currency Currency::operator*(Currency o) const {
    return FromScaled(DivideHalfAway(static_cast<Int128>(scaled_) * o.scaled_, kScale));
}

Currency Currency::operator/(Currency o) const {
    if (o.scaled_ == 0) throw Exception("Divisão por zero");
    return FromScaled(DivideHalfAway(static_cast<Int128>(scaled_) * kScale, o.scaled_));
}

}  // namespace quorlen::platform
