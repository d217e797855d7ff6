/*
 * Drives the window's attach buttons for NF-e and NFC-e documents against a PostgreSQL store and
 * checks the messages, the log, the label and the stored rows. SetUp seeds one note and one order
 * that agree with the fixture XML; a test then connects with Conectar, hands a file to a button
 * through Anexar and reads the outcome back with Valor. Cases that need another number or access
 * key rewrite the fixture's text first. The dialogs_ member joins the two sides: it holds the
 * scripted answers and records what the window showed.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPalette>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/Text.h"
#include "platform/db/DbQuery.h"
#include "tests/app/janela/AnexoJanelaFixture.h"
#include "tests/support/ProcessGuards.h"

namespace quorlen::test {
namespace {

constexpr const char* kSucesso = "XML anexado com sucesso !";
// The access key in kNFe. It carries the note's own data: after the model 55 and the series 001
// comes the number 000000123. The cancellation fixture names kChaveCancelamento instead, so tests
// swap that key for this one before attaching it to note 123.
constexpr const char* kChave = "35240111222333000181550010000001231123456780";
constexpr const char* kChaveCancelamento = "41240311222333000181550010000045211845127367";
constexpr const char* kNFe = "nfe/nfeProc-55-v400.xml";
constexpr const char* kCancelamento = "nfe/eventos/procEventoNFe-canc-sefaz-crlf.xml";

// Note 123 (number 123, series 1, 28.60) and order 5 (28.60, "Reser") of
// March 2024, on their grids, with the documents of the NF-e fixtures.
class TfrNfeUtilAnexosTest : public AnexoJanelaFixture {
protected:
    // A skip or fatal failure in the base SetUp ends that call alone, so it is tested here before
    // anything touches the window or the database.
    void SetUp() override {
        AnexoJanelaFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        PeriodoMarco2024();
        // Number, series and value equal those of the XML, so an unchanged attach passes the
        // comparisons and a test can break one of them at a time. The columns left out, among them
        // CFIFLGNOT and CFINCFPED, start as NULL; later checks depend on that.
        RunSql(
            "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT, CFIDTENOT ) "
            "VALUES ( 123, 1, 123, '1', 28.60, '2024-03-02' ); "
            "INSERT INTO TQPEDCFI ( CFICODPED, CFINLJPED, CFIDTEPED, CFIVALPED, CFITPNPED, CFISTAPED ) "
            "VALUES ( 5, 1, '2024-03-02', 28.60, '', 'Reser' )");
    }

    // Connects first, then fills both grids. An attach works on the current row of its page's
    // grid, so a connection without the filters would leave it no row to work on.
    void Conectar() {
        Clicar("btConectaBD");
        Clicar("btNFE_Filtrar");
        Clicar("btNFC_Filtrar");
    }
};

TEST_F(TfrNfeUtilAnexosTest, EveryAttachButtonRefusesBeforeTheStoreIsConnected) {
    for (const char* botao : {"btNFE_AnexarXML", "btNFE_AnexarXML_Cancelamento", "btNFE_AnexarXML_CartaCorrecao",
                              "btNFC_AnexarXML", "btNFC_AnexarXML_Cancelamento"}) {
        // Cleared for each button, so that equality with a one-message list proves this button
        // refused by itself.
        dialogs_.shown.clear();
        Clicar(botao);
        EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"O banco de dados ainda não foi conectado !"}) << botao;
    }
    EXPECT_TRUE(dialogs_.files.empty());
}

TEST_F(TfrNfeUtilAnexosTest, TheNFeButtonsAttachToTheGridsCurrentNote) {
    Conectar();
    // An empty optional stands for a file dialog closed without a choice: the attach must end with
    // no message at all.
    dialogs_.files.push_back(std::nullopt);
    Clicar("btNFE_AnexarXML");
    EXPECT_TRUE(dialogs_.shown.empty());

    Anexar("btNFE_AnexarXML", Arquivo("nfe/nfeProc-55-v400.xml"));
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kSucesso});
    // Six characters of BEGIN;, two of the line break and 22 of the insert's start make the 30
    // compared: the script opens a transaction before its first insert.
    EXPECT_EQ(janela_->ScriptAnexo.substr(0, 30), "BEGIN;\r\nINSERT INTO TQNFECFI (");
    // The log holds the same script with bare line feeds, hence the conversion before comparing.
    EXPECT_EQ(Log(), platform::ReplaceAll(janela_->ScriptAnexo, "\r\n", "\n"));
    EXPECT_EQ(Valor("SELECT CFICHVNFE FROM TQNFECFI WHERE CFITIPNFE = 'NFE'"), kChave);

    // The event's key is replaced by the note's, because a cancellation is accepted only for the
    // key already authorised. Its protocol is then read from the row of type NFE, not from a row
    // of its own.
    Anexar("btNFE_AnexarXML_Cancelamento", Arquivo("nfe/eventos/procEventoNFe-canc-sefaz-crlf.xml",
                                                   "41240311222333000181550010000045211845127367", kChave));
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kSucesso});
    EXPECT_EQ(Valor("SELECT CFIPCNNFE FROM TQNFECFI WHERE CFITIPNFE = 'NFE'"), "141240000456789");

    // Unlike the cancellation, the correction letter is looked up under its own type, CCE, with
    // its sequence number.
    Anexar("btNFE_AnexarXML_CartaCorrecao", Arquivo("nfe/eventos/procEventoNFe-cce.xml"));
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kSucesso});
    EXPECT_EQ(Valor("SELECT CFISEQNFE FROM TQNFECFI WHERE CFITIPNFE = 'CCE'"), "1");
}

TEST_F(TfrNfeUtilAnexosTest, ADocumentDeclaringADocumentTypeIsRefusedWithItsMessageAndNothingStored) {
    Conectar();
    // The declaration is put in front of the root element. The inserted text defines the entity x
    // but adds no reference to it, so the refusal has to come from the DOCTYPE itself.
    Anexar("btNFE_AnexarXML",
           Arquivo("nfe/nfeProc-55-v400.xml", "<nfeProc", "<!DOCTYPE nfeProc [<!ENTITY x \"FORJADO\">]>\n<nfeProc"));
    EXPECT_EQ(dialogs_.shown,
              std::vector<std::string>{
                  "XML recusado: o documento traz uma declaração DOCTYPE, que nenhum documento fiscal usa"});
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TQNFECFI"), "0");
}

TEST_F(TfrNfeUtilAnexosTest, ADeniedDocumentIsReadAgainWithItsQuotesBack) {
    Conectar();
    // Both cases attach a file whose text has the character U+00BD (bytes C2 BD) on either side of
    // the A. With cStat 110 each one is stored as an apostrophe, giving PEDIDO 'A'; with cStat 100
    // the text is stored as it came. The status alone decides.
    const struct {
        const char* cStat;
        const char* infCpl;
    } casos[] = {{"110", "PEDIDO 'A'"},
                 {"100",
                  "PEDIDO \xC2\xBD"
                  "A\xC2\xBD"}};
    // The document table is not emptied between the passes, so the second one also shows that a
    // later attach to the same note is what the query finds.
    for (const auto& c : casos) {
        std::string texto = platform::ReplaceAll(ReadFile(FixturePath("nfe/nfeProc-55-v400.xml")), "<cStat>100<",
                                                 std::string("<cStat>") + c.cStat + "<");
        // The literal is split before the A because A is a hexadecimal digit: in one piece, \xBDA
        // would be read as a single escape.
        texto = platform::ReplaceAll(texto, "PEDIDO 77",
                                     "PEDIDO \xC2\xBD"
                                     "A\xC2\xBD");
        const std::string arquivo = (dir_ / "denegada.xml").string();
        // Binary mode writes the bytes unchanged. The stream is a temporary, destroyed at the end
        // of this statement, so the file is closed before the window reads it.
        std::ofstream(arquivo, std::ios::binary) << texto;
        Anexar("btNFE_AnexarXML", arquivo);
        EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kSucesso});
        EXPECT_EQ(Valor("SELECT CFIINFNFE FROM TQNFECFI"), std::string(c.infCpl) + "; ENTREGA COMERCIAL") << c.cStat;
    }
}

TEST_F(TfrNfeUtilAnexosTest, AFileThatIsNoNFeWritesNothing) {
    Conectar();
    const std::string arquivo = (dir_ / "texto.xml").string();
    std::ofstream(arquivo) << "isto não é uma NF-e";
    Anexar("btNFE_AnexarXML", arquivo);
    EXPECT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TQNFECFI"), "0");
    // SetUp leaves the flags NULL; COALESCE turns that into a text that can be compared, which
    // shows the note itself was not touched either.
    EXPECT_EQ(Valor("SELECT COALESCE( CFIFLGNOT, 'nulo' ) FROM TQNOTCFI"), "nulo");
}

// The NF-e fixture serves here too: its value 28.60 equals that of order 5, and the order carries
// no coupon number yet that could disagree with 123.
TEST_F(TfrNfeUtilAnexosTest, TheNFCeButtonsAttachToTheGridsCurrentOperation) {
    Conectar();
    Anexar("btNFC_AnexarXML", Arquivo("nfe/nfeProc-55-v400.xml"));
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kSucesso});
    // In SQL, || gives NULL if any operand is NULL, so the joined text also proves that all three
    // columns are filled. After the cancellation the type is an empty text and the number is 0,
    // neither of them NULL.
    EXPECT_EQ(Valor("SELECT CFISTAPED || '|' || CFITPNPED || '|' || CFINCFPED FROM TQPEDCFI"), "Venda|CF|123");
    EXPECT_EQ(Log(), platform::ReplaceAll(janela_->ScriptAnexo, "\r\n", "\n"));

    // The grid shows the new status after the next filter only.
    Clicar("btNFC_Filtrar");
    Anexar("btNFC_AnexarXML_Cancelamento", Arquivo("nfe/eventos/procEventoNFe-canc-sefaz-crlf.xml",
                                                   "41240311222333000181550010000045211845127367", kChave));
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kSucesso});
    EXPECT_EQ(Valor("SELECT CFISTAPED || '|' || CFITPNPED || '|' || CFINCFPED FROM TQPEDCFI"), "Reser||0");
}

// Whatever an attach of the pages tells the user, it tells it with nothing of
// the store held: a refusal has let go of the note or order it held (another
// workstation takes it at once while the box is open), a success has
// committed.
TEST_F(TfrNfeUtilAnexosTest, NoRowIsHeldWhileAnAttachsMessageIsOnScreen) {
    const std::string nfe = Arquivo(kNFe);
    // The event names the right key, so in the cases that use it the missing authorisation is the
    // reason for the refusal.
    const std::string cancelamento = Arquivo("canc-123.xml", kCancelamento, {{kChaveCancelamento, kChave}});
    constexpr const char* kNota = "CFICODNOT = 123";
    constexpr const char* kOrdem = "CFICODPED = 5";
    // A refused authorisation differs from the file in one value, down to a single cent (28.61
    // against 28.60). The last two columns name the row the attach works on, which the second
    // session tries to take.
    const struct {
        const char* nome;
        const char* antes;  // the store's change before the attach
        const char* botao;
        // A reference to one of the two paths above, which live as long as the table.
        const std::string& arquivo;
        const char* mensagem;
        const char* tabela;
        const char* linha;
    } casos[] = {
        {"the NF-e's number", "UPDATE TQNOTCFI SET CFINUMNOT = 124", "btNFE_AnexarXML", nfe,
         "O número da NF-e não confere !", "TQNOTCFI", kNota},
        {"the NF-e's series", "UPDATE TQNOTCFI SET CFISERNOT = '2'", "btNFE_AnexarXML", nfe,
         "A série da NF-e não confere !", "TQNOTCFI", kNota},
        {"the NF-e's value", "UPDATE TQNOTCFI SET CFIVALNOT = 28.61", "btNFE_AnexarXML", nfe,
         "O valor da NF-e não confere !", "TQNOTCFI", kNota},
        {"the NF-e's cancellation without its authorisation", "", "btNFE_AnexarXML_Cancelamento", cancelamento,
         "Ainda não foi anexado o XML de autorização da NF-e ou as chaves de acesso são diferentes !", "TQNOTCFI",
         kNota},
        {"the NF-e's authorisation", "", "btNFE_AnexarXML", nfe, kSucesso, "TQNOTCFI", kNota},
        {"the NFC-e's number", "UPDATE TQPEDCFI SET CFINCFPED = 124", "btNFC_AnexarXML", nfe,
         "O número da NFC-e não confere !", "TQPEDCFI", kOrdem},
        {"the NFC-e's value", "UPDATE TQPEDCFI SET CFIVALPED = 28.61", "btNFC_AnexarXML", nfe,
         "O valor da NFC-e não confere !", "TQPEDCFI", kOrdem},
        {"the NFC-e's cancellation without its authorisation", "", "btNFC_AnexarXML_Cancelamento", cancelamento,
         "Ainda não foi anexado o XML de autorização da NFC-e ou as chaves de acesso são diferentes !", "TQPEDCFI",
         kOrdem},
        {"the NFC-e's authorisation", "", "btNFC_AnexarXML", nfe, kSucesso, "TQPEDCFI", kOrdem},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes what the previous case changed or stored, so that the row matches the file again
        // before the case's own change.
        RunSql(
            "DELETE FROM TQNFECFI; DELETE FROM TQNFCCFI; UPDATE TQNOTCFI SET CFINUMNOT = 123, CFISERNOT = '1', "
            "CFIVALNOT = 28.60, CFIFLGNOT = NULL; UPDATE TQPEDCFI SET CFINCFPED = NULL, CFIVALPED = 28.60, CFITCFPED "
            "= NULL, CFITPNPED = '', CFISTAPED = 'Reser'");
        // Applied before Conectar, so that the grid reads the changed row.
        if (*c.antes != '\0') RunSql(c.antes);
        Conectar();
        std::string outraEstacao;
        // Runs while the message is on screen, when a lock still held would show. The result
        // starts empty, so "free" also proves that a message appeared and the attempt was made.
        dialogs_.whileShown = [&](const std::string&) { outraEstacao = TryToHold(c.tabela, c.linha); };
        Anexar(c.botao, c.arquivo);
        EXPECT_EQ(dialogs_.shown, std::vector<std::string>{c.mensagem});
        EXPECT_EQ(outraEstacao, "free");
    }
}

// The store's session lost under an attach: the message says what connects
// again, the label stops saying the store is connected, the attach buttons
// refuse as before any connection, and the page's filter connects again,
// after which the attach works.
TEST_F(TfrNfeUtilAnexosTest, ALostSessionSaysWhatConnectsAgainAndThePagesFilterDoes) {
    const std::string nfe = Arquivo(kNFe);
    auto* rotulo = Componente<QLabel>("lbBancoConectado");
    for (const auto& [anexar, filtrar] :
         {std::pair{"btNFE_AnexarXML", "btNFE_Filtrar"}, std::pair{"btNFC_AnexarXML", "btNFC_Filtrar"}}) {
        SCOPED_TRACE(anexar);
        Conectar();
        // Ends the session on the server's side; the window learns of it when the attach next uses
        // the connection.
        TerminateSession(janela_->cncDV.ServerProcessId());
        Anexar(anexar, nfe);
        ASSERT_EQ(dialogs_.shown.size(), 1u);
        EXPECT_TRUE(dialogs_.shown[0].starts_with(
            "A conexão com o banco de dados da loja foi perdida. Verifique a rede e o servidor e conecte de novo com "
            "o botão \"Conectar no BD\" ou com o botão \"Filtrar\" de uma das páginas; depois repita a operação."))
            << dialogs_.shown[0];
        EXPECT_EQ(rotulo->text().toStdString(), "Banco de dados não conectado");
        EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(255, 0, 0));

        // The connection is now known to be lost, so the same click gives the short refusal of a
        // window that never connected.
        Anexar(anexar, nfe);
        EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"O banco de dados ainda não foi conectado !"});
        // That refusal can come before a file is asked for, leaving the queued answer unused. It
        // is dropped so the next attach takes its own file.
        dialogs_.files.clear();

        // The page's filter is clicked alone, without btConectaBD, to show that it connects by
        // itself and refills the grid.
        Clicar(filtrar);
        EXPECT_EQ(rotulo->text().toStdString(), "Banco de dados conectado");
        Anexar(anexar, nfe);
        EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kSucesso});
        RunSql("DELETE FROM TQNFECFI; DELETE FROM TQNFCCFI");
    }
}

// Two attaches on the rows the grids show, as a user clicks them, each pair
// once with no filter between and once with one: the second works from what
// the first wrote, not from the row the grid read before it, so both ways end
// alike. The NF-e's cancellation keeps the flags its authorisation wrote (in
// the page or by the import); the NFC-e's takes the coupon back and writes
// its trace under its number, a trace of its own for each order; a coupon of
// another number on an order that carries one is refused.
TEST_F(TfrNfeUtilAnexosTest, ASecondAttachOnAGridRowWorksFromWhatTheFirstWroteWithOrWithoutAFilterBetween) {
    const CurrentFolderGuard pastaAtual(std::filesystem::current_path());
    const std::string nfe = Arquivo(kNFe);
    const std::string cancelamento = Arquivo("canc-123.xml", kCancelamento, {{kChaveCancelamento, kChave}});
    // Turns the number 000000123 into 000000124. The digit 1 after the number is part of the
    // searched text, so the match is tied to that place in the key.
    const std::string chave124 = platform::ReplaceAll(kChave, "0000001231", "0000001241");
    // The number stands both in its own tag and inside the key; the two are changed together so
    // the file agrees with itself.
    const std::string nfce124 =
        Arquivo("nfce-124.xml", kNFe, {{"<nNF>123</nNF>", "<nNF>124</nNF>"}, {kChave, chave124}});
    const std::string cancelamento124 = Arquivo("canc-124.xml", kCancelamento, {{kChaveCancelamento, chave124}});
    const std::filesystem::path origem = dir_ / "importar";
    std::filesystem::create_directories(origem);
    // Copied once, although the import case runs twice, with and without the filter. Both runs
    // rely on the import leaving its source file in place.
    std::filesystem::copy_file(nfe, origem / "nfe.xml");
    Escrever("edDirOrigemXML", origem.string());
    Escrever("edDirDestinoXML", (dir_ / "emissor").string());
    janela_->PausaImportacao = std::chrono::milliseconds(0);

    // Builds a step to run later. The button and path are captured by value because the step
    // outlives this call.
    const auto anexar = [this](const char* botao, const std::string& arquivo) {
        return [this, botao, arquivo] { Anexar(botao, arquivo); };
    };
    // The NFC-e grid shows orders 5 and 6 in its rows 0 and 1, the last one
    // current after a filter.
    const auto naOrdem = [this](int linha, const std::function<void()>& passo) {
        return [this, linha, passo] {
            Selecionar("dgNFC", linha);
            passo();
        };
    };
    // Goes through Clicar instead of Anexar, so it empties the message list itself.
    const std::function<void()> importar = [this] {
        dialogs_.shown.clear();
        Clicar("btImpXML");
    };
    const char* flags = "SELECT CFIFLGNOT FROM TQNOTCFI";
    const char* ordem5 =
        "SELECT CFISTAPED || '|' || CFITPNPED || '|' || CFINCFPED || '|' || CFITCFPED FROM TQPEDCFI WHERE "
        "CFICODPED = 5";
    // The aggregate has its own ORDER BY, so two traces read "123,124" whatever order the rows are
    // stored in.
    const char* rastros = "SELECT STRING_AGG( CFIOPEMTC::TEXT, ',' ORDER BY CFIOPEMTC ) FROM TQMTCCFI";
    const char* registro = "SELECT COUNT(*) || '|' || MAX( CFINCFNFC ) || '|' || MAX( CFICHVNFC ) FROM TQNFCCFI";
    struct Caso {
        const char* nome;
        std::vector<std::function<void()>> passos;
        const char* ultimaMensagem;
        std::vector<std::pair<const char*, std::string>> loja;
    };
    // For order 5 the authorisation gives "Venda|CF|123|NFC" and its cancellation "Reser||0|",
    // where the empty parts are empty texts and not NULL. The flags are compared with their
    // spaces: C is the third of ten characters, Q1 the fifth and sixth. In the last case the
    // refused file 124 must leave one record, still under 123 and its key.
    const Caso casos[] = {
        {"an NF-e's authorisation, then its cancellation",
         {anexar("btNFE_AnexarXML", nfe), anexar("btNFE_AnexarXML_Cancelamento", cancelamento)},
         kSucesso,
         {{flags, "  C Q1    "}}},
        {"the import's authorisation of an NF-e, then its cancellation on the page",
         {importar, anexar("btNFE_AnexarXML_Cancelamento", cancelamento)},
         kSucesso,
         {{flags, "  C Q1    "}}},
        {"an NFC-e's authorisation, then its cancellation",
         {naOrdem(0, anexar("btNFC_AnexarXML", nfe)), naOrdem(0, anexar("btNFC_AnexarXML_Cancelamento", cancelamento))},
         kSucesso,
         {{ordem5, "Reser||0|"}, {rastros, "123"}}},
        {"two orders, each authorised and cancelled",
         {naOrdem(0, anexar("btNFC_AnexarXML", nfe)), naOrdem(0, anexar("btNFC_AnexarXML_Cancelamento", cancelamento)),
          naOrdem(1, anexar("btNFC_AnexarXML", nfce124)),
          naOrdem(1, anexar("btNFC_AnexarXML_Cancelamento", cancelamento124))},
         kSucesso,
         {{ordem5, "Reser||0|"}, {rastros, "123,124"}}},
        {"coupon 123, then a file numbered 124 on the same order",
         {naOrdem(0, anexar("btNFC_AnexarXML", nfe)), naOrdem(0, anexar("btNFC_AnexarXML", nfce124))},
         "O número da NFC-e não confere !",
         {{ordem5, "Venda|CF|123|NFC"}, {registro, std::string("1|123|") + kChave}}},
    };
    for (const Caso& c : casos) {
        for (const bool filtrarEntre : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (filtrarEntre ? ", a filter between" : ", no filter between"));
            // The orders are inserted anew because these cases need order 6 beside order 5, which
            // SetUp does not create.
            RunSql(
                "DELETE FROM TQNFECFI; DELETE FROM TQNFCCFI; DELETE FROM TQMTCCFI; DELETE FROM TQPEDCFI; "
                "UPDATE TQNOTCFI SET CFIFLGNOT = NULL; "
                "INSERT INTO TQPEDCFI ( CFICODPED, CFINLJPED, CFIDTEPED, CFIVALPED, CFITPNPED, CFISTAPED ) "
                "VALUES ( 5, 1, '2024-03-02', 28.60, '', 'Reser' ), ( 6, 1, '2024-03-02', 28.60, '', 'Reser' )");
            // Drops what an import of an earlier pass wrote; remove_all accepts a folder that does
            // not exist.
            std::filesystem::remove_all(dir_ / "emissor");
            Conectar();
            for (size_t passo = 0; passo < c.passos.size(); ++passo) {
                // The first step is excluded because Conectar has just filtered both pages.
                if (passo > 0 && filtrarEntre) {
                    Clicar("btNFE_Filtrar");
                    Clicar("btNFC_Filtrar");
                }
                c.passos[passo]();
            }
            // The list is emptied at each step, so only the last message is left here; the queries
            // below show whether the earlier steps took effect.
            EXPECT_EQ(dialogs_.shown, std::vector<std::string>{c.ultimaMensagem});
            for (const auto& [consulta, esperado] : c.loja) EXPECT_EQ(Valor(consulta), esperado) << consulta;
        }
    }
}

}  // namespace
}  // namespace quorlen::test
