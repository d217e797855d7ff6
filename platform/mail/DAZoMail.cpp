/*
 * Collects one message in memory and turns it into a single libcurl SMTP transfer. Recipients are
 * checked as they are added and attachments are read at once; Send then checks the settings,
 * builds the envelope, the header lines and the MIME tree, sets the options and performs. libcurl
 * keeps pointers to the lists, the tree and the error buffer, not copies, so they must live until
 * the transfer ends. Send leaves the message as it was, so a caller that starts another one calls
 * Clear first.
 */
#include "platform/mail/DAZoMail.h"

#include <curl/curl.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/http/CurlTls.h"
#include "platform/mail/MailHeaders.h"

namespace quorlen::platform {
namespace {

using CurlPtr = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using MimePtr = std::unique_ptr<curl_mime, decltype(&curl_mime_free)>;

// A libcurl string list that frees itself.
class StringList {
public:
    ~StringList() { curl_slist_free_all(list_); }
    void Add(const std::string& text) {
        // libcurl copies the text, so a temporary may be passed. On failure it returns null and
        // leaves the old list alone, which is why list_ changes after the test: the destructor can
        // still free what was added.
        curl_slist* grown = curl_slist_append(list_, text.c_str());
        if (grown == nullptr) throw EMailError("Falha ao montar o e-mail");
        list_ = grown;
    }
    curl_slist* Get() const { return list_; }

private:
    curl_slist* list_ = nullptr;
};

struct TypeByExtension {
    std::string_view extension;
    const char* type;
};

// What the fiscal components attach; anything else goes as plain bytes.
constexpr TypeByExtension kTypes[] = {
    {".xml", "application/xml"},
    {".pdf", "application/pdf"},
};

const char* AttachmentType(const std::string& name) {
    // Compared in lower case, so "NOTA.XML" becomes ".xml" and finds its row; a name without an
    // extension falls through to plain bytes.
    const std::string extension = LowerCaseAscii(std::filesystem::path(name).extension().string());
    for (const auto& row : kTypes)
        if (row.extension == extension) return row.type;
    return "application/octet-stream";
}

void Set(CURLcode code) {
    if (code != CURLE_OK) throw EMailError(std::string("Falha ao configurar o e-mail: ") + curl_easy_strerror(code));
}

void Check(CURLcode code) {
    if (code != CURLE_OK) throw EMailError(std::string("Falha ao montar o e-mail: ") + curl_easy_strerror(code));
}

void AddTextPart(curl_mime* mime, const std::string& text, const char* type) {
    curl_mimepart* part = curl_mime_addpart(mime);
    if (part == nullptr) throw EMailError("Falha ao montar o e-mail");
    Check(curl_mime_data(part, text.data(), text.size()));
    Check(curl_mime_type(part, type));
    Check(curl_mime_encoder(part, "quoted-printable"));
}

void CheckAddress(const std::string& address) {
    if (!mail::IsMailAddress(address)) throw EMailError("Endereço de e-mail inválido: \"" + address + "\"");
}

// A host name or address, so that the setting cannot change the rest of the
// server's URL.
bool IsHost(const std::string& host) {
    if (host.empty()) return false;
    // Colons and brackets let an IPv6 literal such as "[::1]" through, while "/", "@" and "?" are
    // refused.
    for (const char c : host)
        if (!IsLetter(c) && !IsDigit(c) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']') return false;
    return true;
}

std::string Join(const std::vector<std::string>& addresses) {
    std::string text;
    for (const auto& address : addresses) text += (text.empty() ? "" : ", ") + address;
    return text;
}

}  // namespace

void TDAZoMail::AddAddress(const std::string& address) {
    // Checked before it is stored, so a refused address leaves the list as it was; Send relies on
    // this and does not check the lists again.
    CheckAddress(address);
    FTo.push_back(address);
}

void TDAZoMail::AddCC(const std::string& address) {
    CheckAddress(address);
    FCC.push_back(address);
}

void TDAZoMail::AddBCC(const std::string& address) {
    CheckAddress(address);
    FBCC.push_back(address);
}

void TDAZoMail::AddReplyTo(const std::string& address) {
    CheckAddress(address);
    FReplyTo.push_back(address);
}

void TDAZoMail::AddAttachment(std::istream& data, const std::string& name) {
    // Stream-buffer iterators skip no white space, so binary content arrives byte for byte, from
    // the stream's current position to its end.
    std::string bytes{std::istreambuf_iterator<char>(data), std::istreambuf_iterator<char>()};
    FAttachments.push_back({name, std::move(bytes)});
}

void TDAZoMail::AddAttachmentFile(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw EMailError("Arquivo anexo não encontrado: " + file.string());
    AddAttachment(in, name.empty() ? file.filename().string() : name);
    if (in.bad()) throw EMailError("Falha ao ler o arquivo anexo: " + file.string());
}

void TDAZoMail::Clear() {
    FTo.clear();
    FCC.clear();
    FBCC.clear();
    FReplyTo.clear();
    FAttachments.clear();
    Subject.clear();
    Body.clear();
    AltBody.clear();
}

void TDAZoMail::Send() {
    if (!IsHost(Host)) throw EMailError("Servidor de e-mail inválido: \"" + Host + "\"");
    // From is a public field that nothing has checked yet, and it goes into both the From header
    // and the envelope.
    CheckAddress(From);
    // Blind copies alone are enough: the message then goes out with neither a To nor a Cc line.
    if (FTo.empty() && FCC.empty() && FBCC.empty()) throw EMailError("Nenhum destinatário informado para o e-mail");

    // A function static is initialised once even when threads send together, and its result is
    // kept for later calls.
    static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (global != CURLE_OK) throw EMailError("Falha ao iniciar a libcurl");
    CurlPtr curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) throw EMailError("Falha ao iniciar a libcurl");
    CURL* c = curl.get();

    const bool smtps = Security == MailSecurity::Smtps;
    // Port 0 becomes 465 for Smtps and 587 for StartTls; a negative value counts as 0.
    const int port = Port > 0 ? Port : (smtps ? 465 : 587);
    const std::string url = std::string(smtps ? "smtps://" : "smtp://") + Host + ":" + std::to_string(port);

    StringList recipients;
    for (const auto* list : {&FTo, &FCC, &FBCC})
        for (const auto& address : *list) recipients.Add("<" + address + ">");

    StringList headers;
    headers.Add("Date: " + mail::FormatMailDate(Now(), Clock().LocalUtcOffsetMinutes()));
    headers.Add("From: " + (FromName.empty() ? "" : mail::EncodeHeaderText(FromName) + " ") + "<" + From + ">");
    if (!FTo.empty()) headers.Add("To: " + Join(FTo));
    if (!FCC.empty()) headers.Add("Cc: " + Join(FCC));
    if (!FReplyTo.empty()) headers.Add("Reply-To: " + Join(FReplyTo));
    headers.Add("Subject: " + mail::EncodeHeaderText(Subject));

    MimePtr message(curl_mime_init(c), curl_mime_free);
    if (!message) throw EMailError("Falha ao montar o e-mail");
    if (!Body.empty() && !AltBody.empty()) {
        MimePtr alternative(curl_mime_init(c), curl_mime_free);
        if (!alternative) throw EMailError("Falha ao montar o e-mail");
        // Plain text goes first because in multipart/alternative the last part a reader can show
        // is the preferred one.
        AddTextPart(alternative.get(), AltBody, "text/plain; charset=UTF-8");
        AddTextPart(alternative.get(), Body, "text/html; charset=UTF-8");
        curl_mimepart* part = curl_mime_addpart(message.get());
        if (part == nullptr) throw EMailError("Falha ao montar o e-mail");
        // Ownership passes when this succeeds, so the pointer is released afterwards; if Check
        // throws, the pointer still frees the parts.
        Check(curl_mime_subparts(part, alternative.get()));
        (void)alternative.release();  // the part owns it now
        Check(curl_mime_type(part, "multipart/alternative"));
    } else if (!Body.empty()) {
        AddTextPart(message.get(), Body, "text/html; charset=UTF-8");
    } else {
        // Also reached when both bodies are empty: the message then carries one empty text part.
        AddTextPart(message.get(), AltBody, "text/plain; charset=UTF-8");
    }
    for (const auto& attachment : FAttachments) {
        curl_mimepart* part = curl_mime_addpart(message.get());
        if (part == nullptr) throw EMailError("Falha ao montar o e-mail");
        Check(curl_mime_data(part, attachment.bytes.data(), attachment.bytes.size()));
        Check(curl_mime_filename(part, attachment.name.c_str()));
        Check(curl_mime_type(part, AttachmentType(attachment.name)));
        Check(curl_mime_encoder(part, "base64"));
    }

    char errorBuffer[CURL_ERROR_SIZE] = {};
    http::TlsSettings settings;
    settings.caFile = CaFile;
    http::TlsSession tls(std::move(settings));
    Set(curl_easy_setopt(c, CURLOPT_URL, url.c_str()));
    Set(curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps"));
    Set(curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer));
    // Keeps libcurl from using signals for time-outs, which would disturb a program with several
    // threads.
    Set(curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L));
    Set(curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, TimeoutMs));
    // CURLUSESSL_ALL ends the transfer when the server does not grant STARTTLS; smtps has TLS from
    // the connection on. The cast matters because the variadic call reads a long.
    if (!smtps) Set(curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL)));
    tls.Apply(c);
    if (!Username.empty()) {
        Set(curl_easy_setopt(c, CURLOPT_USERNAME, Username.c_str()));
        Set(curl_easy_setopt(c, CURLOPT_PASSWORD, Password.c_str()));
    }
    const std::string sender = "<" + From + ">";
    Set(curl_easy_setopt(c, CURLOPT_MAIL_FROM, sender.c_str()));
    Set(curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.Get()));
    Set(curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.Get()));
    Set(curl_easy_setopt(c, CURLOPT_MIMEPOST, message.get()));

    const CURLcode code = curl_easy_perform(c);
    // The buffer starts empty, so a first byte other than zero means libcurl left a detailed text;
    // otherwise the code's general text is used.
    if (code != CURLE_OK)
        throw EMailError(std::string("Falha ao enviar o e-mail: ") +
                         (errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code)));
}

}  // namespace quorlen::platform
