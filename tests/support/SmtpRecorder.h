#pragma once
// An SMTP server inside the test process, on 127.0.0.1 and a port the system
// picks, that records every mail it is given: the envelope (sender and
// recipients), the DATA as it arrived and who logged in. It speaks only over
// TLS with the test CA's server certificate: STARTTLS (offered in the first
// EHLO reply and required before AUTH and MAIL) or, as an SMTPS server, TLS
// from the first byte. With a user set it requires AUTH PLAIN with that user
// and password. Connections are served in parallel.
//
// Usage:
//   test::SmtpRecorder smtp({.user = "loja", .password = "segredo"});
//   mail.Host = "127.0.0.1"; mail.Port = smtp.Port();
//   mail.CaFile = test::TestCertificates().caFile.string();
//   mail.Send();
//   const test::RecordedMail& got = smtp.Mails().at(0);
//   got.recipients;                              // To, CC and BCC, as sent in RCPT
//   test::MimePart message = got.Message();      // headers and decoded parts (MimeMessage.h)
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/LoopbackListener.h"
#include "tests/support/MimeMessage.h"
#include "tests/support/TestCertificates.h"

namespace quorlen::test {

struct RecordedMail {
    // Envelope addresses without their angle brackets.
    std::string mailFrom;
    std::vector<std::string> recipients;
    // The DATA with the dot-stuffing undone; lines end in CR LF.
    std::string data;
    // The user of AUTH PLAIN; "" without a login.
    std::string user;

    MimePart Message() const { return ParseMime(data); }
};

class SmtpRecorder {
public:
    struct Options {
        // SMTPS: TLS from the first byte, no STARTTLS.
        bool implicitTls = false;
        // With a user, MAIL is refused until AUTH PLAIN gives this user and password.
        std::string user{};
        std::string password{};
        // The test CA's server certificate by default.
        const TestCertificate* certificate = nullptr;
    };

    SmtpRecorder() : SmtpRecorder(Options{}) {}
    explicit SmtpRecorder(Options options);
    // Closes every connection and waits for its thread.
    ~SmtpRecorder();
    SmtpRecorder(const SmtpRecorder&) = delete;
    SmtpRecorder& operator=(const SmtpRecorder&) = delete;

    int Port() const { return listener_.Port(); }
    std::vector<RecordedMail> Mails() const;
    // Replies of 4xx and 5xx the server gave, as "535 ..." lines.
    std::vector<std::string> Refusals() const;

private:
    class Session;
    void Serve(int socket);
    void Record(RecordedMail mail);
    void Refused(const std::string& reply);

    Options options_;
    ServerContext context_;
    mutable std::mutex mutex_;
    std::vector<RecordedMail> mails_;
    std::vector<std::string> refusals_;
    // Last, so that it is made when the rest is ready.
    LoopbackListener listener_;
};

}  // namespace quorlen::test
