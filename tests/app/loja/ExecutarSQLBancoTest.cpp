/*
 * Runs statements through ExecutarSQL against a real database and checks the text it sends, the
 * state it leaves in the query and what it reports on failure. After the text come three switches,
 * seen here in turn to prefix the encoding, to raise a failure instead of returning false, and to
 * reconnect after a lost connection. UltimoErroSQL is shared by the calls, so it is read right
 * after the call it belongs to.
 */
#include "app/loja/ExecutarSQLBanco.h"

#include <gtest/gtest.h>

#include "app/loja/SqlCampos.h"
#include "platform/db/DbError.h"
#include "tests/support/StoreTestDatabase.h"

using namespace quorlen::app;
using quorlen::platform::DbConnection;
using quorlen::platform::DbQuery;
using quorlen::platform::DbStatement;

namespace {

class ExecutarSQLBancoTest : public quorlen::test::StoreTestDatabase {
protected:
    void SetUp() override {
        StoreTestDatabase::SetUp();
        // Returning from the base's SetUp does not end this one, so a skipped or failed set-up has
        // to be noticed before connecting.
        if (IsSkipped() || HasFatalFailure()) return;
        conexao_ = std::make_unique<DbConnection>(Settings());
        conexao_->Connect();
        query_ = std::make_unique<DbQuery>(*conexao_);
    }

    DbStatement Contar(const std::string& chave) {
        DbStatement sql("SELECT COUNT(1) AS INFO FROM TQCFGCFI WHERE CFICMPCFG = ");
        sql.Value(SqlTexto(chave));
        return sql;
    }

    DbStatement Inserir(const std::string& chave) {
        TCampos campos;
        campos.AdicionarCampo("CFICMPCFG", SqlTexto(chave));
        campos.AdicionarCampo("CFIVALCFG", SqlTextoBarras("a\\b"));
        return MontarSQLCampos("I", "TQCFGCFI", campos, {});
    }

    // Declared before query_, so it is destroyed after the query built on it.
    std::unique_ptr<DbConnection> conexao_;
    std::unique_ptr<DbQuery> query_;
};

}  // namespace

TEST_F(ExecutarSQLBancoTest, ASelectIsOpenedAndAChangeRunsWrapped) {
    std::string texto;
    ASSERT_TRUE(ExecutarSQL(*query_, Inserir("K'1"), texto, false, true, true));
    EXPECT_EQ(texto, "BEGIN;INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( 'K''1', 'a\\\\b' );COMMIT");
    EXPECT_EQ(UltimoErroSQL, "");
    EXPECT_EQ(query_->RowsAffected(), 1);
    // A change that touches no row still succeeds; RowsAffected is what tells the difference.
    ASSERT_TRUE(ExecutarSQL(*query_, DbStatement("DELETE FROM TQCFGCFI WHERE CFICMPCFG = 'nenhuma'"), texto, false,
                            true, true));
    EXPECT_EQ(query_->RowsAffected(), 0);

    ASSERT_TRUE(ExecutarSQL(*query_, Contar("K'1"), texto, true, true, true));
    EXPECT_EQ(texto, "SET CLIENT_ENCODING='WIN1252';SELECT COUNT(1) AS INFO FROM TQCFGCFI WHERE CFICMPCFG = 'K''1'");
    ASSERT_TRUE(query_->Active());
    EXPECT_EQ(query_->FieldByName("INFO").AsInteger(), 1);

    // Only "SELECT " in capitals is opened; anything else is run as a change.
    ASSERT_TRUE(ExecutarSQL(*query_, DbStatement("select 1 as info"), texto, false, false, false));
    EXPECT_EQ(texto, "BEGIN;select 1 as info;COMMIT");
    // The SELECT before this left the query active, so this also shows that a change leaves no old
    // result open.
    EXPECT_FALSE(query_->Active());
}

TEST_F(ExecutarSQLBancoTest, ALostConnectionIsReopenedOnceWhenAsked) {
    std::string texto;
    TerminateSession(conexao_->ServerProcessId());
    EXPECT_TRUE(ExecutarSQL(*query_, Inserir("depois"), texto, false, false, true));
    // The call succeeded, yet the message of its first attempt is kept.
    EXPECT_EQ(UltimoErroSQL.find("no connection to the server"), 0u) << UltimoErroSQL;
    ASSERT_TRUE(ExecutarSQL(*query_, Contar("depois"), texto, false, false, true));
    // Exactly one row, so the repeated insert was not applied twice.
    EXPECT_EQ(query_->FieldByName("INFO").AsInteger(), 1);
}

TEST_F(ExecutarSQLBancoTest, WithoutReconnectionALostConnectionFails) {
    std::string texto;
    TerminateSession(conexao_->ServerProcessId());
    EXPECT_FALSE(ExecutarSQL(*query_, Contar("x"), texto, false, false, false));
    EXPECT_NE(UltimoErroSQL.find("no connection to the server"), std::string::npos) << UltimoErroSQL;
    EXPECT_THROW(ExecutarSQL(*query_, Contar("x"), texto, false, true, false), quorlen::platform::EDatabaseError);
    EXPECT_FALSE(UltimoErroSQL.empty());
}

TEST_F(ExecutarSQLBancoTest, ARaisedFailureKeepsTheSqlStateOfWhatFailed) {
    std::string texto;
    const auto estado = [&](const DbStatement& sql) {
        try {
            ExecutarSQL(*query_, sql, texto, false, true, false);
        } catch (const quorlen::platform::EDatabaseError& e) {
            return e.SqlState();
        }
        // Returned as text, so a call that raises nothing fails the comparison with a readable
        // value.
        return std::string("none raised");
    };
    // 23502 is PostgreSQL's state for a null in a NOT NULL column; class 08 below covers
    // connection failures.
    EXPECT_EQ(estado(DbStatement("INSERT INTO TQCFGCFI ( CFICMPCFG ) VALUES ( NULL )")), "23502");
    TerminateSession(conexao_->ServerProcessId());
    EXPECT_TRUE(estado(Contar("x")).starts_with("08"));
}

TEST_F(ExecutarSQLBancoTest, ARefusedChangeIsNotRetriedAndKeepsNothing) {
    std::string texto;
    EXPECT_FALSE(ExecutarSQL(*query_, DbStatement("INSERT INTO TQCFGCFI ( CFICMPCFG ) VALUES ( NULL )"), texto, false,
                             false, true));
    EXPECT_NE(UltimoErroSQL.find("null"), std::string::npos) << UltimoErroSQL;
    // A transaction left aborted by the refused insert would make the server refuse this SELECT
    // too.
    ASSERT_TRUE(ExecutarSQL(*query_, DbStatement("SELECT COUNT(1) AS INFO FROM TQCFGCFI"), texto, false, false, true));
    EXPECT_EQ(query_->FieldByName("INFO").AsInteger(), 0);
    // A successful call clears the earlier message.
    EXPECT_EQ(UltimoErroSQL, "");
}
