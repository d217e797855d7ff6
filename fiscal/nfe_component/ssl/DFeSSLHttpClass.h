#pragma once
// The base of the HTTP back ends: the request and reply of one exchange, and
// the send of a SOAP text with its failure message.
#include <string>
#include <string_view>

#include "platform/http/HttpClient.h"

namespace quorlen::nfecomp {

class TDFeSSL;

// Header lines of a request or a reply, in order.
class THttpHeader : public platform::http::HttpHeaders {
public:
    void AddHeader(std::string_view name, std::string_view value) { emplace_back(name, value); }
    // The value of the first header of that name (any letter case); "" when absent.
    std::string GetHeaderValue(std::string_view name) const;
};

class TDFeSSLHttpClass {
public:
    explicit TDFeSSLHttpClass(TDFeSSL& ADFeSSL);
    virtual ~TDFeSSLHttpClass() = default;
    TDFeSSLHttpClass(const TDFeSSLHttpClass&) = delete;
    TDFeSSLHttpClass& operator=(const TDFeSSLHttpClass&) = delete;

    std::string DataReq;
    std::string DataResp;
    THttpHeader HeaderReq;
    THttpHeader HeaderResp;
    std::string URL;
    std::string Method;
    std::string SoapAction;
    std::string MimeType;
    int HTTPResultCode = 0;
    int InternalErrorCode = 0;

    void Clear();
    virtual void LimparResposta();
    // A text for the last failure.
    virtual std::string LastErrorDesc() const { return {}; }
    // Performs the request described above, with the facade's proxy, TLS,
    // time-out and certificate settings.
    virtual void Execute() { LimparResposta(); }
    // Stops a request in progress from another thread.
    virtual void Abortar() {}

    void HTTPMethod(const std::string& AMethod, const std::string& AURL);
    // POST of the text (GET when it is empty); the reply's body. Raises
    // EDAZoDFeException with the codes, the URL, LastErrorDesc and the start
    // of what came back (BodyExcerpt) when the exchange fails, or when
    // AValidateReturnCode and the HTTP code is outside 200 to 202.
    std::string Enviar(const std::string& ConteudoXML, const std::string& AURL, const std::string& ASoapAction,
                       const std::string& AMimeType, const std::string& AAuthorizationHeader, bool AValidateReturnCode);

protected:
    TDFeSSL& FpDFeSSL;
};

}  // namespace quorlen::nfecomp
