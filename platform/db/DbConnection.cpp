/*
 * Runs SQL over one libpq session, either statement by statement or as pipelined groups that save
 * round trips. A group ends in a sync, and its answers must be read up to that sync before
 * ordinary calls work again. unread_ counts groups whose answers nobody has read yet, ahead_
 * remembers a transaction opening sent before it was asked for, and prepared_ maps SQL text to
 * statement names of this session. Calls that need a quiet session go through CollectPending
 * first, which drops an unused opening, reads what is owed and leaves pipeline mode.
 */
#include "platform/db/DbConnection.h"

#include <libpq-fe.h>

#include <exception>
#include <utility>

#include "platform/Text.h"
#include "platform/db/DbEncoding.h"
#include "platform/db/DbError.h"

namespace quorlen::platform {
namespace {

// Kept in lower case because RaiseError looks for it in a lower-cased message.
constexpr const char* kLostConnection = "no connection to the server";
// What a COMMIT of a transaction that had failed before it is answered with.
constexpr const char* kRolledBack =
    "the transaction had failed before its COMMIT and was rolled back: nothing of it was kept";
constexpr const char* kInFailedTransaction = "25P02";

// The SQLSTATEs of failures the server gives no code for.
constexpr const char* kPasswordRefused = "28P01";
constexpr const char* kCannotConnect = "08001";
constexpr const char* kNoSession = "08003";
constexpr const char* kSessionBroken = "08006";

// The server's notices (such as "there is no transaction in progress") are
// not errors and must not reach the program's output.
void IgnoreNotice(void*, const char*) {}

}  // namespace

// Closing the session makes the server roll back a transaction still open.
DbConnection::~DbConnection() { Disconnect(); }

void DbConnection::Connect() {
    if (Connected()) return;
    Open(settings_.password);
    // The second password is tried only when the server asked for one and none was available, not
    // when the one given was refused.
    if (!Connected() && PQconnectionNeedsPassword(conn_) && !settings_.passwordWhenNoneGiven.empty())
        Open(settings_.passwordWhenNoneGiven);
    if (!Connected()) {
        // The text belongs to conn_, so it is copied before Disconnect frees the connection.
        const std::string message = Trim(PQerrorMessage(conn_));
        const char* sqlState = PQconnectionUsedPassword(conn_) ? kPasswordRefused : kCannotConnect;
        Disconnect();
        throw EDatabaseError(message, sqlState);
    }
    // The processor belongs to one connection object, so it is set again after each successful
    // opening.
    PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
}

void DbConnection::Open(const std::string& password) {
    Disconnect();
    // The arrays below hold bare pointers into strings, so port and options are named locals that
    // live until the connect call; a temporary passed to add would leave its pointer dangling.
    const std::string port = std::to_string(settings_.port);
    std::vector<const char*> keys;
    std::vector<const char*> values;
    auto add = [&](const char* key, const std::string& value) {
        // A setting left out falls back to libpq's own default, such as an environment variable.
        if (value.empty()) return;
        keys.push_back(key);
        values.push_back(value.c_str());
    };
    add("host", settings_.host);
    add("port", port);
    add("dbname", settings_.database);
    add("user", settings_.user);
    add("password", password);
    add("client_encoding", settings_.clientEncoding);
    add("sslmode", settings_.sslMode);
    // Dates leave the server in one known form, whatever the server's default.
    const std::string options = "-c DateStyle=ISO," + settings_.dateOrder;
    // With dateOrder "DMY" the option reads "-c DateStyle=ISO,DMY".
    add("options", options);
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // Waits until the session is up or has failed. A failure still gives a connection object,
    // which holds the message Connect reads. The 0 keeps dbname a plain name instead of a
    // connection string.
    conn_ = PQconnectdbParams(keys.data(), values.data(), 0);
}

void DbConnection::Disconnect() {
    if (conn_ != nullptr) PQfinish(conn_);
    conn_ = nullptr;
    // Prepared statements live and die with their session.
    prepared_.clear();
    // Answers owed by the closed session will not come. A count carried over to the next one would
    // leave ReadToSync looping for a sync that was not sent.
    unread_ = 0;
    ahead_.reset();
}

// Reads libpq's local state without asking the server, so a session cut from the other side counts
// as connected until a call fails on it.
bool DbConnection::Connected() const { return conn_ != nullptr && PQstatus(conn_) == CONNECTION_OK; }

// Does not return. While the session stands the failure is the statement's and keeps its SQLSTATE;
// otherwise it becomes EConnectionLost. A message that lacks the phrase gets it in front:
// "timeout" becomes "no connection to the server: timeout".
void DbConnection::RaiseError(const std::string& message, const char* sqlState) const {
    std::string text = DbTextToUtf8(Trim(message), ClientEncoding());
    if (Connected()) throw EDatabaseError(text, sqlState != nullptr ? sqlState : "");
    if (Pos(kLostConnection, LowerCaseAscii(text)) == 0)
        text = std::string(kLostConnection) + (text.empty() ? "" : ": " + text);
    // A broken session is a failure of the connection, whatever the server
    // said last (an administrator's shutdown, say); its message keeps that.
    throw EConnectionLost(text, conn_ == nullptr ? kNoSession : kSessionBroken);
}

DbResult DbConnection::Execute(const DbStatement& statement) { return Run(statement, false); }

DbResult DbConnection::ExecutePrepared(const DbStatement& statement) { return Run(statement, true); }

// A statement in the client encoding, ready for libpq. An absent parameter is SQL NULL and becomes
// a null pointer. The pointers lead into parameters of the same object, so a copy would still
// point into its source.
struct DbConnection::Encoded {
    std::string sql;
    std::vector<std::optional<std::string>> parameters;
    std::vector<const char*> pointers;
    int Count() const { return static_cast<int>(pointers.size()); }
};

DbConnection::Encoded DbConnection::Encode(const DbStatement& statement, const std::string& encoding) const {
    Encoded encoded{Utf8ToDbText(statement.ParameterisedSql(), encoding), {}, {}};
    // Each value converted from where it is: the XML of a document, the
    // largest of them, is copied once, not twice.
    for (const DbValue* value : statement.Values()) {
        encoded.parameters.push_back(value->GetKind() == DbValue::Kind::Null
                                         ? std::nullopt
                                         : std::optional<std::string>(Utf8ToDbText(value->Raw(), encoding)));
    }
    // Taken only once the list is complete: a push_back that reallocates moves the strings, and a
    // short one keeps its characters inside itself, so earlier pointers would dangle.
    for (const auto& parameter : encoded.parameters)
        encoded.pointers.push_back(parameter ? parameter->c_str() : nullptr);
    return encoded;
}

DbResult DbConnection::Run(const DbStatement& statement, bool prepared) {
    // The synchronous calls below are refused in pipeline mode, so earlier groups are read out
    // first. This also rolls back an opening sent ahead.
    CollectPending();
    if (conn_ == nullptr) RaiseError({});
    const std::string encoding = ClientEncoding();
    const Encoded e = Encode(statement, encoding);
    PGresult* raw = nullptr;
    if (prepared) {
        // The null lengths and formats mean text parameters that end at their first zero byte.
        // PreparedName may make a round trip of its own the first time it sees the SQL.
        raw = PQexecPrepared(conn_, PreparedName(e.sql, e.Count()).c_str(), e.Count(), e.pointers.data(), nullptr,
                             nullptr, 0);
    } else {
        raw = PQexecParams(conn_, e.sql.c_str(), e.Count(), nullptr, e.pointers.data(), nullptr, nullptr, 0);
    }
    return Checked(raw, encoding);
}

const std::string& DbConnection::PreparedName(const std::string& sql, int parameterCount) {
    const auto known = prepared_.find(sql);
    if (known != prepared_.end()) return known->second;
    // Names follow the count: "quorlen_1", then "quorlen_2". Entries go only when the session
    // does, so a number is not given twice, and a failed prepare adds no entry and leaves its
    // number free.
    const std::string name = "quorlen_" + std::to_string(prepared_.size() + 1);
    Checked(PQprepare(conn_, name.c_str(), sql.c_str(), parameterCount, nullptr), ClientEncoding());
    return prepared_.emplace(sql, name).first->second;
}

DbResult DbConnection::Checked(PGresult* raw, const std::string& encoding) const {
    if (raw == nullptr) RaiseError(PQerrorMessage(conn_));
    // The result is wrapped before its status is read, since nothing here clears raw by hand when
    // an error is raised.
    DbResult result(raw, encoding);
    const ExecStatusType status = PQresultStatus(raw);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        RaiseError(PQresultErrorMessage(raw), PQresultErrorField(raw, PG_DIAG_SQLSTATE));
    return result;
}

void DbConnection::ExecuteTransaction(const std::vector<DbStatement>& statements,
                                      const std::function<void()>& whileRunning) {
    // A transaction already open, such as one from BeginWithPrepared, is taken over and committed
    // here.
    if (!InTransaction()) Execute(DbStatement("BEGIN"));
    std::exception_ptr workFailure;
    try {
        if (whileRunning) {
            const bool sent = SendScript(statements);
            try {
                // Runs while the server works through the group. It must not use this connection,
                // which is in pipeline mode with answers outstanding.
                whileRunning();
            } catch (...) {
                // Held back so that the answers are still read. The COMMIT is already on its way,
                // so a failure of this work does not undo the transaction; it is raised at the end
                // unless a database error comes first.
                workFailure = std::current_exception();
            }
            // One answer for each statement and one for the COMMIT: three statements make four.
            CheckCommit(GroupAnswer(statements.size() + 1, sent));
        } else {
            for (const DbStatement& statement : statements) Execute(statement);
            CheckCommit(Execute(DbStatement("COMMIT")));
        }
    } catch (const EDatabaseError&) {
        // A COMMIT refused has ended its transaction by itself, and the
        // ROLLBACK finds none.
        RollbackAfterError();
        throw;
    }
    if (workFailure) std::rethrow_exception(workFailure);
}

bool DbConnection::SendScript(const std::vector<DbStatement>& statements) {
    if (PQenterPipelineMode(conn_) != 1) RaiseError(PQerrorMessage(conn_));
    const std::string encoding = ClientEncoding();
    bool sent = true;
    for (auto statement = statements.begin(); statement != statements.end() && sent; ++statement) {
        const Encoded e = Encode(*statement, encoding);
        // libpq copies the values into its own buffer before returning, so the encoded statement
        // may go at the end of each turn.
        sent = PQsendQueryParams(conn_, e.sql.c_str(), e.Count(), nullptr, e.pointers.data(), nullptr, nullptr, 0) == 1;
    }
    // The COMMIT shares the group's single sync, so after a failed statement the server skips it
    // too and the transaction stays open as failed until a ROLLBACK.
    if (sent) sent = PQsendQueryParams(conn_, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    return sent && PQpipelineSync(conn_) == 1;
}

void DbConnection::CheckCommit(const DbResult& commit) const {
    // A COMMIT in a failed transaction is no error to the server: it answers with the tag
    // ROLLBACK. Without this test the lost work would pass for saved.
    if (commit.CommandTag() != "COMMIT") RaiseError(kRolledBack, kInFailedTransaction);
}

void DbConnection::ReadToSync(const std::function<void(PGresult*)>& take) {
    // In pipeline mode a null only ends one statement's results; the sync's
    // own result ends the group.
    while (Connected()) {
        // Two statements read as result, null, result, null, sync. A group with its sync must be
        // outstanding, or the nulls would go on without end; a broken session ends the loop early.
        PGresult* raw = PQgetResult(conn_);
        if (raw == nullptr) continue;
        if (PQresultStatus(raw) == PGRES_PIPELINE_SYNC) {
            PQclear(raw);
            return;
        }
        // The callee takes over the result and must clear it or keep it owned.
        take(raw);
    }
}

// With no transaction open, ROLLBACK gives only a warning, which IgnoreNotice drops, so a second
// call after the same error does no harm.
void DbConnection::RollbackAfterError() {
    if (!Connected()) return;
    try {
        Execute(DbStatement("ROLLBACK"));
    } catch (const EDatabaseError&) {
        // The first error is the one worth reporting.
    }
}

std::vector<DbConnection::Encoded> DbConnection::EncodeOpening(const DbStatement& statement,
                                                               const std::vector<DbStatement>& setup) const {
    const std::string encoding = ClientEncoding();
    // Moving an Encoded keeps its values where its pointers point, as a
    // vector's move leaves its elements in place.
    std::vector<Encoded> opening;
    // The setup statements go before the main one, whose answer must be the last since GroupAnswer
    // returns that one.
    for (const DbStatement& s : setup) opening.push_back(Encode(s, encoding));
    opening.push_back(Encode(statement, encoding));
    return opening;
}

bool DbConnection::SendOpening(const std::vector<Encoded>& opening, const std::vector<std::string>& names) {
    // The session must already be in pipeline mode, and names must match opening position by
    // position.
    bool sent = PQsendQueryParams(conn_, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    for (size_t i = 0; i < opening.size() && sent; ++i)
        sent = PQsendQueryPrepared(conn_, names[i].c_str(), opening[i].Count(), opening[i].pointers.data(), nullptr,
                                   nullptr, 0) == 1;
    return sent && PQpipelineSync(conn_) == 1;
}

DbResult DbConnection::BeginWithPrepared(const DbStatement& statement, const std::vector<DbStatement>& setup) {
    if (conn_ == nullptr) RaiseError({});
    if (ahead_ && ahead_->statement == statement && ahead_->setup == setup) {
        // Cleared before reading: if the group failed, the rollback would otherwise find the
        // opening still marked and count its answers a second time.
        ahead_.reset();
        // BEGIN, the setup and the statement: two setup statements make four answers, the same
        // number the path below expects.
        return GroupAnswer(setup.size() + 2, true);
    }
    CollectPending();
    const std::vector<Encoded> opening = EncodeOpening(statement, setup);
    std::vector<std::string> names;
    // Preparing waits for an answer and cannot be done in pipeline mode, so the names are settled
    // before entering it. A failure here comes before BEGIN.
    for (const Encoded& e : opening) names.push_back(PreparedName(e.sql, e.Count()));
    if (PQenterPipelineMode(conn_) != 1) RaiseError(PQerrorMessage(conn_));
    return GroupAnswer(opening.size() + 1, SendOpening(opening, names));
}

DbResult DbConnection::GroupAnswer(size_t count, bool sent) {
    // Every answer up to the sync's, each statement's followed by a null;
    // the answers of a statement after a failed one say it was skipped.
    const std::string encoding = ClientEncoding();
    std::vector<std::pair<PGresult*, DbResult>> answers;
    if (sent) ReadToSync([&](PGresult* raw) { answers.emplace_back(raw, DbResult(raw, encoding)); });
    // libpq leaves pipeline mode only once the answers are read, and the ROLLBACK in the handler
    // below needs it off.
    PQexitPipelineMode(conn_);
    try {
        // Fewer answers than statements means the session broke before the sync.
        if (!sent || answers.size() != count) RaiseError(PQerrorMessage(conn_));
        // Order matters: the first failed answer carries the real error and SQLSTATE, while those
        // after it only say they were skipped.
        for (const auto& [raw, answer] : answers) {
            const ExecStatusType status = PQresultStatus(raw);
            if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
                RaiseError(PQresultErrorMessage(raw), PQresultErrorField(raw, PG_DIAG_SQLSTATE));
        }
    } catch (const EDatabaseError&) {
        RollbackAfterError();
        throw;
    }
    return answers.back().second;
}

void DbConnection::SendBeginAhead(const DbStatement& statement, const std::vector<DbStatement>& setup) {
    // InTransaction also reads what earlier groups owe, so the answers of this opening will be the
    // next to arrive.
    if (ahead_ || conn_ == nullptr || InTransaction()) return;
    const std::vector<Encoded> opening = EncodeOpening(statement, setup);
    std::vector<std::string> names;
    for (const Encoded& e : opening) {
        const auto known = prepared_.find(e.sql);
        // Preparing would mean waiting, so SQL not yet prepared in this session sends nothing;
        // BeginWithPrepared prepares it when it is called.
        if (known == prepared_.end()) return;
        names.push_back(known->second);
    }
    if (PQenterPipelineMode(conn_) != 1) return;
    if (SendOpening(opening, names)) {
        ahead_ = Opening{statement, setup};
    } else {
        // A group sent in part has no sync to read up to, so the session is given up.
        Disconnect();
    }
}

void DbConnection::DropBeginAhead() noexcept {
    if (!ahead_) return;
    ahead_.reset();
    // The opening becomes a group to read and the rollback a second one, taking unread_ from 0 to
    // 2. With a sync of its own, the rollback runs even when the opening failed.
    ++unread_;
    SendRollback();
}

bool DbConnection::InTransaction() {
    // An opening goes ahead only from a session with no transaction open.
    if (ahead_) return false;
    CollectPending();
    if (conn_ == nullptr) return false;
    const PGTransactionStatusType status = PQtransactionStatus(conn_);
    // A failed transaction counts as open, since it still needs its ROLLBACK.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

void DbConnection::RollbackWithoutWaiting() noexcept {
    // The answer is left for the next call that runs CollectPending.
    if (InTransaction()) SendRollback();
}

void DbConnection::Rollback() noexcept {
    if (!InTransaction()) return;
    SendRollback();
    CollectPending();
}

void DbConnection::SendRollback() noexcept {
    if (PQpipelineStatus(conn_) == PQ_PIPELINE_OFF && PQenterPipelineMode(conn_) != 1) return;
    if (PQsendQueryParams(conn_, "ROLLBACK", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
        PQpipelineSync(conn_) == 1)
        ++unread_;
}

void DbConnection::CollectPending() noexcept {
    // Comes first because it can add to unread_. Pipeline mode is left last, once the answers are
    // read.
    DropBeginAhead();
    // The answers of an opening dropped and of a rollback: their only failure
    // that matters is the session's, which the call that follows meets on
    // its own.
    for (; unread_ > 0; --unread_) ReadToSync(PQclear);
    if (conn_ != nullptr && PQpipelineStatus(conn_) != PQ_PIPELINE_OFF) PQexitPipelineMode(conn_);
}

void DbConnection::SetClientEncoding(const std::string& encoding) {
    CollectPending();
    if (conn_ == nullptr) RaiseError({});
    // libpq runs this as a query of its own, so pipeline mode must be off; a result other than 0
    // is a failure.
    if (PQsetClientEncoding(conn_, encoding.c_str()) != 0) RaiseError(PQerrorMessage(conn_));
}

std::string DbConnection::ClientEncoding() const {
    if (conn_ == nullptr) return {};
    return pg_encoding_to_char(PQclientEncoding(conn_));
}

int DbConnection::ServerProcessId() const { return conn_ == nullptr ? 0 : PQbackendPID(conn_); }

}  // namespace quorlen::platform
