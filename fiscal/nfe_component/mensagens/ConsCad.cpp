/*
 * Builds the registry query with exactly one identification element, whichever fields are filled.
 */
#include "fiscal/nfe_component/mensagens/ConsCad.h"

#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/nfe_component/mensagens/NameSpaceNFe.h"

namespace quorlen::nfecomp {

using common::ConverterEntidadesXml;

std::string TConsCad::GerarXML() const {
    std::string identificacao;
    // The first filled field wins, so with both IE and CNPJ set only IE is sent. CPF is the
    // fallback without a test: with all three empty, an empty CPF element is written.
    if (!IE.empty()) identificacao = "<IE>" + ConverterEntidadesXml(IE) + "</IE>";
    else if (!CNPJ.empty()) identificacao = "<CNPJ>" + ConverterEntidadesXml(CNPJ) + "</CNPJ>";
    else identificacao = "<CPF>" + ConverterEntidadesXml(CPF) + "</CPF>";
    return std::string("<ConsCad xmlns=\"") + NAME_SPACE_NFE + "\" versao=\"" + ConverterEntidadesXml(Versao) +
           "\"><infCons><xServ>CONS-CAD</xServ><UF>" + ConverterEntidadesXml(UF) + "</UF>" + identificacao +
           "</infCons></ConsCad>";
}

}  // namespace quorlen::nfecomp
