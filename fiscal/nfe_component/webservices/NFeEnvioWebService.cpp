/*
 * Sends a ready-made XML to the address and SOAP action given by the caller, reading only its
 * versao attribute for the header.
 */
#include "fiscal/nfe_component/webservices/NFeEnvioWebService.h"

#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/nfe_component/webservices/ConteudoXml.h"

namespace quorlen::nfecomp {

TNFeEnvioWebService::TNFeEnvioWebService(TDAZoNFe* AOwner) : TNFeWebService(AOwner) {
    TNFeEnvioWebService::Clear();
    // Set here because this class's Clear does not assign it.
    Status = nfe::TStatusDAZoNFe::stEnvioWebService;
}

void TNFeEnvioWebService::Clear() {
    TNFeWebService::Clear();
    Versao.clear();
}

void TNFeEnvioWebService::DefinirURL() { URL = URLEnvio; }

void TNFeEnvioWebService::DefinirServicoEAction() {
    SoapAction = SoapActionEnvio;
    Servico = SoapAction;
}

void TNFeEnvioWebService::DefinirDadosMsg() {
    common::TLeitor leitor;
    // The attribute is only read; the XML itself goes out unchanged.
    leitor.Grupo = XMLEnvio;
    Versao = leitor.rAtributo("versao");
    DadosMsg = XMLEnvio;
}

std::string TNFeEnvioWebService::GerarVersaoDadosSoap() { return "<versaoDados>" + Versao + "</versaoDados>"; }

bool TNFeEnvioWebService::TratarResposta() {
    RetWS = PrimeiroConteudo(RetornoWS, {"Body"});
    ValidarRetornoWS();
    // No status code is read: a reply that gets past ValidarRetornoWS counts as success.
    return true;
}

// The exception's own text is left out of the message.
std::string TNFeEnvioWebService::GerarMsgErro(const std::exception& /*E*/) {
    return "WebService: " + Servico + "\r\n- Inativo ou Inoperante tente novamente.";
}

}  // namespace quorlen::nfecomp
