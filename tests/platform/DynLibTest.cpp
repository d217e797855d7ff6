/*
 * Loads the SAT emulator library through DynLib and uses IsLoaded to see whether the process
 * really holds it. Covers symbol lookup, the search for a bare name, and the error text after a
 * failure. The handle must be given back by Close, by a further Open and by the destructor.
 */
#include "platform/DynLib.h"

#include <gtest/gtest.h>

#include "platform/ProgramFolder.h"
#include "tests/support/SatEmulator.h"

namespace quorlen::platform {
namespace {

using test::IsLoaded;
using test::SatEmulatorPath;

TEST(DynLib, BindsExportsOfALibraryAndUnloadsItWhenClosed) {
    // If the library were already loaded, the later checks that it has been unloaded could not
    // succeed, so the test stops here.
    ASSERT_FALSE(IsLoaded(SatEmulatorPath()));
    {
        DynLib library;
        ASSERT_TRUE(library.Open(SatEmulatorPath().string())) << library.Error();
        EXPECT_TRUE(library.IsOpen());
        EXPECT_TRUE(IsLoaded(SatEmulatorPath()));
        EXPECT_NE(library.Symbol("EnviarDadosVenda"), nullptr);

        EXPECT_EQ(library.Symbol("FuncaoQueNaoExiste"), nullptr);
        EXPECT_NE(library.Error().find("FuncaoQueNaoExiste"), std::string::npos) << library.Error();

        library.Close();
        EXPECT_FALSE(library.IsOpen());
        EXPECT_FALSE(IsLoaded(SatEmulatorPath()));
        // The same name was found while the library was open; once closed, the lookup gives null.
        EXPECT_EQ(library.Symbol("EnviarDadosVenda"), nullptr);
        ASSERT_TRUE(library.Open(SatEmulatorPath().string()));
    }
    EXPECT_FALSE(IsLoaded(SatEmulatorPath())) << "the destructor gives the handle back";
}

TEST(DynLib, ABareNameIsLookedForBesideTheProgramThenByTheLoader) {
    struct ProgramFolderGuard {
        // The program folder is shared by the whole process, so it goes back to the default
        // however the test ends.
        ~ProgramFolderGuard() { SetProgramFolder({}); }
    } guard;
    const std::string bare = SatEmulatorPath().filename().string();
    DynLib library;

    SetProgramFolder(SatEmulatorPath().parent_path());
    EXPECT_TRUE(library.Open(bare)) << library.Error();
    EXPECT_TRUE(IsLoaded(SatEmulatorPath()));

    SetProgramFolder("/nonexistent");
    EXPECT_FALSE(library.Open(bare)) << "the loader's search does not see the build folder";
    EXPECT_FALSE(IsLoaded(SatEmulatorPath())) << "opening again gives back the handle held before";
    EXPECT_NE(library.Error().find(bare), std::string::npos) << library.Error();
    // The program folder still does not exist here, so this name can be found only by the loader's
    // own search.
    EXPECT_TRUE(library.Open("libm.so.6")) << library.Error();
}

TEST(DynLib, AMissingFileGivesTheLoadersReason) {
    DynLib library;
    EXPECT_FALSE(library.Open("/nonexistent/libsat.so"));
    EXPECT_FALSE(library.IsOpen());
    EXPECT_NE(library.Error().find("/nonexistent/libsat.so"), std::string::npos) << library.Error();
}

}  // namespace
}  // namespace quorlen::platform
