#pragma once
// TNFeWebService: the framework's template for the NF-e and NFC-e services.
// Each service has a status, which the component shows while the call runs,
// and a layout, which names its entry in the service table (address,
// namespace, action and version). Layout 4.00 sends no SOAP header. An NF-e
// always goes straight to the web service; an NFC-e goes through the linked
// fiscal integrator when there is one. The facade's SSL type and the header
// element are put back at the end of every call, also when it fails.
#include <string>

#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe_component/ssl/SSLTipos.h"
#include "fiscal/nfe_component/webservices/DFeWebService.h"

namespace quorlen::nfecomp {

class TDAZoNFe;
class TConfiguracoesNFe;
class NotaFiscal;

class TNFeWebService : public TDFeWebService {
public:
    // Services call their own Clear at the end of their constructors.
    explicit TNFeWebService(TDAZoNFe* AOwner);

    nfe::TStatusDAZoNFe Status = nfe::TStatusDAZoNFe::stIdle;
    nfe::TLayOut Layout = nfe::TLayOut::LayNfeStatusServico;

    std::string ClassName() const override { return "TNFeWebService"; }
    // Also the status to stIdle and the facade to use the certificate in HTTP.
    void Clear() override;
    // The model of characters 21-22 of the key; the configured model for a
    // key that has none.
    nfe::TpcnModeloDF ExtrairModeloChaveAcesso(const std::string& AChaveNFe) const;

protected:
    // The document text with the authority's protocol, wrapped as nfeProc in
    // the writer options of the service, becomes the note's XMLOriginal. A
    // text without its NFe element cannot be wrapped: the note keeps its text
    // rather than being replaced by nothing, and the result is false.
    bool GerarNFeProc(NotaFiscal& Nota, const std::string& XML_NFe, const std::string& XML_prot,
                      const std::string& Versao);
    void IniciarServico() override;
    // The layout's address, namespace, action and version from the table.
    void DefinirURL() override;
    void DefinirParametrosIntegrador() override;
    void TransmitirEnvelope() override;
    void FinalizarServico() override;
    std::string GerarVersaoDadosSoap() override;
    // With a linked integrator: its method (with "H" in front in homologation)
    // and the configured layout version as "versaoDados".
    void DefinirMetodoIntegrador(const std::string& NomeMetodo);
    // DefinirURL for a model and state other than the configured ones (no
    // contingency section).
    void DefinirURLPara(const std::string& ModeloDFe, const std::string& UF);

    TDAZoNFe* FPDAZoNFe;
    TConfiguracoesNFe* FPConfiguracoesNFe;
    // What IniciarServico saved and FinalizarServico puts back.
    TSSLType FOldSSLType = TSSLType::LT_all;
    std::string FOldHeaderElement;
};

}  // namespace quorlen::nfecomp
