/*
 * Checks the table of named resources: lookup ignores letter case, a later registration replaces
 * an earlier one, and an unknown name raises EResNotFound. The tests use different names, so their
 * entries do not mix.
 */
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include "platform/Exception.h"

namespace quorlen::platform {
namespace {

TEST(Resources, AreFoundByNameWithoutRegardToLetterCase) {
    // The explicit length lets the value run past the embedded NUL.
    RegisterResource("TesteRecursoServicos", std::string("[NFe_SP_P]\r\n\0bytes\xE7", 18));
    EXPECT_EQ(ReadResource("TESTERECURSOSERVICOS"), std::string("[NFe_SP_P]\r\n\0bytes\xE7", 18));
    EXPECT_EQ(ReadResource("testerecursoservicos"), ReadResource("TesteRecursoServicos"));
}

TEST(Resources, ALaterRegistrationReplacesTheEarlierOne) {
    RegisterResource("TesteRecursoTrocado", "primeiro");
    RegisterResource("TESTERECURSOTROCADO", "segundo");
    EXPECT_EQ(ReadResource("TesteRecursoTrocado"), "segundo");
}

TEST(Resources, AMissingNameRaisesTheResourceError) {
    try {
        ReadResource("TesteRecursoInexistente");
        FAIL() << "nada lançado";
    } catch (const EResNotFound& e) {
        // The message repeats the name in the caller's own letter case.
        EXPECT_STREQ(e.what(), "Resource TesteRecursoInexistente not found");
    }
}

}  // namespace
}  // namespace quorlen::platform
