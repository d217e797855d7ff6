/*
 * Drives the window's upload of stored fiscal XML from a store database into a separate central
 * one, then checks what the user and the central server end up with. Builders turn a small
 * description of a document into its XML, and the fixture plants that XML in the store's NFC-e or
 * NF-e table. A test then queues the answer to the confirmation and clicks the upload button; the
 * click returns once the run has ended. Results are read back from the central table, the window's
 * two text panels, the recorded dialogs and the log folder. The central server's address travels
 * through environment variables, which the fixture must set before a run and clear afterwards.
 */
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "app/loja/ConexaoCentral.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "platform/Text.h"
#include "platform/db/DbQuery.h"
#include "tests/app/janela/GradeJanelaFixture.h"
#include "tests/support/ProcessGuards.h"

using namespace quorlen::app;
using quorlen::platform::DbConnection;
using quorlen::platform::DbQuery;
using quorlen::platform::DbStatement;

namespace {

using Strings = std::vector<std::string>;

// One stored document of the upload's fixtures.
struct Nota {
    // At most nine digits, because the key pads it to nine.
    int numero = 1;
    const char* tpAmb = "1";
    const char* dhRecbto = "2024-03-25T13:45:00-03:00";  // "" for a document without protocol
    // 100 is an authorised document and 101 a cancelled one, which the upload is expected to mark
    // with operation C.
    int cStat = 100;
    // Must have 14 digits for the key to come out at 44.
    std::string emitente = "11222333000181";
    std::string nome = "CONSUMIDOR FINAL";
    std::string verProc = "Quorlen 1.22";
    const char* modelo = "65";
};

// The 44-digit access key: 6 fixed digits, 14 of the issuer, 2 of the model, 3 of the series, 9 of
// the number and 10 fixed ones. Number 7 becomes 000000007, so two documents of one issuer and
// model differ only there. The final digit is fixed, not computed from the others.
std::string Chave(const Nota& n) {
    std::string numero = std::to_string(n.numero);
    numero.insert(0, 9 - numero.size(), '0');
    return "352403" + n.emitente + n.modelo + "001" + numero + "1123456780";
}

// An authorised NF-e or NFC-e as the store's attach keeps it, with its
// protocol unless it has no receipt date.
std::string NfeProc(const Nota& n) {
    const std::string chave = Chave(n);
    // The total, series and recipient's CPF written here reappear in the expected central row
    // (1250.40, 1, 12345678909), so changing them means changing that expectation too.
    const std::string nfe = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe" +
                            chave + "\"><ide><cUF>35</cUF><mod>" + n.modelo + "</mod><serie>1</serie><nNF>" +
                            std::to_string(n.numero) + "</nNF><tpAmb>" + n.tpAmb + "</tpAmb><verProc>" + n.verProc +
                            "</verProc></ide><emit><CNPJ>" + n.emitente +
                            "</CNPJ><xNome>LOJA D'ESQUINA</xNome></emit><dest><CPF>12345678909</CPF><xNome>" + n.nome +
                            "</xNome></dest><total><ICMSTot><vNF>1250.40</vNF></ICMSTot></total></infNFe></NFe>";
    // Without a receipt date the bare NFe is stored, with no nfeProc around it, and cStat goes
    // unused because it lives in the protocol.
    if (*n.dhRecbto == '\0') return TrocarAspasXML(nfe, kGravarXML);
    return TrocarAspasXML(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
        "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
            nfe + "<protNFe versao=\"4.00\"><infProt><tpAmb>" + n.tpAmb + "</tpAmb><chNFe>" + chave +
            "</chNFe><dhRecbto>" + n.dhRecbto + "</dhRecbto><nProt>135240000012345</nProt><cStat>" +
            std::to_string(n.cStat) + "</cStat></infProt></protNFe></nfeProc>",
        kGravarXML);
}

// The cancellation event for the same document: it repeats the key, environment, issuer and
// protocol number of NfeProc. Its Id joins the event type 110111, the key and the sequence 01.
std::string Cancelamento(const Nota& n) {
    return TrocarAspasXML(
        "<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento versao=\"1.00\">"
        "<infEvento Id=\"ID110111" +
            Chave(n) + "01\"><cOrgao>35</cOrgao><tpAmb>" + n.tpAmb + "</tpAmb><CNPJ>" + n.emitente + "</CNPJ><chNFe>" +
            Chave(n) +
            "</chNFe><dhEvento>2024-03-26T09:10:11-03:00</dhEvento><tpEvento>110111</tpEvento>"
            "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
            "<descEvento>Cancelamento</descEvento><nProt>135240000012345</nProt><xJust>Venda desfeita pelo "
            "cliente</xJust></detEvento></infEvento></evento></procEventoNFe>",
        kGravarXML);
}

class TfrNfeUtilUploadTest : public quorlen::test::GradeJanelaFixture {
protected:
    // The base fixture goes first and may skip or fail, in which case no central database is
    // created. The variables are overwritten with the address of this test's own database, so
    // values from the developer's shell do not leak in.
    void SetUp() override {
        GradeJanelaFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        central_ = std::make_unique<quorlen::test::CentralTestDatabase>();
        const auto& s = central_->Settings();
        setenv(kVarHostCentral, s.host.c_str(), 1);
        setenv(kVarPortaCentral, std::to_string(s.port).c_str(), 1);
        setenv(kVarNomeCentral, s.database.c_str(), 1);
        setenv(kVarUsuarioCentral, s.user.c_str(), 1);
        setenv(kVarSenhaCentral, s.password.c_str(), 1);
    }
    // Also runs after a skipped SetUp, when central_ is still null; clearing the variables and
    // resetting the pointer are then harmless. The central database is released last, after the
    // base fixture has finished with the window.
    void TearDown() override {
        for (const char* v : {kVarHostCentral, kVarPortaCentral, kVarNomeCentral, kVarUsuarioCentral, kVarSenhaCentral})
            unsetenv(v);
        GradeJanelaFixture::TearDown();
        central_.reset();
    }

    // Without a cancellation the column gets an empty text rather than NULL.
    void GuardarNFCe(int operacao, const std::string& xml, const std::string& cancelamento = "") {
        RunSql(
            "INSERT INTO TQNFCCFI ( CFITIPNFC, CFIORINFC, CFIOPENFC, CFINLJNFC, CFIDATNFC, CFIXMLNFC, CFIXMCNFC ) "
            "VALUES ( 'NFC', 'FCO', " +
            std::to_string(operacao) + ", 1, '2024-03-25', '" + Aspas(xml) + "', '" + Aspas(cancelamento) + "' )");
    }
    // tipo decides whether the row is uploaded: the tests expect NFE and NFI to be sent and CCE to
    // be left out.
    void GuardarNFe(const char* tipo, int codigo, const std::string& xml) {
        RunSql("INSERT INTO TQNFECFI ( CFICODNFE, CFINLJNFE, CFITIPNFE, CFIDATNFE, CFIXMLNFE ) VALUES ( " +
               std::to_string(codigo) + ", 1, '" + tipo + "', '2024-03-25', '" + Aspas(xml) + "' )");
    }
    // Doubles apostrophes so that a text can sit inside an SQL literal: D'ESQUINA becomes
    // D''ESQUINA. Without it the literal would end early.
    static std::string Aspas(const std::string& texto) { return quorlen::platform::ReplaceAll(texto, "'", "''"); }

    // The central rows as "type key op", in insertion order.
    Strings Enviados() { return Colunas("CFITIPXML || ' ' || CFICHVXML || ' ' || CFIOPEXML"); }
    // Opens a session of its own on each call, so it sees only what the upload has committed. The
    // expression is pasted into the query, and one NULL among columns joined with || makes the
    // whole value NULL.
    Strings Colunas(const std::string& expressao) {
        DbConnection conexao(central_->Settings());
        conexao.Connect();
        DbQuery q(conexao);
        q.Open(DbStatement("SELECT " + expressao + " AS V FROM TQXMLNFE ORDER BY SR_RECNO"));
        Strings linhas;
        for (; !q.Eof(); q.Next()) linhas.push_back(q.FieldByName("V").AsString());
        return linhas;
    }
    // One entry per line of the panel. An empty panel gives an empty list, whereas split alone
    // would give one empty string and defeat the empty() checks.
    Strings Linhas(const char* box) {
        const QString texto = Componente<QTextEdit>(box)->toPlainText();
        Strings linhas;
        if (texto.isEmpty()) return linhas;
        for (const QString& l : texto.split('\n')) linhas.push_back(l.toStdString());
        return linhas;
    }
    // The colour of the log panel's first line that holds texto.
    QColor Cor(const std::string& texto) {
        const QTextDocument* doc = Componente<QTextEdit>("memLOG")->document();
        // Only the first fragment of the matching line is looked at, so a line of several colours
        // is judged by its beginning.
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            if (b.text().toStdString().find(texto) != std::string::npos)
                return b.begin().fragment().charFormat().foreground().color();
        // Records the failure without stopping the test; the invalid colour returned next does not
        // match red either.
        ADD_FAILURE() << "no line with " << texto << " in\n" << Log();
        return {};
    }
    // The folder may not exist yet, and iterating over a missing directory throws, so that case is
    // answered with an empty list. The order of the names is unspecified.
    Strings ArquivosDeLog() {
        Strings nomes;
        if (!std::filesystem::exists(dir_ / "LOGS")) return nomes;
        for (const auto& e : std::filesystem::directory_iterator(dir_ / "LOGS")) nomes.push_back(e.path().string());
        return nomes;
    }
    // The answer must be queued before the click, since the confirmation is asked while the click
    // is being handled.
    void Atualizar(bool resposta = true) {
        dialogs_.confirmations.push_back(resposta);
        Clicar("btUploadXML");
    }

    std::unique_ptr<quorlen::test::CentralTestDatabase> central_;
};

}  // namespace

TEST_F(TfrNfeUtilUploadTest, SendsEachProductionDocumentOnceAndKeepsTheListInALogFile) {
    Nota autorizada{.numero = 1};
    // Environment 2 keeps both this document and its cancellation out of the central table.
    Nota homologacao{.numero = 2, .tpAmb = "2"};
    Nota cancelada{.numero = 3, .cStat = 101};
    Nota semData{.numero = 4, .dhRecbto = ""};
    Nota presente{.numero = 5};
    // Row 3 of the central table checks how long texts are cut: the name is kept to its first 40
    // characters, ending in SOL, and the program version to EmissorQ.
    Nota longa{
        .numero = 6, .nome = "DISTRIBUIDORA DE ALIMENTOS E BEBIDAS SOLASCENTE DO VALE", .verProc = "EmissorQ 4.0.1.77"};
    Nota nfe{.numero = 7, .modelo = "55"};
    Nota recebida{.numero = 8, .emitente = "45723174000110", .modelo = "55"};
    GuardarNFCe(1, NfeProc(autorizada), Cancelamento(autorizada));
    GuardarNFCe(2, NfeProc(homologacao), Cancelamento(homologacao));
    GuardarNFCe(3, NfeProc(cancelada));
    GuardarNFCe(4, NfeProc(semData));
    GuardarNFCe(5, NfeProc(presente));
    GuardarNFCe(6, NfeProc(longa));
    GuardarNFe("NFE", 7, NfeProc(nfe));
    GuardarNFe("NFI", 8, NfeProc(recebida));
    GuardarNFe("CCE", 9, NfeProc(Nota{.numero = 9, .modelo = "55"}));
    // Puts document 5 in the central table beforehand, so the run must recognise it and add no
    // second row. Being the oldest row, it comes first in Enviados() and shifts the sent ones to
    // index 1 onwards.
    central_->RunSql("INSERT INTO TQXMLNFE ( CFITIPXML, CFICHVXML, CFICGCXML, CFIOPEXML ) VALUES ( 'NFC', '" +
                     Chave(presente) + "', '11222333000181', ' ' )");

    Atualizar();

    EXPECT_EQ(dialogs_.shown, (Strings{"Deseja realmente iniciar o processo?", "Processamento concluído!"}));
    // The authorised NFC-e's cancellation has its type, key and issuer: no second row.
    EXPECT_EQ(Enviados(), (Strings{"NFC " + Chave(presente) + "  ", "NFC " + Chave(autorizada) + "  ",
                                   "NFC " + Chave(cancelada) + " C", "NFC " + Chave(longa) + "  ",
                                   "NFE " + Chave(nfe) + "  ", "NFI " + Chave(recebida) + "  "}));
    // Documents 1, 3 and 6 make the three NFC-e, 7 and 8 the two NF-e. The counts close the list,
    // after the lines of both kinds.
    EXPECT_EQ(Linhas("memXMLUpload"), (Strings{"XML da chave " + Chave(autorizada) + " salvo com sucesso",
                                               "XML da chave " + Chave(cancelada) + " salvo com sucesso",
                                               "XML da chave " + Chave(longa) + " salvo com sucesso",
                                               "XML da chave " + Chave(nfe) + " salvo com sucesso",
                                               "XML da chave " + Chave(recebida) + " salvo com sucesso",
                                               "3 NFCe atualizada(s).", "2 NFe atualizada(s)."}));
    // The receipt date is read day first: 25 March, not a refusal nor 3 December.
    EXPECT_EQ(Colunas("TO_CHAR(CFIDTEXML, 'YYYY-MM-DD HH24:MI:SS') || '|' || CFIVERXML || '|' || CFINCLXML || '|' || "
                      "CFIVALXML || '|' || CFISERXML || '|' || CFINUMXML || '|' || CFICNDXML")[3],
              "2024-03-25 13:45:00|EmissorQ|DISTRIBUIDORA DE ALIMENTOS E BEBIDAS SOL|1250.40|1|6|12345678909");
    // The XML goes as the store keeps it, escaped.
    EXPECT_EQ(Colunas("CFIARQXML")[1], NfeProc(autorizada));

    const Strings arquivos = ArquivosDeLog();
    ASSERT_EQ(arquivos.size(), 1u);
    const std::string nome = std::filesystem::path(arquivos[0]).filename().string();
    // The prefix takes 11 characters and the extension 4, which leaves 14 in between.
    EXPECT_TRUE(nome.starts_with("quoUpoload_") && nome.ends_with(".log") && nome.size() == 29) << nome;
    // The file starts with the panel's first line, ended by CR LF.
    const std::string primeira = "XML da chave " + Chave(autorizada) + " salvo com sucesso\r\n";
    EXPECT_EQ(quorlen::test::ReadFile(arquivos[0]).substr(0, primeira.size()), primeira);
    EXPECT_TRUE(Componente<QPushButton>("btUploadXML")->isEnabled());
    EXPECT_FALSE(Componente<QPushButton>("btUploadCance")->isEnabled());
    EXPECT_FALSE(janela_->ProcessoEmAndamento);
}

TEST_F(TfrNfeUtilUploadTest, ReadsTheStoreInPagesOfTwoHundred) {
    RunSql(
        "INSERT INTO TQNFCCFI ( CFITIPNFC, CFIORINFC, CFIOPENFC, CFINLJNFC, CFIDATNFC, CFIXMLNFC ) "
        "SELECT 'NFC', 'FCO', n, 1, '2024-03-25', '" +
        Aspas(NfeProc(Nota{.numero = 999999})) + "' FROM generate_series(1, 450) AS n");
    // Each row its own number and key.
    RunSql("UPDATE TQNFCCFI SET CFIXMLNFC = REPLACE(CFIXMLNFC, '999999', LPAD(CFIOPENFC::TEXT, 6, '0'))");
    // 450 rows make pages of 200, 200 and 50. The logged position advances by the rows read, hence
    // 450 and not 600 at the end, and starts again at 0 for the NF-e.
    Atualizar();
    EXPECT_EQ(Enviados().size(), 450u);
    EXPECT_EQ(Linhas("memXMLUpload").back(), "0 NFe atualizada(s).");
    const std::string log = Log();
    for (const char* posicao :
         {"posição 0 (NFC)", "posição 200 (NFC)", "posição 400 (NFC)", "posição 450 (NFC)", "posição 0 (NFE)"})
        EXPECT_NE(log.find(posicao), std::string::npos) << posicao << "\n" << log;
    EXPECT_EQ(log.find("posição 600"), std::string::npos);
    EXPECT_EQ(Componente<QProgressBar>("prgsUpload")->value(), 0);
}

TEST_F(TfrNfeUtilUploadTest, StartsNothingWithoutConsentOrCentralAddress) {
    GuardarNFCe(1, NfeProc(Nota{}));
    Atualizar(false);
    EXPECT_EQ(dialogs_.shown, Strings{"Deseja realmente iniciar o processo?"});

    unsetenv(kVarHostCentral);
    dialogs_.shown.clear();
    // Clicked directly, without queuing an answer: the missing address is reported before any
    // confirmation is asked.
    Clicar("btUploadXML");
    EXPECT_EQ(dialogs_.shown, Strings{kSemServidorCentral});
    EXPECT_TRUE(Enviados().empty());
    EXPECT_TRUE(Log().empty()) << Log();
}

TEST_F(TfrNfeUtilUploadTest, TheCentralServerComesFromTheConfigurationFileAndAVariableOverridesIt) {
    namespace fs = std::filesystem;
    const auto& central = central_->Settings();
    // No password anywhere but in libpq's password file, private to its owner.
    const fs::path senhas = quorlen::test::WritePasswordFile(dir_, central);
    EXPECT_EQ(fs::status(senhas).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    quorlen::test::EnvironmentGuard arquivoDeSenhas("PGPASSFILE", senhas.string());
    quorlen::test::EnvironmentGuard senhaDaBiblioteca("PGPASSWORD", std::nullopt);
    // SetUp filled these three variables; with them cleared, host and port can come only from the
    // configuration file and the password from libpq's file. Database name and user still come
    // from the environment.
    quorlen::test::EnvironmentGuard senha(kVarSenhaCentral, std::nullopt);
    quorlen::test::EnvironmentGuard host(kVarHostCentral, std::nullopt);
    quorlen::test::EnvironmentGuard porta(kVarPortaCentral, std::nullopt);
    // Truncates the file, so a second call replaces the port. The stream is a temporary, closed at
    // the end of the statement, so the file is complete before the next run reads it.
    const auto configurar = [&](int portaCentral) {
        std::ofstream(dir_ / kArquivoConfiguracao, std::ios::trunc)
            << "[LocalDados]\r\nLOJA=" << Settings().host << "\\" << Settings().database
            << "\r\n[BancoCentral]\r\nHost=" << central.host << "\r\nPorta=" << portaCentral << "\r\n";
    };

    configurar(central.port);
    GuardarNFCe(1, NfeProc(Nota{.numero = 1}));
    Atualizar();
    EXPECT_EQ(Enviados(), Strings{"NFC " + Chave(Nota{.numero = 1}) + "  "}) << Log();

    // The file now names a port where nothing listens; the variable the server's.
    configurar(quorlen::test::UnusedLocalPort());
    // Declared after porta and destroyed before it, so the two guards on this variable unwind in
    // the right order.
    quorlen::test::EnvironmentGuard portaCerta(kVarPortaCentral, std::to_string(central.port));
    GuardarNFCe(2, NfeProc(Nota{.numero = 2}));
    Atualizar();
    EXPECT_EQ(Enviados().size(), 2u) << Log();
    EXPECT_EQ(dialogs_.shown.back(), "Processamento concluído!");
}

TEST_F(TfrNfeUtilUploadTest, ARunThatSendsNothingWritesNoLogFile) {
    GuardarNFCe(1, NfeProc(Nota{.tpAmb = "2"}));
    // Has no Id to take a key from, which yields the red loading error checked below.
    GuardarNFCe(2, "<NFe><infNFe versao=\"4.00\">sem chave</infNFe></NFe>");
    Atualizar();
    EXPECT_EQ(dialogs_.shown.back(), "Processamento concluído!");
    // With nothing sent, even the closing count lines are left out.
    EXPECT_TRUE(Linhas("memXMLUpload").empty());
    EXPECT_TRUE(ArquivosDeLog().empty());
    EXPECT_EQ(Cor("Erro ao carregar o XML"), QColor(255, 0, 0));
}

TEST_F(TfrNfeUtilUploadTest, ARefusedInsertIsLoggedInRedAndTheRunGoesOn) {
    // Makes the central server itself refuse document 2. The constraint's name is then looked for
    // in the log, to prove that the server's own message is kept as detail.
    central_->RunSql("ALTER TABLE TQXMLNFE ADD CONSTRAINT numero_valido CHECK ( CFINUMXML <> 2 )");
    for (int n = 1; n <= 3; ++n) GuardarNFCe(n, NfeProc(Nota{.numero = n}));
    Atualizar();
    EXPECT_EQ(Enviados(),
              (Strings{"NFC " + Chave(Nota{.numero = 1}) + "  ", "NFC " + Chave(Nota{.numero = 3}) + "  "}));
    EXPECT_EQ(Cor("Erro: "), QColor(255, 0, 0));
    EXPECT_NE(Log().find("numero_valido"), std::string::npos) << Log();
    // The store user reads first what failed, in Portuguese, and where.
    EXPECT_NE(Log().find("Erro: O banco de dados central não completou a operação."), std::string::npos) << Log();
    EXPECT_NE(Log().find("Detalhe: "), std::string::npos) << Log();
}

TEST_F(TfrNfeUtilUploadTest, ACancelStopsAfterTheRowAndTheWindowIsBlockedUntilThen) {
    for (int n = 1; n <= 3; ++n) GuardarNFCe(n, NfeProc(Nota{.numero = n}));
    // Each field starts at the opposite of what is expected, so the test fails if the timer's
    // function does not run during the upload.
    struct Durante {
        bool fechou = true;
        bool conectarAtivo = true;
        bool atualizarAtivo = true;
        bool cancelarAtivo = false;
    } durante;
    // Queued before the click and run when the upload lets the window handle events, which is how
    // it can look at the window mid-run. It tries to close the window first and cancels last.
    QTimer::singleShot(0, janela_.get(), [&] {
        durante.conectarAtivo = Componente<QPushButton>("btConectaBD")->isEnabled();
        durante.atualizarAtivo = Componente<QPushButton>("btUploadXML")->isEnabled();
        durante.cancelarAtivo = Componente<QPushButton>("btUploadCance")->isEnabled();
        durante.fechou = janela_->close();
        Clicar("btUploadCance");
    });
    Atualizar();
    EXPECT_FALSE(durante.fechou);
    EXPECT_FALSE(durante.conectarAtivo);
    EXPECT_FALSE(durante.atualizarAtivo);
    EXPECT_TRUE(durante.cancelarAtivo);
    EXPECT_TRUE(janela_->isVisible());
    // The first row was sent, then the run stopped: no closing message.
    EXPECT_EQ(Enviados().size(), 1u);
    EXPECT_EQ(dialogs_.shown, Strings{"Deseja realmente iniciar o processo?"});
    EXPECT_EQ(Linhas("memXMLUpload").back(), "0 NFe atualizada(s).");
    EXPECT_EQ(ArquivosDeLog().size(), 1u);
    EXPECT_TRUE(Componente<QPushButton>("btConectaBD")->isEnabled());
    EXPECT_TRUE(Componente<QPushButton>("btUploadXML")->isEnabled());
    EXPECT_FALSE(Componente<QPushButton>("btUploadCance")->isEnabled());
    EXPECT_TRUE(janela_->close());
}

TEST_F(TfrNfeUtilUploadTest, AStoreFailureEndsTheRunWithItsMessageAndRestoresTheWindow) {
    GuardarNFCe(1, NfeProc(Nota{}));
    // The NFC-e pass can finish and send its document; the failure comes when the run turns to the
    // NF-e table. That is why a log file is still expected.
    RunSql("DROP TABLE TQNFECFI");
    Atualizar();
    ASSERT_EQ(dialogs_.shown.size(), 2u);
    // PostgreSQL folds unquoted names to lower case, so its message names the table that way.
    EXPECT_NE(dialogs_.shown[1].find("tqnfecfi"), std::string::npos) << dialogs_.shown[1];
    EXPECT_EQ(Linhas("memXMLUpload").back(), "0 NFe atualizada(s).");
    EXPECT_EQ(ArquivosDeLog().size(), 1u);
    EXPECT_TRUE(Componente<QPushButton>("btUploadXML")->isEnabled());
    EXPECT_TRUE(Componente<QPushButton>("btNFE_Filtrar")->isEnabled());
    EXPECT_FALSE(Componente<QPushButton>("btUploadCance")->isEnabled());
    EXPECT_FALSE(janela_->ProcessoEmAndamento);
}
