/*
 * Compares the literal form of sample database values with the form sent as a parameter, then
 * builds one statement that yields both. The order of the Sql, Value and Append calls fixes the
 * shown text, the placeholder numbers and the parameter list together. Quoting belongs to the
 * literal form alone; the parameter keeps the text as given.
 */
#include "platform/db/DbStatement.h"

#include <gtest/gtest.h>

using namespace quorlen::platform;

TEST(DbStatement, ValuesAreShownAsLiteralsAndSentApart) {
    struct Case {
        DbValue value;
        std::string literal;
        std::optional<std::string> parameter;
    };
    // Quotes double in text literals, backslashes only through TextDoubledBackslashes: a\b'c is
    // shown as 'a\\b''c' while its parameter stays a\b'c. FromScaled counts in ten-thousandths, so
    // 125000 gives 12.5. Null has no parameter, whereas empty text has an empty one.
    const Case cases[] = {
        {DbValue::Text("O'Brien"), "'O''Brien'", "O'Brien"},
        {DbValue::Text("a\\b"), "'a\\b'", "a\\b"},
        {DbValue::TextDoubledBackslashes("a\\b'c"), "'a\\\\b''c'", "a\\b'c"},
        {DbValue::Text(""), "''", ""},
        {DbValue::Text("'a''"), "'''a'''''", "'a''"},
        {DbValue::TextDoubledBackslashes("\\'\\\\'"), "'\\\\''\\\\\\\\'''", "\\'\\\\'"},
        {DbValue::TextDoubledBackslashes("<a b='1'>\\</a>\\"), "'<a b=''1''>\\\\</a>\\\\'", "<a b='1'>\\</a>\\"},
        {DbValue::Integer(-42), "-42", "-42"},
        {DbValue::Decimal(Currency::FromScaled(125000)), "12.5", "12.5"},
        {DbValue::Decimal(Currency(10)), "10", "10"},
        {DbValue::Date("2024/03/05"), "'2024/03/05'", "2024/03/05"},
        {DbValue::Time("13:45:00"), "'13:45:00'", "13:45:00"},
        {DbValue::Null(), "NULL", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.literal);
        EXPECT_EQ(c.value.Literal(), c.literal);
        EXPECT_EQ(c.value.Parameter(), c.parameter);
    }
}

TEST(DbStatement, OneStatementGivesTheShownTextAndTheParameterisedOne) {
    DbStatement s("UPDATE TQNOTCFI SET CFIFLGNOT = ");
    s.Value(DbValue::Text("  S 11")).Sql(" WHERE CFICODNOT = ").Value(DbValue::Integer(7));
    DbStatement tail(" AND CFISERNOT = ");
    tail.Value(DbValue::Text("1"));
    // The tail was built alone with a single value, yet its placeholder must read $3 here, because
    // two values now stand before it.
    s.Append(tail);
    EXPECT_EQ(s.Text(), "UPDATE TQNOTCFI SET CFIFLGNOT = '  S 11' WHERE CFICODNOT = 7 AND CFISERNOT = '1'");
    EXPECT_EQ(s.ParameterisedSql(), "UPDATE TQNOTCFI SET CFIFLGNOT = $1 WHERE CFICODNOT = $2 AND CFISERNOT = $3");
    EXPECT_EQ(s.Parameters(), (std::vector<std::optional<std::string>>{"  S 11", "7", "1"}));
}
