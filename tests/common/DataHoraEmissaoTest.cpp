/*
 * Checks the issue date and time worked out for a time-zone mode and a state, and the Base64 SHA-1
 * of two joined texts. The fixture fixes the clock at 14:00, and a small helper formats the
 * result, so the expected hour shows directly which offset was applied. The hash cases stand apart
 * and use no fixture.
 */
#include "fiscal/common/DataHoraEmissao.h"

#include <gtest/gtest.h>

#include "fiscal/common/HashBase64SHA1.h"
#include "tests/support/ProcessGuards.h"
#include "platform/Exception.h"

namespace quorlen::common {
namespace {

using platform::TTimeZoneModoDeteccao;

class DataHoraEmissaoTest : public ::testing::Test {
protected:
    static std::string Emissao(TTimeZoneModoDeteccao modo, const char* uf, const char* manual = "") {
        return platform::FormatDateTime("yyyy-mm-dd hh:nn:ss", DataHoraEmissaoFuso({{modo, manual}, uf}));
    }

    // The expected hours imply a starting offset of UTC-3: SP keeps 14:00 and "-04:00" gives
    // 13:00.
    test::FixedClock clock_{platform::EncodeDateTime(2024, 3, 5, 14, 0, 0)};
    test::TimeZoneGuard fuso_{{}};
};

TEST_F(DataHoraEmissaoTest, SystemModeGivesLocalTimeAndLeavesTheProgramSetting) {
    // If this setting were followed, the result would be 18:00 instead of the local 14:00.
    platform::SetTimeZoneConf({TTimeZoneModoDeteccao::tzManual, "+01:00"});
    EXPECT_EQ(Emissao(TTimeZoneModoDeteccao::tzSistema, "AM"), "2024-03-05 14:00:00");
    EXPECT_EQ(platform::TimeZoneConf().ModoDeteccao, TTimeZoneModoDeteccao::tzManual);
}

TEST_F(DataHoraEmissaoTest, MovesLocalTimeToTheStateOffset) {
    // The program-wide setting is neither followed nor changed.
    const platform::TTimeZoneConf programa{TTimeZoneModoDeteccao::tzManual, "+05:00"};
    platform::SetTimeZoneConf(programa);
    EXPECT_EQ(Emissao(TTimeZoneModoDeteccao::tzPCN, "AM"), "2024-03-05 13:00:00");
    EXPECT_EQ(Emissao(TTimeZoneModoDeteccao::tzPCN, "SP"), "2024-03-05 14:00:00");
    EXPECT_EQ(Emissao(TTimeZoneModoDeteccao::tzManual, "SP", "-04:00"), "2024-03-05 13:00:00");
    // 14:00 at UTC-3 is 17:00 UTC, which is 18:00 at +01:00.
    EXPECT_EQ(Emissao(TTimeZoneModoDeteccao::tzManual, "SP", "+01:00"), "2024-03-05 18:00:00");

    // The offset is in minutes, so -240 is UTC-4: 14:00 local is 18:00 UTC, or 15:00 in São Paulo.
    clock_.SetUtcOffset(-240);  // a computer in Manaus issuing for São Paulo
    EXPECT_EQ(Emissao(TTimeZoneModoDeteccao::tzPCN, "SP"), "2024-03-05 15:00:00");

    EXPECT_THROW(Emissao(TTimeZoneModoDeteccao::tzManual, "SP", "-4"), platform::EConvertError);
    // Compared last, so that it also covers the call that threw.
    EXPECT_EQ(platform::TimeZoneConf(), programa);
}

TEST(HashBase64SHA1Test, HashesTheJoinedTextInWindows1252) {
    EXPECT_EQ(HashBase64SHA1("ab", "c"), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
    // The UTF-8 bytes of "ç" would give y6dRRSIwiSKR5wTa2PDB6dvOXq8=.
    EXPECT_EQ(HashBase64SHA1("CSRTç", "35240312345678000195550010000001231123456789"),
              "yMqM1ul/klRK9sfjOyg0iC+mnyM=");
}

}  // namespace
}  // namespace quorlen::common
