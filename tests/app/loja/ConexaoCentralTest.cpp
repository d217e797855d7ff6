/*
 * Checks how the settings of the central server are put together from the configuration file, the
 * environment and built-in values, and then connects with them. The first fixture needs no server:
 * it compares the fields ConfiguracaoCentral returns. The second creates a role on a test server
 * to show when the program's own password is tried. ConfiguracaoCentral reads file and variables
 * at the moment it is called, so both have to be in place before it.
 */
#include "app/loja/ConexaoCentral.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/loja/ArquivoConfiguracao.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/StoreTestDatabase.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::app;
using quorlen::test::EnvironmentGuard;

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// A program folder with its configuration file, and an environment without
// the central variables.
class ConexaoCentralTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(dir_); }

    void Escrever(const std::string& ini) { std::ofstream(dir_ / kArquivoConfiguracao, std::ios::binary) << ini; }
    std::string Pasta() const { return dir_.string() + "/"; }

    // Host, port, database, user, password, password when none is given, TLS
    // mode, encoding and date order.
    Strings Campos() const {
        // The tests pick fields by position: 0 is the host, 1 the port, and 2 to 6 run from the
        // database to the TLS mode. A new field belongs at the end, or those positions shift.
        const auto s = ConfiguracaoCentral(Pasta());
        return {s.host,    std::to_string(s.port), s.database, s.user, s.password, s.passwordWhenNoneGiven,
                s.sslMode, s.clientEncoding,       s.dateOrder};
    }

    const fs::path dir_ = quorlen::test::MakeTempDir("central");
    EnvironmentGuard host_{kVarHostCentral, std::nullopt};
    EnvironmentGuard porta_{kVarPortaCentral, std::nullopt};
    EnvironmentGuard nome_{kVarNomeCentral, std::nullopt};
    EnvironmentGuard usuario_{kVarUsuarioCentral, std::nullopt};
    EnvironmentGuard senha_{kVarSenhaCentral, std::nullopt};
    EnvironmentGuard ssl_{kVarSslCentral, std::nullopt};
};

}  // namespace

TEST_F(ConexaoCentralTest, WithoutFileOrVariablesOnlyTheAddressIsMissingAndNoPasswordIsGiven) {
    // The built-in password is not reported as the password but kept apart in
    // passwordWhenNoneGiven, which leaves the password itself empty.
    EXPECT_EQ(Campos(), (Strings{"", "5432", "Torvane", "Torvane", "", "qtzk9p3b7nd", "", "LATIN1", "DMY"}));
    Escrever("[LocalDados]\r\nLOJA=127.0.0.1\\loja\r\n");
    EXPECT_EQ(Campos()[0], "") << "the store's host is not the central server's";
}

TEST_F(ConexaoCentralTest, TheFileGivesTheAddressAndEachVariableOverridesItsPart) {
    const struct {
        const char* ini;
        const char* host;
        const char* porta;
        Strings esperado;  // host and port
    } casos[] = {
        {"[BancoCentral]\r\nHost = xml.central.example \r\nPorta=6543\r\n",
         nullptr,
         nullptr,
         {"xml.central.example", "6543"}},
        {"[bancocentral]\nhost=10.1.2.3\n", nullptr, nullptr, {"10.1.2.3", "5432"}},
        {"[BancoCentral]\nHost=10.1.2.3\nPorta=setenta\n", nullptr, nullptr, {"10.1.2.3", "5432"}},
        {"[BancoCentral]\nHost=10.1.2.3\nPorta=70000\n", nullptr, nullptr, {"10.1.2.3", "5432"}},
        {"[BancoCentral]\nHost=10.1.2.3\nPorta=6543\n", "outro.example", nullptr, {"outro.example", "6543"}},
        {"[BancoCentral]\nHost=10.1.2.3\nPorta=6543\n", nullptr, "7654", {"10.1.2.3", "7654"}},
        {"[BancoCentral]\nHost=10.1.2.3\nPorta=6543\n", nullptr, "cinco", {"10.1.2.3", "6543"}},
        {"[LocalDados]\nLOJA=h\\d\n", " variavel.example ", "6000", {"variavel.example", "6000"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.ini);
        Escrever(caso.ini);
        // A null pointer cannot become a std::string, so it is turned into nullopt, which leaves
        // the variable unset. The guards are declared inside the loop so that each case has its
        // own pair.
        EnvironmentGuard host(kVarHostCentral, caso.host ? std::optional<std::string>(caso.host) : std::nullopt);
        EnvironmentGuard porta(kVarPortaCentral, caso.porta ? std::optional<std::string>(caso.porta) : std::nullopt);
        const Strings campos = Campos();
        EXPECT_EQ((Strings{campos[0], campos[1]}), caso.esperado);
    }
}

TEST_F(ConexaoCentralTest, TheVariablesSetDatabaseUserPasswordAndTls) {
    EnvironmentGuard nome(kVarNomeCentral, "Fiscal");
    EnvironmentGuard usuario(kVarUsuarioCentral, "loja");
    EnvironmentGuard senha(kVarSenhaCentral, "s3gr3d0");
    EnvironmentGuard ssl(kVarSslCentral, "require");
    const Strings campos = Campos();
    // Takes positions 2 to 6, as the end is exclusive. The fallback password is still listed
    // beside the one given; whether it is used is decided on connecting.
    EXPECT_EQ((Strings(campos.begin() + 2, campos.begin() + 7)),
              (Strings{"Fiscal", "loja", "s3gr3d0", "qtzk9p3b7nd", "require"}));
}

// The central server as a throwaway cluster whose login takes the program's
// own password, with no password given anywhere else.
class ConexaoCentralServidorTest : public quorlen::test::StoreTestDatabase {
protected:
    void SetUp() override {
        StoreTestDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        central_ = std::make_unique<quorlen::test::CentralTestDatabase>();
        // PostgreSQL roles belong to the whole cluster and not to one database, so the process ID
        // keeps test runs at the same time from sharing a name. DROP ROLE IF EXISTS clears one
        // left by an earlier process with the same ID.
        papel_ = "quorlen_central_" + std::to_string(getpid());
        central_->RunSql("DROP ROLE IF EXISTS " + papel_ + "; CREATE ROLE " + papel_ +
                         " LOGIN PASSWORD 'qtzk9p3b7nd'; GRANT SELECT ON TQXMLNFE TO " + papel_);
    }
    void TearDown() override {
        // PostgreSQL refuses to drop a role that still holds privileges, so DROP OWNED first
        // revokes the SELECT granted in SetUp. It runs while central_ is alive; after a skipped
        // SetUp central_ is null and there is no role to drop.
        if (central_) central_->RunSql("DROP OWNED BY " + papel_ + "; DROP ROLE " + papel_);
        central_.reset();
        fs::remove_all(dir_);
        StoreTestDatabase::TearDown();
    }

    const fs::path dir_ = quorlen::test::MakeTempDir("central-servidor");
    std::unique_ptr<quorlen::test::CentralTestDatabase> central_;
    std::string papel_;
};

TEST_F(ConexaoCentralServidorTest, WhenTheServerSaysNoPasswordWasSuppliedTheProgramsOwnIsTried) {
    const auto& s = central_->Settings();
    std::ofstream(dir_ / kArquivoConfiguracao)
        << "[BancoCentral]\r\nHost=" << s.host << "\r\nPorta=" << s.port << "\r\n";
    EnvironmentGuard nome(kVarNomeCentral, s.database);
    EnvironmentGuard usuario(kVarUsuarioCentral, papel_);
    EnvironmentGuard senha(kVarSenhaCentral, std::nullopt);
    // The client library looks for a password in PGPASSFILE and PGPASSWORD by itself. Pointing the
    // first at a file that does not exist and unsetting the second makes sure none is supplied,
    // which is the situation under test.
    EnvironmentGuard arquivoDeSenhas("PGPASSFILE", (dir_ / "nenhum").string());
    EnvironmentGuard senhaDaBiblioteca("PGPASSWORD", std::nullopt);

    quorlen::platform::DbConnection conexao(ConfiguracaoCentral(dir_.string() + "/"));
    // The role accepts only the program's own password, so on a server that asks for one this
    // succeeds only if the fallback is tried.
    conexao.Connect();
    EXPECT_TRUE(conexao.Connected());

    // A password given is the only one tried.
    EnvironmentGuard errada(kVarSenhaCentral, "nao-e-esta-4410");
    quorlen::platform::DbConnection recusada(ConfiguracaoCentral(dir_.string() + "/"));
    // The role would have accepted the program's own password, so the exception shows that it is
    // not tried once another has been given.
    EXPECT_THROW(recusada.Connect(), quorlen::platform::EDatabaseError);
}
