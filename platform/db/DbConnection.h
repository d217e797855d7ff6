#pragma once
// A connection to a PostgreSQL server. Statements go one at a time with their
// values as parameters; a script of changes runs as one transaction that is
// rolled back on the first error, so a refused script leaves nothing behind,
// not even an open transaction.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/DbResult.h"
#include "platform/db/DbStatement.h"

using PGconn = struct pg_conn;

namespace quorlen::platform {

struct DbSettings {
    std::string host;  // empty: the server's local socket
    int port = 5432;
    std::string database;
    std::string user;
    std::string password;  // empty: none given, so libpq looks in its password file (~/.pgpass, PGPASSFILE)
    // Tried once more when the server asks for a password and none was
    // given, neither above nor in the password file; empty: no second try.
    std::string passwordWhenNoneGiven;
    std::string clientEncoding;  // the wire encoding, e.g. "WIN1252"; empty: the server's
    // TLS: libpq's sslmode ("require", "verify-full"...); empty: libpq's
    // default, which uses TLS when the server offers it.
    std::string sslMode;
    // How the session reads an ambiguous date such as "05/03/2024": "YMD",
    // "DMY" or "MDY". Dates always leave the server in ISO form.
    std::string dateOrder = "YMD";
};

class DbConnection {
public:
    DbConnection() = default;
    explicit DbConnection(DbSettings settings) : settings_(std::move(settings)) {}
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    DbSettings& Settings() { return settings_; }
    const DbSettings& Settings() const { return settings_; }

    // Connects with the current settings; a connected connection is left as
    // it is. Raises EDatabaseError with the client library's message.
    void Connect();
    void Disconnect();
    // True while a session is open and the client library has not seen it fail.
    bool Connected() const;

    // Runs one statement. A failure raises EDatabaseError; when it leaves the
    // session broken, EConnectionLost, whose message carries "no connection to
    // the server".
    DbResult Execute(const DbStatement& statement);
    // As Execute, through a statement the session prepares the first time it
    // meets the statement's text and keeps until it ends: a statement sent
    // again and again with other values (one insert per document) is parsed
    // and planned once.
    DbResult ExecutePrepared(const DbStatement& statement);
    // BEGIN, every statement in order, COMMIT; on an error before the COMMIT,
    // ROLLBACK and the error raised again (a COMMIT refused ends its
    // transaction by itself). Inside a transaction already open
    // (BeginWithPrepared) the statements join it and the COMMIT ends it: a
    // BEGIN there would only have drawn the server's warning. A transaction
    // that had failed before (a statement refused and its error caught) is
    // answered at its COMMIT with a ROLLBACK: raised as EDatabaseError, since
    // nothing of it was kept. whileRunning, when given, is work of the caller
    // that takes the time the connection would spend waiting: the statements
    // and the COMMIT go to the server together, in one round trip, the work
    // runs while they are away, and their answers are read after it (the
    // server skips whatever follows a refused statement, the COMMIT
    // included). It runs once, whatever the server answers, and must not use
    // the connection; what it raises is raised once the COMMIT has answered,
    // unless a statement or the COMMIT failed. Without it each statement goes
    // once the one before has answered.
    void ExecuteTransaction(const std::vector<DbStatement>& statements, const std::function<void()>& whileRunning = {});
    // Opens a transaction whose first statement is this one, run as
    // ExecutePrepared runs it: BEGIN and the statement go to the server
    // together and cost one round trip, not two. The setup statements (the
    // planner's settings for the transaction, or the rows the statement reads
    // held, say) run between the two in the same trip, prepared as well, and
    // their answers are dropped. On any error the transaction is rolled back
    // and the error raised.
    DbResult BeginWithPrepared(const DbStatement& statement, const std::vector<DbStatement>& setup = {});
    // Has what BeginWithPrepared(statement, setup) sends go to the server now,
    // without waiting for its answer: the round trip runs while the caller
    // does other work, and the next BeginWithPrepared of the same statements,
    // text and values, takes the answer from the wire. Any other call first
    // reads and drops it, its transaction rolled back. Sent only from a
    // session with no transaction open, and only for statements the session
    // has prepared already; otherwise nothing is sent (BeginWithPrepared then
    // sends them as ever). A session that could not send them whole ends, as
    // no answer on the wire could be told apart: the next call meets a lost
    // session.
    void SendBeginAhead(const DbStatement& statement, const std::vector<DbStatement>& setup = {});
    // The opening sent ahead that no BeginWithPrepared took, rolled back
    // without waiting, as RollbackWithoutWaiting does: for the end of the
    // work it was sent for.
    void DropBeginAhead() noexcept;
    // True while a transaction is open, a failed one too. An opening sent
    // ahead opens none until BeginWithPrepared takes it.
    bool InTransaction();
    // Rolls back the open transaction, if any, without waiting for the
    // server's answer, which the connection's next call collects: a
    // transaction ended after a look-up that led nowhere costs no round trip
    // of its own. Never raises: a session broken meanwhile fails that next
    // call.
    void RollbackWithoutWaiting() noexcept;
    // Rolls back the open transaction, if any, and returns once the server
    // has answered: whatever it held is free for other sessions by then, as
    // before the caller tells anyone what happened. Never raises: a session
    // broken meanwhile fails the next call, and holds nothing any more.
    void Rollback() noexcept;

    // Changes the wire encoding of the open session.
    void SetClientEncoding(const std::string& encoding);
    // The wire encoding in use (as the server names it).
    std::string ClientEncoding() const;
    // The server process serving this session; 0 when not connected.
    int ServerProcessId() const;

private:
    // What BeginWithPrepared sends first: the statement and the setup
    // statements before it.
    struct Opening {
        DbStatement statement;
        std::vector<DbStatement> setup;
    };
    // Opens a session with the settings and this password (none when empty).
    void Open(const std::string& password);
    // sqlState: the server's code of a refused statement, when it gave one.
    [[noreturn]] void RaiseError(const std::string& message, const char* sqlState = nullptr) const;
    DbResult Run(const DbStatement& statement, bool prepared);
    // The statements and a COMMIT sent in pipeline mode, in one sync group,
    // their answers left for GroupAnswer; false when the client library
    // refused one.
    bool SendScript(const std::vector<DbStatement>& statements);
    // A COMMIT that the server answered otherwise (ROLLBACK) raised.
    void CheckCommit(const DbResult& commit) const;
    // ROLLBACK sent in a sync group of its own, its answer left on the wire.
    void SendRollback() noexcept;
    // The answers left on the wire (an opening sent ahead, rolled back) read
    // and dropped, and the pipeline left.
    void CollectPending() noexcept;
    // The results of the next sync group of the pipeline, each handed to take,
    // which owns it; stops early when the session ends.
    void ReadToSync(const std::function<void(PGresult*)>& take);
    // The statement's text and values in the session's encoding.
    struct Encoded;
    Encoded Encode(const DbStatement& statement, const std::string& encoding) const;
    // The setup statements, then the statement.
    std::vector<Encoded> EncodeOpening(const DbStatement& statement, const std::vector<DbStatement>& setup) const;
    // BEGIN and the opening's statements, by their prepared names, then the
    // sync; false when the client library refused one.
    bool SendOpening(const std::vector<Encoded>& opening, const std::vector<std::string>& names);
    // The answers of a sync group of that many commands, up to its sync: the
    // last command's, or the first error raised (a command after a failed one
    // is skipped), the transaction rolled back.
    DbResult GroupAnswer(size_t count, bool sent);
    // ROLLBACK, any error of its own dropped: the first error is the one
    // worth reporting.
    void RollbackAfterError();
    // The name of the session's prepared statement for sql, prepared now when
    // there is none yet.
    const std::string& PreparedName(const std::string& sql, int parameterCount);
    // The result, or the error it carries raised.
    DbResult Checked(PGresult* raw, const std::string& encoding) const;

    DbSettings settings_;
    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_;
    // Sync groups whose answers are on the wire, to be dropped.
    int unread_ = 0;
    // The opening sent ahead, while a BeginWithPrepared may still take it:
    // then the only group on the wire.
    std::optional<Opening> ahead_;
};

}  // namespace quorlen::platform
