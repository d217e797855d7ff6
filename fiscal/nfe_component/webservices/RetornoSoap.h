#pragma once
// What the services make of a tax authority's reply: the result as the
// readers of the receipt replies want it, the environment in the
// configuration's terms and the date-times of the log lines.
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/leitura/DOMLeitura.h"
#include "platform/DateTime.h"

namespace quorlen::nfecomp {

// The content as UTF-8 (read as Windows-1252 when it is not valid UTF-8)
// with its entities and character references decoded, so that a result sent
// escaped inside the SOAP body reads as XML.
std::string DecodificarRetornoWS(const std::string& RetWS);

// The environment of a reply in the configuration's terms.
common::TpcnTipoAmbiente AmbienteDaResposta(common::TDAZoTipoAmbiente tpAmb);

// A date-time of the services' log lines: "DD/MM/YYYY hh:nn:ss", "" for none.
std::string DataHoraDoLog(platform::TDateTime Valor);

}  // namespace quorlen::nfecomp
