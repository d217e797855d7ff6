/*
 * Loads the demonstration script into the test's store database and reads it back through a
 * connection of its own. The counts are taken between the first and last day of the current month,
 * so the rows have to land in whichever month the test runs. The rest checks single values that
 * the store's screens read from the same rows.
 */
#include <gtest/gtest.h>

#include "app/loja/ConsultasBanco.h"
#include "app/loja/SqlCampos.h"
#include "platform/Clock.h"
#include "platform/db/DbQuery.h"
#include "tests/support/StoreTestDatabase.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::app;
using quorlen::platform::DbConnection;
using quorlen::platform::DbQuery;
using quorlen::platform::DbStatement;

namespace {

class DadosDemonstracaoTest : public quorlen::test::StoreTestDatabase {};

}  // namespace

TEST_F(DadosDemonstracaoTest, EveryListOfTheCurrentMonthHasRows) {
    RunSqlFile(quorlen::test::ResourcePath("store-demo.sql"));
    DbConnection cncDV(Settings());
    cncDV.Connect();
    DbQuery q(cncDV);
    namespace p = quorlen::platform;
    // Read once, so both ends of the range belong to one month even when the run crosses midnight.
    const auto hoje = p::Date();
    const std::string inicio = DataParaSQL(p::FormatDateTime("dd/mm/yyyy", p::StartOfTheMonth(hoje)));
    const std::string fim = DataParaSQL(p::FormatDateTime("dd/mm/yyyy", p::EndOfTheMonth(hoje)));
    struct Case {
        const char* tabela;
        const char* data;
        int linhas;
    };
    // clang-format off
    const Case cases[] = {
        {"TQNOTCFI", "CFIDTENOT", 4}, {"TQNOECFI", "CFIDATNOE", 3}, {"TQPEDCFI", "CFIDTEPED", 5},
        {"TQFCOCFI", "CFIDATFCO", 3},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tabela);
        DbStatement sql(std::string("SELECT COUNT(1) AS N FROM ") + c.tabela + " WHERE " + c.data + " BETWEEN ");
        sql.Value(SqlData(inicio)).Sql(" AND ").Value(SqlData(fim));
        q.Open(sql);
        EXPECT_EQ(q.FieldByName("N").AsInteger(), c.linhas);
    }

    // The NFC-e grid's key column reads the key from position 78 of a stored NF-e.
    q.Open(
        DbStatement("SELECT CAST( ( CASE WHEN SUBSTR(CFIXMLNFC,1,6) = '<NFe x' THEN SUBSTR(CFIXMLNFC,78,44) "
                    "ELSE '' END ) AS CHAR(44) ) AS CFIXMSNFC, CFICHVNFC FROM TQNFCCFI WHERE CFIOPENFC = 2003"));
    // An XML declaration before the root would take the ELSE branch and leave the key blank.
    EXPECT_EQ(q.FieldByName("CFIXMSNFC").AsString(), q.FieldByName("CFICHVNFC").AsString());
    EXPECT_EQ(LerValorConfig(q, "CFIESTCFG"), "SP");
    q.Open(DbStatement("SELECT CFIFANNOT, CFIFLGNOT FROM TQNOTCFI WHERE CFICODNOT = 1002"));
    // The accented name is compared whole, so the script's encoding has to survive both loading
    // and reading.
    EXPECT_EQ(q.FieldByName("CFIFANNOT").AsString(), "Padaria Pão Dourado");
}
