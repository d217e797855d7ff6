/*
 * Runs one SOAP exchange as a sequence of virtual steps that hand their results on through member
 * strings: DadosMsg is wrapped into EnvelopeSoap, the transport fills RetornoWS, and a service's
 * TratarResposta cuts RetWS out of it. Steps that a service has to supply raise through
 * GerarException in their base form. That call returns when the failure is flagged as handled, so
 * the code after it must cope with being reached. Sending needs an owner, which provides the
 * configuration, the transports, the log and the file saving.
 */
#include "fiscal/nfe_component/webservices/DFeWebService.h"

#include "fiscal/common/DFeException.h"
#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "fiscal/nfe_component/componente/DAZoDFe.h"
#include "fiscal/nfe_component/configuracao/OpcoesEscrita.h"
#include "platform/Base64.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

using common::EDAZoDFeException;

namespace {

// Only texto is lowered, so trecho must be given in lower case.
bool Contem(const std::string& texto, const std::string& trecho) {
    return platform::LowerCaseAscii(texto).find(trecho) != std::string::npos;
}

// Not empty, a multiple of four, at most two "=" at the end and the base64
// alphabet elsewhere.
bool Base64Valido(const std::string& texto) {
    if (texto.empty() || texto.size() % 4 != 0) return false;
    size_t fim = texto.size();
    // For "QUI=" fim drops from 4 to 3 and the three letters pass; in "A===" two signs are
    // stripped and the third fails the alphabet test below.
    for (int i = 0; i < 2 && fim > 0 && texto[fim - 1] == '='; ++i) --fim;
    for (size_t i = 0; i < fim; ++i) {
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        if (!(std::isalnum(c) || c == '+' || c == '/')) return false;
    }
    return true;
}

// Parameters of the integrator's command are "name=value" lines.
void DefinirParametro(std::vector<std::string>& parametros, const std::string& nome, const std::string& valor) {
    // The "=" is part of the prefix, so setting "cUF" leaves a line such as "cUFAutor=35" alone.
    const std::string prefixo = nome + "=";
    for (std::string& linha : parametros) {
        if (linha.rfind(prefixo, 0) == 0) {
            linha = prefixo + valor;
            return;
        }
    }
    parametros.push_back(prefixo + valor);
}

// The readers are handed only the piece of a reply their service cuts out of
// the envelope: a DOCTYPE anywhere else (before the envelope, in its header)
// would be cut away unseen. The whole reply passes the readers' own door, and
// a refusal is the service's failure like any other.
void RecusarNaPortaDoServico(const std::string& resposta) {
    try {
        common::RecusarNaPorta(common::TTextoLeitor(resposta));
    } catch (const platform::Exception& e) {
        throw EDAZoDFeException(e.what());
    }
}

}  // namespace

TDFeWebService::TDFeWebService(TDAZoDFe* AOwner)
    : SoapVersion("soap12"),
      SoapEnvelopeAtributtes(
          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
          "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\""),
      HeaderElement("nfeCabecMsg"),
      BodyElement("nfeDadosMsg"),
      FPDFeOwner(AOwner),
      FPConfiguracoes(AOwner != nullptr ? &AOwner->Configuracoes() : nullptr) {
    // TemIntegrador reads FPDFeOwner, which the initializer list has already set; creating a
    // service therefore also clears the owner's linked integrator.
    TDFeWebService::Clear();
}

void TDFeWebService::FazerLog(const std::string& Msg, bool /*AExibir*/) {
    if (Msg.empty() || FPDFeOwner == nullptr) return;
    bool tratado = false;
    FPDFeOwner->FazerLog(Msg, tratado);
}

void TDFeWebService::GerarException(const std::string& Msg, const std::exception* E) {
    if (FPDFeOwner == nullptr) throw EDAZoDFeException(E != nullptr ? Msg + "\r\n" + E->what() : Msg);
    FPDFeOwner->GerarException(Msg, E);
}

void TDFeWebService::Clear() {
    DadosMsg.clear();
    RetornoWS.clear();
    RetWS.clear();
    Msg.clear();
    if (TemIntegrador()) FPDFeOwner->Integrador()->Clear();
}

bool TDFeWebService::TemIntegrador() const { return FPDFeOwner != nullptr && FPDFeOwner->Integrador() != nullptr; }

bool TDFeWebService::Executar() {
    FazerLog("Inicio " + ClassName(), false);
    IniciarServico();

    bool resultado = false;
    // Installed only after IniciarServico has passed, so FinalizarServico does not run when that
    // step throws, but does on every later way out.
    platform::ScopeExit finalizar([this] { FinalizarServico(); });
    DefinirDadosMsg();
    if (TemIntegrador()) DefinirParametrosIntegrador();
    MontarEnvelopeSoap();
    SalvarEnvio();
    try {
        // A failure here skips the block below, so no summary is logged and no reply saved. A
        // failure in TratarResposta leaves that block first, so both are done before the catch
        // hands it to GerarException.
        TransmitirEnvelope();
        {
            // The summary is logged and the reply saved also when reading it fails.
            platform::ScopeExit registrar([this] {
                FazerLog(GerarMsgLog(), true);
                SalvarResposta();
            });
            resultado = TratarResposta();
        }
    } catch (const std::exception& E) {
        resultado = false;
        GerarException(GerarMsgErro(E), &E);
    }
    return resultado;
}

void TDFeWebService::IniciarServico() {
    Clear();
    DefinirURL();
    // GerarException returns when the failure is flagged as handled, and the steps then go on with
    // the empty value.
    if (URL.empty()) GerarException("URL não definida para: " + ClassName());
    DefinirServicoEAction();
    if (Servico.empty()) GerarException("Servico não definido para: " + ClassName());
    if (SoapAction.empty()) GerarException("SoapAction não definido para: " + ClassName());
    // Done after the test for empty, so that "*" counts as a defined action and only then becomes
    // none.
    if (SoapAction == "*") SoapAction.clear();
}

void TDFeWebService::DefinirServicoEAction() {
    Servico.clear();
    SoapAction.clear();
    GerarException("DefinirServicoEAction não implementado para: " + ClassName());
}

void TDFeWebService::DefinirURL() { GerarException("DefinirURL não implementado para: " + ClassName()); }

void TDFeWebService::DefinirDadosMsg() {
    DadosMsg.clear();
    GerarException("DefinirDadosMsg não implementado para: " + ClassName());
}

void TDFeWebService::DefinirParametrosIntegrador() {
    if (!TemIntegrador()) return;
    TDAZoIntegrador& integrador = *FPDFeOwner->Integrador();
    integrador.Clear();
    DefinirParametro(integrador.Parametros, "versaoDados", VersaoServico);
    DefinirParametro(integrador.Parametros, "cUF", std::to_string(FPConfiguracoes->WebServices().UFCodigo()));
}

void TDFeWebService::MontarEnvelopeSoap() {
    // SoapVersion serves as the namespace prefix of the envelope tags, so SoapEnvelopeAtributtes
    // has to declare the same prefix: "soap12" goes with xmlns:soap12. DadosMsg goes in unescaped
    // and must be well-formed XML without a declaration of its own.
    std::string envelope = "<" + SoapVersion + ":Envelope " + SoapEnvelopeAtributtes + ">";
    if (!HeaderElement.empty()) {
        envelope += "<" + SoapVersion + ":Header>";
        envelope +=
            "<" + HeaderElement + " xmlns=\"" + Servico + "\">" + GerarCabecalhoSoap() + "</" + HeaderElement + ">";
        envelope += "</" + SoapVersion + ":Header>";
    }
    envelope += "<" + SoapVersion + ":Body>";
    envelope += "<" + BodyElement + " xmlns=\"" + Servico + "\">" + DadosMsg + "</" + BodyElement + ">";
    envelope += "</" + SoapVersion + ":Body>";
    EnvelopeSoap = envelope + "</" + SoapVersion + ":Envelope>";
}

void TDFeWebService::Gravar(const std::string& Sufixo, const std::string& Conteudo, bool Soap, bool ConteudoEhUTF8) {
    // For the suffix "ped-csc" the names end in "-ped-csc.xml" and "-ped-csc-soap.xml". The prefix
    // is made anew at each save, so the files of one call can carry different times.
    FPDFeOwner->Gravar(GerarPrefixoArquivo() + "-" + Sufixo + (Soap ? "-soap.xml" : ".xml"), Conteudo, "",
                       ConteudoEhUTF8, ArquivosSigilosos ? 0600 : 0666);
}

void TDFeWebService::SalvarEnvio() {
    if (ArqEnv.empty() || FPDFeOwner == nullptr) return;
    // A signed text is flagged as UTF-8, in step with TransmitirEnvelope, which leaves signed
    // bytes untouched. The envelope is saved before that step may add the UTF-8 declaration to it.
    if (FPConfiguracoes->Geral().Salvar) Gravar(ArqEnv, DadosMsg, false, common::XmlTemAssinatura(DadosMsg));
    if (FPConfiguracoes->WebServices().Salvar)
        Gravar(ArqEnv, EnvelopeSoap, true, common::XmlTemAssinatura(EnvelopeSoap));
}

void TDFeWebService::SalvarResposta() {
    if (ArqResp.empty() || FPDFeOwner == nullptr) return;
    // RetWS is whatever TratarResposta had cut by then, so it can be empty when that step failed
    // early; RetornoWS is the whole reply.
    if (FPConfiguracoes->Geral().Salvar) Gravar(ArqResp, RetWS, false, true);
    if (FPConfiguracoes->WebServices().Salvar) Gravar(ArqResp, RetornoWS, true, true);
}

void TDFeWebService::TransmitirEnvelope() {
    RetWS.clear();
    RetornoWS.clear();

    const TCertificadosConf& certificados = FPConfiguracoes->Certificados();
    const bool temCertificado =
        !certificados.NumeroSerie().empty() || !certificados.DadosPFX().empty() || !certificados.ArquivoPFX().empty();
    // Checked before the loop, so an expired certificate is neither retried nor shown to
    // OnTransmitError. The expiry date is asked for only when a serial number, PFX data or a PFX
    // file is configured and the check is switched on.
    if (temCertificado && certificados.VerificarValidade) {
        const platform::TDateTime vencimento = FPDFeOwner->SSL().CertDataVenc();
        if (platform::Now() > vencimento)
            throw EDAZoDFeException("Data de Validade do Certificado já expirou: " +
                                    platform::FormatDateTime("dd/mm/yyyy", vencimento));
    }

    // The text is UTF-8 inside already; an unsigned envelope says so. A signed
    // one goes as it stands, so that nothing touches the signed bytes.
    if ((MimeType.empty() || Contem(MimeType, "xml")) && !EnvelopeSoap.empty() &&
        !common::XmlTemAssinatura(EnvelopeSoap))
        EnvelopeSoap = common::DeclararUTF8(EnvelopeSoap);

    // A pass repeats as long as OnTransmitError sets retentar, so the handler decides how many
    // attempts are made. With only tratado set the loop ends and the call goes on with RetornoWS
    // as it is, empty if Enviar threw. With neither set the exception is thrown on.
    bool retentar = false;
    do {
        retentar = false;
        bool tratado = false;
        RetWS.clear();
        RetornoWS.clear();
        int httpResultCode = 0;
        int internalErrorCode = 0;
        try {
            // OnTransmit, when set, replaces both other transports, and a linked integrator comes
            // before the facade.
            if (FPDFeOwner->OnTransmit) {
                FPDFeOwner->OnTransmit(EnvelopeSoap, URL, SoapAction, MimeType, RetornoWS, httpResultCode,
                                       internalErrorCode);
                if (internalErrorCode != 0) throw EDAZoDFeException("Erro ao Transmitir");
            } else if (TemIntegrador()) {
                EnviarPeloIntegrador();
            } else {
                TDFeSSL& ssl = FPDFeOwner->SSL();
                // Reads both codes also when Enviar throws, before the catch below hands them to
                // OnTransmitError. The integrator path leaves them at 0.
                platform::ScopeExit codigos([&] {
                    httpResultCode = ssl.HTTPResultCode();
                    internalErrorCode = ssl.InternalErrorCode();
                });
                RetornoWS =
                    ssl.Enviar(EnvelopeSoap, URL, SoapAction, MimeType, AuthorizationHeader, ValidateReturnCode);
            }
        } catch (const std::exception&) {
            if (FPDFeOwner->OnTransmitError)
                FPDFeOwner->OnTransmitError(httpResultCode, internalErrorCode, URL, EnvelopeSoap, SoapAction, retentar,
                                            tratado);
            if (!retentar && !tratado) throw;
        }
    } while (retentar);
    // Stands outside the inner catch: a refused reply is not retried and OnTransmitError does not
    // see it; the exception goes to Executar's catch.
    RecusarNaPortaDoServico(RetornoWS);
}

void TDFeWebService::EnviarPeloIntegrador() {
    TDAZoIntegrador& integrador = *FPDFeOwner->Integrador();
    // A retry replaces the "dados" line instead of adding a second one.
    DefinirParametro(integrador.Parametros, "dados", platform::EncodeBase64(EnvelopeSoap));
    integrador.Enviar(true);
    const std::vector<std::string>& respostas = integrador.Respostas();
    // Seven fields or more carry the reply in the seventh; three to five
    // carry a message in the third; any other count is no reply at all.
    if (respostas.size() >= 7) {
        const std::string& resposta = respostas[6];
        if (Base64Valido(resposta)) {
            const std::string bytes = platform::DecodeBase64(resposta);
            // Bytes that are not valid UTF-8 are taken as Windows-1252: a lone E7, the letter ç,
            // becomes C3 A7.
            RetornoWS = platform::IsValidUtf8(bytes) ? bytes : platform::Windows1252ToUtf8(bytes);
        } else {
            RetornoWS = resposta;
        }
    } else if (respostas.size() >= 3 && respostas.size() <= 5) {
        throw EDAZoDFeException(respostas[2]);
    } else {
        throw EDAZoDFeException("Resposta do Integrador inválida");
    }
}

bool TDFeWebService::TratarResposta() {
    GerarException("TratarResposta não implementado para: " + ClassName());
    return false;
}

void TDFeWebService::FinalizarServico() {}

void TDFeWebService::ValidarRetornoWS() {
    // The raw reply is appended so that the message shows what did arrive, for example a SOAP
    // fault in place of the expected element.
    if (RetWS.empty())
        throw EDAZoDFeException("Erro ao obter resposta do webservice." +
                                (RetornoWS.empty() ? std::string() : "\r\n" + RetornoWS));
}

std::string TDFeWebService::GerarPrefixoWsdl() { return FPDFeOwner->GetNameSpaceURI() + "/wsdl/"; }

void TDFeWebService::AssinarDadosMsg(const std::string& XML, const std::string& docElement,
                                     const std::string& infElement, const std::string& MsgErro,
                                     const std::string& SignatureNode, const std::string& SelectionNamespaces,
                                     const std::string& IdSignature) {
    try {
        // The assignment happens only once signing has succeeded, so a failure flagged as handled
        // leaves DadosMsg as it was.
        DadosMsg =
            FPDFeOwner->SSL().Assinar(XML, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature);
    } catch (const std::exception& E) {
        GerarException((MsgErro.empty() ? std::string() : MsgErro + "\r\n") + E.what());
    }
}

std::string TDFeWebService::GerarMsgLog() { return {}; }

std::string TDFeWebService::GerarMsgErro(const std::exception& /*E*/) { return {}; }

std::string TDFeWebService::GerarCabecalhoSoap() { return GerarCodigoUFSoap() + GerarVersaoDadosSoap(); }

std::string TDFeWebService::GerarVersaoDadosSoap() {
    // A service that keeps a HeaderElement must override this or GerarCabecalhoSoap, or building
    // the envelope raises here.
    GerarException("GerarVersaoDadosSoap não implementado para: " + ClassName());
    return {};
}

std::string TDFeWebService::GerarCodigoUFSoap() {
    return "<cUF>" + std::to_string(FPConfiguracoes->WebServices().UFCodigo()) + "</cUF>";
}

std::string TDFeWebService::GerarPrefixoArquivo() {
    return platform::FormatDateTime("yyyymmddhhnnss", platform::Now());
}

void TDFeWebService::DefinirParametroIntegrador(const std::string& Nome, const std::string& Valor) {
    // Needs a linked integrator; a caller must check TemIntegrador first.
    DefinirParametro(FPDFeOwner->Integrador()->Parametros, Nome, Valor);
}

void TDFeWebService::AplicarOpcoesGerador(common::TGeradorOpcoes& Opcoes) const {
    CopiarOpcoesEscrita(*FPConfiguracoes, Opcoes);
}

void TDFeWebService::AplicarOpcoesEscritor(common::TDAZoXmlWriterOptions& Opcoes) const {
    CopiarOpcoesEscrita(*FPConfiguracoes, Opcoes);
    // Set after the general copy, so the configured zone is the one that stays.
    Opcoes.TimeZoneConf = ZonaConfigurada();
}

const platform::TTimeZoneConf& TDFeWebService::ZonaConfigurada() const {
    return FPConfiguracoes->WebServices().TimeZoneConf;
}

}  // namespace quorlen::nfecomp
