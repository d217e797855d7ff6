// What the connection tells of a failure beyond its text, and where it finds a
// password when none is given.
#include "platform/db/DbConnection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/StoreTestDatabase.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::platform;

namespace {

namespace fs = std::filesystem;

class DbConnectionTest : public quorlen::test::StoreTestDatabase {
protected:
    void TearDown() override {
        // The path stays empty in a test that never asked for a folder, and then nothing is
        // removed.
        if (!pasta_.empty()) fs::remove_all(pasta_);
        StoreTestDatabase::TearDown();
    }

    // The failure of the action as "SQLSTATE lost|kept", or what went wrong.
    static std::string Falha(const std::function<void()>& acao) {
        try {
            acao();
        } catch (const EConnectionLost& e) {
            // Caught ahead of EDatabaseError so that a lost session is not reported as kept; an
            // exception of another type escapes and fails the test.
            return e.SqlState() + " lost";
        } catch (const EDatabaseError& e) {
            return e.SqlState() + " kept";
        }
        return "no failure";
    }

    // Made on the first call and returned again afterwards, so a test that needs no folder creates
    // none.
    fs::path Pasta() {
        if (pasta_.empty()) pasta_ = quorlen::test::MakeTempDir("pgpass");
        return pasta_;
    }

    fs::path pasta_;
};

}  // namespace

TEST_F(DbConnectionTest, EachFailureCarriesTheSqlStateOfItsKind) {
    DbConnection sessao(Settings());
    sessao.Connect();
    DbQuery q(sessao);
    // The statement is copied into the action, which runs only later inside Falha; q is shared, so
    // these actions all use one session.
    const auto abrir = [&q](DbStatement sql) { return [&q, sql] { q.Open(sql); }; };
    const auto conectar = [](DbSettings s) { return [s] { DbConnection(s).Connect(); }; };
    DbSettings senhaErrada = Settings();
    senhaErrada.password = "nao-e-esta-4410";
    DbSettings semServidor = Settings();
    semServidor.port = quorlen::test::UnusedLocalPort();

    EXPECT_EQ(Falha(abrir(DbStatement("SELECT 1 / 0"))), "22012 kept");
    // Empty text has no date form at all (22007), while 2024-02-30 is well formed but names a day
    // that does not exist (22008).
    EXPECT_EQ(Falha(abrir(DbStatement("SELECT CAST(").Value(DbValue::Text("")).Sql(" AS DATE)"))), "22007 kept");
    EXPECT_EQ(Falha(abrir(DbStatement("SELECT CAST(").Value(DbValue::Text("2024-02-30")).Sql(" AS DATE)"))),
              "22008 kept");
    EXPECT_EQ(Falha(abrir(DbStatement("SELECT * FROM TQNADACFI"))), "42P01 kept");
    EXPECT_EQ(Falha(conectar(senhaErrada)), "28P01 kept");
    // No session was ever made here, so there was none to lose and the failure counts as kept.
    EXPECT_EQ(Falha(conectar(semServidor)), "08001 kept");
    EXPECT_EQ(Falha([&q] { q.FieldByName("N"); }), " kept") << "a misuse of the layer has no code";

    DbConnection nunca(Settings());
    EXPECT_EQ(Falha([&nunca] { DbQuery(nunca).Open(DbStatement("SELECT 1")); }), "08003 lost");
    // An administrator's shutdown (57P01 from the server) breaks the session.
    TerminateSession(sessao.ServerProcessId());
    // The session behind q is gone from here on, so the checks that need it alive have to come
    // earlier.
    EXPECT_EQ(Falha(abrir(DbStatement("SELECT 1"))), "08006 lost");
}

TEST_F(DbConnectionTest, WithoutAPasswordTheFileOfLibpqAnswersThenTheOneForWhenNoneIsGiven) {
    DbSettings semSenha = Settings();
    semSenha.password.clear();
    // libpq would take a password from this variable before looking at a file, which would hide
    // what is tested.
    quorlen::test::EnvironmentGuard semVariavel("PGPASSWORD", std::nullopt);
    // Names a file that is not created, so the password file of the user running the test cannot
    // answer.
    quorlen::test::EnvironmentGuard semArquivo("PGPASSFILE", (Pasta() / "nenhum").string());

    DbConnection conexao(semSenha);
    try {
        conexao.Connect();
        FAIL() << "connected without a password";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.SqlState(), "28P01");
        EXPECT_NE(std::string(e.what()).find("no password supplied"), std::string::npos) << e.what();
    }
    conexao.Settings().passwordWhenNoneGiven = Settings().password;
    conexao.Connect();
    EXPECT_TRUE(conexao.Connected());

    // The password file comes first: the other one is not tried while the
    // file gives one, right or wrong.
    quorlen::test::EnvironmentGuard comArquivo("PGPASSFILE",
                                               quorlen::test::WritePasswordFile(Pasta(), Settings()).string());
    // The fallback is wrong and the file right, so connecting proves the file answered.
    semSenha.passwordWhenNoneGiven = "nao-e-esta-4410";
    DbConnection peloArquivo(semSenha);
    peloArquivo.Connect();
    EXPECT_TRUE(peloArquivo.Connected());

    DbSettings arquivoErrado = Settings();
    arquivoErrado.password = "nao-e-esta-4410";
    quorlen::test::EnvironmentGuard errado("PGPASSFILE",
                                           quorlen::test::WritePasswordFile(Pasta(), arquivoErrado).string());
    // Now the reverse: the fallback would succeed, so 28P01 shows that a wrong password in the
    // file is not followed by a second try.
    semSenha.passwordWhenNoneGiven = Settings().password;
    EXPECT_EQ(Falha([&semSenha] { DbConnection(semSenha).Connect(); }), "28P01 kept");
}
