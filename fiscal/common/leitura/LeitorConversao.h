#pragma once
// How TLeitor::rCampo turns element content into a value by field kind.
#include <cstdint>
#include <limits>
#include <string_view>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/xml/XmlTextoValor.h"

namespace quorlen::common {

// tag is the upper-cased tag, named in the error of the kinds that are never
// read. floatIsIntString: decimals are digit strings with implied places.
TValorCampo ConverterConteudoCampo(TpcnTipoCampo tipo, std::string_view tag, std::string_view conteudo,
                                   bool floatIsIntString);
// Whether the kind is one ConverterConteudoCampo converts; the others raise
// an error naming the tag.
bool TipoConvertido(TpcnTipoCampo tipo);
// What ConverterConteudoCampo makes of no content in a kind it converts
// (the same with floatIsIntString or without): the value of every field a
// group lacks, made once.
const TValorCampo& ValorSemConteudo(TpcnTipoCampo tipo);

// The number made of the text's digits, whatever else it holds; 0 when they
// make none or too large a one. Inteiro is int32_t or int64_t.
template <class Inteiro>
Inteiro LerDigitos(std::string_view x) {
    Inteiro valor = 0;
    for (const char c : x) {
        if (c < '0' || c > '9') continue;
        const int digito = c - '0';
        if (valor > (std::numeric_limits<Inteiro>::max() - digito) / 10) return 0;
        valor = static_cast<Inteiro>(valor * 10 + digito);
    }
    return valor;
}

// A decimal: with floatIsIntString a digit string whose last `casas` digits are
// the decimals (an unconvertible text raises the platform's conversion error);
// otherwise the lenient reading, 0 when it fails.
double LerDecimal(std::string_view x, int casas, bool floatIsIntString);

}  // namespace quorlen::common
