#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>

#include "app/loja/ArquivoConfiguracao.h"
#include "tests/app/janela/GradeJanelaFixture.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::app;

namespace {

// The window of the store fixture, with the four settings in the
// configuration table.
class TfrNfeUtilBancoTest : public quorlen::test::GradeJanelaFixture {
protected:
    void SetUp() override {
        GradeJanelaFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RunSql(
            "INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( 'CFIESTCFG', ' SP ' ), "
            "( 'CFINCDCFG', '3A9F1C2B ' ), ( 'CFINITCFG', '000001' ), ( 'CFINCTCFG', ' TOKEN-ÇA ' )");
    }
    void Clicar() { GradeJanelaFixture::Clicar("btConectaBD"); }
};

}  // namespace

TEST_F(TfrNfeUtilBancoTest, TheConnectButtonTurnsTheLabelGreenAndFillsTheSettings) {
    auto* rotulo = Componente<QLabel>("lbBancoConectado");
    EXPECT_EQ(rotulo->text().toStdString(), "Banco de dados não conectado");
    Clicar();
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

TEST_F(TfrNfeUtilBancoTest, ARefusedConnectionTurnsTheLabelRedAndLeavesTheSettings) {
    setenv(kVarSenhaBanco, "errada", 1);
    Clicar();
    ASSERT_EQ(dialogs_.shown.size(), 2u);
    EXPECT_EQ(dialogs_.shown[1], "Não foi possível conectar no banco de dados !");
    auto* rotulo = Componente<QLabel>("lbBancoConectado");
    EXPECT_EQ(rotulo->text().toStdString(), "Banco de dados não conectado");
    EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(Texto("edUFWebService"), "");

    std::filesystem::remove(dir_ / kArquivoConfiguracao);
    Clicar();
    EXPECT_EQ(dialogs_.shown.back(), "Não foi possível encontrar o arquivo TQCFGCFI.INI !");
}
