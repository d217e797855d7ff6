/*
 * Gathers the certificate, connection and signing settings of the component and passes the work to
 * three replaceable back ends: cryptography, HTTP and XML signature. Each back end is built with a
 * reference to this facade and belongs to it. Naming a new certificate source or password unloads
 * the current certificate, and operations that need one load it on demand. A send runs either
 * directly under a mutex or in a worker thread with a deadline, whose result is copied back. The
 * hash overloads all end in the stream version, which asks the cryptography back end for raw bytes
 * and encodes them.
 */
#include "fiscal/nfe_component/ssl/DFeSSL.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "fiscal/common/DFeException.h"
#include "fiscal/common/validacao/Validador.h"
#include "fiscal/nfe_component/ssl/DFeHttpCurl.h"
#include "fiscal/nfe_component/ssl/DFeOpenSSL.h"
#include "fiscal/nfe_component/ssl/DFeSSLXmlSignLibXml2.h"
#include "fiscal/nfe_component/ssl/DFeWinCrypt.h"
#include "platform/Base64.h"
#include "platform/Clock.h"
#include "platform/Scramble.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {
namespace {

using common::EDAZoDFeException;
using platform::Pos;

constexpr const char* kMimeTypePadrao = "application/soap+xml; charset=utf-8";

// The declaration ("<?" ... "?>") at the start of a text; "" when none.
std::string Declaracao(const std::string& xml) {
    if (!xml.starts_with("<?")) return {};
    const size_t fim = xml.find("?>");
    // The + 2 takes in the closing mark itself; a declaration that is never closed counts as none.
    return fim == std::string::npos ? std::string() : xml.substr(0, fim + 2);
}

std::string LerStream(std::istream* AStream) {
    if (AStream == nullptr) throw EDAZoDFeException("Stream inválido");
    // The flags are cleared first because seekg does nothing on a failed stream. The rewind makes
    // a stream that was already read count from its start, whatever its position.
    AStream->clear();
    AStream->seekg(0);
    std::string dados{std::istreambuf_iterator<char>(*AStream), std::istreambuf_iterator<char>()};
    // Empty input is an error for each hash overload, since they all read through here.
    if (dados.empty()) throw EDAZoDFeException("Stream vazio");
    return dados;
}

struct BlocoHMAC {
    TSSLDgst digest;
    size_t bytes;
};

// RFC 2104's block B is the digest's own block: 128 bytes for SHA-512.
constexpr BlocoHMAC kBlocosHMAC[] = {{TSSLDgst::dgstSHA512, 128}};

size_t BlocoDoDigest(TSSLDgst digest) {
    for (const auto& bloco : kBlocosHMAC)
        if (bloco.digest == digest) return bloco.bytes;
    // MD4, MD5, RIPEMD-160, SHA-1 and SHA-256 all work on blocks of 64 bytes.
    return 64;
}

}  // namespace

// The mutex is shared because each sending worker also holds it. Clear builds the three back ends,
// so their pointers are set from the start.
TDFeSSL::TDFeSSL() : FHttpSendCriticalSection(std::make_shared<std::mutex>()) { Clear(); }

TDFeSSL::~TDFeSSL() {
    // The workers read this facade's settings: they end before it does.
    FThreadsAbandonadas.clear();
    if (FSSLCryptClass) FSSLCryptClass->DescarregarCertificado();
}

// Returns to the defaults, back ends included. The library fields and the objects must change
// together: the setters return early on an equal value, so a field out of step would keep the
// wrong back end.
void TDFeSSL::Clear() {
    FArquivoPFX.clear();
    FDadosPFX.clear();
    FURLPFX.clear();
    FNumeroSerie.clear();
    FSenha.clear();
    FK.clear();
    FProxyHost.clear();
    FProxyPort.clear();
    FProxyUser.clear();
    FProxyPass.clear();
    FNameSpaceURI.clear();
    FArquivoCA.clear();
    FSSLCryptLib = TSSLCryptLib::cryNone;
    FSSLHttpLib = TSSLHttpLib::httpNone;
    FSSLXmlSignLib = TSSLXmlSignLib::xsNone;
    // In milliseconds: 5 seconds.
    FTimeOut = 5000;
    FTimeOutPorThread = false;
    FSSLType = TSSLType::LT_TLSv1_2;
    FSSLDgst = TSSLDgst::dgstSHA1;
    FStoreLocation = TSSLStoreLocation::slCurrentUser;
    FStoreName = "My";
    FUseCertificateHTTP = true;
    FVerificarCertificadoServidor = true;
    FTamanhoMaximoResposta = platform::http::kDefaultMaxReplyBytes;
    // With no hosts listed, PermiteCompatibilidadeTLS answers false even though the switch below
    // is on.
    FHostsAutoridades.clear();
    FCompatibilidadeTLS = true;
    // Replacing the cryptography object also drops the certificate it had loaded.
    FSSLCryptClass = std::make_unique<TDFeSSLCryptClass>(*this);
    FSSLHttpClass = std::make_unique<TDFeSSLHttpClass>(*this);
    FSSLXmlSignClass = std::make_unique<TDFeSSLXmlSignClass>(*this);
}

void TDFeSSL::SetSSLCryptLib(TSSLCryptLib value) {
    if (value == FSSLCryptLib) return;
    // Refused before anything changes, so the present back end stays in use.
    if (value == TSSLCryptLib::cryCapicom)
        throw EDAZoDFeException("Suporte a libCapicom foi desativado por compilação DFE_SEM_CAPICOM");
    switch (value) {
        case TSSLCryptLib::cryOpenSSL:
            FSSLCryptClass = std::make_unique<TDFeOpenSSL>(*this);
            break;
        case TSSLCryptLib::cryWinCrypt:
            FSSLCryptClass = std::make_unique<TDFeWinCrypt>(*this);
            break;
        // Other values get the base class, while FSSLCryptLib still records the value asked for.
        default:
            FSSLCryptClass = std::make_unique<TDFeSSLCryptClass>(*this);
            break;
    }
    // The new back end starts without a certificate; the source and password stay in the facade
    // for it to load from.
    FSSLCryptLib = value;
}

std::unique_ptr<TDFeSSLHttpClass> TDFeSSL::CriarHttp(TSSLHttpLib lib) {
    // One libcurl back end stands for every HTTP library of the platform.
    if (lib == TSSLHttpLib::httpNone) return std::make_unique<TDFeSSLHttpClass>(*this);
    return std::make_unique<TDFeHttpCurl>(*this);
}

void TDFeSSL::SetSSLHttpLib(TSSLHttpLib value) {
    if (value == FSSLHttpLib) return;
    FSSLHttpClass.reset();
    // EnviarPorThread also reads this field, to build each worker a back end of the same kind.
    FSSLHttpLib = value;
    FSSLHttpClass = CriarHttp(value);
}

// The refused libraries raise inside the switch, before the field is written, so the current
// signer and its value stay as they were.
void TDFeSSL::SetSSLXmlSignLib(TSSLXmlSignLib value) {
    if (value == FSSLXmlSignLib) return;
    switch (value) {
        case TSSLXmlSignLib::xsXmlSec:
            throw EDAZoDFeException(
                "Suporte a \"xsXmlSec\" foi desativado por compilação DFE_SEM_XMLSEC ou DFE_SEM_OPENSSL");
        case TSSLXmlSignLib::xsMsXml:
            throw EDAZoDFeException("Suporte a \"xsMsXml\" foi desativado por compilação DFE_SEM_MSXML");
        case TSSLXmlSignLib::xsMsXmlCapicom:
            throw EDAZoDFeException(
                "Suporte a \"xsMsXmlCapicom\" disponível apenas em MSWINDOWS, e sem a diretiva de compilação "
                "DFE_SEM_CAPICOM");
        case TSSLXmlSignLib::xsLibXml2:
            FSSLXmlSignClass = std::make_unique<TDFeSSLXmlSignLibXml2>(*this);
            break;
        case TSSLXmlSignLib::xsNone:
            FSSLXmlSignClass = std::make_unique<TDFeSSLXmlSignClass>(*this);
            break;
    }
    FSSLXmlSignLib = value;
}

void TDFeSSL::DescarregarSeCarregado() {
    if (FSSLCryptClass->CertificadoLido()) FSSLCryptClass->DescarregarCertificado();
}

void TDFeSSL::SetURLPFX(const std::string& value) {
    // Judged before the assignment, against the old value. An empty or repeated value is stored
    // but leaves the other sources and the loaded certificate alone.
    const bool novo = !value.empty() && value != FURLPFX;
    FURLPFX = value;
    if (!novo) return;
    // A serial number or PFX bytes belong to the earlier choice and go; FArquivoPFX is kept, so a
    // URL and a file path can both be set.
    FNumeroSerie.clear();
    FDadosPFX.clear();
    DescarregarSeCarregado();
}

void TDFeSSL::SetArquivoPFX(const std::string& value) {
    const bool novo = !value.empty() && value != FArquivoPFX;
    FArquivoPFX = value;
    if (!novo) return;
    FNumeroSerie.clear();
    // The bytes held may be those of the former file, so they go with its certificate.
    FDadosPFX.clear();
    DescarregarSeCarregado();
}

void TDFeSSL::SetDadosPFX(const std::string& value) {
    const bool novo = !value.empty() && value != FDadosPFX;
    FDadosPFX = value;
    if (!novo) return;
    // Bytes given directly replace each other source: file, URL and serial number.
    FArquivoPFX.clear();
    FURLPFX.clear();
    FNumeroSerie.clear();
    DescarregarSeCarregado();
}

void TDFeSSL::SetNumeroSerie(const std::string& value) {
    // Normalised before the comparison, so "1a 2b" and "1A2B" are the same serial and do not
    // unload the certificate.
    const std::string numero = platform::Trim(platform::UpperCaseAscii(platform::ReplaceAll(value, " ", "")));
    const bool novo = !numero.empty() && numero != FNumeroSerie;
    FNumeroSerie = numero;
    if (!novo) return;
    FArquivoPFX.clear();
    FDadosPFX.clear();
    FURLPFX.clear();
    DescarregarSeCarregado();
}

// Scrambling with the same key undoes itself, so this one call recovers the text that SetSenha
// stored.
std::string TDFeSSL::Senha() const { return platform::ScrambleText(FSenha, FK); }

void TDFeSSL::SetSenha(const std::string& value) {
    // The same password scrambled with the current key gives the stored text, and the loaded
    // certificate stays. An empty key means no password was set since Clear, so the first one is
    // stored even when it is empty.
    if (!FK.empty() && platform::ScrambleText(value, FK) == FSenha) return;
    // Each change takes a new key from the time of day: 14:05:09.123 gives "140509123". It must be
    // set before the next line, which scrambles with it.
    FK = platform::FormatDateTime("hhnnsszzz", platform::Now());
    FSenha = platform::ScrambleText(value, FK);
    DescarregarSeCarregado();
}

void TDFeSSL::Log(const std::string& Mensagem) const {
    // On a sending worker the message is only queued; EnviarPorThread delivers it later, so that
    // OnLog runs in the thread that asked for the send.
    if (EmThreadDeEnvio()) {
        std::lock_guard avisos(FAvisosDaThreadMutex);
        FAvisosDaThread.push_back(Mensagem);
        return;
    }
    if (OnLog) {
        OnLog(Mensagem);
    } else {
        std::clog << Mensagem << std::endl;
    }
}

void TDFeSSL::LogarAvisosDaThread() {
    std::vector<std::string> avisos;
    {
        std::lock_guard trava(FAvisosDaThreadMutex);
        // The queue is emptied under the lock but logged after it is released, so a slow OnLog
        // does not hold up a worker that wants to add a message.
        avisos.swap(FAvisosDaThread);
    }
    for (const std::string& aviso : avisos) Log(aviso);
}

std::shared_ptr<const platform::crypto::Credential> TDFeSSL::CertContextWinApi() {
    CarregarCertificadoSeNecessario();
    return FSSLCryptClass->CertContextWinApi();
}

void TDFeSSL::DescarregarCertificado() {
    if (FSSLCryptClass) FSSLCryptClass->DescarregarCertificado();
}

std::string TDFeSSL::SelecionarCertificado() {
    const std::string numero = FSSLCryptClass->SelecionarCertificado();
    // An empty serial means nothing was chosen, and the certificate in use is not reloaded.
    if (!numero.empty()) CarregarCertificado();
    return numero;
}

bool TDFeSSL::CarregarCertificadoPublico(const std::string& DadosX509Base64) {
    // Unloading comes first, so empty data returns false and also leaves no certificate loaded.
    DescarregarCertificado();
    if (DadosX509Base64.empty()) return false;
    return FSSLCryptClass->CarregarCertificadoPublico(DadosX509Base64);
}

void TDFeSSL::ValidarCNPJCertificado(const std::string& CNPJDocumento) {
    const std::string documento = platform::OnlyNumber(CNPJDocumento);
    // The check covers 14-digit numbers only: a document with an 11-digit CPF, or a certificate
    // without CNPJ, passes without error.
    if (documento.size() != 14) return;
    const std::string certificado = platform::OnlyNumber(CertCNPJ());
    if (certificado.size() != 14) return;
    const std::string erro = common::MensagemErroCNPJ(documento);
    if (!erro.empty()) throw EDAZoDFeException("Erro CNPJ Documento: " + erro, 0);
    // The first 8 digits name the company and the next 4 its branch, so a head office certificate
    // serves its branches: 11222333000181 and 11222333000262 share 11222333 and match.
    if (documento.substr(0, 8) != certificado.substr(0, 8))
        throw EDAZoDFeException("O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
}

std::string TDFeSSL::Assinar(const std::string& ConteudoXML, const std::string& docElement,
                             const std::string& infElement, const std::string& SignatureNode,
                             const std::string& SelectionNamespaces, const std::string& IdSignature,
                             const std::string& IdAttr, const std::string& IdSignatureValue) {
    std::string assinado;
    AssinarEm(assinado, ConteudoXML, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature, IdAttr,
              IdSignatureValue);
    return assinado;
}

void TDFeSSL::AssinarEm(std::string& Assinado, const std::string& ConteudoXML, const std::string& docElement,
                        const std::string& infElement, const std::string& SignatureNode,
                        const std::string& SelectionNamespaces, const std::string& IdSignature,
                        const std::string& IdAttr, const std::string& IdSignatureValue) {
    // The null pointer tells the signer that the caller does not want the signature returned
    // separately.
    AssinarNoTexto(Assinado, nullptr, ConteudoXML, docElement, infElement, SignatureNode, SelectionNamespaces,
                   IdSignature, IdAttr, IdSignatureValue);
}

void TDFeSSL::AssinarEmComAssinatura(std::string& Assinado, std::string& Assinatura, const std::string& ConteudoXML,
                                     const std::string& docElement, const std::string& infElement) {
    AssinarNoTexto(Assinado, &Assinatura, ConteudoXML, docElement, infElement, "", "", "", "", "");
}

// Common path of the signing methods: remembers the declaration, gives AntesDeAssinar its turn,
// signs, then puts the declaration back.
void TDFeSSL::AssinarNoTexto(std::string& Assinado, std::string* Assinatura, const std::string& ConteudoXML,
                             const std::string& docElement, const std::string& infElement,
                             const std::string& SignatureNode, const std::string& SelectionNamespaces,
                             const std::string& IdSignature, const std::string& IdAttr,
                             const std::string& IdSignatureValue) {
    std::string declaracao;
    // Lowercased so that UTF-8 matches in either case. Only the first 50 characters are searched,
    // so a later mention of an encoding in the document does not count.
    const std::string inicio = platform::LowerCaseAscii(platform::Copy(ConteudoXML, 1, 50));
    const int encoding = Pos("encoding", inicio);
    if (encoding > 0 && Pos("utf-8", inicio, encoding) > 0) {
        const int abre = Pos("<?", ConteudoXML);
        const int fecha = abre == 0 ? 0 : Pos("?>", ConteudoXML, abre);
        // Positions start at 1 and 0 means not found. With the declaration opening at 1 and its
        // closing mark at 37, 37 + 2 - 1 copies 38 characters, mark included.
        if (fecha > 0) declaracao = platform::Copy(ConteudoXML, abre, fecha + 2 - abre);
    }

    if (AntesDeAssinar) {
        // The handler works on a copy; comparing it with the original afterwards is how a change
        // is noticed.
        std::string texto = ConteudoXML;
        AntesDeAssinar(texto, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature);
        if (texto != ConteudoXML) {
            // A text the handler changed is the final result: the signer is not called, and
            // Assinatura is emptied so that it cannot hold an earlier signature.
            Assinado = std::move(texto);
            if (Assinatura != nullptr) Assinatura->clear();
            return;
        }
    }

    FSSLXmlSignClass->AssinarEm(Assinado, ConteudoXML, docElement, infElement, SignatureNode, SelectionNamespaces,
                                IdSignature, IdAttr, IdSignatureValue, Assinatura);
    // The text keeps the declaration it came with.
    if (declaracao.empty()) return;
    const std::string propria = Declaracao(Assinado);
    // When the signer wrote no declaration, propria is empty and the replace inserts at the front;
    // otherwise it swaps one for the other.
    if (propria != declaracao) Assinado.replace(0, propria.size(), declaracao);
}

bool TDFeSSL::Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro) {
    MsgErro.clear();
    // Schema file problems raise here; the verdict on the document itself is the return value,
    // with MsgErro beside it.
    if (ArqSchema.empty()) throw EDAZoDFeException("Arquivo de Schema não especificado");
    if (!std::filesystem::exists(ArqSchema)) throw EDAZoDFeException("Arquivo \r\n" + ArqSchema + "\r\nNão encontrado");
    return FSSLXmlSignClass->Validar(ConteudoXML, ArqSchema, MsgErro);
}

bool TDFeSSL::VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro, const std::string& infElement,
                                  const std::string& SignatureNode, const std::string& SelectionNamespaces,
                                  const std::string& IdSignature, const std::string& IdAttr) {
    MsgErro.clear();
    return FSSLXmlSignClass->VerificarAssinatura(ConteudoXML, MsgErro, infElement, SignatureNode, SelectionNamespaces,
                                                 IdSignature, IdAttr);
}

std::string TDFeSSL::Enviar(const std::string& ConteudoXML, const std::string& AURL, const std::string& ASoapAction,
                            const std::string& AMimeType, const std::string& AAuthorizationHeader,
                            bool AValidateReturnCode) {
    // Loaded here, in the calling thread, because the HTTP back end takes whatever credential is
    // present and does not load one itself.
    if (FUseCertificateHTTP) CarregarCertificadoSeNecessario();
    const std::string mimeType = AMimeType.empty() ? kMimeTypePadrao : AMimeType;
    if (FTimeOutPorThread)
        return EnviarPorThread(ConteudoXML, AURL, ASoapAction, mimeType, AAuthorizationHeader, AValidateReturnCode);
    // Direct sends share FSSLHttpClass, whose request and reply fields hold one exchange at a
    // time. Workers receive the same mutex.
    std::lock_guard secao(*FHttpSendCriticalSection);
    return FSSLHttpClass->Enviar(ConteudoXML, AURL, ASoapAction, mimeType, AAuthorizationHeader, AValidateReturnCode);
}

std::string TDFeSSL::EnviarPorThread(const std::string& ConteudoXML, const std::string& AURL,
                                     const std::string& ASoapAction, const std::string& AMimeType,
                                     const std::string& AAuthorizationHeader, bool AValidateReturnCode) {
    // Workers cancelled by earlier sends are freed once they have ended.
    std::erase_if(FThreadsAbandonadas, [](const auto& thread) { return thread->Terminated(); });

    using Relogio = std::chrono::steady_clock;
    // The whole time-out, fractions of a second included.
    const auto prazo = Relogio::now() + std::chrono::milliseconds(std::max(FTimeOut, 0));
    // The worker gets an HTTP object of its own, so one that outlives its deadline cannot write
    // into FSSLHttpClass. The deadline was fixed just above, so time spent waiting for the mutex
    // counts against it.
    auto thread =
        std::make_unique<TDFeSendThread>(this, CriarHttp(FSSLHttpLib), FHttpSendCriticalSection, ConteudoXML, AURL,
                                         ASoapAction, AMimeType, AAuthorizationHeader, AValidateReturnCode);
    // Polls at most every 50 ms, and the last sleep is cut to what remains: with 5000 ms allowed
    // and 4980 gone, it sleeps 20.
    while (!thread->Done() && Relogio::now() < prazo)
        std::this_thread::sleep_for(std::min<Relogio::duration>(std::chrono::milliseconds(50), prazo - Relogio::now()));
    // Before the errors below are raised, so that warnings from a failed send are logged too.
    LogarAvisosDaThread();

    // Copied out now because the thread may be moved away below, after which the pointer is null.
    const std::string resposta = thread->Response();
    const std::string erro = thread->ExceptMessage();
    // Otherwise a send that timed out would still show the status and body of the one before.
    FSSLHttpClass->LimparResposta();
    if (thread->Done()) {
        // Callers read the result codes from the facade's own back end, so the worker's are copied
        // into it.
        FSSLHttpClass->HTTPResultCode = thread->HTTPResultCode();
        FSSLHttpClass->InternalErrorCode = thread->InternalErrorCode();
        FSSLHttpClass->DataResp = resposta;
    } else {
        // The late answer is discarded; the cancelled worker lets go of the
        // lock as soon as its transfer stops.
        thread->Abort();
        FSSLHttpClass->InternalErrorCode = CURLE_OPERATION_TIMEDOUT;
        // Kept alive until it reports its end; the sweep at the start of a later threaded send, or
        // the destructor, frees it.
        FThreadsAbandonadas.push_back(std::move(thread));
    }
    // The worker's own error goes first, as it is more precise. An empty reply raises the same
    // message as a passed deadline.
    if (!erro.empty()) throw EDAZoDFeException("Erro na thread de envio: " + erro);
    if (resposta.empty()) throw EDAZoDFeException("Timeout - Não foi possível obter a resposta do servidor");
    return resposta;
}

bool TDFeSSL::PermiteCompatibilidadeTLS(const std::string& URL) const {
    // Both are needed: the general switch, and the URL's host among the listed authorities.
    // TDFeHttpCurl asks this before it repeats a refused handshake.
    return FCompatibilidadeTLS && FHostsAutoridades.contains(platform::http::UrlHost(URL));
}

std::string TDFeSSL::HTTPGet(const std::string& AURL) {
    // Clears what the previous exchange left, since Enviar uses this same object. Unlike Enviar,
    // no certificate is loaded first.
    FSSLHttpClass->Clear();
    FSSLHttpClass->HTTPMethod("GET", AURL);
    return FSSLHttpClass->DataResp;
}

std::string TDFeSSL::HTTPPost(const std::string& ADataToSend, const std::string& AURL) {
    FSSLHttpClass->Clear();
    FSSLHttpClass->DataReq = ADataToSend;
    FSSLHttpClass->HTTPMethod("POST", AURL);
    return FSSLHttpClass->DataResp;
}

std::string TDFeSSL::CalcHash(std::istream* AStream, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina) {
    // The raw bytes, digest or signature, are encoded below. A SHA-1 digest of 20 bytes becomes 40
    // hex characters or 28 in base64.
    const std::string hash = FSSLCryptClass->CalcHash(LerStream(AStream), Digest, Assina);
    switch (ModoSaida) {
        case TSSLHashOutput::outHexa:
            return platform::HexUpper(hash);
        case TSSLHashOutput::outBase64:
            return platform::Trim(platform::EncodeBase64(hash));
        case TSSLHashOutput::outBinary:
            break;
    }
    return hash;
}

std::string TDFeSSL::CalcHash(const std::string& BinaryString, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina) {
    std::istringstream stream(BinaryString);
    return CalcHash(&stream, Digest, ModoSaida, Assina);
}

std::string TDFeSSL::CalcHash(const std::vector<std::string>& AStringList, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                              bool Assina) {
    // The lines are joined with CR LF, so the hash depends on that separator and not on the
    // platform's line ending.
    return CalcHash(platform::JoinCrLf(AStringList), Digest, ModoSaida, Assina);
}

std::string TDFeSSL::CalcHashArquivo(const std::string& NomeArquivo, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                                     bool Assina) {
    // Binary mode keeps the bytes as they are on disk, without line-end translation.
    std::ifstream arquivo(NomeArquivo, std::ios::binary);
    if (!arquivo) throw EDAZoDFeException("Arquivo: " + NomeArquivo + " não encontrado");
    return CalcHash(&arquivo, Digest, ModoSaida, Assina);
}

bool TDFeSSL::ValidarHash(std::istream* AStream, TSSLDgst Digest, const std::string& Hash, bool Assinado) {
    // The content is checked before the hash: with both empty, the error names the stream.
    const std::string dados = LerStream(AStream);
    if (Hash.empty()) throw EDAZoDFeException("Hash vazio");
    // Hash goes on as given. TDFeOpenSSL compares raw bytes, so the hex or base64 text from
    // CalcHash has to be decoded by the caller first.
    return FSSLCryptClass->ValidarHash(dados, Digest, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const std::string& BinaryString, TSSLDgst Digest, const std::string& Hash, bool Assinado) {
    std::istringstream stream(BinaryString);
    return ValidarHash(&stream, Digest, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const std::vector<std::string>& AStringList, TSSLDgst Digest, const std::string& Hash,
                          bool Assinado) {
    return ValidarHash(platform::JoinCrLf(AStringList), Digest, Hash, Assinado);
}

// HMAC as RFC 2104 defines it: a hash of the outer pad and the inner hash, itself taken over the
// inner pad and the message. The result is raw bytes, 32 for SHA-256.
std::string TDFeSSL::CalcHMAC(const std::string& BinaryString, const std::string& AKey, TSSLDgst Digest) {
    const size_t bloco = BlocoDoDigest(Digest);
    // Only a key longer than the block is hashed: with SHA-256, a 100-byte key shrinks to 32
    // bytes, while one of 64 is used as it is. Zeros then fill it to the block size.
    std::string chave = AKey.size() > bloco ? FSSLCryptClass->CalcHash(AKey, Digest, false) : AKey;
    chave.resize(bloco, '\0');
    std::string interno(bloco, '\x36');
    std::string externo(bloco, '\x5C');
    for (size_t i = 0; i < bloco; ++i) {
        interno[i] = static_cast<char>(interno[i] ^ chave[i]);
        externo[i] = static_cast<char>(externo[i] ^ chave[i]);
    }
    // Calls the back end directly because the inner hash must enter the outer one as raw bytes. An
    // empty message is accepted, as the pad comes before it, and false means no certificate is
    // involved.
    return FSSLCryptClass->CalcHash(externo + FSSLCryptClass->CalcHash(interno + BinaryString, Digest, false), Digest,
                                    false);
}

}  // namespace quorlen::nfecomp
