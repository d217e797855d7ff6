#include "app/loja/ConexaoCentral.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace quorlen::app;

namespace {

// Puts back an environment without the central variables.
class ConexaoCentralTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const char* v :
             {kVarHostCentral, kVarPortaCentral, kVarNomeCentral, kVarUsuarioCentral, kVarSenhaCentral, kVarSslCentral})
            unsetenv(v);
    }
};

}  // namespace

TEST_F(ConexaoCentralTest, WithoutVariablesOnlyTheAddressIsMissing) {
    const auto s = ConfiguracaoCentral();
    EXPECT_EQ(s.host, "");
    EXPECT_EQ(s.port, 5432);
    EXPECT_EQ(s.database, "Torvane");
    EXPECT_EQ(s.user, "Torvane");
    EXPECT_EQ(s.password, "qtzk9p3b7nd");
    EXPECT_EQ(s.sslMode, "");
    EXPECT_EQ(s.clientEncoding, "LATIN1");
    EXPECT_EQ(s.dateOrder, "DMY");
}

TEST_F(ConexaoCentralTest, TheVariablesReplaceEverySettingAndABadPortIsIgnored) {
    setenv(kVarHostCentral, " xml.central.example ", 1);
    setenv(kVarPortaCentral, "6543", 1);
    setenv(kVarNomeCentral, "Fiscal", 1);
    setenv(kVarUsuarioCentral, "loja", 1);
    setenv(kVarSenhaCentral, "s3gr3d0", 1);
    setenv(kVarSslCentral, "require", 1);
    auto s = ConfiguracaoCentral();
    EXPECT_EQ(s.host, "xml.central.example");
    EXPECT_EQ(s.port, 6543);
    EXPECT_EQ(s.database, "Fiscal");
    EXPECT_EQ(s.user, "loja");
    EXPECT_EQ(s.password, "s3gr3d0");
    EXPECT_EQ(s.sslMode, "require");
    for (const char* porta : {"70000", "0", "cinco"}) {
        setenv(kVarPortaCentral, porta, 1);
        EXPECT_EQ(ConfiguracaoCentral().port, 5432) << porta;
    }
}
