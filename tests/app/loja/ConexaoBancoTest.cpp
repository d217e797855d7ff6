/*
 * Runs ConectarBanco against the test database server, from the configuration file to the open
 * session. SetUp writes a file that names the server's host and database and passes port and
 * password through the environment; each test then alters one of these and connects through
 * cncDV_. The returned state, local_ and the texts collected in dialogs_ show how far the call
 * got.
 */
#include "app/loja/ConexaoBanco.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/loja/ParametrosBanco.h"
#include "tests/app/support/ScriptedDialogs.h"
#include "tests/support/StoreTestDatabase.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::app;
using quorlen::platform::DbConnection;

namespace {

class ConexaoBancoTest : public quorlen::test::StoreTestDatabase {
protected:
    void SetUp() override {
        StoreTestDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dir_ = quorlen::test::MakeTempDir("storecnx");
        pasta_ = dir_.string() + "/";
        // The file has no place for the port, and the built-in password would not suit the test
        // server, so both are given by variables.
        setenv(kVarPortaBanco, std::to_string(Settings().port).c_str(), 1);
        setenv(kVarSenhaBanco, Settings().password.c_str(), 1);
        EscreverLoja(Settings().host + "\\" + Settings().database);
    }
    void TearDown() override {
        // dir_ is still empty when SetUp returned early, and then there is no folder to remove.
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
        StoreTestDatabase::TearDown();
    }

    void EscreverLoja(const std::string& loja) {
        // The text after "|" must be dropped by the reader, or it would become part of the
        // database name. Opening the stream truncates the file, so each call replaces the previous
        // store.
        std::ofstream(dir_ / kArquivoConfiguracao) << "[LocalDados]\nLOJA=" << loja << "|comentario\n";
    }

    std::filesystem::path dir_;
    std::string pasta_;
    DbConnection cncDV_;
    TLocalBanco local_;
    quorlen::test::ScriptedDialogs dialogs_;
};

}  // namespace

TEST_F(ConexaoBancoTest, ConnectsToTheStoreOfTheConfigurationFileAndKeepsARunningConnection) {
    EXPECT_EQ(ConectarBanco(cncDV_, pasta_, local_, dialogs_), TEstadoConexao::Conectado);
    EXPECT_TRUE(dialogs_.shown.empty());
    EXPECT_EQ(local_.HostBanco, Settings().host);
    EXPECT_EQ(local_.NomeBanco, Settings().database);
    EXPECT_EQ(cncDV_.Settings().clientEncoding, "WIN1252");
    EXPECT_EQ(cncDV_.ClientEncoding(), "WIN1252");
    // The process ID identifies the server session: the same number after a second call proves
    // that no new connection was made.
    const int sessao = cncDV_.ServerProcessId();

    // The file is read again, but a running connection is not moved.
    EscreverLoja("10.255.255.1\\outra");
    EXPECT_EQ(ConectarBanco(cncDV_, pasta_, local_, dialogs_), TEstadoConexao::Conectado);
    EXPECT_EQ(local_.NomeBanco, "outra");
    EXPECT_EQ(cncDV_.ServerProcessId(), sessao);

    std::filesystem::remove(dir_ / kArquivoConfiguracao);
    EXPECT_EQ(ConectarBanco(cncDV_, pasta_, local_, dialogs_), TEstadoConexao::SemConfiguracao);
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"Não foi possível encontrar o arquivo TQCFGCFI.INI !"});
    // The missing file ends the call before the connection is touched, so the session opened
    // earlier is still there.
    EXPECT_TRUE(cncDV_.Connected());
}

TEST_F(ConexaoBancoTest, ARefusedConnectionShowsTheServersMessageThenItsOwnWithoutThePassword) {
    const std::string senha = "senha-errada-7731";
    setenv(kVarSenhaBanco, senha.c_str(), 1);
    EXPECT_EQ(ConectarBanco(cncDV_, pasta_, local_, dialogs_), TEstadoConexao::NaoConectado);
    // Fatal, because the two messages are indexed below.
    ASSERT_EQ(dialogs_.shown.size(), 2u);
    // This text comes from the server, so the test needs one that asks for a password and answers
    // in English.
    EXPECT_NE(dialogs_.shown[0].find("password authentication failed"), std::string::npos) << dialogs_.shown[0];
    EXPECT_EQ(dialogs_.shown[1], "Não foi possível conectar no banco de dados !");
    for (const auto& m : dialogs_.shown) EXPECT_EQ(m.find(senha), std::string::npos);
    EXPECT_FALSE(cncDV_.Connected());
}
