#pragma once
// A scratch store database per test on the cluster that scripts/pg-cluster
// starts (QUORLEN_TEST_PG). Each test gets its own database with the store
// schema, so tests run in parallel without seeing each other's rows. Without
// the variable the tests skip, except under CI, where they fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/db/DbConnection.h"

namespace quorlen::test {

// The cluster's settings from QUORLEN_TEST_PG; none when it is not set.
std::optional<platform::DbSettings> TestClusterSettings();

// A scratch store database on the cluster, made with the store schema and
// dropped when the object goes: the tests' (below) and the benchmarks'.
class ScratchStoreDatabase {
public:
    explicit ScratchStoreDatabase(const platform::DbSettings& cluster);
    ~ScratchStoreDatabase();
    ScratchStoreDatabase(const ScratchStoreDatabase&) = delete;
    ScratchStoreDatabase& operator=(const ScratchStoreDatabase&) = delete;

    // Client encoding WIN1252, as the store's.
    const platform::DbSettings& Settings() const { return settings_; }
    // Runs trusted SQL (several statements allowed) as the cluster's superuser.
    void RunSql(const std::string& sql) const;

private:
    platform::DbSettings cluster_;
    platform::DbSettings settings_;
};

class StoreTestDatabase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Settings of the scratch database (client encoding WIN1252, as the store's).
    const platform::DbSettings& Settings() const { return settings_; }
    // Runs trusted SQL of the test (several statements allowed) as the cluster's superuser.
    void RunSql(const std::string& sql) const;
    void RunSqlFile(const std::filesystem::path& file) const;
    // Ends the server process of the session (as an administrator's kill).
    void TerminateSession(int serverProcessId) const;
    // Waits, up to a minute, until the session of the server process meets
    // the condition on its row of pg_stat_activity ("wait_event_type =
    // 'Lock'", say); false when it never did, the session ended first or, when
    // given, giveUp said so first.
    bool AwaitSession(int serverProcessId, const std::string& condition,
                      const std::function<bool()>& giveUp = {}) const;
    // What another workstation meets when it asks, without waiting, to hold
    // the rows of the table that meet the condition (SELECT ... FOR UPDATE
    // NOWAIT, let go at once): "free" when it got them, else the SQLSTATE of
    // the refusal ("55P03" while another transaction holds one of them).
    std::string TryToHold(const std::string& table, const std::string& condition) const;

private:
    std::unique_ptr<ScratchStoreDatabase> scratch_;
    platform::DbSettings settings_;
};

// Writes libpq's password file (the form of ~/.pgpass, for PGPASSFILE) as
// folder/pgpass, mode 0600 as libpq requires: one line giving the password
// of settings for their host, port and user, on any database.
std::filesystem::path WritePasswordFile(const std::filesystem::path& folder, const platform::DbSettings& settings);

// A second scratch database on the same cluster, in the part of the maker's
// central database of fiscal XMLs: the table TQXMLNFE (its date a timestamp),
// in the server encoding given (LATIN1, or UTF8 as some central servers are).
// Dropped with the object. Use it inside a StoreTestDatabase test.
class CentralTestDatabase {
public:
    explicit CentralTestDatabase(const std::string& encoding = "LATIN1");
    ~CentralTestDatabase();
    CentralTestDatabase(const CentralTestDatabase&) = delete;
    CentralTestDatabase& operator=(const CentralTestDatabase&) = delete;

    const platform::DbSettings& Settings() const { return settings_; }
    void RunSql(const std::string& sql) const;

private:
    platform::DbSettings settings_;
};

}  // namespace quorlen::test
