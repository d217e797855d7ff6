/*
 * Checks three layers of offset handling: text to minutes and back, the offset of a Brazilian
 * state on a given date, and the full date-time text with its offset. A test selects the offset
 * source either program-wide, through the fixture's helper, or by passing a configuration to the
 * call itself. Clock and hook guards are local to a test, so what they install applies only from
 * their declaration to the end of that scope. Offsets from competing sources are chosen to differ,
 * so a wrong result shows which source was consulted.
 */
#include "platform/TimeZone.h"

#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "tests/support/ProcessGuards.h"

namespace quorlen::platform {
namespace {

// Every test leaves the program-wide settings as it found them.
class TimeZoneTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this member is constructed before the body
    // runs and destroyed after it. The empty configuration it starts with makes the clock the
    // source of offsets.
    test::TimeZoneGuard conf_{{}};

    // Mode and text are replaced together, so leaving out the text also clears an offset set
    // earlier. Setting does not validate: a malformed manual offset goes in quietly and throws
    // only when an offset is asked for.
    static void Use(TTimeZoneModoDeteccao mode, std::string manual = {}) { SetTimeZoneConf({mode, std::move(manual)}); }
};

TEST_F(TimeZoneTest, OffsetTextRoundTrips) {
    EXPECT_EQ(FusoHorarioDeMinutos(-180), "-03:00");
    // A negative offset with a half hour: 570 is 9 * 60 + 30, and the sign must appear once, in
    // front, not on the minutes too.
    EXPECT_EQ(FusoHorarioDeMinutos(-570), "-09:30");
    EXPECT_EQ(FusoHorarioDeMinutos(60), "+01:00");
    EXPECT_EQ(FusoHorarioDeMinutos(0), "+00:00");
    EXPECT_EQ(MinutosDoFusoHorario("-04:00"), -240);
    EXPECT_EQ(MinutosDoFusoHorario("+05:45"), 345);
    // Reading is strict: a sign, two digits, a colon and two digits, with hours below 24, minutes
    // below 60 and no blanks around them.
    for (const char* bad : {"", "-3:00", "03:00", "-03:0", "-03-00", "-24:00", "-03:60", "-0a:00", " -03:00"})
        EXPECT_THROW(MinutosDoFusoHorario(bad), EConvertError) << bad;
}

// The states' offsets come from the time-zone database, with the rules of the
// date asked: daylight saving ended in 2019 and Acre spent 2008-2013 at -04:00.
TEST_F(TimeZoneTest, StateOffsetsFollowTheRulesOfTheDate) {
    struct Case {
        const char* uf;
        TDateTime when;
        int minutes;
    };
    // São Paulo in January 2018 is -180 + 60 = -120 under daylight saving, while Pernambuco on the
    // same day stays at -180. "XX" is no state and falls back to -180.
    const Case cases[] = {
        {"SP", EncodeDateTime(2024, 1, 15, 12, 0, 0), -180},
        {"SP", EncodeDateTime(2018, 1, 15, 12, 0, 0), -120},
        {"AM", EncodeDateTime(2024, 1, 15, 12, 0, 0), -240},
        {"MT", EncodeDateTime(2018, 1, 15, 12, 0, 0), -180},
        {"AC", EncodeDateTime(2024, 7, 1, 12, 0, 0), -300},
        {"AC", EncodeDateTime(2010, 7, 1, 12, 0, 0), -240},
        {"PE", EncodeDateTime(2018, 1, 15, 12, 0, 0), -180},
        {"XX", EncodeDateTime(2024, 1, 15, 12, 0, 0), -180},
    };
    for (const auto& c : cases) EXPECT_EQ(FusoHorarioEstadoMinutos(c.uf, c.when), c.minutes) << c.uf;
    // The numeric overload takes IBGE state codes: 13 is Amazonas, as "AM" above. 91 is no state's
    // code and gets the same -180 fallback.
    EXPECT_EQ(FusoHorarioEstadoMinutos(13, EncodeDateTime(2024, 1, 15, 12, 0, 0)), -240);
    EXPECT_EQ(FusoHorarioEstadoMinutos(91, EncodeDateTime(2024, 1, 15, 12, 0, 0)), -180);
}

TEST_F(TimeZoneTest, ProgramModeChoosesTheOffsetSource) {
    // The clock's -120 matches neither the states' offsets nor the manual one used below, so each
    // expected text identifies its source.
    test::FixedClock clock(EncodeDateTime(2024, 3, 5, 14, 7, 9), -120);
    const TDateTime when = EncodeDateTime(2024, 3, 5, 14, 7, 9);

    // In the default mode the state is ignored: "AM" would give -04:00.
    EXPECT_EQ(ObterFusoHorario("AM", when), "-02:00");
    Use(TTimeZoneModoDeteccao::tzPCN);
    EXPECT_EQ(ObterFusoHorario("AM", when), "-04:00");
    EXPECT_EQ(ObterFusoHorario(12, when), "-05:00");
    Use(TTimeZoneModoDeteccao::tzManual, "-01:00");
    EXPECT_EQ(ObterFusoHorario("AM", when), "-01:00");
    Use(TTimeZoneModoDeteccao::tzManual, "-1");
    EXPECT_THROW(ObterFusoHorario("AM", when), EConvertError);
}

TEST_F(TimeZoneTest, DateTimeWithStateOffsetAppliesTheHook) {
    Use(TTimeZoneModoDeteccao::tzPCN);
    const TDateTime when = EncodeDateTime(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(DataHoraComFusoUF(35, when), "2024-03-05T14:07:09-03:00");
    EXPECT_EQ(AjustarDataHoraUF(35, when), when);

    // Installed only now, so the expectations above run without a hook and see the value
    // unchanged.
    test::DateTimeHookGuard hook(
        [](int codigoUF, TDateTime value) { return codigoUF == 13 ? IncMinute(value, -60) : value; });
    // The hook moves the clock time, 14:07:09 less 60 minutes, and the state's own -04:00 is then
    // appended unaltered.
    EXPECT_EQ(DataHoraComFusoUF(13, when), "2024-03-05T13:07:09-04:00");
    EXPECT_EQ(DataHoraComFusoUF(35, when), "2024-03-05T14:07:09-03:00");
}

TEST_F(TimeZoneTest, AnOffsetReadWithADateTimeIsWrittenBackInsteadOfTheConfiguredOne) {
    struct Case {
        const char* text;
        const char* offset;
    };
    // Unlike the strict parser, this one answers a missing or malformed offset with an empty text
    // and does not throw. "Z" counts as no offset here.
    const Case cases[] = {
        {"2017-07-12T09:45:50-03:00", "-03:00"},
        {"2017-07-12T09:45:50+05:30", "+05:30"},
        {"2017-07-12T09:45:50", ""},
        {"2017-07-12", ""},
        {"2017-07-12T09:45:50Z", ""},
        {"2017-07-12T09:45:50-3:00", ""},
        {"2017-07-12T09:45:50-03:60", ""},
        {"2017-07-12T09:45:50 03:00", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(OffsetOfDateTime(c.text), c.offset) << c.text;

    const TTimeZoneConf manual{TTimeZoneModoDeteccao::tzManual, "+00:00"};
    test::DateTimeHookGuard hook([](int, TDateTime value) { return IncMinute(value, -60); });
    const TDateTime when = EncodeDateTime(2017, 7, 12, 9, 45, 50);
    // A given offset suppresses both the configuration and the hook, so the time stays 09:45:50.
    // With an empty one, the next call applies both: 08:45:50 and +00:00.
    EXPECT_EQ(DateTimeWithOffset(manual, 13, when, "-04:00"), "2017-07-12T09:45:50-04:00");
    EXPECT_EQ(DateTimeWithOffset(manual, 13, when, ""), "2017-07-12T08:45:50+00:00");
}

// A writer that carries its own configuration gets its offsets from it, and
// the program-wide one stays what it was for everybody else.
TEST_F(TimeZoneTest, AConfigurationGivenToTheCallWinsOverTheProgramsAndLeavesItAlone) {
    test::FixedClock clock(EncodeDateTime(2024, 3, 5, 14, 7, 9), -120);
    const TDateTime when = EncodeDateTime(2024, 3, 5, 14, 7, 9);
    Use(TTimeZoneModoDeteccao::tzManual, "-01:00");
    const TTimeZoneConf estado{TTimeZoneModoDeteccao::tzPCN, ""};
    const TTimeZoneConf manual{TTimeZoneModoDeteccao::tzManual, "+02:00"};

    EXPECT_EQ(ObterFusoHorario(estado, "AM", when), "-04:00");
    EXPECT_EQ(ObterFusoHorario(estado, 12, when), "-05:00");
    // A default-constructed configuration is a real choice, the clock, and does not mean "use the
    // program's"; that is what std::nullopt expresses below.
    EXPECT_EQ(ObterFusoHorario(TTimeZoneConf{}, "AM", when), "-02:00");
    EXPECT_EQ(DataHoraComFusoUF(manual, 35, when), "2024-03-05T14:07:09+02:00");
    EXPECT_EQ(DateTimeWithOffset(estado, 13, when, ""), "2024-03-05T14:07:09-04:00");
    EXPECT_EQ(ObterFusoHorario("AM", when), "-01:00");

    EXPECT_EQ(TimeZoneConfOr(manual), manual);
    EXPECT_EQ(TimeZoneConfOr(std::nullopt), (TTimeZoneConf{TTimeZoneModoDeteccao::tzManual, "-01:00"}));
    EXPECT_EQ(TimeZoneConf(), (TTimeZoneConf{TTimeZoneModoDeteccao::tzManual, "-01:00"}));
}

// A reply's moment keeps the offset it was written with; one written without
// stands in the zone given, never the program-wide one.
TEST_F(TimeZoneTest, AMomentReadWithoutAnOffsetTakesTheOffsetOfTheZoneGiven) {
    // No case below expects +01:00, so any leak of the program-wide setting would show.
    Use(TTimeZoneModoDeteccao::tzManual, "+01:00");
    const TDateTime when = EncodeDateTime(2024, 3, 5, 14, 7, 9);
    const TTimeZoneConf manual{TTimeZoneModoDeteccao::tzManual, "-03:00"};
    const TTimeZoneConf estado{TTimeZoneModoDeteccao::tzPCN, ""};
    const TTimeZoneConf malformado{TTimeZoneModoDeteccao::tzManual, "-3"};
    struct Case {
        const char* text;
        TDateTime value;
        TTimeZoneConf conf;
        const char* offset;
    };
    // Every case is asked for state 12, Acre, hence -05:00 from the state mode. Here "Z" does mean
    // +00:00, surrounding blanks are tolerated, and a malformed manual offset or an empty text
    // yields an empty result, not an exception.
    const Case cases[] = {
        {"2024-03-05T14:07:09-02:00", when, manual, "-02:00"},
        {" 2024-03-05T14:07:09-02:00 ", when, estado, "-02:00"},
        {"2024-03-05T14:07:09", when, manual, "-03:00"},
        {"2024-03-05T14:07:09", when, estado, "-05:00"},
        {"2024-03-05T14:07:09Z", when, manual, "+00:00"},
        {"2024-03-05T14:07:09", when, malformado, ""},
        {"", 0, manual, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OffsetOfReadDateTime(c.conf, 12, c.text, c.value), c.offset) << c.text << " " << c.conf.TimeZoneStr;
}

}  // namespace
}  // namespace quorlen::platform
