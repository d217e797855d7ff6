/*
 * Serves SMTP conversations for tests: each accepted socket gets a Session that reads commands
 * line by line, answers them and builds one mail at a time. Finished mails and refusals go to the
 * recorder, whose mutex guards both lists because sessions run in parallel. When a step returns
 * false, reading, writing or the TLS handshake failed and the conversation ends; a refusal that
 * was sent returns true, so the client may go on.
 */
#include "tests/support/SmtpRecorder.h"

#include <sys/socket.h>
#include <unistd.h>

#include "platform/Base64.h"
#include "platform/Text.h"
namespace quorlen::test {

// One client's conversation: lines in and replies out, in the clear until
// TLS starts.
class SmtpRecorder::Session {
public:
    Session(SmtpRecorder& server, int socket) : server_(server), socket_(socket) {}
    ~Session() {
        if (ssl_ != nullptr) SSL_free(ssl_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Run();

private:
    bool StartTls();
    bool ReadLine(std::string& line);
    bool Send(const std::string& reply);
    // A 4xx or 5xx reply, also kept for the test to see.
    bool Refuse(const std::string& reply);
    bool Command(const std::string& line);
    bool Data();
    bool Authenticate(const std::string& argument);
    // The address inside "<...>" after the command's colon.
    static std::string Address(const std::string& line);

    SmtpRecorder& server_;
    int socket_;
    SSL* ssl_ = nullptr;
    std::string buffer_;
    std::string user_;
    bool authenticated_ = false;
    RecordedMail mail_;
    bool quit_ = false;
};

void SmtpRecorder::Session::Run() {
    // An SMTPS client starts with the handshake, so the greeting must wait for it.
    if (server_.options_.implicitTls && !StartTls()) return;
    if (!Send("220 127.0.0.1 ESMTP gravador de testes")) return;
    std::string line;
    while (!quit_ && ReadLine(line))
        if (!Command(line)) return;
}

bool SmtpRecorder::Session::StartTls() {
    ssl_ = SSL_new(server_.context_.get());
    SSL_set_fd(ssl_, socket_);
    // Bytes that came in the clear behind STARTTLS must not be read as commands once TLS is on.
    buffer_.clear();
    return SSL_accept(ssl_) == 1;
}

// Takes one line off the buffer and reads more only while it holds none, so commands sent together
// are answered in turn: from "NOOP\r\nQU", end is 4, six bytes go and "QU" stays for the next
// call.
bool SmtpRecorder::Session::ReadLine(std::string& line) {
    size_t end;
    while ((end = buffer_.find("\r\n")) == std::string::npos) {
        char chunk[16384];
        const long n = ssl_ != nullptr ? SSL_read(ssl_, chunk, sizeof chunk) : read(socket_, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(n));
    }
    line = buffer_.substr(0, end);
    buffer_.erase(0, end + 2);
    return true;
}

bool SmtpRecorder::Session::Send(const std::string& reply) {
    const std::string text = reply + "\r\n";
    std::string_view rest = text;
    while (!rest.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test process.
        const long n = ssl_ != nullptr ? SSL_write(ssl_, rest.data(), static_cast<int>(rest.size()))
                                       : send(socket_, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        rest.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool SmtpRecorder::Session::Refuse(const std::string& reply) {
    server_.Refused(reply);
    return Send(reply);
}

std::string SmtpRecorder::Session::Address(const std::string& line) {
    const size_t open = line.find('<');
    // "MAIL FROM:<>" gives open 10 and close 11, hence "", the same result as a line without
    // brackets.
    const size_t close = line.find('>', open);
    if (open == std::string::npos || close == std::string::npos) return {};
    return line.substr(open + 1, close - open - 1);
}

bool SmtpRecorder::Session::Command(const std::string& line) {
    const std::string verb = platform::UpperCaseAscii(line.substr(0, line.find(' ')));
    const bool tls = ssl_ != nullptr;
    const bool loginNeeded = !server_.options_.user.empty() && !authenticated_;
    if (verb == "EHLO") {
        std::string reply = "250-127.0.0.1";
        if (!tls) reply += "\r\n250-STARTTLS";
        if (tls && !server_.options_.user.empty()) reply += "\r\n250-AUTH PLAIN";
        return Send(reply + "\r\n250 8BITMIME");
    }
    if (verb == "HELO" || verb == "NOOP") return Send("250 OK");
    if (verb == "QUIT") {
        quit_ = true;
        return Send("221 Tchau");
    }
    if (verb == "RSET") {
        mail_ = RecordedMail{};
        return Send("250 OK");
    }
    if (verb == "STARTTLS") {
        if (tls) return Refuse("503 TLS já iniciado");
        return Send("220 Pronto para o TLS") && StartTls();
    }
    // From here on TLS is needed, so in the clear even an unknown verb gets 530 and not 502.
    if (!tls) return Refuse("530 Use STARTTLS primeiro");
    // Skips "AUTH "; the min keeps substr in range for a bare "AUTH" of four characters, whose
    // empty mechanism is then refused with 504.
    if (verb == "AUTH") return Authenticate(line.substr(std::min(line.size(), size_t{5})));
    if (loginNeeded) return Refuse("530 Autenticação exigida");
    if (verb == "MAIL") {
        mail_ = RecordedMail{};
        mail_.mailFrom = Address(line);
        // The login belongs to the connection and outlives MAIL and RSET, which clear mail_, so
        // the user is copied into each new mail.
        mail_.user = user_;
        return Send("250 OK");
    }
    if (verb == "RCPT") {
        mail_.recipients.push_back(Address(line));
        return Send("250 OK");
    }
    if (verb == "DATA") return Data();
    return Refuse("502 Comando desconhecido");
}

bool SmtpRecorder::Session::Authenticate(const std::string& argument) {
    const std::string mechanism = platform::UpperCaseAscii(argument.substr(0, argument.find(' ')));
    if (mechanism != "PLAIN") return Refuse("504 Só AUTH PLAIN");
    std::string response = argument.find(' ') == std::string::npos ? "" : argument.substr(argument.find(' ') + 1);
    // The client may leave out the initial response; an empty 334 challenge then asks for it on
    // the next line.
    if (response.empty() && (!Send("334 ") || !ReadLine(response))) return false;
    std::string decoded;
    try {
        decoded = platform::DecodeBase64(response);
    } catch (const std::exception&) {
        return Refuse("501 Base64 inválido");
    }
    // authorisation identity NUL user NUL password
    const size_t first = decoded.find('\0');
    // For NUL loja NUL segredo, first is 0 and second 5, so the user is the 4 bytes from 1 and the
    // password starts at 6. A missing first NUL passes npos on, and one test covers both.
    const size_t second = first == std::string::npos ? first : decoded.find('\0', first + 1);
    if (second == std::string::npos) return Refuse("501 Resposta inválida");
    const std::string user = decoded.substr(first + 1, second - first - 1);
    if (user != server_.options_.user || decoded.substr(second + 1) != server_.options_.password)
        return Refuse("535 Usuário ou senha inválidos");
    user_ = user;
    authenticated_ = true;
    return Send("235 Autenticado");
}

bool SmtpRecorder::Session::Data() {
    if (mail_.recipients.empty()) return Refuse("554 Nenhum destinatário");
    if (!Send("354 Termine com uma linha com um ponto")) return false;
    std::string line;
    while (ReadLine(line)) {
        if (line == ".") {
            // Recorded before the 250 goes out, so a client that has its answer already finds the
            // mail in Mails(). A connection lost before the lone dot records nothing.
            server_.Record(std::move(mail_));
            mail_ = RecordedMail{};
            return Send("250 Recebido");
        }
        // A line that began with a dot went with one more.
        mail_.data += (line.starts_with(".") ? line.substr(1) : line) + "\r\n";
    }
    return false;
}

SmtpRecorder::SmtpRecorder(Options options)
    : options_(std::move(options)),
      context_(MakeServerContext(options_.certificate != nullptr ? *options_.certificate
                                                                 : TestCertificates().server)),
      listener_([this](int socket) { Serve(socket); }) {}

SmtpRecorder::~SmtpRecorder() { listener_.Stop(); }

void SmtpRecorder::Serve(int socket) {
    Session session(*this, socket);
    session.Run();
}

void SmtpRecorder::Record(RecordedMail mail) {
    std::lock_guard lock(mutex_);
    mails_.push_back(std::move(mail));
}

void SmtpRecorder::Refused(const std::string& reply) {
    std::lock_guard lock(mutex_);
    refusals_.push_back(reply);
}

std::vector<RecordedMail> SmtpRecorder::Mails() const {
    // Returns a copy made under the lock, so the caller can read it while sessions add mails.
    std::lock_guard lock(mutex_);
    return mails_;
}

std::vector<std::string> SmtpRecorder::Refusals() const {
    std::lock_guard lock(mutex_);
    return refusals_;
}

}  // namespace quorlen::test
