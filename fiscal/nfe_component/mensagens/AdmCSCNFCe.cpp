/*
 * Builds the security-code administration request as one string and names its file by the clock.
 * The operation in indOP decides whether the dadosCsc group appears.
 */
#include "fiscal/nfe_component/mensagens/AdmCSCNFCe.h"

#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/nfe_component/mensagens/NameSpaceNFe.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

using common::ConverterEntidadesXml;

std::string TAdmCSCNFCe::GerarXML() const {
    std::string dados;
    if (indOP == nfe::TpcnIndOperacao::ioRevogaCSC) {
        // The number is padded to six digits, so idCsc 1 is written as 000001.
        dados = "<dadosCsc><idCsc>" + platform::ZeroPad(std::to_string(idCsc), 6) + "</idCsc><codigoCsc>" +
                ConverterEntidadesXml(codigoCsc) + "</codigoCsc></dadosCsc>";
    }
    return std::string("<admCscNFCe xmlns=\"") + NAME_SPACE_NFE + "\" versao=\"" + ConverterEntidadesXml(Versao) +
           "\"><tpAmb>" + common::TipoAmbienteParaTexto(tpAmb) + "</tpAmb><indOp>" + nfe::IndOperacaoParaTexto(indOP) +
           "</indOp><raizCNPJ>" + ConverterEntidadesXml(raizCNPJ) + "</raizCNPJ>" + dados + "</admCscNFCe>";
}

std::string TAdmCSCNFCe::ObterNomeArquivo() const {
    // The name is 14 digits and the suffix, to the second: two calls within one second give the
    // same name.
    return platform::FormatDateTime("yyyymmddhhnnss", platform::Now()) + "-ped-csc.xml";
}

}  // namespace quorlen::nfecomp
