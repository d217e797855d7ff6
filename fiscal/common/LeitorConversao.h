#pragma once
// How TLeitor::rCampo turns element content into a value by field kind.
#include <cstdint>
#include <string>

#include "fiscal/common/Conversao.h"
#include "fiscal/common/XmlTextoValor.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::common {

// tag is the upper-cased tag, named in the error of the kinds that are never
// read. floatIsIntString: decimals are digit strings with implied places.
TValorCampo ConverterConteudoCampo(TpcnTipoCampo tipo, const std::string& tag, const std::string& conteudo,
                                   bool floatIsIntString);

// The number made of the text's digits, whatever else it holds; 0 when they
// make none or too large a one. Inteiro is int32_t or int64_t.
template <class Inteiro>
Inteiro LerDigitos(const std::string& x) {
    Inteiro valor = 0;
    const std::string digitos = platform::OnlyNumber(x);
    bool ok = false;
    if constexpr (sizeof(Inteiro) == 4) ok = platform::TryStrToInt(digitos, valor);
    else ok = platform::TryStrToInt64(digitos, valor);
    return ok ? valor : 0;
}

// A decimal: with floatIsIntString a digit string whose last `casas` digits are
// the decimals (an unconvertible text raises the platform's conversion error);
// otherwise the lenient reading, 0 when it fails.
double LerDecimal(const std::string& x, int casas, bool floatIsIntString);

}  // namespace quorlen::common
