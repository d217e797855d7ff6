#pragma once
// One exchange run on a worker thread, for the facade's send with a time-out
// of its own. The worker has its own HTTP object and shares the facade's send
// lock, so every send of a facade still runs one at a time.
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "fiscal/nfe_component/ssl/DFeSSLHttpClass.h"

namespace quorlen::nfecomp {

class TDFeSSL;

// True on a send worker's thread. The facade holds what it logs there for
// the thread that waits for the worker: the program's log handler (a window)
// may be safe on that thread only.
bool EmThreadDeEnvio();

class TDFeSendThread {
public:
    // Starts the send at once. Refuses a missing facade or HTTP object, an
    // empty text or an empty URL.
    TDFeSendThread(TDFeSSL* ADFeSSL, std::unique_ptr<TDFeSSLHttpClass> AHttp,
                   std::shared_ptr<std::mutex> ACriticalSection, const std::string& AConteudoXML,
                   const std::string& AURL, const std::string& ASoapAction, const std::string& AMimeType,
                   const std::string& AAuthorizationHeader, bool AValidateReturnCode);
    // Cancels an unfinished transfer and waits for the thread.
    ~TDFeSendThread();
    TDFeSendThread(const TDFeSendThread&) = delete;
    TDFeSendThread& operator=(const TDFeSendThread&) = delete;

    // True when the thread has ended or a response or a failure has arrived.
    bool Done() const;
    bool Terminated() const;
    std::string Response() const;
    std::string ExceptMessage() const;
    // The codes of the worker's HTTP object, read once Done.
    int HTTPResultCode() const;
    int InternalErrorCode() const;

    // Cancels the transfer unless it has finished: the lock is released as soon
    // as the transfer stops, not when the server finally answers.
    void Abort();

private:
    void Execute();

    std::unique_ptr<TDFeSSLHttpClass> FHttp;
    std::shared_ptr<std::mutex> FCriticalSection;
    const std::string FConteudoXML;
    const std::string FURL;
    const std::string FSoapAction;
    const std::string FMimeType;
    const std::string FAuthorizationHeader;
    const bool FValidateReturnCode;

    mutable std::mutex FEstado;
    std::string FResponse;
    std::string FExceptMessage;
    int FHTTPResultCode = 0;
    int FInternalErrorCode = 0;
    bool FHttpDone = false;
    bool FTerminated = false;
    std::thread FThread;
};

}  // namespace quorlen::nfecomp
