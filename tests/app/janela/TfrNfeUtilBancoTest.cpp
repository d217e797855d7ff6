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

TEST_F(TfrNfeUtilBancoTest, ALostSessionTurnsTheLabelRedUntilTheNextConnection) {
    PeriodoMarco2024();
    auto* rotulo = Componente<QLabel>("lbBancoConectado");
    // The operations of the NFC-e page report a refused statement in the log.
    const struct {
        const char* filtrar;
        bool naCaixa;
    } casos[] = {{"btNFE_Filtrar", true}, {"btNOE_Filtrar", true}, {"btSAT_Filtrar", true}, {"btNFC_Filtrar", false}};
    for (const auto& caso : casos) {
        dialogs_.shown.clear();
        Clicar();
        ASSERT_EQ(rotulo->text().toStdString(), "Banco de dados conectado");
        RunSql("SELECT pg_terminate_backend( " + std::to_string(janela_->cncDV.ServerProcessId()) + ", 5000 )");

        GradeJanelaFixture::Clicar(caso.filtrar);
        EXPECT_EQ(rotulo->text().toStdString(), "Banco de dados não conectado") << caso.filtrar;
        EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << caso.filtrar;
        ASSERT_EQ(dialogs_.shown.size(), caso.naCaixa ? 1u : 0u) << caso.filtrar;
        const std::string aviso = caso.naCaixa ? dialogs_.shown[0] : Log();
        const std::string perdida = "A conexão com o banco de dados da loja foi perdida.\n";
        EXPECT_NE(aviso.find(perdida), std::string::npos) << aviso;
        // The database layer's own reason follows.
        EXPECT_NE(aviso.find("no connection to the server", aviso.find(perdida)), std::string::npos) << aviso;

        GradeJanelaFixture::Clicar(caso.filtrar);
        EXPECT_EQ(rotulo->text().toStdString(), "Banco de dados conectado") << caso.filtrar;
        EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(0, 128, 0)) << caso.filtrar;
        EXPECT_EQ(dialogs_.shown.size(), caso.naCaixa ? 1u : 0u) << caso.filtrar;
    }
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
