#pragma once
// TDAZoMail: the mail component that fiscal components link to for sending
// their documents. It holds one message (recipients, copies, blind copies,
// reply-to addresses, a subject, an HTML body with its plain alternative and
// attachments) and the server that sends it, and sends over libcurl's SMTP.
//
// The connection is always encrypted: implicit TLS (SMTPS, port 465 by
// default) or STARTTLS required before anything else is said (port 587 by
// default). The server's certificate is verified as the HTTPS exchanges
// verify theirs: the system's bundle plus CaFile. Blind copies go to the
// envelope only, never to the headers.
//
// Usage:
//   platform::TDAZoMail mail;
//   mail.Host = "smtp.loja.com.br";
//   mail.Security = platform::MailSecurity::StartTls;
//   mail.From = "nfe@loja.com.br";
//   mail.Username = "nfe@loja.com.br"; mail.Password = "...";   // no login when Username is empty
//   mail.AddAddress("cliente@exemplo.com.br");
//   mail.Subject = "Nota fiscal eletrônica";
//   mail.Body = "<p>Segue a nota.</p>"; mail.AltBody = "Segue a nota.";
//   mail.AddAttachmentFile("/srv/nfe/35...-nfe.xml");
//   mail.Send();                       // raises EMailError on any failure
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Exception.h"

namespace quorlen::platform {

class EMailError : public EDAZoException {
public:
    using EDAZoException::EDAZoException;
};

enum class MailSecurity { Smtps, StartTls };

class TDAZoMail : public TDAZoComponent {
public:
    explicit TDAZoMail(TDAZoComponent* owner = nullptr) : TDAZoComponent(owner) {}

    // The server.
    std::string Host;
    // 0 for the default port of Security.
    int Port = 0;
    MailSecurity Security = MailSecurity::StartTls;
    std::string Username;
    std::string Password;
    // PEM certificates trusted beside the system's bundle.
    std::string CaFile;
    // The whole exchange, in milliseconds.
    long TimeoutMs = 60000;

    // The sender: an address, and a name shown with it (any text).
    std::string From;
    std::string FromName;

    // The message. Texts are UTF-8; the subject and the bodies may hold any
    // character.
    std::string Subject;
    // HTML.
    std::string Body;
    // Plain text, shown by readers that do not show HTML.
    std::string AltBody;

    // Each raises EMailError "Endereço de e-mail inválido: ..." for a text
    // that is no plain address (see IsMailAddress).
    void AddAddress(const std::string& address);
    void AddCC(const std::string& address);
    void AddBCC(const std::string& address);
    void AddReplyTo(const std::string& address);
    const std::vector<std::string>& Addresses() const { return FTo; }
    const std::vector<std::string>& CCs() const { return FCC; }
    const std::vector<std::string>& BCCs() const { return FBCC; }
    const std::vector<std::string>& ReplyTos() const { return FReplyTo; }

    // The bytes are read now, so the stream may go once this returns.
    void AddAttachment(std::istream& data, const std::string& name);
    // The file is read now; raises EMailError when it cannot be. The name
    // shown is the file's own unless another is given.
    void AddAttachmentFile(const std::filesystem::path& file, const std::string& name = "");
    void ClearAttachments() { FAttachments.clear(); }

    // Empties the message: recipients, subject, bodies and attachments. The
    // server and the sender stay.
    void Clear();

    // Sends the message. Raises EMailError when a setting is missing, when no
    // recipient is given, or with libcurl's account of the failure.
    void Send();

private:
    struct Attachment {
        std::string name;
        std::string bytes;
    };

    std::vector<std::string> FTo;
    std::vector<std::string> FCC;
    std::vector<std::string> FBCC;
    std::vector<std::string> FReplyTo;
    std::vector<Attachment> FAttachments;
};

}  // namespace quorlen::platform
