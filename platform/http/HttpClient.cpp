/*
 * Runs an HTTP request through libcurl and returns the reply or the cause of its failure; helpers
 * shorten a body for display and take the host out of a URL. Perform makes a new handle for each
 * request, and the callbacks fill the response while the transfer runs. Failures in the set-up
 * raise Exception, while a failed transfer returns normally with its code and error text. The
 * aborted_ flag is polled during the transfer and cleared after it.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <memory>

#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::platform::http {
namespace {

// Both callbacks share one of these, so the limit covers headers and body together. Headers
// dropped for a newer reply stay counted.
struct Received {
    std::string* body;
    HttpHeaders* headers;
    size_t limit;
    size_t bytes = 0;
    bool overLimit = false;

    // False once the reply passes its limit: the callback then takes nothing,
    // which ends the transfer before more of it is held.
    bool Take(size_t count) {
        // bytes never exceeds limit, so the subtraction cannot wrap, while bytes + count could.
        // With a limit of 100 and 90 held, 10 more pass and 11 do not; once over, even a smaller
        // piece is refused.
        overLimit = overLimit || count > limit - bytes;
        if (!overLimit) bytes += count;
        return !overLimit;
    }
};

// Returning less than was offered makes libcurl end the transfer with a write error.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* received = static_cast<Received*>(user);
    if (!received->Take(size * count)) return 0;
    received->body->append(data, size * count);
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    const std::string_view line(data, size * count);
    auto* received = static_cast<Received*>(user);
    if (!received->Take(line.size())) return 0;
    auto* headers = received->headers;
    // A new status line (after a 100 Continue or a redirect) starts the final reply's headers.
    if (line.starts_with("HTTP/")) {
        headers->clear();
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        // The split is at the first colon, so "X: a:b" gives "X" and "a:b". The blank line that
        // closes the headers has no colon and adds nothing.
        headers->emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
}

// A result other than 0 makes libcurl end the transfer. The flag is atomic so that another thread
// can set it meanwhile.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

using CurlPtr = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using ListPtr = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

void Set(CURLcode code) {
    if (code != CURLE_OK) throw Exception(std::string("Falha ao configurar o HTTP: ") + curl_easy_strerror(code));
}

// Why the transfer failed, as the user is told it; "" when not known.
std::string FailureCause(CURL* curl, CURLcode code, const Received& received, const TlsSession& tls) {
    // The limit is asked about first, because libcurl itself knows only that a callback refused
    // data.
    if (received.overLimit) return "a resposta passou do limite de " + std::to_string(received.limit) + " bytes";
    if (code == CURLE_OPERATION_TIMEDOUT) return "tempo de espera esgotado";
    return tls.FailureCause(curl, code);
}

void ApplyProxy(CURL* curl, const HttpProxy& proxy) {
    // Without a host no proxy option is set, and libcurl still follows its proxy environment
    // variables.
    if (proxy.host.empty()) return;
    Set(curl_easy_setopt(curl, CURLOPT_PROXY, proxy.host.c_str()));
    if (!proxy.port.empty())
        Set(curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(StrToIntDef(Trim(proxy.port), 0))));
    if (!proxy.user.empty()) {
        Set(curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxy.user.c_str()));
        Set(curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxy.password.c_str()));
    }
}

}  // namespace

HttpResponse HttpTransfer::Perform(const HttpRequest& request) {
    // The static runs the global set-up once, even with several threads arriving together, and
    // keeps its result, so a failure is raised again on later calls.
    static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (global != CURLE_OK) throw Exception("Falha ao iniciar a libcurl");

    HttpResponse response;
    CurlPtr curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) throw Exception("Falha ao iniciar a libcurl");
    CURL* c = curl.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Received received{&response.body, &response.headers, request.maxReplyBytes};

    ListPtr headers(nullptr, curl_slist_free_all);
    for (const auto& [name, value] : request.headers) {
        // libcurl reads "Name;" as a header to send with no value; "Name:" would instead remove
        // the header.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // On failure the old list is untouched and headers still frees it. On success grown is
        // that same list, so it is released before reset, which would otherwise free what it is
        // about to hold.
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (grown == nullptr) throw Exception("Falha ao montar os cabeçalhos HTTP");
        (void)headers.release();
        headers.reset(grown);
    }

    Set(curl_easy_setopt(c, CURLOPT_URL, request.url.c_str()));
    Set(curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer));
    // Keeps libcurl from using signals for its timeouts, which does not suit a program with
    // threads.
    Set(curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L));
    Set(curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https"));
    Set(curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get()));
    Set(curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody));
    Set(curl_easy_setopt(c, CURLOPT_WRITEDATA, &received));
    Set(curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader));
    Set(curl_easy_setopt(c, CURLOPT_HEADERDATA, &received));
    // Progress calls are off by default; without this OnProgress would not run and an abort would
    // go unseen.
    Set(curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L));
    Set(curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress));
    Set(curl_easy_setopt(c, CURLOPT_XFERINFODATA, &aborted_));
    Set(curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.timeoutMs));
    if (request.method == "GET") {
        Set(curl_easy_setopt(c, CURLOPT_HTTPGET, 1L));
    } else {
        // libcurl keeps the pointer without copying, so request.body must stay unchanged until the
        // transfer ends. The size is given apart, so zero bytes in the body do not cut it short.
        Set(curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data()));
        Set(curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())));
        // Only the method's word changes: a PUT is sent as a POST would be, body included.
        if (request.method != "POST") Set(curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str()));
    }
    ApplyProxy(c, request.proxy);
    TlsSession tls(request.tls);
    tls.Apply(c);

    const CURLcode code = curl_easy_perform(c);
    // An abort asked for while this request ran is spent on it.
    aborted_ = false;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    response.curlCode = static_cast<int>(code);
    // A status such as 404 is still CURLE_OK here, so the caller has to look at status as well as
    // errorText.
    if (code != CURLE_OK) {
        const std::string curlText = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
        const std::string cause = FailureCause(c, code, received, tls);
        response.errorText =
            "Falha na comunicação com " + request.url + (cause.empty() ? "" : ": " + cause) + " (" + curlText + ")";
        response.legacyTlsCause = tls.LegacyCause(code);
    }
    return response;
}

// The note is added on top of the limit. Its count includes the bytes given up to keep a character
// whole: if the limit falls on the second byte of "é", the cut moves back one and both bytes are
// omitted.
std::string BodyExcerpt(std::string_view body) {
    if (body.size() <= kBodyExcerptBytes) return std::string(body);
    size_t cut = kBodyExcerptBytes;
    // Back to the first byte of the character that the cut would split.
    while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) --cut;
    return std::string(body.substr(0, cut)) + "\r\n[... " + std::to_string(body.size() - cut) +
           " bytes da resposta omitidos]";
}

// Parsing with libcurl's own URL code gives the host as libcurl reads it. Host "API.Example" with
// port 8443 gives "api.example"; a URL that cannot be parsed, or has no scheme, gives "".
std::string UrlHost(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    char* host = nullptr;
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK)
        return {};
    std::string text(host);
    curl_free(host);
    return LowerCaseAscii(text);
}

}  // namespace quorlen::platform::http
