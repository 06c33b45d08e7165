#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/time/TimeSpan.h"

namespace {

using engine::TimeSpan;

TEST(TimeSpan, ComponentsAndTotals) {
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_EQ(span.Ticks(), ((((1LL * 24 + 2) * 60 + 3) * 60 + 4) * 1000 + 5) * 10000);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26.0 + 3.0 / 60 + 4.0 / 3600 + 5.0 / 3600000);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalSeconds(), 5400.0);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(1.5).TotalMilliseconds(), 1500.0);

    // Hours, minutes and seconds carry; components of a negative span are negative.
    EXPECT_EQ(TimeSpan(0, 59, 61).ToString(), "01:00:01");
    const TimeSpan negative = TimeSpan::FromSeconds(-1.5);
    EXPECT_EQ(negative.Seconds(), -1);
    EXPECT_EQ(negative.Milliseconds(), -500);
    EXPECT_EQ(TimeSpan(-1, 0, 0).Hours(), -1);
    EXPECT_EQ(TimeSpan::MaxValue().TotalMilliseconds(), 922337203685477.0);
}

TEST(TimeSpan, FromUnitsTruncateToWholeTicks) {
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.5).Ticks(), 5000);
    EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), 1'000'000);
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000015).Ticks(), 1);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.00000015).Ticks(), -1);
    EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), TimeSpan::TicksPerDay);
    EXPECT_EQ(TimeSpan::FromSeconds(1e300), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromSeconds(-1e300), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
}

TEST(TimeSpan, ConstantTextForm) {
    const struct {
        TimeSpan span;
        const char* expected;
    } cases[] = {
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan(2, 3, 4), "02:03:04"},
        {TimeSpan(1, 2, 3, 4, 5), "1.02:03:04.0050000"},
        {TimeSpan::FromSeconds(-1.5), "-00:00:01.5000000"},
        {TimeSpan::FromDays(-1), "-1.00:00:00"},
        {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.span.ToString(), c.expected);
}

TEST(TimeSpan, ArithmeticSaturatesInsteadOfOverflowing) {
    const TimeSpan a = TimeSpan::FromMinutes(5), b = TimeSpan::FromSeconds(30);
    EXPECT_EQ((a + b).TotalSeconds(), 330.0);
    EXPECT_EQ((a - b).TotalSeconds(), 270.0);
    EXPECT_EQ((-a).TotalMinutes(), -5.0);
    EXPECT_EQ((b - a).Duration(), TimeSpan::FromSeconds(270));
    EXPECT_LT(b, a);
    EXPECT_EQ(a / b, 10.0);
    EXPECT_EQ((TimeSpan(10) * 1.5).Ticks(), 15);
    EXPECT_EQ((TimeSpan(10) * 0.25).Ticks(), 2);  // 2.5 ticks, to even
    EXPECT_EQ((TimeSpan(10) / 4.0).Ticks(), 2);

    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue());
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue().Duration(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MaxValue() * 2.0, TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan(5) / 0.0, TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan(2147483647, 0, 0, 0), TimeSpan::MaxValue());
}

}  // namespace
