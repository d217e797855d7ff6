/*
 * Checks the statements built from lists of columns and values, first as text and then by running
 * them on a test database. Each statement has two forms, one with literals written in and one with
 * numbered parameters, and both must describe the same values. The database tests share a fixture
 * that opens its own connection and query once the base fixture is ready.
 */
#include "app/loja/SqlCampos.h"

#include <gtest/gtest.h>

#include "app/loja/ConsultasBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "tests/support/StoreTestDatabase.h"

using namespace quorlen::app;
using quorlen::platform::Currency;
using quorlen::platform::DbConnection;
using quorlen::platform::DbQuery;
using quorlen::platform::EncodeDateTime;

namespace {

// The order of the pairs matters: it becomes the order of the columns, the conditions and the
// parameter numbers.
TCampos Pares(std::initializer_list<TCampo> pares) {
    TCampos lista;
    for (const auto& par : pares) lista.AdicionarCampo(par.Coluna, par.Valor);
    return lista;
}

}  // namespace

TEST(SqlCampos, OnlyACapitalUBuildsAnUpdateAndAnythingElseAnInsertWithParameters) {
    const TCampos chave = Pares({{"CFICODNFE", SqlInteiro(12)}, {"CFITIPNFE", SqlTexto("NFE")}});
    const TCampos um = Pares({{"CFIRECNFE", SqlTexto("135240000001234")}});
    // Numbering runs on from SET into WHERE, so the new value is $1 and the two key values are $2
    // and $3.
    const auto update = MontarSQLCampos("U", "TQNFECFI", um, chave);
    EXPECT_EQ(update.Text(),
              "UPDATE TQNFECFI SET CFIRECNFE = '135240000001234' WHERE CFICODNFE = 12 AND CFITIPNFE = 'NFE'");
    EXPECT_EQ(update.ParameterisedSql(), "UPDATE TQNFECFI SET CFIRECNFE = $1 WHERE CFICODNFE = $2 AND CFITIPNFE = $3");

    // A lower-case "u" falls through to the insert, which leaves the key list out altogether: only
    // CFIRECNFE is written.
    EXPECT_EQ(MontarSQLCampos("u", "TQNFECFI", um, chave).Text(),
              "INSERT INTO TQNFECFI ( CFIRECNFE ) VALUES ( '135240000001234' )");

    // One value of each kind. The date 0.0 is written as 1899/12/30, not as NULL, and the scaled
    // 125000 becomes 12.5.
    const TCampos varios = Pares({
        {"CFICODNFE", SqlInteiro(7)},
        {"CFIDATNFE", SqlData(EncodeDateTime(2024, 3, 5, 14, 2, 9))},
        {"CFIHRCNFE", SqlHora(EncodeDateTime(2024, 3, 5, 14, 2, 9))},
        {"CFIDCNNFE", SqlData(0.0)},
        {"CFIINFNFE", SqlTextoBarras("C:\\a'b")},
        {"CFIVALNFC", SqlMoeda(Currency::FromScaled(125000))},
    });
    const auto insert = MontarSQLCampos("I", "TQNFECFI", varios, chave);
    EXPECT_EQ(insert.Text(),
              "INSERT INTO TQNFECFI ( CFICODNFE, CFIDATNFE, CFIHRCNFE, CFIDCNNFE, CFIINFNFE, CFIVALNFC ) VALUES ( 7, "
              "'2024/03/05', '14:02:09', '1899/12/30', 'C:\\\\a''b', 12.5 )");
    EXPECT_EQ(insert.ParameterisedSql(),
              "INSERT INTO TQNFECFI ( CFICODNFE, CFIDATNFE, CFIHRCNFE, CFIDCNNFE, CFIINFNFE, CFIVALNFC ) VALUES ( $1, "
              "$2, $3, $4, $5, $6 )");
    // Only the literal form doubles the backslash and the quote; the parameter carries the raw
    // characters, since escaping them there too would store them doubled.
    EXPECT_EQ(insert.Parameters()[4], "C:\\a'b");

    // MontarInsercao must equal a plain insert whose columns are the key's followed by the others,
    // in that order.
    TCampos juntas = chave;
    for (const TCampo& campo : varios.Itens()) juntas.AdicionarCampo(campo.Coluna, campo.Valor);
    EXPECT_EQ(MontarInsercao("TQNFECFI", chave, varios), MontarSQLCampos("I", "TQNFECFI", juntas, TCampos()));
    // Empty lists are not rejected when the statement is built; they just leave both brackets
    // empty.
    EXPECT_EQ(MontarInsercao("TQNFECFI", TCampos(), TCampos()).Text(), "INSERT INTO TQNFECFI (  ) VALUES (  )");
}

TEST(SqlCampos, DataParaSQLSlicesTheDayFirstDate) {
    EXPECT_EQ(DataParaSQL("05/03/2024"), "2024-03-05");
    // The date is cut by position and not checked, so a blank input mask gives blanks around the
    // dashes instead of an empty text.
    EXPECT_EQ(DataParaSQL("  /  /    "), "    -  -  ");
}

class SqlCamposBancoTest : public quorlen::test::StoreTestDatabase {
protected:
    void SetUp() override {
        StoreTestDatabase::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the code would go on to connect with settings that may not be usable.
        if (IsSkipped() || HasFatalFailure()) return;
        cncDV_ = std::make_unique<DbConnection>(Settings());
        cncDV_->Connect();
        oSQL_ = std::make_unique<DbQuery>(*cncDV_);
    }
    // Declared before the query, which is built on this connection: members are destroyed in
    // reverse order, so the query goes first.
    std::unique_ptr<DbConnection> cncDV_;
    std::unique_ptr<DbQuery> oSQL_;
};

TEST_F(SqlCamposBancoTest, BuiltStatementsRunWithTheirValuesUnchanged) {
    // The quote would end a literal, the semicolon would split the script and the dashes would
    // comment out the rest if the text were pasted in unescaped.
    const std::string perigoso = "O'Hara \\ ; DELETE FROM TQNFECFI; --";
    const TCampos chave =
        Pares({{"CFICODNFE", SqlInteiro(12)}, {"CFINLJNFE", SqlInteiro(1)}, {"CFITIPNFE", SqlTexto("NFE")}});
    EXPECT_FALSE(RegistroExiste(*oSQL_, "TQNFECFI", chave));

    TCampos novo = chave;
    novo.AdicionarCampo("CFIMSGNFE", SqlTexto(perigoso));
    novo.AdicionarCampo("CFIINFNFE", SqlTextoBarras(perigoso));
    novo.AdicionarCampo("CFIDATNFE", SqlData(EncodeDateTime(2024, 3, 5, 0, 0, 0)));
    novo.AdicionarCampo("CFIHRCNFE", SqlHora(EncodeDateTime(2024, 3, 5, 14, 2, 9)));
    oSQL_->ExecScript({MontarSQLCampos("I", "TQNFECFI", novo, {})});
    EXPECT_TRUE(RegistroExiste(*oSQL_, "TQNFECFI", chave));
    // The same text used as a condition: it must be compared as a value, matching no row even
    // though code 12 exists.
    const TCampos outra = Pares({{"CFICODNFE", SqlInteiro(12)}, {"CFITIPNFE", SqlTexto(perigoso)}});
    EXPECT_FALSE(RegistroExiste(*oSQL_, "TQNFECFI", outra));

    const auto update = MontarSQLCampos("U", "TQNFECFI", Pares({{"CFIRECNFE", SqlTexto("x';--")}}), chave);
    EXPECT_EQ(update.Text(),
              "UPDATE TQNFECFI SET CFIRECNFE = 'x'';--' WHERE CFICODNFE = 12 AND CFINLJNFE = 1 AND CFITIPNFE = 'NFE'");
    oSQL_->ExecScript({update});

    oSQL_->Open(quorlen::platform::DbStatement("SELECT * FROM TQNFECFI"));
    // A single row shows both that the update changed the inserted row instead of adding one and
    // that the DELETE inside the text never ran.
    ASSERT_EQ(oSQL_->RecordCount(), 1);
    EXPECT_EQ(oSQL_->FieldByName("CFIMSGNFE").AsString(), perigoso);
    EXPECT_EQ(oSQL_->FieldByName("CFIINFNFE").AsString(), perigoso);
    EXPECT_EQ(oSQL_->FieldByName("CFIRECNFE").AsString(), "x';--");
    // Sent as 2024/03/05 but read back day first.
    EXPECT_EQ(oSQL_->FieldByName("CFIDATNFE").AsString(), "05/03/2024");
    EXPECT_EQ(oSQL_->FieldByName("CFIHRCNFE").AsString(), "14:02:09");
}

TEST_F(SqlCamposBancoTest, AnUpdateWithoutConditionIsRefused) {
    RunSql("INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( 'A', '1' )");
    // The empty last list leaves the update with no WHERE, which would change every row of the
    // table; the value read afterwards must still be "1".
    EXPECT_THROW(oSQL_->ExecScript({MontarSQLCampos("U", "TQCFGCFI", Pares({{"CFIVALCFG", SqlTexto("2")}}), {})}),
                 quorlen::platform::EDatabaseError);
    EXPECT_EQ(LerValorConfig(*oSQL_, "A"), "1");
}

TEST_F(SqlCamposBancoTest, ConfigurationValuesAreReadAsStored) {
    RunSql(
        "INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( 'CFIESTCFG', ' SP ' ), "
        "( 'O''K', 'quote' ), ( 'CFICNXCFG', ' S ' )");
    // The surrounding spaces belong to the stored value and are kept, so a caller that compares it
    // has to trim it.
    EXPECT_EQ(LerValorConfig(*oSQL_, "CFIESTCFG"), " SP ");
    EXPECT_EQ(LerValorConfig(*oSQL_, "O'K"), "quote");
    // A key with no row gives an empty text instead of an exception, so a caller cannot tell it
    // from a stored empty value.
    EXPECT_EQ(LerValorConfig(*oSQL_, "CFINCDCFG"), "");
    // The query is shared, and reading a value must leave it closed for the next user.
    EXPECT_FALSE(oSQL_->Active());
    // The column text goes into the condition as given, so an expression such as TRIM works there:
    // ' S ' matches "S", while the lower-case "s" below does not.
    EXPECT_TRUE(RegistroExiste(*oSQL_, "TQCFGCFI",
                               Pares({{"CFICMPCFG", SqlTexto("CFICNXCFG")}, {"TRIM( CFIVALCFG )", SqlTexto("S")}})));
    EXPECT_FALSE(RegistroExiste(*oSQL_, "TQCFGCFI",
                                Pares({{"CFICMPCFG", SqlTexto("CFICNXCFG")}, {"TRIM( CFIVALCFG )", SqlTexto("s")}})));
}
