#pragma once
// One HTTP(S) request over libcurl, with a time-out and an abort that another
// thread may call while the request runs.
//
// Usage:
//   HttpRequest request{.method = "POST", .url = url, .body = xml};
//   request.headers.push_back({"Content-Type", "application/soap+xml"});
//   HttpTransfer transfer;
//   HttpResponse response = transfer.Perform(request);  // never raises for a network failure
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/CurlTls.h"

namespace quorlen::platform::http {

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
    HttpProxy proxy;
    TlsSettings tls;
};

struct HttpResponse {
    long status = 0;        // 0 when no reply came
    int curlCode = 0;       // CURLcode; 0 for a completed exchange
    std::string errorText;  // libcurl's own words for curlCode
    HttpHeaders headers;    // of the final reply
    std::string body;       // what arrived, also after a failure
};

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
