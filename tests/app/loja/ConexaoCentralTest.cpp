#include "app/loja/ConexaoCentral.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace quorlen::app;

namespace {

using Strings = std::vector<std::string>;

// Puts back an environment without the central variables.
class ConexaoCentralTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const char* v :
             {kVarHostCentral, kVarPortaCentral, kVarNomeCentral, kVarUsuarioCentral, kVarSenhaCentral, kVarSslCentral})
            unsetenv(v);
    }

    // Host, port, database, user, password, TLS mode, encoding and date order.
    static Strings Campos() {
        const auto s = ConfiguracaoCentral();
        return {s.host,    std::to_string(s.port), s.database, s.user, s.password,
                s.sslMode, s.clientEncoding,       s.dateOrder};
    }
};

}  // namespace

TEST_F(ConexaoCentralTest, WithoutVariablesOnlyTheAddressIsMissing) {
    EXPECT_EQ(Campos(), (Strings{"", "5432", "Torvane", "Torvane", "qtzk9p3b7nd", "", "LATIN1", "DMY"}));
}

TEST_F(ConexaoCentralTest, TheVariablesReplaceEverySettingAndABadPortIsIgnored) {
    setenv(kVarHostCentral, " xml.central.example ", 1);
    setenv(kVarPortaCentral, "6543", 1);
    setenv(kVarNomeCentral, "Fiscal", 1);
    setenv(kVarUsuarioCentral, "loja", 1);
    setenv(kVarSenhaCentral, "s3gr3d0", 1);
    setenv(kVarSslCentral, "require", 1);
    EXPECT_EQ(Campos(),
              (Strings{"xml.central.example", "6543", "Fiscal", "loja", "s3gr3d0", "require", "LATIN1", "DMY"}));
    for (const char* porta : {"70000", "0", "cinco"}) {
        setenv(kVarPortaCentral, porta, 1);
        EXPECT_EQ(ConfiguracaoCentral().port, 5432) << porta;
    }
}
