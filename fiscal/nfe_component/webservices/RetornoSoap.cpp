/*
 * Brings a reply's text, environment and date-times into the forms the services use; the functions
 * are independent and keep no state.
 */
#include "fiscal/nfe_component/webservices/RetornoSoap.h"

#include "fiscal/common/xml/XmlTexto.h"
#include "platform/CodePage.h"

namespace quorlen::nfecomp {

std::string DecodificarRetornoWS(const std::string& RetWS) {
    // A lone byte E9 is not valid UTF-8, so the whole text is then converted from Windows-1252.
    const std::string utf8 = platform::IsValidUtf8(RetWS) ? RetWS : platform::Windows1252ToUtf8(RetWS);
    return common::DecodificarTextoXmlExato(utf8);
}

common::TpcnTipoAmbiente AmbienteDaResposta(common::TDAZoTipoAmbiente tpAmb) {
    // Any value other than taHomologacao gives taProducao.
    return tpAmb == common::TDAZoTipoAmbiente::taHomologacao ? common::TpcnTipoAmbiente::taHomologacao
                                                             : common::TpcnTipoAmbiente::taProducao;
}

std::string DataHoraDoLog(platform::TDateTime Valor) {
    return Valor == 0 ? std::string() : platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", Valor);
}

}  // namespace quorlen::nfecomp
