#pragma once
// One HTTP(S) request over libcurl, with a time-out and an abort that another
// thread may call while the request runs.
//
// Usage:
//   HttpRequest request{.method = "POST", .url = url, .body = xml};
//   request.headers.push_back({"Content-Type", "application/soap+xml"});
//   HttpTransfer transfer;
//   HttpResponse response = transfer.Perform(request);  // never raises for a network failure
//   if (response.curlCode != 0) log(response.errorText + "\r\n" + BodyExcerpt(response.body));
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/http/CurlTls.h"

namespace quorlen::platform::http {

// What a reply may hold, headers and body together, unless the request says
// otherwise: a reply is refused while it downloads once it passes its limit.
inline constexpr size_t kDefaultMaxReplyBytes = size_t{64} << 20;
// How much of a body an error text carries.
inline constexpr size_t kBodyExcerptBytes = 4096;

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpProxy {
    std::string host;  // none when empty
    std::string port;
    std::string user;
    std::string password;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;    // sent as it is, byte for byte
    long timeoutMs = 0;  // whole transfer; 0 for none
    size_t maxReplyBytes = kDefaultMaxReplyBytes;
    HttpProxy proxy;
    TlsSettings tls;
};

struct HttpResponse {
    long status = 0;   // 0 when no reply came
    int curlCode = 0;  // CURLcode; 0 for a completed exchange
    // The failure in Portuguese, naming the address and, when known, the cause
    // (server certificate not trusted, expired or of another name, client
    // certificate refused, time-out, reply over its limit), with libcurl's
    // own words after it.
    std::string errorText;
    // The handshake was refused for what only older TLS stacks allowed: a
    // caller that knows the host may try once more with tls.legacyCompatible.
    LegacyTlsCause legacyTlsCause = LegacyTlsCause::None;
    HttpHeaders headers;  // of the final reply
    std::string body;     // what arrived, also after a failure (never past the limit)
};

// The first kBodyExcerptBytes of a body (a character cut in two is left
// out), with a note of what was left out: what an error text may carry.
std::string BodyExcerpt(std::string_view body);

// The host of an address, lower case, without its port; "" when the
// address cannot be read.
std::string UrlHost(const std::string& url);

class HttpTransfer {
public:
    HttpResponse Perform(const HttpRequest& request);
    // Stops the request in progress, or the next one when none runs; safe from
    // any thread. The stopped request ends with CURLE_ABORTED_BY_CALLBACK.
    void Abort() { aborted_ = true; }

private:
    std::atomic<bool> aborted_{false};
};

}  // namespace quorlen::platform::http
