/*
 * Supplies the steps the web-service base calls for the CSC exchange. The public request fields
 * are copied into a message object that writes DadosMsg, and the reply is cut from RetornoWS into
 * RetWS, read into FretAdmCSCNFCe and judged by its status. Clear replaces that reply object, so a
 * reference from retAdmCSCNFCe() does not outlive it, while the request fields keep their values.
 */
#include "fiscal/nfe_component/webservices/AdministrarCSCNFCe.h"

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/mensagens/AdmCSCNFCe.h"
#include "fiscal/nfe_component/webservices/ConteudoXml.h"

namespace quorlen::nfecomp {

TAdministrarCSCNFCe::TAdministrarCSCNFCe(TDAZoNFe* AOwner) : TNFeWebService(AOwner) {
    // Gravar in the base turns this flag into file mode 0600 instead of 0666.
    ArquivosSigilosos = true;
    TAdministrarCSCNFCe::Clear();
}

void TAdministrarCSCNFCe::Clear() {
    TNFeWebService::Clear();
    Status = nfe::TStatusDAZoNFe::stAdmCSCNFCe;
    Layout = nfe::TLayOut::LayAdministrarCSCNFCe;
    ArqEnv = "ped-csc";
    ArqResp = "csc";
    FretAdmCSCNFCe = std::make_unique<TRetAdmCSCNFCe>();
}

void TAdministrarCSCNFCe::IniciarServico() {
    TNFeWebService::IniciarServico();
    HeaderElement = "nfeCabecMsg";
}

void TAdministrarCSCNFCe::DefinirServicoEAction() {
    Servico = GerarPrefixoWsdl() + "CscNFCe";
    SoapAction = Servico + "/admCscNFCe";
}

void TAdministrarCSCNFCe::DefinirDadosMsg() {
    TAdmCSCNFCe pedido;
    pedido.tpAmb = FPConfiguracoesNFe->WebServices().Ambiente;
    pedido.raizCNPJ = RaizCNPJ;
    pedido.indOP = indOP;
    pedido.idCsc = idCsc;
    pedido.codigoCsc = codigoCsc;
    pedido.Versao = VersaoServico;
    DadosMsg = pedido.GerarXML();
}

bool TAdministrarCSCNFCe::TratarResposta() {
    RetWS = PrimeiroConteudo(RetornoWS, {"admCscNFCeResult"});
    ValidarRetornoWS();
    FretAdmCSCNFCe->XmlRetorno = RetWS;
    FretAdmCSCNFCe->LerXml();
    Msg = FretAdmCSCNFCe->xMotivo;
    const int32_t cStat = FretAdmCSCNFCe->cStat;
    // Only 150 to 153 count as success; 149 or 154 gives false, with the reply's text still in
    // Msg.
    return cStat >= 150 && cStat <= 153;
}

std::string TAdministrarCSCNFCe::GerarMsgLog() {
    // Runs even when TratarResposta threw before reading, and then shows the values the reply
    // object started with.
    return "Versão Layout: " + FretAdmCSCNFCe->versao +
           " \r\nAmbiente: " + common::TipoAmbienteParaTexto(FretAdmCSCNFCe->tpAmb) +
           " \r\nStatus Código: " + std::to_string(FretAdmCSCNFCe->cStat) +
           " \r\nStatus Descrição: " + FretAdmCSCNFCe->xMotivo + " \r\n";
}

std::string TAdministrarCSCNFCe::GerarMsgErro(const std::exception& /*E*/) {
    return "WebService Administrar CSC da NFC-e:\r\n- Inativo ou Inoperante tente novamente.";
}

}  // namespace quorlen::nfecomp
