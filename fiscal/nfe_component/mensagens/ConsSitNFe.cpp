/*
 * Builds the protocol query for one key as a single string, and derives the file name from the
 * same key.
 */
#include "fiscal/nfe_component/mensagens/ConsSitNFe.h"

#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/nfe_component/mensagens/NameSpaceNFe.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

using common::ConverterEntidadesXml;

std::string TConsSitNFe::GerarXML() const {
    // The key is sent escaped but otherwise as given, whereas the file name keeps only its digits.
    return std::string("<consSitNFe xmlns=\"") + NAME_SPACE_NFE + "\" versao=\"" + ConverterEntidadesXml(Versao) +
           "\"><tpAmb>" + common::TipoAmbienteParaTexto(tpAmb) + "</tpAmb><xServ>CONSULTAR</xServ><chNFe>" +
           ConverterEntidadesXml(chNFe) + "</chNFe></consSitNFe>";
}

std::string TConsSitNFe::ObterNomeArquivo() const { return platform::OnlyNumber(chNFe) + "-ped-sit.xml"; }

}  // namespace quorlen::nfecomp
