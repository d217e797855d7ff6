#pragma once
// The layout versions at which the CF-e gains or loses fields, as the reader
// (by infCFe.versao) and the writer (by infCFe.versaoDadosEnt) compare them.
#include "platform/Currency.h"

namespace quorlen::sat {

// Tax-authority observations inside infAdic up to this layout...
inline constexpr platform::Currency kLeiaute007 = platform::Currency::FromScaled(700);
// ...and at infCFe level from this one, with the item's CEST.
inline constexpr platform::Currency kLeiaute008 = platform::Currency::FromScaled(800);
// The payment's authorisation number.
inline constexpr platform::Currency kLeiaute009 = platform::Currency::FromScaled(900);
// cEAN and NCM required, "SEM GTIN" for no barcode, the fuel's cANP in the sale data.
inline constexpr platform::Currency kLeiaute010 = platform::Currency::FromScaled(1000);

}  // namespace quorlen::sat
