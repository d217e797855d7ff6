#pragma once
// The HTTP back end over libcurl, built for every HTTP library the platform
// names. The client certificate (from a PFX or on a token) reaches TLS in
// memory; the server is verified against the system's bundle plus the
// built-in ICP-Brasil authorities and the facade's CA file unless the facade
// switches the check off. A handshake with an authority's host refused for
// what older TLS stacks allowed is tried once more with it allowed (see
// TDFeSSL::HostsAutoridades). A failure leaves its cause in LastErrorDesc.
#include <string>

#include "fiscal/nfe_component/ssl/DFeSSLHttpClass.h"
#include "platform/http/HttpClient.h"

namespace quorlen::nfecomp {

class TDFeHttpCurl : public TDFeSSLHttpClass {
public:
    using TDFeSSLHttpClass::TDFeSSLHttpClass;

    // The body goes as its bytes; the action travels in a SOAPAction header
    // and in the content type. InternalErrorCode is libcurl's CURLcode;
    // raises EDAZoDFeException when the transfer fails.
    void Execute() override;
    void Abortar() override { FTransferencia.Abort(); }
    // The last failure: the address, its cause when known, libcurl's words.
    std::string LastErrorDesc() const override { return FUltimoErro; }

private:
    platform::http::HttpTransfer FTransferencia;
    std::string FUltimoErro;
};

}  // namespace quorlen::nfecomp
