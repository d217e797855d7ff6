/*
 * Makes and drops throwaway PostgreSQL databases through libpq, and gives a test a second,
 * administrative view of the same cluster. The environment variable is parsed into settings; a
 * connection to the database named there issues CREATE and DROP, and later SQL reaches the new
 * database over a fresh connection per call. The fixture owns its scratch database from SetUp to
 * TearDown, so its SQL helpers work only between the two. Failed connections and statements raise
 * std::runtime_error, which the destructors swallow; TryToHold instead returns a refused lock as
 * text.
 */
#include "tests/support/StoreTestDatabase.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

// One deleter for both libpq handles, chosen by overload, so that they are freed when an exception
// leaves the function too.
struct PqFree {
    void operator()(PGconn* c) const { PQfinish(c); }
    void operator()(PGresult* r) const { PQclear(r); }
};

// Connects to whatever database the settings name, so it serves the cluster and the scratch
// databases alike. It does not apply clientEncoding, which is why the RunSql methods set an
// encoding themselves.
std::unique_ptr<PGconn, PqFree> ConnectAdmin(const platform::DbSettings& s) {
    // Kept in a variable because values stores only the pointer, which must stay good until the
    // connect call below.
    const std::string port = std::to_string(s.port);
    const char* keys[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char* values[] = {s.host.c_str(), port.c_str(),       s.database.c_str(),
                            s.user.c_str(), s.password.c_str(), nullptr};
    // The arrays are read in step up to the nullptr; the final 0 takes dbname as a plain name,
    // never as a connection string.
    std::unique_ptr<PGconn, PqFree> conn(PQconnectdbParams(keys, values, 0));
    if (PQstatus(conn.get()) != CONNECTION_OK) {
        throw std::runtime_error("test cluster: " + std::string(PQerrorMessage(conn.get())));
    }
    // Drops notices, such as the one from DROP DATABASE IF EXISTS on a missing name, which libpq
    // would print to stderr.
    PQsetNoticeProcessor(
        conn.get(), [](void*, const char*) {}, nullptr);
    return conn;
}

// Several statements in one call run as a single transaction unless the text itself has BEGIN or
// COMMIT, and the first error stops the rest. CREATE and DROP DATABASE refuse to run in a
// transaction block, so each goes in a call of its own.
void Exec(PGconn* conn, const std::string& sql) {
    std::unique_ptr<PGresult, PqFree> result(PQexec(conn, sql.c_str()));
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw std::runtime_error("test cluster: " + std::string(PQerrorMessage(conn)));
    }
}

// The process id separates test binaries running in parallel and the counter separates databases
// within one: process 4242 gets quorlen_t4242_1, then quorlen_t4242_2.
std::string UniqueDatabaseName() {
    static std::atomic<int> counter{0};
    return "quorlen_t" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

}  // namespace

std::optional<platform::DbSettings> TestClusterSettings() {
    const char* text = std::getenv("QUORLEN_TEST_PG");
    if (text == nullptr || *text == '\0') return std::nullopt;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(text, &error);
    if (options == nullptr) {
        std::string message = error != nullptr ? error : "invalid";
        PQfreemem(error);
        throw std::runtime_error("QUORLEN_TEST_PG: " + message);
    }
    platform::DbSettings settings;
    // The list holds every option libpq knows, with a null value for those the text leaves out;
    // these keep the defaults of DbSettings.
    for (PQconninfoOption* o = options; o->keyword != nullptr; ++o) {
        if (o->val == nullptr) continue;
        const std::string key = o->keyword;
        if (key == "host") settings.host = o->val;
        if (key == "port") settings.port = std::atoi(o->val);
        if (key == "dbname") settings.database = o->val;
        if (key == "user") settings.user = o->val;
        if (key == "password") settings.password = o->val;
    }
    PQconninfoFree(options);
    return settings;
}

ScratchStoreDatabase::ScratchStoreDatabase(const platform::DbSettings& cluster) : cluster_(cluster) {
    settings_ = cluster;
    settings_.database = UniqueDatabaseName();
    settings_.clientEncoding = "WIN1252";
    auto admin = ConnectAdmin(cluster_);
    // Process ids come round again, so a killed run may have left this name behind. FORCE ends
    // sessions still connected, which would otherwise block the drop.
    Exec(admin.get(), "DROP DATABASE IF EXISTS " + settings_.database + " WITH (FORCE)");
    // Only template0 may be copied with another encoding or locale than its own, and the C locale
    // goes with any encoding.
    Exec(admin.get(), "CREATE DATABASE " + settings_.database +
                          " ENCODING 'WIN1252' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0");
    RunSql(ReadFile(ResourcePath("store-schema.sql")));
}

ScratchStoreDatabase::~ScratchStoreDatabase() {
    try {
        auto admin = ConnectAdmin(cluster_);
        Exec(admin.get(), "DROP DATABASE IF EXISTS " + settings_.database + " WITH (FORCE)");
    } catch (const std::exception&) {
        // A cluster already gone leaves nothing to drop.
    }
}

void ScratchStoreDatabase::RunSql(const std::string& sql) const {
    auto conn = ConnectAdmin(settings_);
    // The SQL text is UTF-8; the server converts it to the database's encoding and raises an error
    // for a character that has no place there.
    Exec(conn.get(), "SET client_encoding = 'UTF8'");
    Exec(conn.get(), sql);
}

void StoreTestDatabase::SetUp() {
    auto cluster = TestClusterSettings();
    if (!cluster) {
        // FAIL and GTEST_SKIP both return from SetUp, so cluster is read below only when it holds
        // settings.
        if (std::getenv("CI") != nullptr) FAIL() << "QUORLEN_TEST_PG is not set (start scripts/pg-cluster)";
        GTEST_SKIP() << "QUORLEN_TEST_PG is not set";
    }
    scratch_ = std::make_unique<ScratchStoreDatabase>(*cluster);
    settings_ = scratch_->Settings();
}

void StoreTestDatabase::TearDown() { scratch_.reset(); }

void StoreTestDatabase::RunSql(const std::string& sql) const { scratch_->RunSql(sql); }

void StoreTestDatabase::RunSqlFile(const std::filesystem::path& file) const { RunSql(ReadFile(file)); }

CentralTestDatabase::CentralTestDatabase(const std::string& encoding) {
    auto cluster = TestClusterSettings();
    if (!cluster) throw std::runtime_error("QUORLEN_TEST_PG is not set");
    settings_ = *cluster;
    settings_.database = UniqueDatabaseName() + "_central";
    auto admin = ConnectAdmin(*cluster);
    Exec(admin.get(), "CREATE DATABASE " + settings_.database + " ENCODING '" + encoding +
                          "' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0");
    // Unquoted names fold to lower case, so the catalogue lists this table as tqxmlnfe.
    RunSql(
        "CREATE TABLE TQXMLNFE ( SR_RECNO SERIAL PRIMARY KEY, CFICGCXML VARCHAR(14), CFIDTEXML TIMESTAMP, "
        "CFIARQXML TEXT, CFICHVXML VARCHAR(44), CFICNDXML VARCHAR(14), CFIVERXML VARCHAR(8), CFISERXML INTEGER, "
        "CFINUMXML INTEGER, CFINCLXML VARCHAR(40), CFIVALXML NUMERIC(15,2), CFIOPEXML VARCHAR(1), "
        "CFITIPXML VARCHAR(3) )");
}

CentralTestDatabase::~CentralTestDatabase() {
    try {
        // The object keeps only its own database's settings, so the variable must still be set
        // here.
        auto admin = ConnectAdmin(*TestClusterSettings());
        Exec(admin.get(), "DROP DATABASE IF EXISTS " + settings_.database + " WITH (FORCE)");
    } catch (const std::exception&) {
        // The cluster is thrown away with the build.
    }
}

void CentralTestDatabase::RunSql(const std::string& sql) const {
    auto conn = ConnectAdmin(settings_);
    Exec(conn.get(), "SET client_encoding = 'UTF8'");
    Exec(conn.get(), sql);
}

std::filesystem::path WritePasswordFile(const std::filesystem::path& folder, const platform::DbSettings& settings) {
    // A colon or a backslash inside a field is escaped with a backslash.
    const auto field = [](const std::string& text) {
        std::string escaped;
        for (const char c : text) {
            if (c == ':' || c == '\\') escaped += '\\';
            escaped += c;
        }
        return escaped;
    };
    const std::filesystem::path file = folder / "pgpass";
    // Made private before the password goes in.
    std::ofstream(file, std::ios::trunc).close();
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::ofstream(file, std::ios::trunc) << field(settings.host) << ":" << settings.port
                                         << ":*:" << field(settings.user) << ":" << field(settings.password) << "\n";
    return file;
}

void StoreTestDatabase::TerminateSession(int serverProcessId) const {
    auto cluster = TestClusterSettings();
    auto admin = ConnectAdmin(*cluster);
    // The second argument makes the server wait up to 10,000 ms for the process to end, rather
    // than return once it is signalled.
    Exec(admin.get(), "SELECT pg_terminate_backend(" + std::to_string(serverProcessId) + ", 10000)");
}

bool StoreTestDatabase::AwaitSession(int serverProcessId, const std::string& condition,
                                     const std::function<bool()>& giveUp) const {
    auto cluster = TestClusterSettings();
    auto admin = ConnectAdmin(*cluster);
    // The cast yields "1" or "0". A condition that is NULL, as wait_event_type = 'Lock' is while
    // the session waits for nothing, comes back as an empty text and counts as not yet met.
    const std::string sql =
        "SELECT ( " + condition + " )::INTEGER FROM pg_stat_activity WHERE pid = " + std::to_string(serverProcessId);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < limit && !(giveUp && giveUp())) {
        // Each poll is a transaction of its own; inside one long transaction pg_stat_activity
        // would keep showing its first snapshot.
        std::unique_ptr<PGresult, PqFree> result(PQexec(admin.get(), sql.c_str()));
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
            throw std::runtime_error("test cluster: " + std::string(PQerrorMessage(admin.get())));
        if (PQntuples(result.get()) == 0) return false;
        if (std::string(PQgetvalue(result.get(), 0, 0)) == "1") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The transaction is never committed: closing the connection on return rolls it back and frees the
// rows. A condition that matches no row also gives "free".
std::string StoreTestDatabase::TryToHold(const std::string& table, const std::string& condition) const {
    auto conn = ConnectAdmin(settings_);
    Exec(conn.get(), "BEGIN");
    std::unique_ptr<PGresult, PqFree> result(
        PQexec(conn.get(), ("SELECT 1 FROM " + table + " WHERE " + condition + " FOR UPDATE NOWAIT").c_str()));
    if (PQresultStatus(result.get()) == PGRES_TUPLES_OK) return "free";
    // An error raised by libpq itself, such as a lost connection, carries no SQLSTATE, so its
    // message is returned instead.
    const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    return state != nullptr ? state : PQerrorMessage(conn.get());
}

}  // namespace quorlen::test
