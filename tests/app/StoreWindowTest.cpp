/*
 * Clicks the connect button of a TfrNfeUtil window over a scratch database and checks the label,
 * the settings fields and the messages collected by the scripted dialogs. SetUp prepares the
 * environment variables, the configuration file and the settings rows before the window exists;
 * the tests then alter some of them and click again. Messages accumulate over a test, so their
 * count and order matter.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/ConfigFile.h"
#include "app/StoreSettings.h"
#include "app/TfrNfeUtil.h"
#include "tests/app/ScriptedDialogs.h"
#include "tests/support/StoreTestDatabase.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::app;

namespace {

class StoreWindowTest : public quorlen::test::StoreTestDatabase {
protected:
    void SetUp() override {
        StoreTestDatabase::SetUp();
        // A return inside the base SetUp leaves just that method, so a skipped or failed database
        // must be noticed here; TearDown then meets a null window and an empty dir_.
        if (IsSkipped() || HasFatalFailure()) return;
        dir_ = quorlen::test::MakeTempDir("storejanela");
        setenv(kVarPortaBanco, std::to_string(Settings().port).c_str(), 1);
        setenv(kVarSenhaBanco, Settings().password.c_str(), 1);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a click needs it.
        std::ofstream(dir_ / kArquivoConfiguracao) << "[LocalDados]\r\nLOJA=" << Settings().host << "\\"
                                                   << Settings().database << "\r\n";
        // Three of the values carry outer blanks; the first test expects the fields to show them
        // trimmed.
        RunSql("INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( 'CFIESTCFG', ' SP ' ), "
               "( 'CFINCDCFG', '3A9F1C2B ' ), ( 'CFINITCFG', '000001' ), ( 'CFINCTCFG', ' TOKEN-ÇA ' )");
        janela_ = std::make_unique<TfrNfeUtil>(dialogs_);
        janela_->PastaExe = dir_.string() + "/";
    }
    void TearDown() override {
        // The window goes first, while the database it may be connected to still stands.
        janela_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
        StoreTestDatabase::TearDown();
    }

    template <typename T>
    T* Componente(const char* nome) {
        return janela_->findChild<T*>(QString::fromLatin1(nome));
    }
    std::string Texto(const char* edit) { return Componente<QLineEdit>(edit)->text().toStdString(); }
    void Clicar() { Componente<QPushButton>("btConectaBD")->click(); }

    std::filesystem::path dir_;
    quorlen::test::ScriptedDialogs dialogs_;
    std::unique_ptr<TfrNfeUtil> janela_;
};

}  // namespace

TEST_F(StoreWindowTest, TheConnectButtonTurnsTheLabelGreenAndFillsTheSettings) {
    auto* rotulo = Componente<QLabel>("lbBancoConectado");
    EXPECT_EQ(rotulo->text().toStdString(), "Banco de dados não conectado");
    Clicar();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front();
    EXPECT_EQ(rotulo->text().toStdString(), "Banco de dados conectado");
    EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_EQ(Texto("edUFWebService"), "SP");
    EXPECT_EQ(Texto("edCertificadoNumero"), "3A9F1C2B");
    EXPECT_EQ(Texto("edIDToken"), "000001");
    EXPECT_EQ(Texto("edChaveToken"), "TOKEN-ÇA");

    // A second click reads the keys again over the same session.
    const int sessao = janela_->cncDV.ServerProcessId();
    RunSql("UPDATE TQCFGCFI SET CFIVALCFG = 'RJ' WHERE CFICMPCFG = 'CFIESTCFG'");
    Clicar();
    EXPECT_EQ(Texto("edUFWebService"), "RJ");
    EXPECT_EQ(janela_->cncDV.ServerProcessId(), sessao);

    janela_->close();
    EXPECT_FALSE(janela_->cncDV.Connected());
}

TEST_F(StoreWindowTest, ARefusedConnectionTurnsTheLabelRedAndLeavesTheSettings) {
    setenv(kVarSenhaBanco, "errada", 1);
    Clicar();
    ASSERT_EQ(dialogs_.shown.size(), 2u);
    EXPECT_EQ(dialogs_.shown[1], "Não foi possível conectar no banco de dados !");
    auto* rotulo = Componente<QLabel>("lbBancoConectado");
    EXPECT_EQ(rotulo->text().toStdString(), "Banco de dados não conectado");
    EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(Texto("edUFWebService"), "");

    // The two messages of the refused connection are still listed, so the check below looks at the
    // last one.
    std::filesystem::remove(dir_ / kArquivoConfiguracao);
    Clicar();
    EXPECT_EQ(dialogs_.shown.back(), "Não foi possível encontrar o arquivo TQCFGCFI.INI !");
}
