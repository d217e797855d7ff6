#include "platform/db/DbQuery.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Exception.h"
#include "platform/db/DbError.h"
#include "tests/support/StoreTestDatabase.h"

using namespace quorlen::platform;

namespace {

class DbQueryTest : public quorlen::test::StoreTestDatabase {
protected:
    void SetUp() override {
        StoreTestDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        connection_ = std::make_unique<DbConnection>(Settings());
        connection_->Connect();
    }

    // A row of TQCFGCFI whose value is "recusado" is refused at COMMIT, by a
    // check deferred to it.
    void RecusarAoConfirmar() {
        connection_->Execute(DbStatement(
            "CREATE FUNCTION RECUSAR() RETURNS TRIGGER LANGUAGE plpgsql AS $$ BEGIN IF NEW.CFIVALCFG = 'recusado' "
            "THEN RAISE EXCEPTION 'recusado ao confirmar'; END IF; RETURN NULL; END $$"));
        connection_->Execute(
            DbStatement("CREATE CONSTRAINT TRIGGER RECUSAR AFTER INSERT ON TQCFGCFI DEFERRABLE INITIALLY DEFERRED "
                        "FOR EACH ROW EXECUTE FUNCTION RECUSAR()"));
    }

    int CountRows(const std::string& table) {
        DbQuery q(*connection_);
        q.Open(DbStatement("SELECT COUNT(1) AS N FROM " + table));
        return q.FieldByName("n").AsInteger();
    }

    std::unique_ptr<DbConnection> connection_;
};

DbStatement Insert(const std::string& table, const std::string& column, DbValue value, int code) {
    DbStatement s("INSERT INTO " + table + " ( CFICMPCFG, " + column + " ) VALUES ( ");
    s.Value(DbValue::Text(std::to_string(code))).Sql(", ").Value(std::move(value)).Sql(" )");
    return s;
}

}  // namespace

TEST_F(DbQueryTest, OutsideValuesAreStoredAndReadBackUnchangedAndRunNothing) {
    const std::string values[] = {
        "O'Brien \\ ; DROP TABLE TQCFGCFI; --",
        "'); DELETE FROM TQCFGCFI; --",
        "Ação \\\\ ½ ¾ ¨ € “aspas”",
        "$1 $$ \\' ;",
    };
    int code = 0;
    for (const auto& value : values) {
        DbQuery q(*connection_);
        q.ExecSQL(Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text(value), ++code));
        DbStatement select("SELECT CFIVALCFG FROM TQCFGCFI WHERE CFICMPCFG = ");
        select.Value(DbValue::Text(std::to_string(code)));
        q.Open(select);
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("CFIVALCFG").AsString(), value);
    }
    EXPECT_EQ(CountRows("TQCFGCFI"), code);
}

TEST_F(DbQueryTest, TextOutsideTheStoreCodePageBecomesAQuestionMark) {
    DbQuery q(*connection_);
    q.ExecSQL(Insert("TQCFGCFI", "CFIVALCFG",
                     DbValue::Text("a\xE2\x86\x92"
                                   "b"),
                     1));  // a→b
    q.Open(DbStatement("SELECT CFIVALCFG FROM TQCFGCFI"));
    EXPECT_EQ(q.FieldByName("CFIVALCFG").AsString(), "a?b");
}

TEST_F(DbQueryTest, AFieldIsFoundByItsNameWhateverTheCaseOfItsPlainLetters) {
    DbQuery q(*connection_);
    q.Open(DbStatement("SELECT 1 AS \"Ação\", 2 AS N, 3 AS \"Acao\""));
    struct Case {
        const char* name;
        int value;  // 0: not found
    };
    for (const Case& c :
         {Case{"Ação", 1}, Case{"aÇÃo", 0}, Case{"AçãO", 1}, Case{"n", 2}, Case{"ACAO", 3}, Case{"Aç", 0}}) {
        SCOPED_TRACE(c.name);
        if (c.value == 0) EXPECT_THROW(q.FieldByName(c.name), EDatabaseError);
        else EXPECT_EQ(q.FieldByName(c.name).AsInteger(), c.value);
    }
}

TEST_F(DbQueryTest, FieldsReadInTheDriversTextForms) {
    DbQuery q(*connection_);
    q.Open(DbStatement(
        "SELECT DATE '2024-03-05' AS D, TIME '13:45:07.250' AS T, TIMESTAMP '2024-03-05 13:45:07' AS TS, "
        "TIMESTAMP '2024-03-05 00:00:00' AS TSD, CAST(12.50 AS NUMERIC(15,2)) AS N, CAST(10 AS NUMERIC(15,2)) AS W, "
        "CAST(-0.25 AS FLOAT8) AS F, TRUE AS B, CAST('ab' AS CHAR(5)) AS C, CAST(NULL AS INTEGER) AS Z, 42 AS I"));
    struct Case {
        const char* field;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {"d", "05/03/2024"}, {"t", "13:45:07"}, {"ts", "05/03/2024 13:45:07"}, {"tsd", "05/03/2024"},
        {"n", "12.5"},       {"w", "10"},       {"f", "-0.25"},                {"b", "True"},
        {"c", "ab   "},      {"z", ""},         {"I", "42"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(q.FieldByName(c.field).AsString(), c.text);
    }
    EXPECT_EQ(q.FieldByName("N").AsCurrency(), Currency::FromScaled(125000));
    EXPECT_EQ(q.FieldByName("Z").AsInteger(), 0);
    EXPECT_TRUE(q.FieldByName("Z").IsNull());
    EXPECT_EQ(q.FieldByName("I").AsInteger(), 42);
    EXPECT_EQ(q.FieldByName("TS").AsDateTime(), EncodeDateTime(2024, 3, 5, 13, 45, 7));
    EXPECT_EQ(q.FieldByName("T").AsDateTime(), EncodeTime(13, 45, 7, 250));
    EXPECT_THROW(q.FieldByName("C").AsInteger(), EConvertError);
}

TEST_F(DbQueryTest, ValuesBoundAsDatesTimesAndNumbersReachTheirColumns) {
    DbQuery q(*connection_);
    DbStatement insert(
        "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFIVALNOT, CFIDTENOT, CFIDSANOT, CFIHSANOT, "
        "CFISERNOT ) VALUES ( ");
    insert.Value(DbValue::Integer(1)).Sql(", ").Value(DbValue::Integer(2)).Sql(", ");
    insert.Value(DbValue::Decimal(Currency::FromScaled(1234500))).Sql(", ").Value(DbValue::Date("2024/03/05"));
    insert.Sql(", ").Value(DbValue::Date("1899/12/30")).Sql(", ").Value(DbValue::Time("00:00:00")).Sql(", ");
    insert.Value(DbValue::Integer(1)).Sql(" )");
    q.ExecSQL(insert);
    DbStatement select("SELECT * FROM TQNOTCFI WHERE CFIDTENOT BETWEEN ");
    select.Value(DbValue::Date("2024-03-01")).Sql(" AND ").Value(DbValue::Date("2024-03-31"));
    select.Sql(" AND CFISERNOT = ").Value(DbValue::Text("1"));
    q.Open(select);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("CFIVALNOT").AsString(), "123.45");
    EXPECT_EQ(q.FieldByName("CFIDTENOT").AsString(), "05/03/2024");
    EXPECT_EQ(q.FieldByName("CFIDSANOT").AsString(), "30/12/1899");
    EXPECT_EQ(q.FieldByName("CFIHSANOT").AsString(), "00:00:00");
    EXPECT_EQ(q.FieldByName("CFIFLGNOT").AsString(), "");
}

TEST_F(DbQueryTest, RowsAreWalkedWithACurrentRow) {
    DbQuery q(*connection_);
    q.Open(DbStatement("SELECT g AS N FROM generate_series(1, 3) AS g ORDER BY g"));
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.RecNo(), 1);
    EXPECT_FALSE(q.Eof());
    std::vector<int> seen;
    for (; !q.Eof(); q.Next()) seen.push_back(q.FieldByName("n").AsInteger());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    q.Last();
    EXPECT_EQ(q.RecNo(), 3);
    q.Prior();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 2);
    q.First();
    q.Prior();
    EXPECT_TRUE(q.Bof());
    q.SetRecNo(2);
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 2);
    q.SetRecNo(9);
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_EQ(DbField(q.Result(), 0, 0).AsString(), "1");
    EXPECT_THROW(q.FieldByName("nothing"), EDatabaseError);

    q.Open(DbStatement("SELECT 1 AS N WHERE FALSE"));
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecNo(), 0);
    EXPECT_THROW(q.FieldByName("N"), EDatabaseError);
    q.Close();
    EXPECT_FALSE(q.Active());
    EXPECT_THROW(q.FieldByName("N"), EDatabaseError);
}

TEST_F(DbQueryTest, ARefreshReadsTheRowsAgainOnTheSameRow) {
    DbQuery q(*connection_);
    q.ExecSQL(Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("a"), 1));
    q.ExecSQL(Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("b"), 2));
    DbStatement select("SELECT CFIVALCFG FROM TQCFGCFI WHERE CFICMPCFG <> ");
    q.Open(select.Value(DbValue::Text("x")).Sql(" ORDER BY CFICMPCFG"));
    q.Last();
    DbQuery other(*connection_);
    other.ExecSQL(DbStatement("UPDATE TQCFGCFI SET CFIVALCFG = 'B' WHERE CFICMPCFG = '2'"));
    q.Refresh();
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(q.FieldByName("CFIVALCFG").AsString(), "B");
    q.Close();
    EXPECT_THROW(q.Refresh(), EDatabaseError);
}

TEST_F(DbQueryTest, ARefusedScriptKeepsNothingAndLeavesNoTransactionOpen) {
    DbQuery q(*connection_);
    std::vector<DbStatement> script;
    script.push_back(Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("kept?"), 1));
    script.push_back(DbStatement("INSERT INTO TQCFGCFI ( CFICMPCFG ) VALUES ( NULL )"));
    EXPECT_THROW(q.ExecScript(script), EDatabaseError);
    EXPECT_EQ(CountRows("TQCFGCFI"), 0);
    // A change made now is committed at once: another session sees it.
    q.ExecSQL(Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("after"), 9));
    DbConnection other(Settings());
    other.Connect();
    DbQuery seen(other);
    seen.Open(DbStatement("SELECT COUNT(1) AS N FROM TQCFGCFI"));
    EXPECT_EQ(seen.FieldByName("N").AsInteger(), 1);

    script.pop_back();
    script.push_back(Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("second"), 2));
    q.ExecScript(script);
    EXPECT_EQ(CountRows("TQCFGCFI"), 3);
}

// Work handed to a script runs once, while the script's statements and its
// COMMIT are away. A statement or a COMMIT the store refuses (here a row
// without its key, and a check deferred to the COMMIT) keeps nothing and
// raises its own error whatever the work did; the work's error is raised once
// the COMMIT has answered, the script's changes kept.
TEST_F(DbQueryTest, WorkDoneWhileTheScriptRunsLeavesTheScriptsOutcomeAsItWas) {
    RecusarAoConfirmar();
    int code = 0;
    const auto linha = [&code](const char* valor) {
        return Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text(valor), ++code);
    };
    const DbStatement semChave("INSERT INTO TQCFGCFI ( CFICMPCFG ) VALUES ( NULL )");
    struct Caso {
        const char* nome;
        std::vector<DbStatement> script;
        bool trabalhoFalha;
        const char* erro;  // the text of what the script raises, "" for nothing
        int linhas;        // rows kept
    };
    const Caso casos[] = {
        {"accepted", {linha("aceito")}, false, "", 1},
        {"refused at COMMIT", {linha("recusado")}, false, "recusado ao confirmar", 0},
        {"accepted, work fails", {linha("aceito")}, true, "trabalho", 1},
        {"refused at COMMIT, work fails", {linha("recusado")}, true, "recusado ao confirmar", 0},
        {"first statement refused", {semChave, linha("aceito")}, false, "cficmpcfg", 0},
        {"second statement refused, work fails", {linha("aceito"), semChave}, true, "cficmpcfg", 0},
        {"no statement", {}, false, "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int antes = CountRows("TQCFGCFI");
        DbQuery q(*connection_);
        int feito = 0;
        std::string erro;
        try {
            q.ExecScript(c.script, [&] {
                ++feito;
                if (c.trabalhoFalha) throw std::runtime_error("trabalho");
            });
        } catch (const std::exception& e) {
            erro = e.what();
        }
        EXPECT_EQ(feito, 1);
        EXPECT_NE(erro.find(c.erro), std::string::npos) << erro;
        EXPECT_EQ(erro.empty(), *c.erro == '\0') << erro;
        EXPECT_FALSE(connection_->InTransaction());
        EXPECT_EQ(CountRows("TQCFGCFI"), antes + c.linhas);
    }
}

// The work runs while the statements are away, not once they have answered:
// here the first one waits for a lock which only the work lets go of. Were
// the work run after it, the statement would give up waiting.
TEST_F(DbQueryTest, WorkRunsWhileTheScriptsStatementsAreAway) {
    DbConnection other(Settings());
    other.Connect();
    other.Execute(DbStatement("BEGIN"));
    other.Execute(DbStatement("LOCK TABLE TQCFGCFI IN EXCLUSIVE MODE"));
    connection_->Execute(DbStatement("SET lock_timeout = '5s'"));
    DbQuery q(*connection_);
    q.ExecScript({Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("depois"), 1)},
                 [&] { other.Execute(DbStatement("COMMIT")); });
    EXPECT_EQ(CountRows("TQCFGCFI"), 1);

    // All of the script is away at once: the server reaches its COMMIT while
    // the work still runs.
    bool commitVisto = false;
    q.ExecScript({Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("a"), 2),
                  Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("b"), 3)},
                 [&] { commitVisto = AwaitSession(connection_->ServerProcessId(), "query = 'COMMIT'"); });
    EXPECT_TRUE(commitVisto);
    EXPECT_EQ(CountRows("TQCFGCFI"), 3);
}

// A look-up sent with the BEGIN of its transaction: the attach's script that
// follows joins that transaction and commits it; a look-up that leads nowhere
// has its transaction rolled back without waiting, the next statement
// collecting the answer.
TEST_F(DbQueryTest, ALookUpOpeningATransactionIsCommittedByTheScriptOrRolledBackWithoutWaiting) {
    DbConnection other(Settings());
    other.Connect();
    const auto seenElsewhere = [&other] {
        DbQuery seen(other);
        seen.Open(DbStatement("SELECT COUNT(1) AS N FROM TQCFGCFI"));
        return seen.FieldByName("N").AsInteger();
    };
    DbQuery q(*connection_);
    const DbStatement lookUp("SELECT COUNT(1) AS N FROM TQCFGCFI");
    q.OpenPreparedInNewTransaction(lookUp);
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 0);
    EXPECT_TRUE(connection_->InTransaction());
    DbQuery change(*connection_);
    change.ExecSQL(Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("first"), 1));
    EXPECT_EQ(seenElsewhere(), 0);
    change.ExecScript({Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("script"), 2)});
    EXPECT_FALSE(connection_->InTransaction());
    EXPECT_EQ(seenElsewhere(), 2);

    q.OpenPreparedInNewTransaction(lookUp);
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 2);
    change.ExecSQL(Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("dropped"), 3));
    connection_->RollbackWithoutWaiting();
    connection_->RollbackWithoutWaiting();
    EXPECT_EQ(CountRows("TQCFGCFI"), 2);
    EXPECT_FALSE(connection_->InTransaction());
    connection_->RollbackWithoutWaiting();
    q.OpenPrepared(lookUp);
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 2);
}

// A look-up sent ahead from an idle session runs once, in the transaction it
// opens: the same look-up, text and values, asked next takes its answer and
// its transaction, which the script that follows commits; anything else
// finds it run, dropped and its transaction rolled back. It goes only from a
// session with no transaction open, and only for a statement the session has
// prepared. The look-up draws a number and stores it: the numbers drawn tell
// how often it ran, the rows what was kept.
TEST_F(DbQueryTest, ALookUpSentAheadIsTakenByTheSameLookUpAndDroppedByAnythingElse) {
    connection_->Execute(DbStatement("CREATE SEQUENCE SORTEIO"));
    const auto lookUp = [](const char* value) {
        return DbStatement(
                   "WITH N AS ( INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( nextval( 'SORTEIO' ) "
                   "::TEXT, ")
            .Value(DbValue::Text(value))
            .Sql(
                " ) RETURNING CFICMPCFG ) SELECT CFICMPCFG AS N, ( SELECT COUNT(1) FROM TQCFGCFI ) AS VISTAS, "
                "current_setting( 'quorlen.origem', TRUE ) AS ORIGEM FROM N");
    };
    const std::vector<DbStatement> setup = {
        DbStatement("SELECT set_config( 'quorlen.origem', ").Value(DbValue::Text("setup")).Sql(", TRUE )")};
    DbQuery q(*connection_);
    DbQuery change(*connection_);
    int code = 0;
    const auto sorteados = [&] {
        DbQuery sorteio(*connection_);
        sorteio.Open(DbStatement("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM SORTEIO"));
        return sorteio.Fields(0).AsInteger();
    };
    const auto mesma = [&] { q.OpenPreparedInNewTransaction(lookUp("a"), setup); };
    // Not prepared yet: nothing goes.
    connection_->SendBeginAhead(lookUp("a"), setup);
    EXPECT_EQ(sorteados(), 0);
    // Nor from inside a transaction.
    mesma();
    connection_->SendBeginAhead(lookUp("a"), setup);
    change.ExecScript({});
    EXPECT_EQ(sorteados(), 1);

    struct Caso {
        const char* nome;
        std::function<void()> depois;
        bool tomada;
        int sorteios;  // numbers drawn, the look-up sent ahead's included
        int linhas;    // rows kept
    };
    const Caso casos[] = {
        {"the same look-up", mesma, true, 1, 1},
        {"the same text with another value",
         [&] {
             q.OpenPreparedInNewTransaction(lookUp("c"), setup);
             change.ExecScript({});
         },
         false, 2, 1},
        {"another statement", [&] { q.Open(DbStatement("SELECT nextval( 'SORTEIO' )")); }, false, 2, 0},
        {"a script", [&] { change.ExecScript({Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("s"), ++code)}); }, false,
         1, 1},
        {"the look-up given up",
         [&] {
             connection_->DropBeginAhead();
             connection_->DropBeginAhead();
         },
         false, 1, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int linhas = CountRows("TQCFGCFI");
        const int antes = sorteados();
        connection_->SendBeginAhead(lookUp("a"), setup);
        connection_->SendBeginAhead(lookUp("b"), setup);  // one at a time: not sent
        EXPECT_FALSE(connection_->InTransaction());
        c.depois();
        if (c.tomada) {
            EXPECT_TRUE(connection_->InTransaction());
            EXPECT_EQ(q.FieldByName("N").AsInteger(), antes + 1);
            EXPECT_EQ(q.FieldByName("VISTAS").AsInteger(), linhas);
            EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), "setup");
            change.ExecScript({});
        }
        EXPECT_FALSE(connection_->InTransaction());
        EXPECT_EQ(CountRows("TQCFGCFI"), linhas + c.linhas);
        EXPECT_EQ(sorteados(), antes + c.sorteios);
    }
}

// A look-up sent ahead meets, when it is taken, what befell the session
// meanwhile: one ended while the look-up runs is reported lost.
TEST_F(DbQueryTest, ALookUpSentAheadOnASessionEndedMeanwhileIsReportedLostWhenTaken) {
    const auto lookUp = [](const char* seconds) {
        return DbStatement("SELECT pg_sleep( CAST( ").Value(DbValue::Text(seconds)).Sql(" AS FLOAT8 ) ) IS NULL");
    };
    DbQuery q(*connection_);
    q.OpenPreparedInNewTransaction(lookUp("0"));
    connection_->RollbackWithoutWaiting();
    const int pid = connection_->ServerProcessId();
    connection_->SendBeginAhead(lookUp("60"));
    ASSERT_TRUE(AwaitSession(pid, "query LIKE '%pg_sleep%' AND state = 'active'"));
    TerminateSession(pid);
    EXPECT_THROW(q.OpenPreparedInNewTransaction(lookUp("60")), EConnectionLost);
    EXPECT_FALSE(connection_->InTransaction());
}

// A look-up refused with its transaction's BEGIN raises as any statement does
// and leaves no transaction open; on a lost session it is reported as such.
TEST_F(DbQueryTest, ALookUpThatFailsWithItsTransactionLeavesNoneOpen) {
    DbQuery q(*connection_);
    try {
        q.OpenPreparedInNewTransaction(DbStatement("SELECT 1 FROM TQNADACFI"));
        FAIL() << "a look-up on a missing table ran";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.SqlState(), "42P01");
        EXPECT_NE(std::string(e.what()).find("tqnadacfi"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(q.Active());
    EXPECT_FALSE(connection_->InTransaction());
    q.ExecSQL(Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("kept"), 1));
    EXPECT_EQ(CountRows("TQCFGCFI"), 1);

    TerminateSession(connection_->ServerProcessId());
    EXPECT_THROW(q.OpenPreparedInNewTransaction(DbStatement("SELECT 1 AS N")), EConnectionLost);
    EXPECT_FALSE(connection_->InTransaction());
}

// A transaction that failed before its COMMIT (a statement refused, its error
// caught) is answered "ROLLBACK" at its COMMIT: a script that commits it
// reports the failure, whatever it ran, and nothing of it is kept.
TEST_F(DbQueryTest, ACommitAnsweredWithARollbackIsReportedAsAFailure) {
    DbQuery q(*connection_);
    int code = 0;
    const std::function<void()> semTrabalho;
    const std::function<void()> trabalho = [] {};
    const struct {
        const char* nome;
        std::vector<DbStatement> script;
        const std::function<void()>& enquanto;
    } casos[] = {
        {"a script without statements", {}, semTrabalho},
        {"a script with a statement", {Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("depois"), 100)}, semTrabalho},
        {"a script without statements, sent whole beside work", {}, trabalho},
        {"a script with a statement, sent whole beside work",
         {Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("depois"), 101)},
         trabalho},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        q.OpenPreparedInNewTransaction(DbStatement("SELECT COUNT(1) FROM TQCFGCFI"));
        q.ExecSQL(Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("antes"), ++code));
        EXPECT_THROW(q.ExecSQL(DbStatement("INSERT INTO TQCFGCFI ( CFICMPCFG ) VALUES ( NULL )")), EDatabaseError);
        EXPECT_TRUE(connection_->InTransaction());
        EXPECT_THROW(q.ExecScript(c.script, c.enquanto), EDatabaseError);
        EXPECT_FALSE(connection_->InTransaction());
        EXPECT_EQ(CountRows("TQCFGCFI"), 0);
    }
    // With nothing failed before it, the same script commits.
    q.OpenPreparedInNewTransaction(DbStatement("SELECT COUNT(1) FROM TQCFGCFI"));
    q.ExecScript({});
    q.ExecScript({Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("kept"), ++code)});
    EXPECT_EQ(CountRows("TQCFGCFI"), 1);
}

// A rollback that waits returns once the server has ended the transaction:
// the rows it held are free for another session at once.
TEST_F(DbQueryTest, ARollbackThatWaitsReturnsWithWhatItHeldFree) {
    connection_->Execute(Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("retida"), 1));
    DbConnection other(Settings());
    other.Connect();
    const auto tomar = [&other] {
        other.Execute(DbStatement("BEGIN"));
        try {
            other.Execute(DbStatement("SELECT 1 FROM TQCFGCFI FOR UPDATE NOWAIT"));
        } catch (const EDatabaseError& e) {
            other.Execute(DbStatement("ROLLBACK"));
            return e.SqlState();
        }
        other.Execute(DbStatement("ROLLBACK"));
        return std::string("livre");
    };
    DbQuery q(*connection_);
    const DbStatement lookUp("SELECT CFIVALCFG FROM TQCFGCFI FOR UPDATE");
    q.OpenPreparedInNewTransaction(lookUp);
    EXPECT_EQ(tomar(), "55P03");
    connection_->Rollback();
    EXPECT_EQ(tomar(), "livre");
    EXPECT_FALSE(connection_->InTransaction());
}

TEST_F(DbQueryTest, AStatementCannotCarryASecondOne) {
    DbQuery q(*connection_);
    EXPECT_THROW(q.ExecSQL(DbStatement("SELECT 1; DELETE FROM TQCFGCFI")), EDatabaseError);
}

// A statement run again and again with other values is prepared once for its
// session; a new session prepares it anew.
TEST_F(DbQueryTest, APreparedStatementIsPlannedOncePerSessionAndRunsWithEachValue) {
    DbQuery q(*connection_);
    const auto prepared = [&] {
        DbQuery contar(*connection_);
        contar.Open(DbStatement("SELECT COUNT(1) AS N FROM pg_prepared_statements"));
        return contar.FieldByName("N").AsInteger();
    };
    EXPECT_EQ(q.ExecPrepared(Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("'); DELETE FROM TQCFGCFI; --"), 1)), 1);
    EXPECT_EQ(q.ExecPrepared(Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("b"), 2)), 1);
    EXPECT_EQ(q.RowsAffected(), 1);
    EXPECT_EQ(prepared(), 1);
    EXPECT_EQ(q.ExecPrepared(DbStatement("DELETE FROM TQCFGCFI WHERE CFIVALCFG = 'b'")), 1);
    EXPECT_EQ(prepared(), 2);
    EXPECT_THROW(q.ExecPrepared(DbStatement("SELECT 1; DELETE FROM TQCFGCFI")), EDatabaseError);

    TerminateSession(connection_->ServerProcessId());
    EXPECT_THROW(q.ExecPrepared(Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("c"), 3)), EConnectionLost);
    connection_->Disconnect();
    connection_->Connect();
    EXPECT_EQ(q.ExecPrepared(Insert("TQCFGCFI", "CFIVALCFG", DbValue::Text("c"), 3)), 1);
    EXPECT_EQ(CountRows("TQCFGCFI"), 2);
}

TEST_F(DbQueryTest, ALostSessionIsReportedAsSuchAndCanBeReopened) {
    TerminateSession(connection_->ServerProcessId());
    DbQuery q(*connection_);
    try {
        q.Open(DbStatement("SELECT 1 AS N"));
        FAIL() << "the statement ran on a terminated session";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("no connection to the server"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(connection_->Connected());
    connection_->Disconnect();
    connection_->Connect();
    q.Open(DbStatement("SELECT 1 AS N"));
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 1);
}

TEST_F(DbQueryTest, ARefusedLoginRaisesWithoutThePassword) {
    DbSettings wrong = Settings();
    wrong.password = "not-the-password-9f3";
    DbConnection connection(wrong);
    try {
        connection.Connect();
        FAIL() << "a wrong password was accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(std::string(e.what()).find(wrong.password), std::string::npos);
    }
    EXPECT_FALSE(connection.Connected());
}

TEST_F(DbQueryTest, TheSessionReadsAmbiguousDatesInTheOrderItWasGiven) {
    const struct {
        const char* ordem;
        const char* lida;
    } casos[] = {{"DMY", "05/03/2024 13:45:00"}, {"MDY", "03/05/2024 13:45:00"}};
    for (const auto& caso : casos) {
        DbSettings settings = Settings();
        settings.dateOrder = caso.ordem;
        DbConnection connection(settings);
        connection.Connect();
        DbQuery q(connection);
        q.Open(DbStatement("SELECT CAST(").Value(DbValue::Text("05/03/2024 13:45:00")).Sql(" AS TIMESTAMP) AS D"));
        EXPECT_EQ(q.FieldByName("D").AsString(), caso.lida) << caso.ordem;
    }
    // Without an order the session reads year first, and refuses a day-first text.
    DbQuery q(*connection_);
    EXPECT_THROW(q.Open(DbStatement("SELECT CAST(").Value(DbValue::Text("25/03/2024 13:45:00")).Sql(" AS TIMESTAMP)")),
                 EDatabaseError);
}

TEST_F(DbQueryTest, ARequiredTlsSessionIsRefusedByAServerWithoutIt) {
    // The throwaway cluster offers no TLS: libpq's default goes on in the
    // clear, a required one refuses to connect.
    DbSettings settings = Settings();
    settings.sslMode = "require";
    DbConnection connection(settings);
    try {
        connection.Connect();
        FAIL() << "a session without TLS was accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("SSL"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(connection_->Connected());
}
