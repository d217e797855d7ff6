// The moment a signed document names, as the signer's chain is checked at it.
#include "platform/crypto/SignerTrust.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/DateTime.h"
#include "tests/support/ProcessGuards.h"

namespace quorlen::platform::crypto {
namespace {

TEST(SignerTrust, XmlDatesAndDateTimesReadAsInstantsAndAnythingElseIsNone) {
    // Texts without an offset are at the computer's: -03:00 here.
    test::FixedClock relogio(EncodeDateTime(2024, 6, 1, 12, 0, 0), -180);
    // 10:20:30 at -03:00, 13:20:30 at Z and 16:50:30 at +03:30 are all this one instant, so the
    // offset is subtracted from the written time.
    constexpr std::time_t k13h20m30sUtc = 1715347230;    // 2024-05-10T13:20:30Z
    // A date alone is the start of that day at the computer's offset: 37230 seconds, which are
    // 10h20m30s, before the constant above.
    constexpr std::time_t kMeiaNoiteLocal = 1715310000;  // 2024-05-10T03:00:00Z
    struct Caso {
        const char* texto;
        std::optional<std::time_t> instante;
    };
    // The row with .123 gives the same whole second as the one without it. The rows without an
    // instant each break one rule, such as a month 13, a blank for the T or an offset without its
    // colon.
    const Caso casos[] = {
        {"2024-05-10T10:20:30-03:00", k13h20m30sUtc},
        {"2024-05-10T13:20:30Z", k13h20m30sUtc},
        {"2024-05-10T16:50:30+03:30", k13h20m30sUtc},
        {"2024-05-10T10:20:30.123-03:00", k13h20m30sUtc},
        {"2024-05-10T10:20:30", k13h20m30sUtc},
        {"2024-05-10", kMeiaNoiteLocal},
        {"", std::nullopt},
        {"10/05/2024", std::nullopt},
        {"2024-13-10", std::nullopt},
        {"2024-02-30", std::nullopt},
        {"2024-05-10T24:00:00-03:00", std::nullopt},
        {"2024-05-10 10:20:30-03:00", std::nullopt},
        {"2024-05-10T10:20:30-0300", std::nullopt},
        {"2024-05-10T10:20:30.-03:00", std::nullopt},
        {"2024-05-10T10:20:30-03:00 ", std::nullopt},
        {"+024-05-10", std::nullopt},
    };
    for (const auto& caso : casos) EXPECT_EQ(ParseXmlInstant(caso.texto), caso.instante) << caso.texto;
}

}  // namespace
}  // namespace quorlen::platform::crypto
