#pragma once
// TWebServices: the NF-e component's web services, one object per service,
// created with the component and living as long as it. The services keep
// references to the component's document set and event batch, so the
// container is made after them and goes before them.
#include <cstdint>
#include <memory>
#include <string>

#include "fiscal/nfe_component/componente/DAZoDFe.h"
#include "fiscal/nfe_component/webservices/AdministrarCSCNFCe.h"
#include "fiscal/nfe_component/webservices/DistribuicaoDFe.h"
#include "fiscal/nfe_component/webservices/NFeConsulta.h"
#include "fiscal/nfe_component/webservices/NFeConsultaCadastro.h"
#include "fiscal/nfe_component/webservices/NFeEnvEvento.h"
#include "fiscal/nfe_component/webservices/NFeEnvioWebService.h"
#include "fiscal/nfe_component/webservices/NFeInutilizacao.h"
#include "fiscal/nfe_component/webservices/NFeRecepcao.h"
#include "fiscal/nfe_component/webservices/NFeRecibo.h"
#include "fiscal/nfe_component/webservices/NFeRetRecepcao.h"
#include "fiscal/nfe_component/webservices/NFeStatusServico.h"

namespace quorlen::nfecomp {

class TDAZoNFe;

class TWebServices {
public:
    explicit TWebServices(TDAZoNFe* AOwner);
    ~TWebServices();
    TWebServices(const TWebServices&) = delete;
    TWebServices& operator=(const TWebServices&) = delete;

    // The owning component (not owned).
    TDAZoDFe* DAZoNFe;

    TNFeStatusServico& StatusServico() { return *FStatusServico; }
    TNFeRecepcao& Enviar() { return *FEnviar; }
    TNFeRetRecepcao& Retorno() { return *FRetorno; }
    TNFeRecibo& Recibo() { return *FRecibo; }
    TNFeConsulta& Consulta() { return *FConsulta; }
    TNFeInutilizacao& Inutilizacao() { return *FInutilizacao; }
    TNFeConsultaCadastro& ConsultaCadastro() { return *FConsultaCadastro; }
    TNFeEnvEvento& EnvEvento() { return *FEnvEvento; }
    TAdministrarCSCNFCe& AdministrarCSCNFCe() { return *FAdministrarCSCNFCe; }
    TDistribuicaoDFe& DistribuicaoDFe() { return *FDistribuicaoDFe; }
    TNFeEnvioWebService& EnvioWebService() { return *FEnvioWebService; }

    // Voids the numbers NumeroInicial to NumeroFinal of the series. ACNPJ's
    // digits must be a valid CNPJ or CPF: EDAZoNFeException "CNPJ: " + digits
    // + ", inválido." before anything is sent. A failed voiding goes through
    // the service's GerarException with its Msg; false when the log handler
    // took that as handled.
    bool Inutiliza(const std::string& ACNPJ, const std::string& AJustificativa, int Ano, int Modelo, int Serie,
                   int NumeroInicial, int NumeroFinal);

    // Sends the document set as batch ALote and, unless the synchronous
    // answer is final, asks for its receipt's result. A failure of either
    // goes through the service's GerarException with its Msg: it raises, or
    // gives false when the log handler took it as handled.
    bool Envia(const std::string& ALote, bool ASincrono = false, bool AZipado = false);
    // The batch number written in decimal.
    bool Envia(int64_t ALote, bool ASincrono = false, bool AZipado = false);

private:
    std::unique_ptr<TNFeStatusServico> FStatusServico;
    std::unique_ptr<TNFeRecepcao> FEnviar;
    std::unique_ptr<TNFeRetRecepcao> FRetorno;
    std::unique_ptr<TNFeRecibo> FRecibo;
    std::unique_ptr<TNFeConsulta> FConsulta;
    std::unique_ptr<TNFeInutilizacao> FInutilizacao;
    std::unique_ptr<TNFeConsultaCadastro> FConsultaCadastro;
    std::unique_ptr<TNFeEnvEvento> FEnvEvento;
    std::unique_ptr<TAdministrarCSCNFCe> FAdministrarCSCNFCe;
    std::unique_ptr<TDistribuicaoDFe> FDistribuicaoDFe;
    std::unique_ptr<TNFeEnvioWebService> FEnvioWebService;
};

}  // namespace quorlen::nfecomp
