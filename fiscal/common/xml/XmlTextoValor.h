#pragma once
// The value of one field of the text XML family: what a document writer hands
// to TGerador::wCampo and what TLeitor::rCampo answers. It holds one of the
// types the document models use; a date-time is a TDateTime, that is a double.
// The conversions follow the platform's variant rules: a text converts to a
// number or a date only when it reads as one, else EConvertError is raised.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/Currency.h"
#include "platform/DateTime.h"

namespace quorlen::common {

class TValorCampo {
public:
    TValorCampo() = default;
    TValorCampo(std::string value) : valor_(std::move(value)) {}  // NOLINT: values convert implicitly
    TValorCampo(std::string_view value) : valor_(std::string(value)) {}  // NOLINT
    TValorCampo(const char* value) : valor_(std::string(value)) {}  // NOLINT
    // Integers up to 32 bits hold as int32_t, wider ones as int64_t (a char is
    // not taken for a number).
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>, int> = 0>
    TValorCampo(I value) {  // NOLINT
        if constexpr (sizeof(I) < 4 || (sizeof(I) == 4 && std::is_signed_v<I>)) valor_ = static_cast<int32_t>(value);
        else valor_ = static_cast<int64_t>(value);
    }
    TValorCampo(double value) : valor_(value) {}  // NOLINT: also a TDateTime
    TValorCampo(platform::Currency value) : valor_(value) {}  // NOLINT
    TValorCampo(bool value) : valor_(value) {}  // NOLINT

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(valor_); }
    bool IsText() const { return std::holds_alternative<std::string>(valor_); }

    // Integers in decimal, doubles in their shortest form, Currency without
    // trailing zeros, Booleans "True"/"False", nothing as "".
    std::string AsString() const;
    int32_t AsInteger() const;
    int64_t AsInt64() const;
    double AsFloat() const;
    // A text reads as "dd/mm/yyyy", "dd/mm/yyyy hh:nn[:ss]" or "hh:nn[:ss]".
    platform::TDateTime AsDateTime() const;
    // A double converts as Currency::FromDouble does; a text must be a decimal.
    platform::Currency AsCurrency() const;
    // "true"/"false" in any letter case, or a number (0 is false).
    bool AsBoolean() const;

    // The exact decimal form of a number: optional "-", digits, optional "."
    // and more digits. A Currency comes from its scaled integer, a double from
    // its shortest round-trip text, a text from the double it reads as.
    // False when the value is not a number.
    bool TextoDecimalExato(std::string& texto) const;
    // Room for that form of any number: a double written out in full runs to
    // some 330 characters.
    static constexpr size_t kTamanhoDecimalExato = 400;
    // The same form written into the caller's room, without allocating; the
    // text returned views it.
    bool TextoDecimalExato(char (&espaco)[kTamanhoDecimalExato], std::string_view& texto) const;
    // The money held, without a copy; nullptr when the value is no Currency.
    const platform::Currency* MoedaGuardada() const { return std::get_if<platform::Currency>(&valor_); }
    // The text held, without a copy; nullptr when the value is not a text.
    const std::string* TextoGuardado() const { return std::get_if<std::string>(&valor_); }
    // The value made a text, to be written in place: a text it held is kept
    // with its room (a reader converting field after field into one value
    // reuses it), any other value becomes the empty text.
    std::string& Texto() {
        if (auto* texto = std::get_if<std::string>(&valor_)) return *texto;
        return valor_.emplace<std::string>();
    }

    bool operator==(const TValorCampo&) const = default;

private:
    std::variant<std::monostate, std::string, int32_t, int64_t, double, platform::Currency, bool> valor_;
};

}  // namespace quorlen::common
