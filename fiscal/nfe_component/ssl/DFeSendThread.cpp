/*
 * Runs one send on its own thread and publishes the outcome for the thread that waits. Execute
 * holds the shared send lock during Enviar, then stores the reply, message and codes under
 * FEstado, which the getters also take. Abort uses FHttpDone to tell whether there is still a
 * transfer to cancel.
 */
#include "fiscal/nfe_component/ssl/DFeSendThread.h"

#include "fiscal/common/DFeException.h"

namespace quorlen::nfecomp {
namespace {

// Each thread has its own copy, so setting it in Execute marks the worker alone. It needs no
// reset, as the thread ends with Execute.
thread_local bool tEmThreadDeEnvio = false;

}  // namespace

bool EmThreadDeEnvio() { return tEmThreadDeEnvio; }

TDFeSendThread::TDFeSendThread(TDFeSSL* ADFeSSL, std::unique_ptr<TDFeSSLHttpClass> AHttp,
                               std::shared_ptr<std::mutex> ACriticalSection, const std::string& AConteudoXML,
                               const std::string& AURL, const std::string& ASoapAction, const std::string& AMimeType,
                               const std::string& AAuthorizationHeader, bool AValidateReturnCode)
    : FHttp(std::move(AHttp)),
      FCriticalSection(std::move(ACriticalSection)),
      FConteudoXML(AConteudoXML),
      FURL(AURL),
      FSoapAction(ASoapAction),
      FMimeType(AMimeType),
      FAuthorizationHeader(AAuthorizationHeader),
      FValidateReturnCode(AValidateReturnCode) {
    // Checked before the thread starts, so a refused call leaves no thread to join.
    if (ADFeSSL == nullptr || !FHttp || !FCriticalSection || FConteudoXML.empty() || FURL.empty())
        throw common::EDAZoDFeException("TDFeSendThread, parâmetros inválidos");
    FThread = std::thread([this] { Execute(); });
}

TDFeSendThread::~TDFeSendThread() {
    Abort();
    // The join must come before the members are destroyed, as Execute uses them until it returns.
    FThread.join();
}

void TDFeSendThread::Execute() {
    tEmThreadDeEnvio = true;
    std::string resposta;
    std::string erro;
    try {
        std::lock_guard secao(*FCriticalSection);
        resposta = FHttp->Enviar(FConteudoXML, FURL, FSoapAction, FMimeType, FAuthorizationHeader, FValidateReturnCode);
    } catch (const std::exception& e) {
        erro = e.what();
        // Keeps a failure visible: an empty ExceptMessage would look like a send without error.
        if (erro.empty()) erro = "falha sem mensagem";
    }
    // The send lock was released with the try block, so the two locks are never held together
    // here. Storing everything under one lock means that a caller who sees Done also sees the
    // final codes.
    std::lock_guard estado(FEstado);
    FResponse = resposta;
    FExceptMessage = erro;
    FHTTPResultCode = FHttp->HTTPResultCode;
    FInternalErrorCode = FHttp->InternalErrorCode;
    FHttpDone = true;
    FTerminated = true;
}

bool TDFeSendThread::Done() const {
    std::lock_guard estado(FEstado);
    return FTerminated || !FResponse.empty() || !FExceptMessage.empty();
}

bool TDFeSendThread::Terminated() const {
    std::lock_guard estado(FEstado);
    return FTerminated;
}

std::string TDFeSendThread::Response() const {
    std::lock_guard estado(FEstado);
    return FResponse;
}

std::string TDFeSendThread::ExceptMessage() const {
    std::lock_guard estado(FEstado);
    return FExceptMessage;
}

int TDFeSendThread::HTTPResultCode() const {
    std::lock_guard estado(FEstado);
    return FHTTPResultCode;
}

int TDFeSendThread::InternalErrorCode() const {
    std::lock_guard estado(FEstado);
    return FInternalErrorCode;
}

void TDFeSendThread::Abort() {
    std::lock_guard estado(FEstado);
    if (FHttpDone) return;
    FHttpDone = true;
    // Called with FEstado held, which Execute needs to publish its result, so an Abortar that
    // waited for the worker would deadlock.
    FHttp->Abortar();
}

}  // namespace quorlen::nfecomp
