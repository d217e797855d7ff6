#pragma once
// The service's result inside a SOAP reply: the content of the element that
// carries it (nfeResultMsg and its older names), whatever namespace prefix
// the authority gives it.
#include <initializer_list>
#include <string>
#include <string_view>

namespace quorlen::nfecomp {

// The content of the first element of the first local name in Elementos that
// the reply holds, with or without a prefix; "" when none is there. Some
// servers return the result as escaped text rather than markup: such a
// content comes back decoded, so that the readers get the XML either way.
std::string ExtrairResultadoSoap(std::string_view RetornoWS, std::initializer_list<std::string_view> Elementos);

}  // namespace quorlen::nfecomp
