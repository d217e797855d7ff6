/*
 * Checks date values that count days from 30 December 1899 and hold the time of day as the
 * fraction, so noon on 29 February 2024 is 45351.5. Covers encoding, decoding, token formatting
 * and calendar steps, then the index checks, copies and ownership rules of OwnedList.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/OwnedList.h"

using namespace quorlen::platform;

TEST(DateTime, EncodesFromThePlatformEpoch) {
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_DOUBLE_EQ(EncodeDate(2024, 2, 29), 45351);
    EXPECT_DOUBLE_EQ(EncodeDateTime(2024, 2, 29, 12, 0, 0), 45351.5);
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
}

TEST(DateTime, DecodesToTheMillisecond) {
    // This is the last millisecond of the year: a decoder that rounded up would carry through
    // every field into 2027.
    const auto p = DecodeDateTime(EncodeDateTime(2026, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(p.year, 2026);
    EXPECT_EQ(p.month, 12);
    EXPECT_EQ(p.day, 31);
    EXPECT_EQ(p.hour, 23);
    EXPECT_EQ(p.minute, 59);
    EXPECT_EQ(p.second, 59);
    EXPECT_EQ(p.millisecond, 999);
}

TEST(DateTime, FormatsWithThePlatformTokens) {
    const TDateTime t = EncodeDateTime(2026, 3, 5, 7, 8, 9, 45);
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", t), "2026-03-05T07:08:09");
    // The token mm gives the month, except after hh, where it gives the minutes: 03 in the date
    // and 08 in the time.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:mm:ss.zzz", t), "05/03/2026 07:08:09.045");
    EXPECT_EQ(FormatDateTime("yymm", t), "2603");
    EXPECT_EQ(FormatDateTime("d/m/yy", t), "5/3/26");
}

TEST(DateTime, CalendarArithmeticWorksAcrossMidnightAndMonthEnds) {
    const TDateTime t = EncodeDateTime(2024, 2, 10, 0, 30, 0);
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", IncMinute(t, -60)), "2024-02-09 23:30");
    EXPECT_DOUBLE_EQ(EndOfTheMonth(t), EncodeDate(2024, 2, 29));
    EXPECT_DOUBLE_EQ(StartOfTheMonth(t), EncodeDate(2024, 2, 1));
    // Across midnight, either way round, to the millisecond.
    const TDateTime before = EncodeDateTime(2024, 2, 9, 23, 59, 58);
    const TDateTime after = EncodeDateTime(2024, 2, 10, 0, 0, 1, 250);
    // Two seconds up to midnight and 1.250 after it make 3250 ms; swapping the arguments does not
    // change the sign.
    EXPECT_EQ(MilliSecondsBetween(after, before), 3250);
    EXPECT_EQ(MilliSecondsBetween(before, after), 3250);
}

TEST(OwnedList, RangeChecksAndDeepCopies) {
    OwnedList<std::string> list;
    list.New() = "a";
    list.Add(std::make_unique<std::string>("b"));
    EXPECT_THROW(list.Items(-1), ERangeError);
    EXPECT_THROW(list.Items(2), ERangeError);
    OwnedList<std::string> copy(list);
    list.Items(0) = "changed";
    EXPECT_EQ(copy.Items(0), "a");
    // Assigning a list to itself must not empty it before the items are copied.
    copy.Assign(copy);
    EXPECT_EQ(copy.Count(), 2);
    // The list is handed a pointer it already owns, so SetItem must not delete the old item before
    // keeping the new one.
    copy.SetItem(0, std::unique_ptr<std::string>(&copy.Items(0)));
    EXPECT_EQ(copy.Items(0), "a");
    auto same = copy.Extract(1);
    copy.Add(std::move(same));
    EXPECT_EQ(copy.Items(1), "b");
}
