/*
 * Checks that ProgramFolder gives the folder of the running test program until SetProgramFolder
 * names another, and that an empty path brings the default back.
 */
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

namespace quorlen::platform {
namespace {

TEST(ProgramFolderTest, IsTheExecutablesFolderUnlessOverridden) {
    EXPECT_TRUE(std::filesystem::exists(ProgramFolder() / "tests_platform"));
    SetProgramFolder("/opt/quorlen");
    EXPECT_EQ(ProgramFolder(), std::filesystem::path("/opt/quorlen"));
    SetProgramFolder({});
    EXPECT_TRUE(std::filesystem::exists(ProgramFolder() / "tests_platform"));
}

}  // namespace
}  // namespace quorlen::platform
