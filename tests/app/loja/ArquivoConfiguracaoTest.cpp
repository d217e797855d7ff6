/*
 * Checks how a folder's configuration file gives the store's host, database and password, and how
 * environment variables replace the built-in passwords and port. Escrever writes the file into a
 * fresh folder and LerConfiguracao reads it anew on each call. PortaBanco is called without the
 * folder, so only the environment can steer it here. SetUp clears the three variables first,
 * because a value from the shell or an earlier test would change the results.
 */
#include "app/loja/ArquivoConfiguracao.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/loja/ParametrosBanco.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::app;

namespace {

class ArquivoConfiguracaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv(kVarSenhaBanco);
        unsetenv(kVarSenhaSeguraBanco);
        unsetenv(kVarPortaBanco);
        dir_ = quorlen::test::MakeTempDir("storecfg");
        pasta_ = dir_.string() + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void Escrever(const std::string& texto) { std::ofstream(dir_ / kArquivoConfiguracao, std::ios::binary) << texto; }

    std::filesystem::path dir_;
    std::string pasta_;
};

}  // namespace

TEST_F(ArquivoConfiguracaoTest, TheLocationGivesHostAndDatabaseAndTheModeGivesThePassword) {
    struct Case {
        const char* ini;
        const char* host;
        const char* banco;
        const char* senha;
    };
    // Text after "|" is dropped and a leading double backslash is skipped. The first backslash
    // left parts host from database, so h\a\b gives "h" and "a\b"; without one, the whole value is
    // the database. SenhaSegura selects the second password for "sim" in either case, and "Nao" or
    // an empty value selects the first.
    const Case cases[] = {
        {"[LocalDados]\r\nLOJA=192.168.0.5\\loja|extra\r\n", "192.168.0.5", "loja", "qtzk9p3b7nd"},
        {"[LocalDados]\r\nLOJA=\\\\192.168.0.5\\loja\r\n", "192.168.0.5", "loja", "qtzk9p3b7nd"},
        {"[LocalDados]\r\nLOJA = loja \r\n", "", "loja", "qtzk9p3b7nd"},
        {"[localdados]\nloja=h\\a\\b\n[ModoSistema]\nSenhaSegura=sim\n", "h", "a\\b", "#Kv4066802&"},
        {"[LocalDados]\nLOJA=h\\d\n[ModoSistema]\nSenhaSegura=Nao\n", "h", "d", "qtzk9p3b7nd"},
        {"[LocalDados]\nLOJA=h\\d\n[ModoSistema]\nSenhaSegura=\n", "h", "d", "qtzk9p3b7nd"},
        {"[ModoSistema]\nSenhaSegura=SIM\n", "", "", "#Kv4066802&"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        Escrever(c.ini);
        // Starts with a text so that the check below proves a successful read clears the message.
        std::string mensagem = "stale";
        const auto local = LerConfiguracao(pasta_, mensagem);
        ASSERT_TRUE(local.has_value());
        EXPECT_EQ(mensagem, "");
        EXPECT_EQ(local->HostBanco, c.host);
        EXPECT_EQ(local->NomeBanco, c.banco);
        EXPECT_EQ(local->SenhaBanco, c.senha);
    }
}

TEST_F(ArquivoConfiguracaoTest, AMissingFileIsReportedAndReadsNothing) {
    std::string mensagem;
    EXPECT_FALSE(LerConfiguracao(pasta_, mensagem).has_value());
    EXPECT_EQ(mensagem, "Não foi possível encontrar o arquivo TQCFGCFI.INI !");
}

TEST_F(ArquivoConfiguracaoTest, SettingsOverrideTheBuiltInPasswordsAndPort) {
    EXPECT_EQ(PortaBanco(), 1987);
    setenv(kVarSenhaBanco, "outra", 1);
    setenv(kVarSenhaSeguraBanco, "segura", 1);
    setenv(kVarPortaBanco, "5433", 1);
    std::string mensagem;
    Escrever("[LocalDados]\nLOJA=h\\d\n");
    EXPECT_EQ(LerConfiguracao(pasta_, mensagem)->SenhaBanco, "outra");
    Escrever("[LocalDados]\nLOJA=h\\d\n[ModoSistema]\nSenhaSegura=SIM\n");
    EXPECT_EQ(LerConfiguracao(pasta_, mensagem)->SenhaBanco, "segura");
    EXPECT_EQ(PortaBanco(), 5433);
    setenv(kVarPortaBanco, "porta", 1);
    // A port that is no number is ignored and the built-in 1987 applies again.
    EXPECT_EQ(PortaBanco(), 1987);
}
