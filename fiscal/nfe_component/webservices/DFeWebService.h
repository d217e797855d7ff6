#pragma once
// TDFeWebService: the base of every exchange with a tax-authority web
// service. Executar fixes the order of one call: define the address, the
// service namespace and the SOAP action, the request (DadosMsg), the SOAP 1.2
// envelope around it, save the request, send it (through the component's
// OnTransmit, a linked fiscal integrator or the facade's Enviar), refuse a
// reply the readers' door refuses (a DOCTYPE anywhere in it, the SOAP prolog
// included), read the reply, save it, finish. The services fill in the steps
// by overriding the virtual operations; every failure goes through the
// component's GerarException, so a log handler that flags it as handled turns
// it into a False result.
//
// C++ does not dispatch virtual calls from a constructor: the base
// constructor runs the base Clear, and a service whose Clear does more calls
// it at the end of its own constructor.
#include <exception>
#include <string>

#include "fiscal/common/escrita/DAZoXmlWriter.h"
#include "fiscal/common/escrita/Gerador.h"

namespace quorlen::nfecomp {

class TDAZoDFe;
class TConfiguracoes;

class TDFeWebService {
public:
    explicit TDFeWebService(TDAZoDFe* AOwner);
    virtual ~TDFeWebService() = default;
    TDFeWebService(const TDFeWebService&) = delete;
    TDFeWebService& operator=(const TDFeWebService&) = delete;

    std::string SoapVersion;
    std::string SoapEnvelopeAtributtes;
    // Empty: the envelope has no Header.
    std::string HeaderElement;
    std::string BodyElement;
    std::string CabMsg;
    std::string DadosMsg;
    std::string EnvelopeSoap;
    std::string RetornoWS;
    std::string RetWS;
    std::string Msg;
    std::string URL;
    std::string VersaoServico;
    // Suffixes of the saved request and response files; empty saves none.
    std::string ArqEnv;
    std::string ArqResp;
    std::string Servico;
    // "*" sends no action.
    std::string SoapAction;
    std::string MimeType;
    std::string AuthorizationHeader;
    bool ValidateReturnCode = true;

    // The name the messages give the service.
    virtual std::string ClassName() const { return "TDFeWebService"; }

    // A non-empty message goes to the component's log. No window is opened
    // here, whatever AExibir says: the program decides what the user sees.
    virtual void FazerLog(const std::string& Msg, bool AExibir);
    // The component's GerarException: raises EDAZoDFeException unless the
    // log handler flags it as handled.
    virtual void GerarException(const std::string& Msg, const std::exception* E = nullptr);

    virtual void Clear();
    // One complete call; true when TratarResposta reports success.
    virtual bool Executar();

    bool TemIntegrador() const;
    // The writers' options from the configuration (CopiarOpcoesEscrita); the
    // object-model writer, which writes the events' date-times, also takes the
    // configured time zone. The program-wide time zone is left alone.
    void AplicarOpcoesGerador(common::TGeradorOpcoes& Opcoes) const;
    void AplicarOpcoesEscritor(common::TDAZoXmlWriterOptions& Opcoes) const;
    // The configured time zone: the writers write in it, and the readers of
    // the replies take a moment written without an offset to stand in it.
    const platform::TTimeZoneConf& ZonaConfigurada() const;

protected:
    virtual void IniciarServico();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    virtual void DefinirParametrosIntegrador();
    virtual void MontarEnvelopeSoap();
    virtual void SalvarEnvio();
    virtual void TransmitirEnvelope();
    virtual bool TratarResposta();
    virtual void SalvarResposta();
    virtual void FinalizarServico();
    // Raises "Erro ao obter resposta do webservice." when RetWS is empty.
    virtual void ValidarRetornoWS();
    virtual std::string GerarPrefixoWsdl();
    // Signs XML into DadosMsg; a failure goes through GerarException with
    // MsgErro in front of the signer's message.
    virtual void AssinarDadosMsg(const std::string& XML, const std::string& docElement, const std::string& infElement,
                                 const std::string& MsgErro = "", const std::string& SignatureNode = "",
                                 const std::string& SelectionNamespaces = "", const std::string& IdSignature = "");
    virtual std::string GerarMsgLog();
    virtual std::string GerarMsgErro(const std::exception& E);
    virtual std::string GerarCabecalhoSoap();
    virtual std::string GerarVersaoDadosSoap();
    virtual std::string GerarCodigoUFSoap();
    virtual std::string GerarPrefixoArquivo();
    // Sets the linked integrator's parameter of that name, or adds it.
    void DefinirParametroIntegrador(const std::string& Nome, const std::string& Valor);

    // The saved request and reply hold a secret: only the owner may read them.
    bool ArquivosSigilosos = false;

    TDAZoDFe* FPDFeOwner;
    TConfiguracoes* FPConfiguracoes;

private:
    void EnviarPeloIntegrador();
    void Gravar(const std::string& Sufixo, const std::string& Conteudo, bool Soap, bool ConteudoEhUTF8);
};

}  // namespace quorlen::nfecomp
