#pragma once
// Money and rates: a 64-bit integer scaled by 10 000, as the documents' amounts
// have at most four decimal places. Arithmetic is exact; text is produced from
// the scaled integer, never through a double.
//
// Rounding to fewer places (Round, Format) takes halves away from zero, as the
// platform's number formatting does: 2.675 -> 2.68, 2.665 -> 2.67,
// -2.675 -> -2.68. Converting a double takes ties to even on the double's
// shortest decimal text, so 2.675 becomes exactly 2.6750.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorlen::platform {

class Currency {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    constexpr Currency(int value) : scaled_(int64_t{value} * kScale) {}  // NOLINT: integers are exact money
    static constexpr Currency FromScaled(int64_t scaled) {
        Currency c;
        c.scaled_ = scaled;
        return c;
    }
    static Currency FromDouble(double value);
    // Decimal text with "." or "," as the separator; more than four places are
    // rounded with ties to even. Returns false for anything else.
    static bool TryParse(std::string_view text, Currency& value);

    constexpr int64_t Scaled() const { return scaled_; }
    double ToDouble() const { return static_cast<double>(scaled_) / kScale; }

    // Rounded to `places` (0 to 4), halves away from zero.
    Currency Round(int places) const;
    // Text with exactly `places` decimals (0 to 4), halves away from zero.
    std::string Format(int places, char decimalSeparator = '.') const;
    // Room for any text Format writes: a sign, twenty digits, the separator.
    static constexpr size_t kMaxText = 22;
    // Format's text written from `out`, which has room for kMaxText
    // characters, without allocating; returns the end of what was written.
    char* Write(char* out, int places, char decimalSeparator = '.') const;
    // Shortest text: no trailing zeros, no separator for whole values.
    std::string ToString(char decimalSeparator = '.') const;

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr Currency operator-() const { return FromScaled(-scaled_); }
    constexpr Currency operator+(Currency o) const { return FromScaled(scaled_ + o.scaled_); }
    constexpr Currency operator-(Currency o) const { return FromScaled(scaled_ - o.scaled_); }
    Currency operator*(Currency o) const;
    Currency operator/(Currency o) const;
    constexpr Currency& operator+=(Currency o) {
        scaled_ += o.scaled_;
        return *this;
    }
    constexpr Currency& operator-=(Currency o) {
        scaled_ -= o.scaled_;
        return *this;
    }

private:
    int64_t scaled_ = 0;
};

}  // namespace quorlen::platform
