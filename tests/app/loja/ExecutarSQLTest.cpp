/*
 * Pins the text PrepararSQL makes of a statement. Leading blanks are ignored, but a read must then
 * start with "SELECT" in capitals and a space, so "SELECT\n1" is wrapped as a change. The encoding
 * command goes before BEGIN, outside the transaction.
 */
#include "app/loja/ExecutarSQL.h"

#include <gtest/gtest.h>

namespace quorlen::app {
namespace {

TEST(ExecutarSQL, WrapsEveryChangeAndPrefixesTheEncoding) {
    const struct {
        const char* sql;
        bool codificacao;
        const char* enviado;
    } casos[] = {
        {"SELECT 1", false, "SELECT 1"},
        {"  SELECT 1", false, "  SELECT 1"},
        {"select 1", false, "BEGIN;select 1;COMMIT"},
        {"SELECT\n1", false, "BEGIN;SELECT\n1;COMMIT"},
        {"UPDATE T SET A = 1", false, "BEGIN;UPDATE T SET A = 1;COMMIT"},
        {"SELECT 1", true, "SET CLIENT_ENCODING='WIN1252';SELECT 1"},
        {"DELETE FROM T", true, "SET CLIENT_ENCODING='WIN1252';BEGIN;DELETE FROM T;COMMIT"},
    };
    for (const auto& c : casos) EXPECT_EQ(PrepararSQL(c.sql, c.codificacao), c.enviado) << c.sql;
}

}  // namespace
}  // namespace quorlen::app
