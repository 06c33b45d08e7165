/*
 * Checks rounding to even, the saturating conversions to integers, and the lookup and ownership of
 * cultures. The rounding tests are plain value tables that need no runtime. The last culture test
 * creates two runtimes, because the current culture is state held by whichever runtime is current.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Rounding.h"
#include "tests/support/TestRuntime.h"

namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    // The last three rows defeat the shortcut of adding 0.5 and taking the floor.
    // 0.49999999999999994 + 0.5 rounds up to 1.0, and 4503599627370497 is 2^52 + 1, where a double
    // has no room for a half.
    const struct {
        double value;
        double expected;
    } cases[] = {
        {0.5, 0.0},
        {1.5, 2.0},
        {2.5, 2.0},
        {3.5, 4.0},
        {-0.5, -0.0},
        {-1.5, -2.0},
        {-2.5, -2.0},
        {2.4, 2.0},
        {2.6, 3.0},
        {-2.6, -3.0},
        {0.49999999999999994, 0.0},
        {4503599627370497.0, 4503599627370497.0},
        {1e300, 1e300},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::RoundHalfToEven(c.value), c.expected) << c.value;
    EXPECT_TRUE(std::signbit(engine::RoundHalfToEven(-0.5)));
    EXPECT_TRUE(std::isnan(engine::RoundHalfToEven(std::nan(""))));
}

TEST(Rounding, ToDecimalsScalesInDoubleFirst) {
    // The value is multiplied first and the product is rounded: 0.125 gives 12.5, then 12, while
    // 2.675 gives 267.5, then 268. 1.005 * 100 falls just below 100.5, so it ends at 1.0.
    EXPECT_EQ(engine::RoundHalfToEven(0.125, 2), 0.12);
    EXPECT_EQ(engine::RoundHalfToEven(0.135, 2), 0.14);
    EXPECT_EQ(engine::RoundHalfToEven(2.675, 2), 2.68);
    EXPECT_EQ(engine::RoundHalfToEven(1.005, 2), 1.0);
    EXPECT_EQ(engine::RoundHalfToEven(1.5, 0), 2.0);
}

TEST(Rounding, ConversionsToIntegersSaturate) {
    EXPECT_EQ(engine::RoundToInt32(2.5), 2);
    EXPECT_EQ(engine::RoundToInt32(3.5), 4);
    EXPECT_EQ(engine::RoundToInt32(-3.5), -4);
    EXPECT_EQ(engine::RoundToInt32(51.8f), 52);
    // A plain C++ cast of an out-of-range double or NaN is undefined behaviour, so these
    // conversions clamp to the nearest limit and turn NaN into 0.
    EXPECT_EQ(engine::RoundToInt32(1e10), INT32_MAX);
    EXPECT_EQ(engine::RoundToInt32(-1e10), INT32_MIN);
    EXPECT_EQ(engine::RoundToInt32(std::nan("")), 0);
    EXPECT_EQ(engine::RoundToInt64(1e30), INT64_MAX);
    EXPECT_EQ(engine::TruncateToInt32(2.9), 2);
    EXPECT_EQ(engine::TruncateToInt32(-2.9), -2);
    EXPECT_EQ(engine::TruncateToInt32(-2147483648.9), INT32_MIN);
    EXPECT_EQ(engine::TruncateToInt32(3e9), INT32_MAX);
    EXPECT_EQ(engine::TruncateToInt64(-9.3e18), INT64_MIN);
    EXPECT_EQ(engine::TruncateToInt64(std::numeric_limits<double>::infinity()), INT64_MAX);
}

TEST(Culture, BuiltInCulturesAreFoundByName) {
    // Addresses are compared, so Find has to return the built-in object itself and not a copy.
    // Letter case in the name is ignored.
    EXPECT_EQ(engine::Culture::Find("en-US"), &engine::Culture::EnUS());
    EXPECT_EQ(engine::Culture::Find("EN-gb"), &engine::Culture::EnGB());
    EXPECT_EQ(engine::Culture::Find(""), &engine::Culture::Invariant());
    EXPECT_EQ(engine::Culture::Find("xx-XX"), nullptr);
}

TEST(Culture, CurrentCultureBelongsToTheRuntime) {
    testing_support::TestRuntime first;
    EXPECT_EQ(engine::CurrentCulture().name, "en-US");
    engine::SetCurrentCulture(engine::Culture::DeDE());
    EXPECT_EQ(engine::CurrentCulture().name, "de-DE");
    EXPECT_EQ(engine::ToString(1.5, "", engine::CurrentCulture()), "1,5");
    {
        testing_support::TestRuntime second;  // current while alive
        EXPECT_EQ(engine::CurrentCulture().name, "en-US");
    }
    // The first runtime is made current explicitly after the second is gone, and its German
    // setting is still there.
    first.Runtime().MakeCurrent();
    EXPECT_EQ(engine::CurrentCulture().name, "de-DE");
}

}  // namespace
