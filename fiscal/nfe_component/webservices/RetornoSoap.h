#pragma once
// What the services take out of a tax authority's SOAP reply: the content of
// the element that carries the result, and that content as the readers of
// the receipt replies want it.
#include <initializer_list>
#include <string>

#include "fiscal/common/Conversao.h"
#include "fiscal/common/DOMLeitura.h"
#include "platform/DateTime.h"

namespace quorlen::nfecomp {

// The trimmed content of the first element, among Elementos in their order,
// that the reply holds with something inside; names compare in any letter
// case and with or without a namespace prefix. "" when none has content.
std::string ExtrairRetornoWS(const std::string& RetornoWS, std::initializer_list<const char*> Elementos);

// The content as UTF-8 (read as Windows-1252 when it is not valid UTF-8)
// with its entities and character references decoded, so that a result sent
// escaped inside the SOAP body reads as XML.
std::string DecodificarRetornoWS(const std::string& RetWS);

// The environment of a reply in the configuration's terms.
common::TpcnTipoAmbiente AmbienteDaResposta(common::TDAZoTipoAmbiente tpAmb);

// A date-time of the services' log lines: "DD/MM/YYYY hh:nn:ss", "" for none.
std::string DataHoraDoLog(platform::TDateTime Valor);

}  // namespace quorlen::nfecomp
