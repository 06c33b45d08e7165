/*
 * Checks the text made from numbers: shortest form, standard formats such as N2, custom patterns
 * such as 0.##, and the symbols of a culture. Most tests are tables run through ToString; others
 * cover reading the text back, appending to a reused string and telling valid formats apart. Two
 * rounding rules apply. Standard formats round the exact binary value with ties to even, custom
 * patterns round shortened decimal digits half away from zero, so 0.125 gives 0.12 with F2 but
 * 0.13 with 0.00.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"

namespace {

using engine::Culture;
using engine::ToString;

// T selects the ToString overload and with it the precision: 1/3 needs 8 digits as a float and 16
// as a double.
template <class T>
struct Case {
    T value;
    const char* format;
    const char* expected;
};

TEST(NumberText, FloatShortestTextMatchesDotNet) {
    // Shortest means the fewest digits that read back to the same float. 123456789 is stored as
    // 123456792, for which the digits 12345679 are enough, and a zero fills the last place.
    const Case<float> cases[] = {
        {51.8f, "", "51.8"},
        {0.1f, "", "0.1"},
        {1.0f / 3.0f, "", "0.33333334"},
        {100.0f, "", "100"},
        {1e-7f, "", "1E-07"},
        {16777216.0f, "", "16777216"},
        {3.4028235e38f, "", "3.4028235E+38"},
        {0.1f + 0.2f, "", "0.3"},
        {123456789.0f, "", "123456790"},
        {1e9f, "", "1E+09"},
        {0.0001f, "", "0.0001"},
        {-1.5f, "", "-1.5"},
        {-0.0f, "", "-0"},
        {0.0f, "", "0"},
        {std::numeric_limits<float>::denorm_min(), "", "1E-45"},
        {1.17549435e-38f, "", "1.1754944E-38"},
        {1234567.8f, "R", "1234567.8"},
        {std::numeric_limits<float>::quiet_NaN(), "", "NaN"},
        {std::numeric_limits<float>::infinity(), "", "Infinity"},
        {-std::numeric_limits<float>::infinity(), "", "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.expected;
}

TEST(NumberText, DoubleShortestTextMatchesDotNet) {
    // The sum 0.1 + 0.2 is not the double nearest to 0.3, so it needs 17 digits to read back. NaN
    // and the infinities ignore the format, and a lower-case "g" gives a lower-case exponent sign.
    const Case<double> cases[] = {
        {0.1, "", "0.1"},
        {0.1 + 0.2, "", "0.30000000000000004"},
        {1.0 / 3.0, "", "0.3333333333333333"},
        {0.567 * 100, "", "56.699999999999996"},
        {1.618033988749895, "", "1.618033988749895"},
        {100.0, "", "100"},
        {1e15, "", "1000000000000000"},
        {1e16, "", "10000000000000000"},
        {1e17, "", "1E+17"},
        {1e20, "", "1E+20"},
        {123456789012345680000.0, "", "1.2345678901234568E+20"},
        {9223372036854775807.0, "", "9.223372036854776E+18"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {0.0000123, "", "1.23E-05"},
        {-0.0, "", "-0"},
        {std::numeric_limits<double>::max(), "", "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "", "5E-324"},
        {1e20, "g", "1e+20"},
        {std::numeric_limits<double>::quiet_NaN(), "N2", "NaN"},
        {-std::numeric_limits<double>::infinity(), "F0", "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.expected;
}

TEST(NumberText, ShortestTextReadsBackToTheSameValue) {
    // The fixed seed repeats the same values in each run, so a failure can be reproduced.
    std::mt19937_64 random(42);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double d;
        float f;
        // Using random bits as the value reaches all exponents, including very small and very
        // large ones, which an even draw from a range would hardly do.
        std::memcpy(&d, &bits, sizeof d);
        const uint32_t fbits = static_cast<uint32_t>(bits >> 17);
        std::memcpy(&f, &fbits, sizeof f);
        // Some bit patterns are infinities or NaNs, which this test leaves out.
        if (std::isfinite(d)) {
            const auto back = engine::TryParseDouble(ToString(d));
            ASSERT_TRUE(back.has_value()) << ToString(d);
            // Compares bits, because == would accept 0 in place of -0.
            EXPECT_EQ(std::memcmp(&*back, &d, sizeof d), 0) << ToString(d);
        }
        if (std::isfinite(f)) {
            const auto back = engine::TryParseFloat(ToString(f));
            ASSERT_TRUE(back.has_value()) << ToString(f);
            EXPECT_EQ(std::memcmp(&*back, &f, sizeof f), 0) << ToString(f);
        }
    }
}

TEST(NumberText, IntegerStandardFormats) {
    // D counts digits without the sign, so -5 with D2 is -05. P multiplies by 100 first. E writes
    // at least three exponent digits where G writes at least two: 12345 is 1.23E+004 with E2 and
    // 1.23E+04 with G3.
    const Case<int64_t> cases[] = {
        {1234567, "N0", "1,234,567"},
        {-1234567, "N0", "-1,234,567"},
        {0, "N0", "0"},
        {999, "N0", "999"},
        {1000, "N0", "1,000"},
        {1234, "N2", "1,234.00"},
        {1234, "N", "1,234.00"},
        {-2147483648LL, "N0", "-2,147,483,648"},
        {5, "D2", "05"},
        {-5, "D2", "-05"},
        {123, "D2", "123"},
        {7, "D3", "007"},
        {0, "D3", "000"},
        {-7, "D3", "-007"},
        {5, "D", "5"},
        {5, "F1", "5.0"},
        {-5, "F1", "-5.0"},
        {5, "F", "5.00"},
        {12345, "G3", "1.23E+04"},
        {12355, "g3", "1.24e+04"},
        {12345, "E2", "1.23E+004"},
        {5, "P0", "500 %"},
        {-5, "P1", "-500.0 %"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFFFFFFFFFF"},
        {42, "", "42"},
        {-42, "G", "-42"},
        {42, "R", "42"},     // not an integer format: plain text
        {42, "F100", "42"},  // precision out of range: plain text
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.format << " " << c.value;

    // Negative numbers in hexadecimal show the two's complement bits at the width of their type: 8
    // digits for int32_t here, 4 for int16_t below and 16 for int64_t above.
    EXPECT_EQ(ToString(int32_t{-1}, "X"), "FFFFFFFF");
    // The smallest int32_t has no positive counterpart of its own width, so it cannot be formatted
    // by simply negating it.
    EXPECT_EQ(ToString(int32_t{-2147483647 - 1}, "D"), "-2147483648");
    EXPECT_EQ(ToString(uint64_t{18446744073709551615ULL}, "N0"), "18,446,744,073,709,551,615");
    EXPECT_EQ(ToString(int16_t{-1}, "x"), "ffff");
}

// Standard formats of floating values round the exact binary value, ties to
// even (modern .NET), unlike custom patterns.
TEST(NumberText, FloatingFixedFormatsRoundTheExactValue) {
    // 0.125 and 0.375 are exact ties at two decimals and go to the even digits 0.12 and 0.38.
    // 1.005 is no tie, as its binary value lies slightly below, hence 1.00. Rounding can carry
    // into a new group, as 999.999 becomes 1,000.00, and a negative value rounded to zero keeps
    // its sign.
    const Case<double> cases[] = {
        {1234567.891, "N2", "1,234,567.89"},
        {1234567.891, "N0", "1,234,568"},
        {-1234.5, "N1", "-1,234.5"},
        {0.5, "N0", "0"},
        {1.5, "N0", "2"},
        {2.5, "F0", "2"},
        {3.5, "F0", "4"},
        {-1.5, "F0", "-2"},
        {0.125, "F2", "0.12"},
        {0.375, "F2", "0.38"},
        {0.05, "F1", "0.1"},  // 0.05 is a little above in binary
        {0.15, "F1", "0.1"},  // and 0.15 a little below
        {0.25, "F1", "0.2"},  // exact tie: to even
        {1.005, "F2", "1.00"},
        {12.345, "F2", "12.35"},
        {123.456, "F", "123.46"},
        {-0.001, "F2", "-0.00"},
        {-0.0, "F1", "-0.0"},
        {0.0001, "F2", "0.00"},
        {0.96, "F1", "1.0"},
        {1e20, "F0", "100000000000000000000"},
        {999.999, "N2", "1,000.00"},
        {0.125, "P0", "12 %"},
        {0.12345, "P1", "12.3 %"},
        {-0.5, "P0", "-50 %"},
        {12345.6789, "E", "1.234568E+004"},
        {12345.6789, "e4", "1.2346e+004"},
        {0.0, "E2", "0.00E+000"},
        {12345.6789, "G7", "12345.68"},
        {123456789.0, "G7", "1.234568E+08"},
        {1234.5, "G4", "1234"},
        {5.5, "D2", "5.5"},  // not a floating format: shortest text
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.format << " " << c.expected;

    EXPECT_EQ(ToString(51.8f, "F1"), "51.8");
    // Nine decimals show the float's own value, about 0.10000000149, and not the 0.1 it was
    // written as.
    EXPECT_EQ(ToString(0.1f, "F9"), "0.100000001");
    EXPECT_EQ(ToString(2.5f, "F0"), "2");
}

// Custom patterns cut a double to 15 significant digits (a float to 7), then
// round half away from zero.
TEST(NumberText, CustomPatterns) {
    // 1.005 is first cut to 15 digits, which gives exactly 1.005, and then rounds up to 1.01. A
    // comma after the last digit place divides by 1000, so 1234567 becomes 1,235. Sections split
    // by semicolons serve positive, negative and zero values; -0.0001 rounds to zero under "0.0"
    // and so takes the third, "nil". Digits fill the places from the right, also across literal
    // characters: 12 in "00:00" is 00:12.
    const Case<double> cases[] = {
        {2.5, "0", "3"},
        {0.125, "0.00", "0.13"},
        {1.005, "0.00", "1.01"},
        {0.5, "0.##", "0.5"},
        {0.123456, "0.####", "0.1235"},
        {-5000, "0.##", "-5000"},
        {999.99, "0.##", "999.99"},
        {1.0, "0.##", "1"},
        {1.5, "#.##", "1.5"},
        {0.4, "0", "0"},
        {0.4, "#", ""},
        {-0.001, "0.##", "-0"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {1234567.0, "#,##0,", "1,235"},
        {0.5, "0%", "50%"},
        {0.0125, "0.0\u2030", "12.5\u2030"},
        {1234.5, "0.0E+00", "1.2E+03"},
        {0.00012, "0.00e0", "1.20e-4"},
        {-5.0, "0;(0)", "(5)"},
        {0.0, "0;(0);'zero'", "zero"},
        {-0.0001, "0.0;(0.0);nil", "nil"},
        {42.0, "'#'0 \"pts\"", "#42 pts"},
        {7.0, "\\#00", "#07"},
        {12.0, "00:00", "00:12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.format << " " << c.expected;

    EXPECT_EQ(ToString(51.8f, "0.00"), "51.80");
    EXPECT_EQ(ToString(5, "00"), "05");
    EXPECT_EQ(ToString(1234567, "#,##0"), "1,234,567");
    // 1500 is divided by 1000, and 1.5 then rounds away from zero to 2.
    EXPECT_EQ(ToString(1500, "0,"), "2");
    EXPECT_EQ(ToString(-4, "0,"), "0");  // integers have no negative zero
    EXPECT_EQ(ToString(0, "0;(0);zero"), "zero");
}

TEST(NumberText, CultureSeparatorsAndSymbols) {
    const Culture& de = Culture::DeDE();
    EXPECT_EQ(ToString(1234567.891, "N2", de), "1.234.567,89");
    EXPECT_EQ(ToString(1.5, "", de), "1,5");
    // The point in a pattern stands for the culture's decimal separator, which is a comma here.
    EXPECT_EQ(ToString(0.5, "0.##", de), "0,5");
    // The space before the percent sign is a no-break space, U+00A0. EnUS puts no space there,
    // unlike the culture used when none is passed, which gives "12 %" above.
    EXPECT_EQ(ToString(0.25, "P0", de), "25\u00A0%");
    EXPECT_EQ(ToString(0.25, "P0", Culture::EnUS()), "25%");
    EXPECT_EQ(ToString(-std::numeric_limits<double>::infinity(), "", Culture::EnUS()), "-\u221E");
    EXPECT_EQ(ToString(1e-5, "", de), "1E-05");
}

TEST(NumberText, AppendAddsToTheCallersStringWithoutReallocating) {
    std::string out;
    // The texts built below are far shorter than 64 characters, so an append that writes straight
    // into the string never has to grow it.
    out.reserve(64);
    const char* storage = out.data();
    for (int frame = 0; frame < 100; ++frame) {
        out.clear();
        engine::AppendNumber(out, frame % 60, "D2");
        out += ':';
        engine::AppendNumber(out, 51.8f);
    }
    // The last frame is 99, and 99 % 60 = 39.
    EXPECT_EQ(out, "39:51.8");
    // An unchanged address shows that the buffer was reused in all 100 rounds.
    EXPECT_EQ(out.data(), storage);
}

TEST(NumberText, ValidFormatsAreToldApart) {
    // The second argument is true for integers. D is valid only for them and R only for floating
    // values, which matches ToString falling back to plain text for 42 with R and 5.5 with D2. An
    // empty format is valid, while a precision of 100 is out of range.
    EXPECT_TRUE(engine::IsValidNumberFormat("N0", true));
    EXPECT_TRUE(engine::IsValidNumberFormat("D3", true));
    EXPECT_FALSE(engine::IsValidNumberFormat("D3", false));
    EXPECT_FALSE(engine::IsValidNumberFormat("R", true));
    EXPECT_TRUE(engine::IsValidNumberFormat("R", false));
    EXPECT_TRUE(engine::IsValidNumberFormat("0.##", false));
    EXPECT_TRUE(engine::IsValidNumberFormat("", false));
    EXPECT_FALSE(engine::IsValidNumberFormat("F100", false));
    EXPECT_FALSE(engine::IsValidNumberFormat("Q", true));
}

}  // namespace
