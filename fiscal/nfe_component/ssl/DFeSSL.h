#pragma once
// TDFeSSL: the one object through which the fiscal layers sign, validate and
// check XML, compute digests and HMACs, load and inspect the certificate and
// send HTTPS requests. It holds three replaceable back ends (cryptography,
// HTTP, XML signature) chosen by three enumerations, and adds what they share:
// the order of the certificate's sources, the checks that go with them, the
// event that may sign in the back end's place, the lock that lets one
// exchange run at a time, and an optional worker thread with a time-out.
//
// Usage:
//   TDFeSSL ssl;
//   ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
//   ssl.SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);      // libcurl, whatever the value
//   ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
//   ssl.SetArquivoPFX("empresa.pfx"); ssl.SetSenha("...");
//   std::string assinado = ssl.Assinar(xml, "NFe", "infNFe");
//   std::string resposta = ssl.Enviar(envelope, url, action);
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fiscal/nfe_component/ssl/DFeSSLCryptClass.h"
#include "fiscal/nfe_component/ssl/DFeSSLHttpClass.h"
#include "fiscal/nfe_component/ssl/DFeSSLXmlSignClass.h"
#include "fiscal/nfe_component/ssl/DFeSendThread.h"
#include "fiscal/nfe_component/ssl/SSLTipos.h"

namespace quorlen::nfecomp {

// Called before signing with a copy of the text; a handler that changes the
// text signs in the back end's place.
using TDFeSSLAntesDeAssinar = std::function<void(
    std::string& ConteudoXML, const std::string& docElement, const std::string& infElement,
    const std::string& SignatureNode, const std::string& SelectionNamespaces, const std::string& IdSignature)>;
// Lets the user choose among the certificates of the store; the chosen serial
// number, or "" when the user gave up.
using TDFeSSLSelecionarCertificado = std::function<std::string(const TListaCertificados& Certificados)>;
// Asks the person for the password of the store that keeps the certificate
// being loaded (a token's PIN, the password of the user's certificate
// database), shown as Pergunta; empty when they gave up. After a wrong
// database password Pergunta begins "Senha incorreta. ".
using TDFeSSLPedirSenha = std::function<std::optional<std::string>(const std::string& Pergunta)>;
using TDFeSSLLog = std::function<void(const std::string& Mensagem)>;

class TDFeSSL {
public:
    TDFeSSL();
    virtual ~TDFeSSL();
    TDFeSSL(const TDFeSSL&) = delete;
    TDFeSSL& operator=(const TDFeSSL&) = delete;

    void Clear();

    // Back ends. Choosing one frees the current object; a refused choice
    // changes nothing.
    TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
    void SetSSLCryptLib(TSSLCryptLib value);
    TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
    void SetSSLHttpLib(TSSLHttpLib value);
    TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib value);
    TDFeSSLCryptClass& SSLCryptClass() const { return *FSSLCryptClass; }
    TDFeSSLHttpClass& SSLHttpClass() const { return *FSSLHttpClass; }
    TDFeSSLXmlSignClass& SSLXmlSignClass() const { return *FSSLXmlSignClass; }

    TSSLType SSLType() const { return FSSLType; }
    void SetSSLType(TSSLType value) { FSSLType = value; }
    TSSLDgst SSLDgst() const { return FSSLDgst; }
    void SetSSLDgst(TSSLDgst value) { FSSLDgst = value; }
    TSSLStoreLocation StoreLocation() const { return FStoreLocation; }
    void SetStoreLocation(TSSLStoreLocation value) { FStoreLocation = value; }
    // "My" looks in the whole system store (the user's certificate database and
    // every token); another name is the label of one token.
    const std::string& StoreName() const { return FStoreName; }
    void SetStoreName(const std::string& value) { FStoreName = value; }

    // Sources of the certificate. A new, non-empty value empties the sources
    // it excludes and unloads the certificate; "" only stores.
    const std::string& ArquivoPFX() const { return FArquivoPFX; }
    void SetArquivoPFX(const std::string& value);
    const std::string& DadosPFX() const { return FDadosPFX; }
    void SetDadosPFX(const std::string& value);
    const std::string& URLPFX() const { return FURLPFX; }
    void SetURLPFX(const std::string& value);
    // Stored without blanks, upper-cased.
    const std::string& NumeroSerie() const { return FNumeroSerie; }
    void SetNumeroSerie(const std::string& value);
    // Held scrambled; a different password unloads the certificate.
    std::string Senha() const;
    void SetSenha(const std::string& value);

    const std::string& ProxyHost() const { return FProxyHost; }
    void SetProxyHost(const std::string& value) { FProxyHost = value; }
    const std::string& ProxyPort() const { return FProxyPort; }
    void SetProxyPort(const std::string& value) { FProxyPort = value; }
    const std::string& ProxyUser() const { return FProxyUser; }
    void SetProxyUser(const std::string& value) { FProxyUser = value; }
    const std::string& ProxyPass() const { return FProxyPass; }
    void SetProxyPass(const std::string& value) { FProxyPass = value; }
    // Milliseconds.
    int TimeOut() const { return FTimeOut; }
    void SetTimeOut(int value) { FTimeOut = value; }
    bool TimeOutPorThread() const { return FTimeOutPorThread; }
    void SetTimeOutPorThread(bool value) { FTimeOutPorThread = value; }
    const std::string& NameSpaceURI() const { return FNameSpaceURI; }
    void SetNameSpaceURI(const std::string& value) { FNameSpaceURI = value; }
    bool UseCertificateHTTP() const { return FUseCertificateHTTP; }
    void SetUseCertificateHTTP(bool value) { FUseCertificateHTTP = value; }
    // PEM certificates trusted beside the system's bundle and the built-in
    // ICP-Brasil authorities, by the exchanges and the signature checks alike.
    const std::string& ArquivoCA() const { return FArquivoCA; }
    void SetArquivoCA(const std::string& value) { FArquivoCA = value; }
    // The server's certificate is verified unless this is switched off; every
    // exchange made without the check is logged.
    bool VerificarCertificadoServidor() const { return FVerificarCertificadoServidor; }
    void SetVerificarCertificadoServidor(bool value) { FVerificarCertificadoServidor = value; }
    // The most a reply may hold, in bytes; a larger one is refused while it
    // downloads.
    size_t TamanhoMaximoResposta() const { return FTamanhoMaximoResposta; }
    void SetTamanhoMaximoResposta(size_t value) { FTamanhoMaximoResposta = value; }
    // The hosts of the tax authorities' services, as the component gives them:
    // those of the table the program carries from its creation, and those of
    // the service table it loads. A handshake with one of them that the strict
    // TLS settings refuse for what older stacks allowed (a short ephemeral
    // key, no secure renegotiation, no algorithm in common) is tried once
    // more on a new connection that allows it, and the try is logged; any
    // other host keeps the strict settings.
    const std::set<std::string>& HostsAutoridades() const { return FHostsAutoridades; }
    void SetHostsAutoridades(std::set<std::string> value) { FHostsAutoridades = std::move(value); }
    // On unless switched off in code: off, the authorities' hosts get no
    // second try either.
    bool CompatibilidadeTLS() const { return FCompatibilidadeTLS; }
    void SetCompatibilidadeTLS(bool value) { FCompatibilidadeTLS = value; }
    // Whether a refused handshake with URL gets that second try.
    bool PermiteCompatibilidadeTLS(const std::string& URL) const;

    TDFeSSLAntesDeAssinar AntesDeAssinar;
    TDFeSSLSelecionarCertificado OnSelecionarCertificado;
    // Used by the system store when its certificate needs a password and Senha
    // is empty.
    TDFeSSLPedirSenha OnPedirSenha;
    // Warnings of the facade, on the thread that called it (also when a worker
    // sent); without a handler they go to the standard error.
    TDFeSSLLog OnLog;
    void Log(const std::string& Mensagem) const;

    // Certificate.
    bool CertificadoLido() const { return FSSLCryptClass->CertificadoLido(); }
    std::shared_ptr<const platform::crypto::Credential> CertContextWinApi();
    std::string CertNumeroSerie() { return FSSLCryptClass->CertNumeroSerie(); }
    platform::TDateTime CertDataVenc() { return FSSLCryptClass->CertDataVenc(); }
    std::string CertCertificadora() { return FSSLCryptClass->CertCertificadora(); }
    std::string CertIssuerName() { return FSSLCryptClass->CertIssuerName(); }
    std::string CertSubjectName() { return FSSLCryptClass->CertSubjectName(); }
    std::string CertRazaoSocial() { return FSSLCryptClass->CertRazaoSocial(); }
    std::string CertCNPJ() { return FSSLCryptClass->CertCNPJ(); }
    TSSLTipoCertificado CertTipo() { return FSSLCryptClass->CertTipo(); }
    TDadosCertificado& DadosCertificado() { return FSSLCryptClass->DadosCertificado(); }
    TListaCertificados& ListaCertificados() { return FSSLCryptClass->ListaCertificados(); }

    void CarregarCertificado() { FSSLCryptClass->CarregarCertificado(); }
    void CarregarCertificadoSeNecessario() { FSSLCryptClass->CarregarCertificadoSeNecessario(); }
    void DescarregarCertificado();
    void LerCertificadosStore() { FSSLCryptClass->LerCertificadosStore(); }
    // The chosen certificate's serial number; the certificate is then loaded.
    std::string SelecionarCertificado();
    virtual bool CarregarCertificadoPublico(const std::string& DadosX509Base64);
    // Refuses a document CNPJ that is invalid or whose company root differs
    // from the certificate's; a CPF on either side passes.
    void ValidarCNPJCertificado(const std::string& CNPJDocumento);

    // XML.
    std::string Assinar(const std::string& ConteudoXML, const std::string& docElement, const std::string& infElement,
                        const std::string& SignatureNode = "", const std::string& SelectionNamespaces = "",
                        const std::string& IdSignature = "", const std::string& IdAttr = "",
                        const std::string& IdSignatureValue = "");
    // As Assinar, into Assinado (never ConteudoXML itself), whose memory is
    // reused: a caller that keeps the signed text signs one document after
    // another without taking fresh pages for it. Assinado is left as it was
    // when signing fails.
    void AssinarEm(std::string& Assinado, const std::string& ConteudoXML, const std::string& docElement,
                   const std::string& infElement, const std::string& SignatureNode = "",
                   const std::string& SelectionNamespaces = "", const std::string& IdSignature = "",
                   const std::string& IdAttr = "", const std::string& IdSignatureValue = "");
    // As AssinarEm, and into Assinatura the signature element it filled (""
    // when AntesDeAssinar gave the text): a caller reads the signature's
    // values from it without reading the whole document again.
    void AssinarEmComAssinatura(std::string& Assinado, std::string& Assinatura, const std::string& ConteudoXML,
                                const std::string& docElement, const std::string& infElement);
    bool Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro);
    // False with MsgErro for a broken signature, and for one whose signer does
    // not chain to the trusted authorities (ICP-Brasil's and ArquivoCA's) at
    // the document's emission moment (dhEmi, else dEmi, else now): that
    // MsgErro begins "Assinante não confiável". Revocation is not checked.
    // The signature must also cover what the document's readers read: the
    // element checked is the first infElement in document order (outside
    // comments, CDATA sections and processing instructions, as the readers
    // see it), and a second element of that name, or a second element with
    // its Id, fails the check ("O XML traz mais de um elemento <infNFe>: ...",
    // "O Id \"...\" aparece em mais de um elemento: ..."), where xmlsec1 would
    // still pass it. Its reference must name the Id the readers read, the
    // attribute of no namespace: one naming another attribute of the element
    // (a prefixed Id) fails ("A referência da assinatura (\"#...\") nomeia o
    // atributo x:Id de <infNFe>, não o seu Id ..."). A stored event with its
    // reply (procEventoNFe) repeats infEvento in the reply: its event is
    // checked as the evento element.
    bool VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro, const std::string& infElement = "",
                             const std::string& SignatureNode = "", const std::string& SelectionNamespaces = "",
                             const std::string& IdSignature = "", const std::string& IdAttr = "");

    // HTTP. Enviar runs one exchange at a time per facade.
    std::string Enviar(const std::string& ConteudoXML, const std::string& AURL, const std::string& ASoapAction,
                       const std::string& AMimeType = "", const std::string& AAuthorizationHeader = "",
                       bool AValidateReturnCode = true);
    void HTTPMethod(const std::string& AMethod, const std::string& AURL) { FSSLHttpClass->HTTPMethod(AMethod, AURL); }
    std::string HTTPGet(const std::string& AURL);
    std::string HTTPPost(const std::string& ADataToSend, const std::string& AURL);
    int HTTPResultCode() const { return FSSLHttpClass->HTTPResultCode; }
    int InternalErrorCode() const { return FSSLHttpClass->InternalErrorCode; }

    // Digests.
    std::string CalcHash(std::istream* AStream, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina);
    std::string CalcHash(const std::string& BinaryString, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina);
    std::string CalcHash(const std::vector<std::string>& AStringList, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                         bool Assina);
    std::string CalcHashArquivo(const std::string& NomeArquivo, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina);
    bool ValidarHash(std::istream* AStream, TSSLDgst Digest, const std::string& Hash, bool Assinado);
    bool ValidarHash(const std::string& BinaryString, TSSLDgst Digest, const std::string& Hash, bool Assinado);
    bool ValidarHash(const std::vector<std::string>& AStringList, TSSLDgst Digest, const std::string& Hash,
                     bool Assinado);
    // HMAC (RFC 2104) over the cryptography back end's raw digests.
    std::string CalcHMAC(const std::string& BinaryString, const std::string& AKey, TSSLDgst Digest);

private:
    void AssinarNoTexto(std::string& Assinado, std::string* Assinatura, const std::string& ConteudoXML,
                        const std::string& docElement, const std::string& infElement, const std::string& SignatureNode,
                        const std::string& SelectionNamespaces, const std::string& IdSignature,
                        const std::string& IdAttr, const std::string& IdSignatureValue);
    std::unique_ptr<TDFeSSLHttpClass> CriarHttp(TSSLHttpLib lib);
    std::string EnviarPorThread(const std::string& ConteudoXML, const std::string& AURL, const std::string& ASoapAction,
                                const std::string& AMimeType, const std::string& AAuthorizationHeader,
                                bool AValidateReturnCode);
    void DescarregarSeCarregado();
    // Logs, on the calling thread, what the send workers logged.
    void LogarAvisosDaThread();

    TSSLCryptLib FSSLCryptLib = TSSLCryptLib::cryNone;
    TSSLHttpLib FSSLHttpLib = TSSLHttpLib::httpNone;
    TSSLXmlSignLib FSSLXmlSignLib = TSSLXmlSignLib::xsNone;
    TSSLType FSSLType = TSSLType::LT_TLSv1_2;
    TSSLDgst FSSLDgst = TSSLDgst::dgstSHA1;
    TSSLStoreLocation FStoreLocation = TSSLStoreLocation::slCurrentUser;
    std::string FStoreName;
    std::string FArquivoPFX;
    std::string FDadosPFX;
    std::string FURLPFX;
    std::string FNumeroSerie;
    std::string FSenha;  // scrambled with FK
    std::string FK;
    std::string FProxyHost;
    std::string FProxyPort;
    std::string FProxyUser;
    std::string FProxyPass;
    int FTimeOut = 5000;
    bool FTimeOutPorThread = false;
    std::string FNameSpaceURI;
    bool FUseCertificateHTTP = true;
    std::string FArquivoCA;
    bool FVerificarCertificadoServidor = true;
    size_t FTamanhoMaximoResposta = platform::http::kDefaultMaxReplyBytes;
    std::set<std::string> FHostsAutoridades;
    bool FCompatibilidadeTLS = true;

    // Shared with the worker threads, which may outlive a send.
    std::shared_ptr<std::mutex> FHttpSendCriticalSection;
    std::unique_ptr<TDFeSSLCryptClass> FSSLCryptClass;
    std::unique_ptr<TDFeSSLHttpClass> FSSLHttpClass;
    std::unique_ptr<TDFeSSLXmlSignClass> FSSLXmlSignClass;
    // Workers that outlived their deadline; cancelled, and waited for on destruction.
    std::vector<std::unique_ptr<TDFeSendThread>> FThreadsAbandonadas;
    mutable std::mutex FAvisosDaThreadMutex;
    mutable std::vector<std::string> FAvisosDaThread;
};

}  // namespace quorlen::nfecomp
