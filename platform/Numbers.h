#pragma once
// Number <-> text conversions that never look at the process locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace quorlen::platform {

// Optional sign and decimal digits only, surrounding blanks allowed.
bool TryStrToInt(std::string_view s, int32_t& value);
bool TryStrToInt64(std::string_view s, int64_t& value);
// Raise EConvertError for a text that is not an integer.
int32_t StrToInt(std::string_view s);
int64_t StrToInt64(std::string_view s);
int32_t StrToIntDef(std::string_view s, int32_t fallback);
int64_t StrToInt64Def(std::string_view s, int64_t fallback);

// Optional sign, digits, one decimal separator and an optional exponent.
bool TryStrToFloat(std::string_view s, double& value, char decimalSeparator = '.');
double StrToFloat(std::string_view s, char decimalSeparator = '.');
double StrToFloatDef(std::string_view s, double fallback, char decimalSeparator = '.');

// The fiscal layer's lenient reading: "." or "," is the decimal separator, every
// separator but the last is dropped as grouping; empty or unconvertible text
// gives fallback.
double TextoParaFloatPadrao(std::string_view s, double fallback = 0);

// value with exactly `decimals` places (rounded from its exact binary value).
std::string FloatToStrFixed(double value, int decimals, char decimalSeparator = '.');
// The general form: the shortest digits that read back to the same double,
// written plainly ("1000000", "0.0001") unless the value is at least 1e15 or
// below 1e-5, which are written with an exponent ("1e+15", "1e-06").
std::string FloatToStr(double value, char decimalSeparator = '.');

// A number through a picture mask: "0" a digit always written, "#" a digit
// written when needed, the first "." the decimal point, a "," in the integer
// part groups the thousands ("#,0.00" gives "1.234,50" with the separators
// below). Decimals beyond the mask are rounded off; other characters are not
// part of the pictures this system uses and are ignored. Rounding is half away
// from zero on the number as it is written (1.005 gives 1,01). A result that rounds
// to zero carries no sign.
std::string FormatFloat(std::string_view mask, double value, char decimalSeparator = ',',
                        char thousandSeparator = '.');

}  // namespace quorlen::platform
