/*
 * Checks Currency as a decimal number with four fixed places: parsing, conversion from double,
 * arithmetic and output. Scaled gives the amount times 10000, so 2.675 is 26750. Two roundings are
 * kept apart: Format takes halves away from zero, while FromDouble takes ties beyond the fourth
 * place to even.
 */
#include "platform/Currency.h"

#include <gtest/gtest.h>

#include "platform/Numbers.h"
#include "tests/support/ProcessGuards.h"

using quorlen::platform::Currency;

TEST(Currency, RoundsHalvesAwayFromZeroWhenFormatting) {
    struct Case {
        const char* text;
        int places;
        const char* expected;
    } cases[] = {
        {"2.675", 2, "2.68"},    {"2.665", 2, "2.67"},  {"-2.675", 2, "-2.68"}, {"2.6749", 2, "2.67"},
        {"0.005", 2, "0.01"},    {"-0.004", 2, "0.00"}, {"1234.5", 0, "1235"},  {"7", 4, "7.0000"},
        {"0.0001", 4, "0.0001"}, {"-0.5", 0, "-1"},
    };
    // A result that rounds to zero loses its sign: -0.004 to two places gives 0.00, while -0.5 to
    // none gives -1.
    for (const auto& c : cases) {
        Currency v;
        ASSERT_TRUE(Currency::TryParse(c.text, v)) << c.text;
        EXPECT_EQ(v.Format(c.places), c.expected) << c.text << " to " << c.places;
    }
}

TEST(Currency, DoubleConversionUsesTheShortestDecimalText) {
    // 2.675 is 2.67499999... in binary; money must still see 2.675.
    EXPECT_EQ(Currency::FromDouble(2.675).Scaled(), 26750);
    EXPECT_EQ(Currency::FromDouble(-2.675).Format(2), "-2.68");
    // Beyond four places ties go to even.
    EXPECT_EQ(Currency::FromDouble(0.00005).Scaled(), 0);
    // 0.00015 is 1.5 units of 0.0001 and goes to 2; 0.00005 is 0.5 units and goes to 0.
    EXPECT_EQ(Currency::FromDouble(0.00015).Scaled(), 2);
}

TEST(Currency, ArithmeticIsExact) {
    Currency a, b;
    ASSERT_TRUE(Currency::TryParse("0.1", a));
    ASSERT_TRUE(Currency::TryParse("0.2", b));
    EXPECT_EQ((a + b).Format(4), "0.3000");
    EXPECT_EQ((Currency(3) * a).ToString(), "0.3");
    EXPECT_EQ((Currency(1) / Currency(3)).Format(4), "0.3333");
    // The scaled number stands for 92233720368547.7580, whose cents round up from .758 to .76.
    EXPECT_EQ(Currency::FromScaled(922337203685477580LL).Format(2), "92233720368547.76");
}

TEST(Currency, RejectsTextThatIsNotADecimal) {
    Currency v;
    for (const char* bad : {"", "-", "1.2.3", "abc", "1e5", " 1"}) EXPECT_FALSE(Currency::TryParse(bad, v)) << bad;
}

TEST(Currency, TextIsTheSameUnderADecimalCommaLocale) {
    // This locale writes a decimal comma, so a conversion that followed the locale would give
    // 1234,50 below.
    quorlen::test::LocaleGuard local("pt_BR.UTF-8");
    if (!local.Installed()) GTEST_SKIP() << "pt_BR.UTF-8 is not installed on this machine";
    EXPECT_EQ(Currency::FromDouble(1234.5).Format(2), "1234.50");
    EXPECT_EQ(quorlen::platform::FloatToStrFixed(2.5, 3), "2.500");
    EXPECT_DOUBLE_EQ(quorlen::platform::StrToFloat("2.5"), 2.5);
    EXPECT_EQ(quorlen::platform::FloatToStr(0.1), "0.1");
}
