/*
 * Checks how the window connects to the store, reports a failure and recovers from it. The outcome
 * is read from the connection label, from the fields filled out of the configuration table, and
 * from the message boxes or, for the NFC-e page, the log. Failures are caused from outside the
 * window: a changed environment variable, a session ended on the server, a removed configuration
 * file or an emptied date. The window keeps its cncDV session from one click to the next, so what
 * a click does depends on the clicks before it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/loja/ArquivoConfiguracao.h"
#include "tests/app/janela/GradeJanelaFixture.h"
#include "tests/support/ProcessGuards.h"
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
        // Three of the values carry spaces at an end, so the tests can tell that the fields
        // receive them trimmed: ' SP ' must arrive as "SP". The Ç checks that text beyond ASCII
        // arrives whole.
        RunSql(
            "INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( 'CFIESTCFG', ' SP ' ), "
            "( 'CFINCDCFG', '3A9F1C2B ' ), ( 'CFINITCFG', '000001' ), ( 'CFINCTCFG', ' TOKEN-ÇA ' )");
    }
    // Hides the base class's Clicar, which takes a button name; that is why the tests call it with
    // GradeJanelaFixture:: for the other buttons.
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

    // Closing the window must also end its session.
    janela_->close();
    EXPECT_FALSE(janela_->cncDV.Connected());
}

TEST_F(TfrNfeUtilBancoTest, ALostSessionTurnsTheLabelRedUntilTheNextConnection) {
    // Valid dates are needed so that the lost session is the one thing that can make a filter
    // fail.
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
        // Runs over a session other than the window's. The second argument makes the server wait
        // up to 5000 ms for the process to end, so the next click does not find it still alive.
        RunSql("SELECT pg_terminate_backend( " + std::to_string(janela_->cncDV.ServerProcessId()) + ", 5000 )");

        GradeJanelaFixture::Clicar(caso.filtrar);
        EXPECT_EQ(rotulo->text().toStdString(), "Banco de dados não conectado") << caso.filtrar;
        EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << caso.filtrar;
        ASSERT_EQ(dialogs_.shown.size(), caso.naCaixa ? 1u : 0u) << caso.filtrar;
        const std::string aviso = caso.naCaixa ? dialogs_.shown[0] : Log();
        const std::string perdida = "A conexão com o banco de dados da loja foi perdida.";
        EXPECT_NE(aviso.find(perdida), std::string::npos) << aviso;
        // The database layer's own reason follows.
        EXPECT_NE(aviso.find("\nDetalhe: no connection to the server", aviso.find(perdida)), std::string::npos)
            << aviso;

        // The same filter now connects again by itself. The message list is not cleared in
        // between, so an unchanged count proves that this click added nothing.
        GradeJanelaFixture::Clicar(caso.filtrar);
        EXPECT_EQ(rotulo->text().toStdString(), "Banco de dados conectado") << caso.filtrar;
        EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(0, 128, 0)) << caso.filtrar;
        EXPECT_EQ(dialogs_.shown.size(), caso.naCaixa ? 1u : 0u) << caso.filtrar;
    }
}

TEST_F(TfrNfeUtilBancoTest, ARefusedConnectionTurnsTheLabelRedAndLeavesTheSettings) {
    setenv(kVarSenhaBanco, "errada", 1);
    Clicar();
    // Two boxes are expected: the reason first, then the button's own fixed sentence.
    ASSERT_EQ(dialogs_.shown.size(), 2u);
    EXPECT_EQ(dialogs_.shown[1], "Não foi possível conectar no banco de dados !");
    auto* rotulo = Componente<QLabel>("lbBancoConectado");
    EXPECT_EQ(rotulo->text().toStdString(), "Banco de dados não conectado");
    EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(Texto("edUFWebService"), "");

    // The password is still wrong at this point, yet the last message is about the file: a missing
    // configuration is reported instead of a refused connection.
    std::filesystem::remove(dir_ / kArquivoConfiguracao);
    Clicar();
    EXPECT_EQ(dialogs_.shown.back(), "Não foi possível encontrar o arquivo TQCFGCFI.INI !");
}

TEST_F(TfrNfeUtilBancoTest, EachDatabaseFailureShowsItsPortugueseSentenceFirstAndTheLibrarysTextAsDetail) {
    using quorlen::test::EnvironmentGuard;
    // A port on which nothing listens stands for a stopped server.
    const std::string portaFechada = std::to_string(quorlen::test::UnusedLocalPort());
    const struct {
        const char* falha;
        const char* variavel;  // the store setting changed, with its value
        std::string valor;
        const char* edit;  // the date edit emptied
        const char* botao;
        const char* frase;
        const char* detalhe;  // the beginning and a part of the library's text
        const char* trecho;
    } casos[] = {
        {"a stopped store server", kVarPortaBanco, portaFechada, nullptr, "btConectaBD",
         "Não foi possível conectar ao servidor do banco de dados da loja. Verifique se o servidor está ligado",
         "connection to server at", "Is the server running on that host"},
        {"a wrong password", kVarSenhaBanco, "senha-errada-5521", nullptr, "btConectaBD",
         "O servidor do banco de dados da loja recusou a senha.", "connection to server at",
         "password authentication failed"},
        {"an unfilled date in a box", nullptr, "", "edNFE_DatIni", "btNFE_Filtrar",
         "O banco de dados da loja recusou um valor informado, como uma data em branco ou inválida.",
         "ERROR:", "invalid input syntax for type date"},
        {"an unfilled date in the log", nullptr, "", "edNFC_DatFim", "btNFC_Filtrar",
         "O banco de dados da loja recusou um valor informado, como uma data em branco ou inválida.",
         "ERROR:", "invalid input syntax for type date"},
    };
    PeriodoMarco2024();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.falha);
        dialogs_.shown.clear();
        // Lives for one pass of the loop, so the changed setting is gone before the next case; the
        // date cases need a connection that works. It stays empty when a case changes no variable.
        std::optional<EnvironmentGuard> ajuste;
        if (caso.variavel != nullptr) ajuste.emplace(caso.variavel, caso.valor);
        if (caso.edit != nullptr) Escrever(caso.edit, "");
        GradeJanelaFixture::Clicar(caso.botao);

        const bool noLog = std::string(caso.botao) == "btNFC_Filtrar";
        ASSERT_FALSE(noLog ? Log().empty() : dialogs_.shown.empty());
        // The log shows the statement first, then the message on lines of its own.
        std::string mensagem = noLog ? Log() : dialogs_.shown.front();
        // Cuts the log down to the message: for "statement\nfrase..." it finds the line break
        // before the sentence and erases up to and including it, so the checks below serve both
        // places.
        if (noLog) {
            const size_t linha = mensagem.find(std::string("\n") + caso.frase);
            ASSERT_NE(linha, std::string::npos) << mensagem;
            mensagem.erase(0, linha + 1);
        }
        EXPECT_TRUE(mensagem.starts_with(caso.frase)) << mensagem;
        const std::string detalhe = std::string("\nDetalhe: ") + caso.detalhe;
        EXPECT_NE(mensagem.find(detalhe), std::string::npos) << mensagem;
        // Searched from the detail onwards, so the library's own words cannot pass by standing
        // before it.
        EXPECT_NE(mensagem.find(caso.trecho, mensagem.find(detalhe)), std::string::npos) << mensagem;
        EXPECT_EQ(mensagem.find("senha-errada-5521"), std::string::npos) << "no password shown";
        if (caso.variavel != nullptr) {
            // The connect button adds its own sentence after the reason, so it is looked for in
            // the last box and not the first.
            EXPECT_EQ(dialogs_.shown.back(), "Não foi possível conectar no banco de dados !") << "then its own box";
        }
        // Puts a valid date back, so that the next case fails through its own field alone.
        if (caso.edit != nullptr) Escrever(caso.edit, "31/03/2024");
    }
}
