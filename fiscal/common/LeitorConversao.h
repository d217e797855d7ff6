#pragma once
// How TLeitor::rCampo turns element content into a value by field kind.
#include <string>

#include "fiscal/common/Conversao.h"
#include "fiscal/common/XmlTextoValor.h"

namespace quorlen::common {

// tag is the upper-cased tag, named in the error of the kinds that are never
// read. floatIsIntString: decimals are digit strings with implied places.
TValorCampo ConverterConteudoCampo(TpcnTipoCampo tipo, const std::string& tag, const std::string& conteudo,
                                   bool floatIsIntString);

}  // namespace quorlen::common
