/*
 * Checks that ScopeExit runs its step when the scope is left, normally or by an exception, and
 * which exception the caller sees when the step itself throws.
 */
#include "platform/ScopeExit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace quorlen::platform {
namespace {

TEST(ScopeExit, TheStepRunsOnceWhenTheScopeEndsNormallyAndWhenAnExceptionLeavesIt) {
    std::vector<std::string> passos;
    {
        ScopeExit fim([&] { passos.push_back("fim"); });
        passos.push_back("corpo");
    }
    EXPECT_EQ(passos, (std::vector<std::string>{"corpo", "fim"}));

    passos.clear();
    EXPECT_THROW(
        {
            ScopeExit fim([&] { passos.push_back("fim"); });
            throw std::runtime_error("corpo");
        },
        std::runtime_error);
    EXPECT_EQ(passos, std::vector<std::string>{"fim"});
}

TEST(ScopeExit, AFailingStepReachesTheCallerOnlyWhenTheScopeHasNoExceptionOfItsOwn) {
    const auto falha = [] { throw std::logic_error("passo"); };
    EXPECT_THROW({ ScopeExit fim(falha); }, std::logic_error);
    // An exception that escapes a destructor during unwinding ends the program, so the step's
    // logic_error must be dropped while the runtime_error is on its way out.
    EXPECT_THROW(
        {
            ScopeExit fim(falha);
            throw std::runtime_error("corpo");
        },
        std::runtime_error);
}

}  // namespace
}  // namespace quorlen::platform
