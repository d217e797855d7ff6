/*
 * Frames one service call: IniciarServico saves the SSL type and header element and shows the
 * status, DefinirURL fills address, names and version from the service table, TransmitirEnvelope
 * chooses between sending directly and leaving the integrator linked, and FinalizarServico
 * restores what was saved. IniciarServico has to run before FinalizarServico, which puts back
 * whatever was last saved. The facade and its configuration are held as plain pointers, so they
 * must outlive the service.
 */
#include "fiscal/nfe_component/webservices/NFeWebService.h"

#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "fiscal/nfe/modelo/ProcNFe.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

TNFeWebService::TNFeWebService(TDAZoNFe* AOwner)
    : TDFeWebService(AOwner),
      FPDAZoNFe(AOwner),
      FPConfiguracoesNFe(AOwner != nullptr ? &AOwner->Configuracoes() : nullptr) {
    TNFeWebService::Clear();
}

void TNFeWebService::Clear() {
    TDFeWebService::Clear();
    Status = nfe::TStatusDAZoNFe::stIdle;
    if (FPDAZoNFe != nullptr) FPDAZoNFe->SSL().SetUseCertificateHTTP(true);
}

void TNFeWebService::IniciarServico() {
    TDFeWebService::IniciarServico();
    FOldSSLType = FPDAZoNFe->SSL().SSLType();
    // Saved before the next line may clear it, or FinalizarServico would put back an empty header.
    FOldHeaderElement = HeaderElement;
    if (FPConfiguracoesNFe->Geral().VersaoDF > nfe::TpcnVersaoDF::ve310) HeaderElement.clear();
    FPDAZoNFe->SetStatus(Status);
}

void TNFeWebService::FinalizarServico() {
    FPDAZoNFe->SSL().SetSSLType(FOldSSLType);
    HeaderElement = FOldHeaderElement;
    FPDAZoNFe->SetStatus(nfe::TStatusDAZoNFe::stIdle);
}

void TNFeWebService::DefinirURL() {
    // Emptied first so that nothing of an earlier call survives a lookup that fills nothing;
    // TNFeStatusServico::DefinirServicoEAction, for one, keeps a Servico that is not empty at
    // 4.00.
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    double versao = nfe::VersaoDFParaNumero(FPConfiguracoesNFe->Geral().VersaoDF);
    FPDAZoNFe->LerServicoDeParams(Layout, versao, URL, Servico, SoapAction);
    VersaoServico = FPDAZoNFe->VersaoParaTexto(versao);
}

std::string TNFeWebService::GerarVersaoDadosSoap() {
    if (VersaoServico.empty()) VersaoServico = FPDAZoNFe->LerVersaoDeParams(Layout);
    return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

void TNFeWebService::DefinirParametrosIntegrador() {
    TDFeWebService::DefinirParametrosIntegrador();
    if (!TemIntegrador()) return;
    FPDAZoNFe->Integrador()->NomeComponente =
        platform::UpperCaseAscii(nfe::ModeloDFParaSigla(FPConfiguracoesNFe->Geral().ModeloDF()));
}

void TNFeWebService::DefinirURLPara(const std::string& ModeloDFe, const std::string& UF) {
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    double versao = nfe::VersaoDFParaNumero(FPConfiguracoesNFe->Geral().VersaoDF);
    FPDAZoNFe->LerServicoDeParams(ModeloDFe, UF, FPConfiguracoesNFe->WebServices().Ambiente,
                                  nfe::LayOutParaServico(Layout), versao, URL, Servico, SoapAction);
    VersaoServico = FPDAZoNFe->VersaoParaTexto(versao);
}

void TNFeWebService::DefinirMetodoIntegrador(const std::string& NomeMetodo) {
    if (!TemIntegrador()) return;
    DefinirParametroIntegrador("versaoDados", nfe::VersaoDFParaTexto(FPConfiguracoesNFe->Geral().VersaoDF));
    FPDAZoNFe->Integrador()->SetNomeMetodo(NomeMetodo, FPConfiguracoesNFe->WebServices().AmbienteCodigo() == 2);
}

void TNFeWebService::TransmitirEnvelope() {
    TDAZoIntegrador* integrador = FPDAZoNFe->Integrador();
    if (integrador == nullptr || FPConfiguracoesNFe->Geral().ModeloDF() != nfe::TpcnModeloDF::moNFe)
        return TDFeWebService::TransmitirEnvelope();
    // An NF-e never goes through the integrator: unlink it for the send and
    // link it again whatever happens.
    FPDAZoNFe->SetIntegrador(nullptr);
    // Declared after the unlinking and before the send, so its destructor links the integrator
    // again on a normal return and on an exception alike.
    platform::ScopeExit religar([this, integrador] { FPDAZoNFe->SetIntegrador(integrador); });
    TDFeWebService::TransmitirEnvelope();
}

nfe::TpcnModeloDF TNFeWebService::ExtrairModeloChaveAcesso(const std::string& AChaveNFe) const {
    const std::string chave = platform::Trim(AChaveNFe);
    if (!chave.empty()) {
        bool ok = false;
        // Copy counts from 1: the model follows 2 digits of state, 4 of year and month and 14 of
        // CNPJ, so it starts at character 21. "55" there means NF-e and "65" NFC-e.
        const nfe::TpcnModeloDF modelo = nfe::TextoParaModeloDF(ok, platform::Copy(chave, 21, 2));
        if (ok) return modelo;
    }
    return FPConfiguracoesNFe->Geral().ModeloDF();
}

bool TNFeWebService::GerarNFeProc(NotaFiscal& Nota, const std::string& XML_NFe, const std::string& XML_prot,
                                  const std::string& Versao) {
    nfe::TProcNFe proc;
    // A declaration may stand only at the start of an XML text, so the document loses its own
    // before it goes inside nfeProc.
    proc.XML_NFe = common::RetirarDeclaracaoUTF8(XML_NFe);
    proc.XML_prot = XML_prot;
    proc.Versao = Versao;
    AplicarOpcoesGerador(proc.Gerador.Opcoes);
    if (!proc.GerarXML()) return false;
    Nota.SetXMLOriginal(proc.Gerador.ArquivoFormatoXML);
    return true;
}

}  // namespace quorlen::nfecomp
