/*
 * Checks the calendar arithmetic, range handling and clock access of DateTime. A value is a tick
 * count plus a Kind, and equality looks at the ticks alone, so tests that care about the Kind
 * assert it separately. The calendar tests need no runtime, while Now, UtcNow, Today and the
 * local/UTC conversions read the fake clock of the current TestRuntime. Plain arithmetic clamps at
 * the ends of the range, whereas the Try forms return an empty optional.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/WallClock.h"
#include "engine/time/DateTime.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

TEST(DateTime, ComponentsOfKnownDates) {
    // The first three rows meet at day 60 from both sides of the leap rule: 31 + 29 for February
    // 29 in a leap year, and 31 + 28 + 1 for March 1, 1900, which had no leap day.
    const struct {
        DateTime date;
        int year, month, day;
        DayOfWeek dayOfWeek;
        int dayOfYear;
    } cases[] = {
        {DateTime(2000, 2, 29), 2000, 2, 29, DayOfWeek::Tuesday, 60},
        {DateTime(1900, 3, 1), 1900, 3, 1, DayOfWeek::Thursday, 60},
        {DateTime(2024, 2, 29), 2024, 2, 29, DayOfWeek::Thursday, 60},
        {DateTime(2026, 12, 26), 2026, 12, 26, DayOfWeek::Saturday, 360},
        {DateTime(1994, 11, 6), 1994, 11, 6, DayOfWeek::Sunday, 310},
        {DateTime::MinValue(), 1, 1, 1, DayOfWeek::Monday, 1},
        {DateTime::MaxValue(), 9999, 12, 31, DayOfWeek::Friday, 365},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.date.Year(), c.year);
        EXPECT_EQ(c.date.Month(), c.month);
        EXPECT_EQ(c.date.Day(), c.day) << c.year << "-" << c.month;
        EXPECT_EQ(c.date.DayOfWeek(), c.dayOfWeek) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(c.date.DayOfYear(), c.dayOfYear) << c.year << "-" << c.month << "-" << c.day;
    }

    const DateTime t(2000, 2, 29, 13, 45, 30, 123, DateTimeKind::Utc);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 45);
    EXPECT_EQ(t.Second(), 30);
    EXPECT_EQ(t.Millisecond(), 123);
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(t.Date(), DateTime(2000, 2, 29));
    // Cutting off the time keeps the Kind. The comparison above cannot show that, since it ignores
    // the Kind.
    EXPECT_EQ(t.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 13, 45, 30, 123));
    // The maximum is the last tick of its day, not midnight.
    EXPECT_EQ(DateTime::MaxValue().TimeOfDay().Ticks(), TimeSpan::TicksPerDay - 1);
}

TEST(DateTime, TicksShareTheWallClockScale) {
    EXPECT_EQ(DateTime(2026, 1, 1).Ticks(), engine::FakeWallClock::kDefaultStart);
    // One tick is 100 ns, counted from 0001-01-01. The Unix epoch lies 719162 days later, and
    // 719162 * 864000000000 gives this number.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000LL);
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3155378975999999999LL);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    // Century years are leap years only when divisible by 400, which separates 2000 and 2400 from
    // 1900 and 2100.
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_FALSE(DateTime::IsLeapYear(2100));
    EXPECT_TRUE(DateTime::IsLeapYear(2400));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 4), 30);
    // A month outside the calendar yields 0 days, so a caller can detect it without a separate
    // range check.
    EXPECT_EQ(DateTime::DaysInMonth(2026, 13), 0);
}

TEST(DateTime, InvalidComponentsAreReported) {
    EXPECT_FALSE(DateTime::TryCreate(1900, 2, 29).has_value());
    EXPECT_FALSE(DateTime::TryCreate(2026, 2, 29).has_value());
    EXPECT_TRUE(DateTime::TryCreate(2024, 2, 29).has_value());
    EXPECT_FALSE(DateTime::TryCreate(0, 1, 1).has_value());
    EXPECT_FALSE(DateTime::TryCreate(10000, 1, 1).has_value());
    EXPECT_FALSE(DateTime::TryCreate(2026, 1, 0).has_value());
    // Hour 24 is not accepted as another name for the next midnight.
    EXPECT_FALSE(DateTime::TryCreate(2026, 1, 1, 24, 0, 0).has_value());
    EXPECT_FALSE(DateTime::TryCreate(2026, 1, 1, 0, 60, 0).has_value());
    EXPECT_FALSE(DateTime::TryFromTicks(-1).has_value());
    // MaxTicks itself is the last valid count; one more is refused here, not clamped.
    EXPECT_FALSE(DateTime::TryFromTicks(DateTime::MaxTicks + 1).has_value());
}

TEST(DateTime, CalendarArithmetic) {
    EXPECT_EQ(DateTime(2026, 12, 31, 23, 0, 0) + TimeSpan::FromHours(2),
              DateTime(2027, 1, 1, 1, 0, 0));
    EXPECT_EQ(DateTime(2024, 3, 1).AddDays(-1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 3, 1).AddDays(-1), DateTime(2023, 2, 28));
    // When the target month is too short, the day moves back to its last day: January 31 becomes
    // February 29 in 2024 and February 28 in 2023. The time of day is kept.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 1, 31, 8, 0, 0).AddMonths(1), DateTime(2023, 2, 28, 8, 0, 0));
    // Going back 15 months crosses two year boundaries: twelve lead to March 2025 and three more
    // to December 2024.
    EXPECT_EQ(DateTime(2026, 3, 15).AddMonths(-15), DateTime(2024, 12, 15));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2026, 1, 1).AddSeconds(1.5).Ticks() - DateTime(2026, 1, 1).Ticks(),
              15'000'000);
    // The amount is about one and a half ticks and advances the date by one whole tick.
    EXPECT_EQ(DateTime(2026, 1, 1).AddSeconds(0.00000015).Ticks() - DateTime(2026, 1, 1).Ticks(),
              1);
    EXPECT_EQ(DateTime(2026, 1, 1).AddMinutes(90), DateTime(2026, 1, 1, 1, 30, 0));
    EXPECT_EQ(DateTime(2026, 1, 1).AddHours(-0.5), DateTime(2025, 12, 31, 23, 30, 0));
    EXPECT_EQ(DateTime(2026, 1, 1).AddMilliseconds(1), DateTime(2026, 1, 1, 0, 0, 0, 1));

    EXPECT_EQ(DateTime(2026, 1, 2) - DateTime(2026, 1, 1), TimeSpan::FromDays(1));
    EXPECT_EQ(DateTime(2026, 1, 1) - DateTime(2026, 1, 2), TimeSpan::FromDays(-1));
    EXPECT_EQ(DateTime(2026, 1, 2) - TimeSpan::FromDays(1), DateTime(2026, 1, 1));
    // MinValue is tick 0, so the full span equals MaxTicks.
    EXPECT_EQ((DateTime::MaxValue() - DateTime::MinValue()).Ticks(), DateTime::MaxTicks);
}

TEST(DateTime, LeavingTheRangeSaturatesOrIsReported) {
    const DateTime max = DateTime::MaxValue(), min = DateTime::MinValue();
    EXPECT_EQ(max.AddTicks(1), max);
    // The limit has to be checked without overflowing the 64-bit sum, since huge spans would
    // otherwise wrap to an early date.
    EXPECT_EQ(max + TimeSpan::MaxValue(), max);
    EXPECT_EQ(min.AddDays(-1), min);
    EXPECT_EQ(min + TimeSpan::MinValue(), min);
    // 1e10 days, and the 1e300 seconds below, are far beyond what 64-bit ticks can hold, so they
    // must be clamped before the conversion to an integer.
    EXPECT_EQ(max.AddDays(1e10), max);
    EXPECT_EQ(min.AddSeconds(-1e300), min);
    EXPECT_EQ(max.AddMonths(1), max);
    EXPECT_EQ(min.AddYears(-1), min);
    // NaN has no direction to clamp towards, so it leaves the date unchanged.
    EXPECT_EQ(DateTime(2026, 1, 1).AddSeconds(std::nan("")), DateTime(2026, 1, 1));
    EXPECT_FALSE(max.TryAdd(TimeSpan(1)).has_value());
    EXPECT_FALSE(min.TryAddTicks(-1).has_value());
    ASSERT_TRUE(min.TryAdd(TimeSpan::FromDays(1)).has_value());
    EXPECT_EQ(*min.TryAdd(TimeSpan::FromDays(1)), DateTime(1, 1, 2));
    // Clamping replaces the ticks but must not drop the Kind.
    EXPECT_EQ(DateTime::SpecifyKind(max, DateTimeKind::Utc).AddTicks(5).Kind(), DateTimeKind::Utc);
}

TEST(DateTime, ComparisonLooksAtTicksOnly) {
    const int64_t ticks = DateTime(2026, 6, 1).Ticks();
    // Equal ticks compare equal even if one is UTC and the other local, so values of different
    // kinds must be converted before a comparison can mean the same instant.
    EXPECT_EQ(DateTime(ticks, DateTimeKind::Utc), DateTime(ticks, DateTimeKind::Local));
    EXPECT_LT(DateTime(2026, 6, 1), DateTime(2026, 6, 1, 0, 0, 1));
    EXPECT_GE(DateTime(2026, 6, 2), DateTime(2026, 6, 1));
}

TEST(DateTime, NowFollowsTheRuntimeClock) {
    testing_support::TestRuntime runtime;
    const DateTime start(2026, 12, 26, 15, 4, 5);
    runtime.Clock().SetUtcTicks(start.Ticks());
    EXPECT_EQ(DateTime::UtcNow(), start);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);

    runtime.Clock().AdvanceSeconds(10);
    EXPECT_EQ(DateTime::UtcNow(), start.AddSeconds(10));
    // Stepping the runtime by half a second adds to the ten seconds advanced by hand, which gives
    // the 10.5 expected below.
    runtime.Step(0.5);  // the fake clock moves with frames
    EXPECT_EQ(DateTime::UtcNow(), start.AddSeconds(10.5));

    runtime.Clock().SetLocalOffsetTicks(TimeSpan::FromHours(-5).Ticks());
    // UTC 15:04:15.5 less five hours is 10:04:15.5 on the same day, so Today is still December 26.
    EXPECT_EQ(DateTime::Now(), start.AddSeconds(10.5).AddHours(-5));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 12, 26));
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
}

TEST(DateTime, ConversionsUseTheClockOffset) {
    testing_support::TestRuntime runtime;
    runtime.Clock().SetLocalOffsetTicks(TimeSpan::FromHours(2).Ticks());
    const DateTime utc(2026, 12, 31, 23, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    // Two hours after 23:00 on December 31 is 01:00 in the next year, so the offset has to carry
    // through day, month and year.
    EXPECT_EQ(local, DateTime(2027, 1, 1, 1, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // A value already marked local is returned unchanged; applying the offset again would move it
    // two hours too far.
    EXPECT_EQ(local.ToLocalTime(), local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    // Unspecified counts as local going to UTC, and as UTC going to local.
    const DateTime unspecified(2026, 6, 1, 12, 0, 0);
    EXPECT_EQ(unspecified.ToUniversalTime(), DateTime(2026, 6, 1, 10, 0, 0));
    EXPECT_EQ(unspecified.ToLocalTime(), DateTime(2026, 6, 1, 14, 0, 0));
    // With an offset of +2 hours this conversion would fall before the first tick, and the next
    // one past the last, so both clamp.
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime(), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
}

TEST(DateTime, EachRuntimeHasItsOwnClock) {
    testing_support::TestRuntime first;
    first.Clock().SetUtcTicks(DateTime(2030, 1, 1).Ticks());
    {
        testing_support::TestRuntime second;
        // A new runtime starts at its own default time and does not inherit the 2030 set on the
        // first one.
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 1, 1));
    }
    first.Runtime().MakeCurrent();
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2030, 1, 1));
}

}  // namespace
