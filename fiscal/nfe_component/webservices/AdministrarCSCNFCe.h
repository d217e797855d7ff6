#pragma once
// TAdministrarCSCNFCe: asks for, creates or revokes the security code (CSC)
// with which NFC-e QR codes are made. This service always sends the SOAP
// header, also in layout 4.00. The codes travel in the reply (and the one to
// revoke in the request), so the files it saves are readable by their owner
// only.
#include <cstdint>
#include <memory>
#include <string>

#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe_component/mensagens/RetAdmCSCNFCe.h"
#include "fiscal/nfe_component/webservices/NFeWebService.h"

namespace quorlen::nfecomp {

class TAdministrarCSCNFCe : public TNFeWebService {
public:
    explicit TAdministrarCSCNFCe(TDAZoNFe* AOwner);

    std::string ClassName() const override { return "TAdministrarCSCNFCe"; }
    // Also a new reply object.
    void Clear() override;

    std::string RaizCNPJ;
    nfe::TpcnIndOperacao indOP = nfe::TpcnIndOperacao::ioConsultaCSC;
    int32_t idCsc = 0;
    std::string codigoCsc;

    TRetAdmCSCNFCe& retAdmCSCNFCe() { return *FretAdmCSCNFCe; }

protected:
    void IniciarServico() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarMsgErro(const std::exception& E) override;

private:
    std::unique_ptr<TRetAdmCSCNFCe> FretAdmCSCNFCe;
};

}  // namespace quorlen::nfecomp
