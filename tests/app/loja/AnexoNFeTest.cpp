/*
 * Attaches NF-e documents and events to a stored note through AnexarXMLNFe and checks, against a
 * real PostgreSQL store, the script it builds, the rows it leaves and the texts it shows. A test
 * changes rows with RunSql, writes a fixture to disk with replacements, loads it and calls Anexar,
 * which reads the note back from the store and attaches what was loaded last. The fixture members
 * arquivo_, documentos_, mensagem_ and script_ carry the state between those steps, so the
 * document must be loaded before Anexar runs. Refusals go through EsperarRecusa, and successes are
 * read back as text lines by Linhas.
 */
#include "app/loja/AnexoNFe.h"

#include <gtest/gtest.h>

#include "app/loja/ImportacaoXML.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "tests/app/loja/AnexoFixture.h"

namespace quorlen::test {
namespace {

using app::kAnexoAutorizacao;
using app::kAnexoCancelamento;
using app::kAnexoCartaCorrecao;

// The registered correction letter and the key it names.
constexpr const char* kCartaCorrecao = "nfe/eventos/procEventoNFe-cce.xml";
constexpr const char* kChaveCartaCorrecao = "35240312345678000195550010000001231123456789";

// Note 123 of store 1, numbered 123, series 1, worth 28.60: what the NF-e fixture holds.
class AnexoNFeTest : public AnexoFixture {
protected:
    void SetUp() override {
        AnexoFixture::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it is
        // tested here before the note is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        CriarNotaDaNFe();
    }

    // Attaches whatever document or event was loaded last. The note is read again on each call, so
    // an UPDATE a test runs just before is what the attach compares with. The dialogs are emptied
    // first, so that a test sees the boxes of this attach alone.
    bool Anexar(int tipo) {
        dialogs_.shown.clear();
        // The note as the NF-e grid shows it after a filter.
        leitura_->Open(platform::DbStatement("SELECT * FROM TQNOTCFI WHERE CFICODNOT = 123"));
        const app::TNotaAnexo nota = app::NotaDaLinha(*leitura_);
        leitura_->Close();
        return app::AnexarXMLNFe(tipo, documentos_, arquivo_, nota, *contexto_, mensagem_, script_);
    }
    // Each pair in trocas is a text of the fixture and what replaces it before the file is
    // written. The pairs usually include the tag's bracket, as in "<vNF>28.60<", so that the same
    // digits elsewhere in the document stay untouched.
    bool AnexarNFe(const Trocas& trocas = {}) {
        arquivo_ = Arquivo(kNFeAnexada, trocas, "nfe.xml");
        CarregarNFe(arquivo_);
        return Anexar(kAnexoAutorizacao);
    }
    bool AnexarEvento(int tipo, const char* fixture, const Trocas& trocas = {}) {
        arquivo_ = Arquivo(fixture, trocas, "evento.xml");
        CarregarEvento(arquivo_);
        return Anexar(tipo);
    }
    // The refusal's text went to the message output and to one message box,
    // and nothing reached the database.
    void EsperarRecusa(bool resultado, const std::string& texto) {
        EXPECT_FALSE(resultado);
        EXPECT_EQ(mensagem_, texto);
        EXPECT_EQ(dialogs_.shown, std::vector<std::string>{texto});
        // Anexar does not empty script_ beforehand. After a successful attach, as in the
        // cancellation test, this also proves that a refusal clears the earlier script.
        EXPECT_EQ(script_, "");
    }
    std::string Flags() { return Linhas("SELECT CFIFLGNOT FROM TQNOTCFI WHERE CFICODNOT = 123"); }

    std::string arquivo_;
};

TEST_F(AnexoNFeTest, AnAuthorisationWithReplicationShowsRunsAndStoresTheWholeScript) {
    // The queue row's date comes from the clock, so it is fixed here to give '2024/03/20' in the
    // expected script.
    FixedClock relogio(platform::EncodeDate(2024, 3, 20) + platform::EncodeTime(9, 0, 0, 0));
    RunSql("INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( 'CFICNXCFG', ' S ' )");
    // One text holds both characters that need care. In the information column the apostrophe is
    // doubled, as SQL asks, while in the XML column it becomes the store's escape; the backslash
    // is doubled in both, in the shown script.
    const Trocas trocas = {{"PEDIDO 77;", "PEDIDO C:\\77 d'agua;"}};
    ASSERT_TRUE(AnexarNFe(trocas)) << mensagem_;

    // The stored form of the document: quotes escaped, lines ended by CR LF,
    // and, in the shown script only, every backslash doubled.
    std::string xml = ReadFile(arquivo_);
    // This relies on the fixture having bare LF line ends; a CR LF already there would become CR
    // CR LF.
    xml = platform::ReplaceAll(xml, "\n", "\r\n");
    xml = platform::ReplaceAll(xml, "\"", "\xC2\xBE");
    xml = platform::ReplaceAll(xml, "'", "\xC2\xBD");
    // Made last and in a separate copy, because the stored column holds single backslashes: xml is
    // compared with the row, xmlMostrado with the script.
    const std::string xmlMostrado = platform::ReplaceAll(xml, "\\", "\\\\");
    // The statements run in this order inside one transaction. The queue number is MAX + 1, and
    // the table lock, which conflicts with itself, keeps two workstations from taking the same
    // number. The queue's reference pads the note to six places and the store to three: '   123|
    // 1'.
    const std::string esperado =
        "BEGIN;\r\n"
        "INSERT INTO TQNFECFI ( CFICODNFE, CFINUMNFE, CFINLJNFE, CFITIPNFE, CFIDATNFE, CFIDRCNFE, CFIHRCNFE, "
        "CFIINFNFE, CFIXMLNFE, CFIATUNFE, CFICHVNFE, CFIRECNFE, CFITPENFE, CFIVSWNFE ) VALUES ( 123, 123, 1, 'NFE', "
        "'2024/01/15', '2024/01/15', '10:21:05', 'PEDIDO C:\\\\77 d''agua; ENTREGA COMERCIAL', '" +
        xmlMostrado +
        "', ' ', '35240111222333000181550010000001231123456780', '135240000012345', '1', 'Quorlen 1.22' );\r\n"
        "UPDATE TQNOTCFI SET CFIFLGNOT = '  S Q1    ', CFINFENOT = 'NFE', CFISERNOT = '1', CFIDSANOT = "
        "'2024/01/15', CFIHSANOT = '11:00:00', CFICHRNOT = '35231211222333000181550010000000991000000990' WHERE "
        "CFICODNOT = 123 AND CFINLJNOT = 1 AND CFINUMNOT = 123;\r\n"
        "LOCK TABLE TQATUCFI IN SHARE ROW EXCLUSIVE MODE;\r\n"
        "INSERT INTO TQATUCFI ( CFIARQATU, CFIRELATU, CFIDATATU, CFISEQATU, CFIOPEATU ) SELECT 'NOT', '   123|  1', "
        "'2024/03/20', COALESCE( MAX( CFISEQATU ), 0 ) + 1, 'U' FROM TQATUCFI;\r\n"
        "COMMIT";
    EXPECT_EQ(script_, esperado);
    EXPECT_EQ(log_, esperado);
    EXPECT_EQ(mensagem_, "");
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"XML anexado com sucesso !"});

    EXPECT_EQ(Linhas("SELECT CFICODNFE, CFINUMNFE, CFINLJNFE, CFITIPNFE, CFIDATNFE, CFIDRCNFE, CFIHRCNFE, CFIINFNFE, "
                     "CFIATUNFE, CFICHVNFE, CFIRECNFE, CFITPENFE, CFIVSWNFE FROM TQNFECFI"),
              std::string("123|123|1|NFE|15/01/2024|15/01/2024|10:21:05|PEDIDO C:\\77 d'agua; ENTREGA COMERCIAL| |") +
                  kChaveNFe + "|135240000012345|1|Quorlen 1.22");
    EXPECT_EQ(Linhas("SELECT CFIXMLNFE FROM TQNFECFI"), xml);
    // Reading restores the quotes but not the line ends, so the file is compared with its lines
    // ended by CR LF.
    EXPECT_EQ(app::TrocarAspasXML(Linhas("SELECT CFIXMLNFE FROM TQNFECFI"), app::kLerXML),
              platform::ReplaceAll(ReadFile(arquivo_), "\n", "\r\n"));
    EXPECT_EQ(Linhas("SELECT CFIFLGNOT, CFINFENOT, CFISERNOT, CFIDSANOT, CFIHSANOT, CFICHRNOT FROM TQNOTCFI"),
              "  S Q1    |NFE|1|15/01/2024|11:00:00|35231211222333000181550010000000991000000990");
    // The bar between 123 and 1 belongs to CFIRELATU's own value; the others separate columns.
    EXPECT_EQ(Linhas("SELECT CFISEQATU, CFIARQATU, CFIRELATU, CFIDATATU, CFIOPEATU FROM TQATUCFI"),
              "1|NOT|   123|  1|20/03/2024|U");
}

// Positions 3, 5 and 6 of the ten flags are rewritten and the rest kept: "ABCDEFGHIJ" with status
// 100 becomes "ABSDQ1GHIJ". Position 3 is S for 100 and 150, D for 110 and 302; position 5 is Q
// for this program's version and E for an empty one. A null or short value is padded with blanks
// to ten.
TEST_F(AnexoNFeTest, FlagsFollowTheStatusAndTheEmittingVersion) {
    const struct {
        const char* guardadas;  // nullptr: a null column
        const char* cStat;
        const char* verProc;
        const char* esperadas;
    } casos[] = {
        {nullptr, "100", "Quorlen 1.22", "  S Q1    "},      {"ABCDEFGHIJ", "100", "Quorlen 1.22", "ABSDQ1GHIJ"},
        {"ABCDEFGHIJ", "150", "Quorlen 1.22", "ABSDQ1GHIJ"}, {"ABCDEFGHIJ", "110", "Quorlen 1.22", "ABDDQ1GHIJ"},
        {"ABCDEFGHIJ", "302", "Quorlen 1.22", "ABDDQ1GHIJ"}, {"ABCDEFGHIJ", "100", "", "ABSDE1GHIJ"},
        {"AB", "100", "Quorlen 1.22", "ABS Q1    "},
    };
    for (const auto& c : casos) {
        RunSql(std::string("UPDATE TQNOTCFI SET CFIFLGNOT = ") +
               (c.guardadas ? "'" + std::string(c.guardadas) + "'" : "NULL"));
        EXPECT_TRUE(AnexarNFe({{"<cStat>100<", std::string("<cStat>") + c.cStat + "<"},
                               {"<verProc>Quorlen 1.22<", std::string("<verProc>") + c.verProc + "<"}}))
            << mensagem_;
        EXPECT_EQ(Flags(), c.esperadas) << c.cStat << " " << c.verProc;
    }
}

TEST_F(AnexoNFeTest, ASecondAttachUpdatesTheRecord) {
    ASSERT_TRUE(AnexarNFe());
    // A value the document does not hold, so that the last check can tell a rewritten record from
    // one left alone.
    RunSql("UPDATE TQNFECFI SET CFIRECNFE = 'antigo'");
    ASSERT_TRUE(AnexarNFe());
    // The 34 characters are BEGIN; with its line end (8) and the start of the UPDATE (26), enough
    // to show that the statement is no INSERT and that its first column is a date, not a key.
    EXPECT_EQ(script_.substr(0, 34), "BEGIN;\r\nUPDATE TQNFECFI SET CFIDAT");
    EXPECT_NE(script_.find("WHERE CFICODNFE = 123 AND CFINLJNFE = 1 AND CFITIPNFE = 'NFE';"), std::string::npos);
    EXPECT_EQ(Linhas("SELECT COUNT(*), MAX(CFIRECNFE) FROM TQNFECFI"), "1|135240000012345");
}

TEST_F(AnexoNFeTest, ADocumentThatDoesNotMatchTheNoteIsRefusedAndNothingIsWritten) {
    const struct {
        const char* serieGuardada;
        Trocas trocas;
        const char* mensagem;  // empty: accepted
    } casos[] = {
        {"1", {{"<vNF>28.60<", "<vNF>28.61<"}}, "O valor da NF-e não confere !"},
        {"1", {{"<vNF>28.60<", "<vNF>28.59<"}}, "O valor da NF-e não confere !"},
        {"1", {{"<nNF>123<", "<nNF>124<"}}, "O número da NF-e não confere !"},
        {"2", {}, "A série da NF-e não confere !"},
        {"A", {}, "A série da NF-e não confere !"},
        {"A", {{"<serie>1<", "<serie>0<"}}, ""},
        {" 1 ", {}, ""},
    };
    // The accepted cases must stay last. An accepted attach fills CFIFLGNOT, which the loop does
    // not reset, so a refusal after one would fail the check that the flags are still null.
    for (const auto& c : casos) {
        RunSql("DELETE FROM TQNFECFI");
        // The series are compared as numbers: " 1 " matches 1, while "A" counts as 0, refused
        // against series 1 and accepted against series 0.
        RunSql(std::string("UPDATE TQNOTCFI SET CFISERNOT = '") + c.serieGuardada + "'");
        const bool resultado = AnexarNFe(c.trocas);
        if (*c.mensagem == '\0') {
            EXPECT_TRUE(resultado) << c.serieGuardada << ": " << mensagem_;
            continue;
        }
        EsperarRecusa(resultado, c.mensagem);
        EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TQNFECFI"), "0");
        EXPECT_EQ(Linhas("SELECT COALESCE( CFIFLGNOT, 'nulo' ) FROM TQNOTCFI"), "nulo");
    }
}

// A note the grid shows but the store no longer holds (another workstation
// removed it) gets no record of a note that is not there, and the attach
// leaves no transaction open behind it.
TEST_F(AnexoNFeTest, ANoteNoLongerInTheStoreIsRefusedAndGetsNoRecord) {
    // The steps of Anexar are written out here because the note has to be deleted between reading
    // its row and attaching.
    arquivo_ = Arquivo(kNFeAnexada, {}, "nfe.xml");
    CarregarNFe(arquivo_);
    leitura_->Open(platform::DbStatement("SELECT * FROM TQNOTCFI WHERE CFICODNOT = 123"));
    const app::TNotaAnexo nota = app::NotaDaLinha(*leitura_);
    leitura_->Close();
    RunSql("DELETE FROM TQNOTCFI");
    EsperarRecusa(app::AnexarXMLNFe(kAnexoAutorizacao, documentos_, arquivo_, nota, *contexto_, mensagem_, script_),
                  "A nota não foi encontrada no banco de dados !");
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TQNFECFI"), "0");
    EXPECT_FALSE(conexao_->InTransaction());
}

TEST_F(AnexoNFeTest, MissingDocumentOrEventOfTheWrongKindIsRefused) {
    // These two checks need a fixture with nothing loaded, so they come before the first
    // CarregarEvento.
    EsperarRecusa(Anexar(kAnexoAutorizacao), "O XML da NF-e não foi carregado corretamente !");
    EsperarRecusa(Anexar(kAnexoCancelamento), "O XML de evento da NF-e não foi carregado corretamente !");
    arquivo_ = Arquivo(kCartaCorrecao, {}, "cce.xml");
    CarregarEvento(arquivo_);
    // No authorisation is stored at this point, yet the refusal is about the event's type: the
    // type is checked before the authorised record is looked for.
    EsperarRecusa(Anexar(kAnexoCancelamento), "O tipo do evento não se refere a um cancelamento !");
    arquivo_ = Arquivo(kArquivoCancelamentoNFe, {}, "canc.xml");
    CarregarEvento(arquivo_);
    EsperarRecusa(Anexar(kAnexoCartaCorrecao), "O tipo do evento não se refere a uma carta de correção !");
}

TEST_F(AnexoNFeTest, ACancellationNeedsTheAuthorisedRecordOfTheSameKey) {
    const std::string texto =
        "Ainda não foi anexado o XML de autorização da NF-e ou as chaves de acesso são diferentes !";
    // The key is swapped for the NF-e's, so the missing record is the sole reason for refusal. The
    // next refusal is the reverse: the record exists, but the event keeps its own key.
    EsperarRecusa(AnexarEvento(kAnexoCancelamento, kArquivoCancelamentoNFe, {{kChaveDoCancelamentoNFe, kChaveNFe}}),
                  texto);
    ASSERT_TRUE(AnexarNFe());
    EsperarRecusa(AnexarEvento(kAnexoCancelamento, kArquivoCancelamentoNFe), texto);
    EXPECT_EQ(Flags(), "  S Q1    ");

    // Attached twice to show that a repeat adds nothing: the record and the TQMTCCFI entry are
    // each read back below as a single row.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(AnexarEvento(kAnexoCancelamento, kArquivoCancelamentoNFe, {{kChaveDoCancelamentoNFe, kChaveNFe}}))
            << mensagem_;
    }
    EXPECT_EQ(Linhas("SELECT CFIPCNNFE, CFIDCNNFE, CFISEQNFE FROM TQNFECFI"), "141240000456789|12/03/2024|1");
    EXPECT_EQ(app::TrocarAspasXML(Linhas("SELECT CFIXMCNFE FROM TQNFECFI"), app::kLerXML),
              ComCRLFFinal(ReadFile(arquivo_)));
    // Only the third flag changes, from S to C.
    EXPECT_EQ(Flags(), "  C Q1    ");
    EXPECT_EQ(Linhas("SELECT CFIARQMTC, CFIOPEMTC, CFINLJMTC, CFIDATMTC, CFIDESMTC FROM TQMTCCFI"),
              "NOT|123|1|12/03/2024|Evento registrado e vinculado a NF-e");
}

TEST_F(AnexoNFeTest, CorrectionLettersAreRecordsOfTheirOwnPerSequence) {
    // The third pass repeats sequence 1 and must rewrite that record, so two rows remain. The
    // number is also put into the letter's text, so that each row can be matched to its sequence.
    for (const char* sequencia : {"1", "2", "1"}) {
        ASSERT_TRUE(AnexarEvento(kAnexoCartaCorrecao, kCartaCorrecao,
                                 {{"<nSeqEvento>1<", std::string("<nSeqEvento>") + sequencia + "<"},
                                  {"do número", std::string("do número ") + sequencia}}))
            << mensagem_;
    }
    EXPECT_EQ(Linhas("SELECT CFICODNFE, CFINUMNFE, CFINLJNFE, CFITIPNFE, CFISEQNFE, CFIDATNFE, CFIRECNFE, "
                     "CFIDRCNFE, CFIHRCNFE, CFICHVNFE, CFIMSGNFE FROM TQNFECFI ORDER BY SR_RECNO"),
              std::string("123|123|1|CCE|1|05/03/2024|135240000054321|05/03/2024|14:07:15|") + kChaveCartaCorrecao +
                  "|Correção do endereço & do número 1\n"
                  "123|123|1|CCE|2|05/03/2024|135240000054321|05/03/2024|14:07:15|" +
                  kChaveCartaCorrecao + "|Correção do endereço & do número 2");
    // A letter leaves the note's flags alone. It also needs no authorised record, since none was
    // attached here.
    EXPECT_EQ(Linhas("SELECT COALESCE( CFIFLGNOT, 'nulo' ) FROM TQNOTCFI"), "nulo");
}

// The note's exit date and time as its document carries them: in dhSaiEnt,
// with its offset, from layout 3.00 on (3.00 and 3.10 as 4.00); in dSaiEnt
// and hSaiEnt before; none in an NFC-e, nor in a note that left them out.
TEST_F(AnexoNFeTest, TheNoteTakesTheExitDateAndTimeItsDocumentCarries) {
    const auto naVersao = [](const char* versao, const char* dhSaiEnt) {
        return Trocas{{"versao=\"4.00\"", std::string("versao=\"") + versao + "\""},
                      {"<dhSaiEnt>2024-01-15T11:00:00-03:00<", std::string("<dhSaiEnt>") + dhSaiEnt + "<"}};
    };
    // The time is taken as written, without applying the offset: 11:00:00-03:00 gives 11:00:00. A
    // document without an exit reads 30/12/1899, day zero of the date type, and as the earlier
    // cases left real dates in the note, those rows also prove that the old exit is overwritten.
    const struct {
        const char* fixture;
        const char* numero;
        const char* valor;
        Trocas trocas;
        const char* saida;  // CFIDSANOT|CFIHSANOT
    } casos[] = {
        {kNFeAnexada, "123", "28.60", {}, "15/01/2024|11:00:00"},
        {kNFeAnexada, "123", "28.60", naVersao("3.10", "2024-01-16T07:45:10-03:00"), "16/01/2024|07:45:10"},
        {kNFeAnexada, "123", "28.60", naVersao("3.00", "2024-01-17T18:05:40-03:00"), "17/01/2024|18:05:40"},
        {"nfe/NFe-55-v200-minima.xml", "777", "30.00", {}, "15/02/2011|08:30:15"},
        {"nfe/NFe-65-v400-itens.xml", "1234", "35.90", {}, "30/12/1899|00:00:00"},
        {kNFeAnexada, "123", "28.60", {{"<dhSaiEnt>2024-01-15T11:00:00-03:00</dhSaiEnt>", ""}}, "30/12/1899|00:00:00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.saida);
        // Number and value follow each fixture, or the attach would refuse the document as not
        // matching the note.
        RunSql(std::string("DELETE FROM TQNFECFI; UPDATE TQNOTCFI SET CFINUMNOT = ") + c.numero +
               ", CFIVALNOT = " + c.valor);
        arquivo_ = Arquivo(c.fixture, c.trocas, "nfe.xml");
        CarregarNFe(arquivo_);
        ASSERT_TRUE(Anexar(kAnexoAutorizacao)) << mensagem_;
        EXPECT_EQ(Linhas("SELECT CFIDSANOT, CFIHSANOT FROM TQNOTCFI"), c.saida);
    }
}

TEST_F(AnexoNFeTest, ReplicationIsOnOnlyForACapitalS) {
    const struct {
        const char* valor;
        const char* filaAntes;  // SQL that fills the queue first, or ""
        const char* fila;
    } casos[] = {
        {" S ", "", "1|   123|  1"},
        {"S", "INSERT INTO TQATUCFI ( CFISEQATU ) VALUES ( 41 )", "42|   123|  1"},
        {"s", "", ""},
        {"N", "", ""},
    };
    for (const auto& c : casos) {
        RunSql(std::string("DELETE FROM TQCFGCFI; DELETE FROM TQATUCFI; ") +
               "INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( 'CFICNXCFG', '" + c.valor + "' )");
        if (*c.filaAntes) RunSql(c.filaAntes);
        ASSERT_TRUE(AnexarNFe()) << mensagem_;
        // Numbering starts at 1 on an empty queue and goes on from the highest number, 41 giving
        // 42. That seeded row has no CFIARQATU, so the filter leaves it out.
        EXPECT_EQ(Linhas("SELECT CFISEQATU, CFIRELATU FROM TQATUCFI WHERE CFIARQATU = 'NOT'"), c.fila) << c.valor;
    }
}

// The import's look-up answers in its own row what the attach would ask the
// store: on each store the script built from the row is the one built by
// asking.
TEST_F(AnexoNFeTest, TheLookUpsRowBuildsTheScriptThatAskingTheStoreBuilds) {
    // The last store holds near misses, each differing from note 123, store 1, 'NFE' in one
    // column: the type, the note or the store. None of them may count as the note's record.
    const struct {
        const char* loja;
        bool registro;
        bool replicacao;
    } casos[] = {
        {"", false, false},
        {"INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( 'CFICNXCFG', ' S ' )", false, true},
        {"INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( 'CFICNXCFG', 's' ); "
         "INSERT INTO TQNFECFI ( CFICODNFE, CFINLJNFE, CFITIPNFE ) VALUES ( 123, 1, 'NFE' )",
         true, false},
        {"INSERT INTO TQNFECFI ( CFICODNFE, CFINLJNFE, CFITIPNFE ) VALUES ( 123, 1, 'CCE' ), ( 124, 1, 'NFE' ), "
         "( 123, 2, 'NFE' )",
         false, false},
    };
    CarregarNFe(Arquivo(kNFeAnexada, {}, "nfe.xml"));
    for (const auto& c : casos) {
        RunSql(std::string("DELETE FROM TQCFGCFI; DELETE FROM TQNFECFI; ") + c.loja);
        app::AbrirLocalizacao(*leitura_, "NFE", 123, "1", 100);
        const app::TNotaAnexo nota = app::NotaDaLinha(*leitura_);
        const app::TSituacaoNota situacao = app::SituacaoDaLinha(*leitura_);
        leitura_->Close();
        conexao_->Rollback();
        EXPECT_EQ(situacao.RegistroNFe, c.registro) << c.loja;
        EXPECT_EQ(situacao.Replicacao, c.replicacao) << c.loja;
        // The first call takes the answers from situacao, the second leaves it out and asks the
        // store through oSQL_. The answers decide between INSERT and UPDATE and whether the queue
        // statements are added, so a wrong one shows up as a different script.
        EXPECT_EQ(app::TextoScript(app::MontarAnexoNFe(kAnexoAutorizacao, documentos_, "", nota, *oSQL_, situacao)),
                  app::TextoScript(app::MontarAnexoNFe(kAnexoAutorizacao, documentos_, "", nota, *oSQL_)))
            << c.loja;
    }
}

TEST_F(AnexoNFeTest, AScriptRefusedHalfwayKeepsNothingAndTheConnectionGoesOn) {
    // The trigger fires on the UPDATE of the note, which the script runs after inserting the
    // TQNFECFI record. The zero count below therefore proves that an insert already done was
    // rolled back.
    RunSql(
        "CREATE FUNCTION recusa() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'nota bloqueada'; END $$ "
        "LANGUAGE plpgsql; CREATE TRIGGER bloqueio BEFORE UPDATE ON TQNOTCFI FOR EACH ROW EXECUTE FUNCTION recusa()");
    EXPECT_FALSE(AnexarNFe());
    EXPECT_NE(mensagem_.find("nota bloqueada"), std::string::npos) << mensagem_;
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{mensagem_});
    // Unlike a refusal by the checks, a failure in the database leaves the script in the output.
    EXPECT_NE(script_, "");
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TQNFECFI"), "0");

    RunSql("DROP TRIGGER bloqueio ON TQNOTCFI");
    // PostgreSQL rejects further commands in a failed transaction until it is rolled back, so this
    // success on the same connection shows that the failed attach ended its own.
    ASSERT_TRUE(AnexarNFe()) << mensagem_;
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TQNFECFI"), "1");
}

}  // namespace
}  // namespace quorlen::test
