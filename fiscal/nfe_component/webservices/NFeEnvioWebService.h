#pragma once
// TNFeEnvioWebService: sends an XML the caller prepared to the address and
// SOAP action the caller gives, inside the usual envelope, and hands back the
// SOAP body of the answer. It saves no files. The action is also the
// namespace of the envelope's elements.
#include <string>

#include "fiscal/nfe_component/webservices/NFeWebService.h"

namespace quorlen::nfecomp {

class TNFeEnvioWebService : public TNFeWebService {
public:
    // The status is stEnvioWebService until the first call clears it.
    explicit TNFeEnvioWebService(TDAZoNFe* AOwner);

    std::string ClassName() const override { return "TNFeEnvioWebService"; }
    // Also empties Versao.
    void Clear() override;

    std::string XMLEnvio;
    std::string URLEnvio;
    std::string SoapActionEnvio;
    // The "versao" attribute of XMLEnvio.
    std::string Versao;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    std::string GerarVersaoDadosSoap() override;
    bool TratarResposta() override;
    std::string GerarMsgErro(const std::exception& E) override;
};

}  // namespace quorlen::nfecomp
