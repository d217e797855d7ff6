/*
 * Builds the status request as one string from the four constructor values and the public tpAmb
 * and cUF, which the caller sets before GerarXML; the values go in as they stand, without
 * escaping.
 */
#include "fiscal/nfe_component/mensagens/ConsStatServ.h"

#include "platform/Clock.h"
#include "platform/DateTime.h"

namespace quorlen::nfecomp {

TConsStatServ::TConsStatServ(const std::string& AVersao, const std::string& ANameSpace, const std::string& AtagGrupoMsg,
                             bool AGerarcUF)
    : FVersao(AVersao), FNameSpace(ANameSpace), FtagGrupoMsg(AtagGrupoMsg), FGerarcUF(AGerarcUF) {}

std::string TConsStatServ::GerarXML() const {
    std::string xml = "<consStatServ" + FtagGrupoMsg + " " + FNameSpace + " versao=\"" + FVersao + "\">";
    xml += "<tpAmb>" + common::TipoAmbienteParaTexto(tpAmb) + "</tpAmb>";
    // With the flag off cUF is left out altogether; with it on, a cUF never set goes out as 0.
    if (FGerarcUF) xml += "<cUF>" + std::to_string(cUF) + "</cUF>";
    return xml + "<xServ>STATUS</xServ></consStatServ" + FtagGrupoMsg + ">";
}

std::string TConsStatServ::ObterNomeArquivo() const {
    return platform::FormatDateTime("yyyymmddhhnnss", platform::Now()) + "-ped-sta.xml";
}

}  // namespace quorlen::nfecomp
