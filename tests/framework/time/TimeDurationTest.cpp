/*
 * Checks how a duration carries surplus seconds and minutes upwards, how it prints, and how it
 * converts to totals.
 */
#include <gtest/gtest.h>

#include "engine/time/TimeSpan.h"
#include "framework/time/KV_TimeDuration.h"
#include "tests/support/TestRuntime.h"

namespace {

using Kelvane::Utility::KV_TimeDuration;

// The short names are the constructor's arguments, the long ones the fields expected after
// carrying.
struct CarryCase {
    int32_t h, m, s;
    int32_t hours, minutes, seconds;
    const char* text;
};

TEST(KV_TimeDuration, CarriesSecondsAndMinutesAndPrintsLeadingPartsOnlyWhenSet) {
    testing_support::TestRuntime rt;
    const CarryCase cases[] = {
        {0, 59, 61, 1, 0, 1, "1h 0m 1s"},
        {0, 0, 0, 0, 0, 0, "0s"},
        {2, 0, 5, 2, 0, 5, "2h 0m 5s"},
        {0, 4, 0, 0, 4, 0, "4m 0s"},
        {0, 0, 9, 0, 0, 9, "9s"},
        {0, 0, 3600, 1, 0, 0, "1h 0m 0s"},
        {0, 0, 125, 0, 2, 5, "2m 5s"},
        {1, 150, 0, 3, 30, 0, "3h 30m 0s"},
        // Truncating division keeps negative parts negative.
        {1, -1, -61, 1, -2, -1, "1h -2m -1s"},
        {0, 0, -5, 0, 0, -5, "-5s"},
    };
    for (const CarryCase& c : cases) {
        // Seconds carry before minutes: in 0, 59, 61 the 61 seconds give 1 minute and 1 second,
        // and the resulting 60 minutes give 1 hour.
        const KV_TimeDuration d(c.h, c.m, c.s);
        SCOPED_TRACE(testing::Message() << c.h << "h " << c.m << "m " << c.s << "s");
        EXPECT_EQ(d.hours, c.hours);
        EXPECT_EQ(d.minutes, c.minutes);
        EXPECT_EQ(d.seconds, c.seconds);
        EXPECT_EQ(d.ToString(), c.text);
    }
}

// Assigning a field carries nothing. Redistribute turns 130 seconds into 2 minutes 10, and 59 + 2
// minutes into 1 hour 1.
TEST(KV_TimeDuration, AuthoredFieldsCarryOnlyWhenRedistributed) {
    KV_TimeDuration d;
    d.minutes = 59;
    d.seconds = 130;
    EXPECT_EQ(d.seconds, 130);
    d.Redistribute();
    EXPECT_EQ(d.hours, 1);
    EXPECT_EQ(d.minutes, 1);
    EXPECT_EQ(d.seconds, 10);
}

TEST(KV_TimeDuration, Totals) {
    const KV_TimeDuration d(1, 2, 3);
    EXPECT_EQ(d.TotalSeconds(), 3723);
    // Compared as floats, since the factors for a 60th and a 3600th are rounded.
    EXPECT_FLOAT_EQ(d.TotalMinutes(), 3 * KV_TimeDuration::oneOn60 + 2.0f + 60.0f);
    EXPECT_FLOAT_EQ(d.TotalHours(),
                    2 * KV_TimeDuration::oneOn60 + 3 * KV_TimeDuration::oneOn3600 + 1.0f);
    EXPECT_EQ(d.TimeSpan(), engine::TimeSpan(1, 2, 3));
    EXPECT_DOUBLE_EQ(d.TimeSpan().TotalSeconds(), 3723.0);
}

}  // namespace
