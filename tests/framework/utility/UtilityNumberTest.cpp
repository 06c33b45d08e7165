/*
 * Pins down the number texts, small math helpers, stored booleans and log output of KV_Utility.
 * The compact formats are checked twice: against a hand-written table with one column per format,
 * and against a sweep whose expected text is built in integer arithmetic. Culture, preferences and
 * log are shared state, so the tests that depend on them set up a TestRuntime or a LogCapture
 * before calling the helpers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Culture.h"
#include "framework/utility/KV_Utility.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestRuntime.h"

namespace {

using Kelvane::Utility::KV_Utility;
using Kelvane::Utility::LogType;
using testing_support::TestRuntime;

// From 1000 up the first three formats cut the mantissa to two decimals, while the last rounds to
// one: 1250 gives 1.25K and 1.3K. Negative numbers are not compacted, so -5000 stays as it is.
struct CompactCase {
    double value;
    const char* twoCases;    // FormatNumber(value, true)
    const char* fourCases;   // FormatNumber(value, false)
    // Below 1 the value is rounded to a whole number, but from 1 to under 1000 the fraction is
    // dropped: 0.5 gives 1 and 999.7 gives 999.
    const char* noCase;      // FormatNumberNoCase
    // Rounding does not move on to the next suffix: 999999 is 999.999K, which becomes 1000K and
    // not 1M.
    const char* lessDecial;  // FormatNumberLessDecial
};

// One row per value, every compact form side by side.
const CompactCase kCompactCases[] = {
    {0.0, "0", "0", "0", "0"},
    {0.4, "0.4", "0.4", "0", "0.4"},
    {0.5, "0.5", "0.5", "1", "0.5"},
    {0.123456, "0.12", "0.1235", "0", "0.1"},
    {-5000.0, "-5000", "-5000", "-5000", "-5000"},
    {1.0, "1", "1", "1", "1"},
    {999.0, "999", "999", "999", "999"},
    {999.7, "999.7", "999.7", "999", "999.7"},
    {1000.0, "1K", "1K", "1K", "1K"},
    {1000.5, "1K", "1K", "1K", "1K"},
    {1234.0, "1.23K", "1.23K", "1.23K", "1.2K"},
    {1250.0, "1.25K", "1.25K", "1.25K", "1.3K"},
    {1500.0, "1.5K", "1.5K", "1.5K", "1.5K"},
    {999999.0, "999.99K", "999.99K", "999.99K", "1000K"},
    {1e6, "1M", "1M", "1M", "1M"},
    {2.5e9, "2.5B", "2.5B", "2.5B", "2.5B"},
    {7.77e12, "7.77T", "7.77T", "7.77T", "7.8T"},
    {1e15, "1aa", "1aa", "1aa", "1aa"},
    {2.5e16, "25aa", "25aa", "25aa", "25aa"},
    {1e18, "1ab", "1ab", "1ab", "1ab"},
    {1e90, "1az", "1az", "1az", "1az"},
    {1e93, "1ba", "1ba", "1ba", "1ba"},
    // Mantissas that fall just under their hundredth in binary (1.13 is
    // 1.12999...) still floor to it.
    {1130.0, "1.13K", "1.13K", "1.13K", "1.1K"},
    {1150.0, "1.15K", "1.15K", "1.15K", "1.2K"},
    {2300.0, "2.3K", "2.3K", "2.3K", "2.3K"},
    {4100.0, "4.1K", "4.1K", "4.1K", "4.1K"},
    {1.13e6, "1.13M", "1.13M", "1.13M", "1.1M"},
    {999990.0, "999.99K", "999.99K", "999.99K", "1000K"},
    // A value truly under the hundredth stays under it.
    {1129.99, "1.12K", "1.12K", "1.12K", "1.1K"},
    {999999.9999999, "999.99K", "999.99K", "999.99K", "1000K"},
    // Nothing to compact: the culture's own texts, without a suffix.
    {std::numeric_limits<double>::quiet_NaN(), "NaN", "NaN", "NaN", "NaN"},
    {std::numeric_limits<double>::infinity(), "\u221E", "\u221E", "\u221E", "\u221E"},
    {-std::numeric_limits<double>::infinity(), "-\u221E", "-\u221E", "-\u221E", "-\u221E"},
};

TEST(KV_UtilityNumbers, CompactNumberTexts) {
    TestRuntime rt;
    for (const CompactCase& c : kCompactCases) {
        EXPECT_EQ(KV_Utility::FormatNumber(c.value, true), c.twoCases) << c.value;
        EXPECT_EQ(KV_Utility::FormatNumber(c.value, false), c.fourCases) << c.value;
        EXPECT_EQ(KV_Utility::FormatNumberNoCase(c.value), c.noCase) << c.value;
        EXPECT_EQ(KV_Utility::FormatNumberLessDecial(c.value), c.lessDecial) << c.value;
    }
}

TEST(KV_UtilityNumbers, CompactNumberTextsUseTheCurrentCulturesDecimalSeparator) {
    TestRuntime rt;
    // Must be set before formatting, as the helpers use the culture current at the call. The
    // separator changes; the suffix letters stay.
    engine::SetCurrentCulture(engine::Culture::DeDE());
    EXPECT_EQ(KV_Utility::FormatNumber(1234.0, true), "1,23K");
    EXPECT_EQ(KV_Utility::FormatNumber(0.5, true), "0,5");
    EXPECT_EQ(KV_Utility::FormatNumberNoCase(1500.0), "1,5K");
    EXPECT_EQ(KV_Utility::FormatNumberLessDecial(1250.0), "1,3K");
}

TEST(KV_UtilityNumbers, NonFiniteValuesReadAsTheCultureWritesThem) {
    TestRuntime rt;
    // The invariant culture spells infinity out where the table above expects the symbol, so the
    // text must come from the culture and not from the formatter.
    engine::SetCurrentCulture(engine::Culture::Invariant());
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(KV_Utility::FormatNumber(std::numeric_limits<double>::quiet_NaN(), true), "NaN");
    EXPECT_EQ(KV_Utility::FormatNumber(inf, true), "Infinity");
    EXPECT_EQ(KV_Utility::FormatNumberNoCase(inf), "Infinity");
    EXPECT_EQ(KV_Utility::FormatNumberNoCase(-inf), "-Infinity");
}

// Every multiple of ten from 1,000 to 999,990 (each two-decimal mantissa once),
// and the same mantissas in millions, billions and trillions, against the floor
// worked out in integers.
TEST(KV_UtilityNumbers, CompactTextsFloorToTheExactHundredth) {
    TestRuntime rt;
    const char* const suffixes[] = {"K", "M", "B", "T"};
    int64_t unit = 10;  // the value of one hundredth of the mantissa
    for (const char* suffix : suffixes) {
        // Covers the mantissas 1.00 to 999.99 in steps of a hundredth, 99,900 values per suffix.
        for (int64_t hundredths = 100; hundredths < 100000; ++hundredths) {
            std::string expected = std::to_string(hundredths / 100);
            // Trailing zeros are left off: 200 gives 2 and 150 gives 1.5, but 105 gives 1.05 with
            // its inner zero kept.
            if (const int64_t fraction = hundredths % 100; fraction != 0) {
                expected += '.';
                expected += static_cast<char>('0' + fraction / 10);
                if (fraction % 10 != 0) expected += static_cast<char>('0' + fraction % 10);
            }
            expected += suffix;
            // The conversion is exact: the largest product, 99999 x 10^10, is about 10^15 and lies
            // below 2^53. A wrong text therefore comes from the formatter and not from its input.
            const double value = static_cast<double>(hundredths * unit);
            // ASSERT stops at the first mismatch, as one rounding slip could otherwise print
            // thousands of failures.
            ASSERT_EQ(KV_Utility::FormatNumber(value, true), expected) << value;
            ASSERT_EQ(KV_Utility::FormatNumber(value, false), expected) << value;
            ASSERT_EQ(KV_Utility::FormatNumberNoCase(value), expected) << value;
        }
        unit *= 1000;
    }
}

TEST(KV_UtilityNumbers, SuffixesRunFromUnitsThroughTwoLettersToAnUnderscore) {
    struct Case {
        int32_t exponent;
        const char* suffix;
    };
    // The exponent counts powers of 1000. Two-letter suffixes start at 5 and number 26 x 26 = 676,
    // so zz is 5 + 675 = 680 and larger exponents give an underscore. A finite double ends near
    // 1000^102, so the upper cases are reachable only by calling the suffix helper directly.
    for (const Case& c :
         {Case{0, ""}, Case{1, "K"}, Case{2, "M"}, Case{3, "B"}, Case{4, "T"}, Case{5, "aa"},
          Case{6, "ab"}, Case{30, "az"}, Case{31, "ba"}, Case{680, "zz"}, Case{681, "_"},
          Case{100000, "_"}, Case{std::numeric_limits<int32_t>::max(), "_"}}) {
        std::string text = "1";
        KV_Utility::AppendNumberSuffix(text, c.exponent);
        EXPECT_EQ(text, std::string("1") + c.suffix) << c.exponent;
    }
}

TEST(KV_UtilityNumbers, AppendNonAllocWritesDecimalDigits) {
    struct Case {
        int32_t value;
        const char* text;
    };
    // The smallest int32 has no positive counterpart, so negating it in 32 bits before writing its
    // digits would overflow.
    for (const Case& c : {Case{0, "0"}, Case{7, "7"}, Case{-42, "-42"}, Case{1234567, "1234567"},
                          Case{std::numeric_limits<int32_t>::max(), "2147483647"},
                          Case{std::numeric_limits<int32_t>::min(), "-2147483648"}}) {
        std::string s = "n=";
        EXPECT_EQ(&KV_Utility::AppendNonAlloc(s, c.value), &s);
        EXPECT_EQ(s, std::string("n=") + c.text) << c.value;
    }
}

TEST(KV_UtilityNumbers, AppendNonAllocKeepsTheBuffer) {
    std::string s;
    s.reserve(64);
    const char* buffer = s.data();
    // Five times ten characters is 50, within the 64 reserved, so nothing forces the string to
    // move.
    for (int i = 0; i < 5; ++i) KV_Utility::AppendNonAlloc(s, -123456789);
    EXPECT_EQ(s.data(), buffer);
}

TEST(KV_UtilityNumbers, RemapSmootherStepAndRoughlyEqual) {
    EXPECT_FLOAT_EQ(KV_Utility::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    EXPECT_FLOAT_EQ(KV_Utility::Remap(20.0f, 0.0f, 10.0f, 100.0f, 200.0f), 300.0f) << "not clamped";
    EXPECT_FLOAT_EQ(KV_Utility::SmootherStep(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(KV_Utility::SmootherStep(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(KV_Utility::SmootherStep(1.0f), 1.0f);
    // 6t^5 - 15t^4 + 10t^3 at 0.25 is 0.005859375 - 0.05859375 + 0.15625. The points 0, 0.5 and 1
    // would also fit a straight line; this one fixes the curve.
    EXPECT_FLOAT_EQ(KV_Utility::SmootherStep(0.25f), 0.103515625f);
    EXPECT_TRUE(KV_Utility::RoughlyEqual(1.0f, 1.05f, 0.1f));
    // In float 1.1 - 1.0 is about 0.10000002, just above the tolerance, so the pair fails whether
    // or not the limit itself counts.
    EXPECT_FALSE(KV_Utility::RoughlyEqual(1.0f, 1.1f, 0.1f));
}

TEST(KV_UtilityStoredBool, UsesThePlainStoresIntForm) {
    // Declared before the runtime, so it is destroyed after it and the folder outlives its user.
    testing_support::TempDataDir dir;
    TestRuntime rt;
    dir.UseIn(rt.Runtime());
    EXPECT_TRUE(KV_Utility::GetStoredBool("sound", true));
    EXPECT_FALSE(KV_Utility::GetStoredBool("sound", false));

    KV_Utility::SetStoredBool("sound", true);
    // The fallback of -1 cannot be mistaken for a stored 0 or 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound", -1), 1);
    EXPECT_TRUE(KV_Utility::GetStoredBool("sound", false));
    KV_Utility::SetStoredBool("sound", false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound", -1), 0);
    EXPECT_FALSE(KV_Utility::GetStoredBool("sound", true));

    // Only exactly 1 reads as true.
    engine::PlayerPrefs::SetInt("sound", 2);
    // The fallback serves a missing key, not an odd value: with 2 stored the answer is false
    // although true was passed.
    EXPECT_FALSE(KV_Utility::GetStoredBool("sound", true));
    EXPECT_FALSE(engine::PersistentPrefs::HasKey("sound"));
}

TEST(KV_UtilityLog, WritesTheFrameworkTagByType) {
    engine::LogCapture capture;
    KV_Utility::Log("level started");
    KV_Utility::Log("low coins", engine::Color::green, LogType::Warning);
    KV_Utility::Log("broken", engine::Color::red, LogType::Error);
    KV_Utility::Log("thrown", engine::Color::red, LogType::Exception);
    KV_Utility::Log("checked", engine::Color::red, LogType::Assert);
    EXPECT_EQ(capture.Messages(engine::LogType::Info),
              (std::vector<std::string>{"[KV] level started"}));
    EXPECT_EQ(capture.Messages(engine::LogType::Warning),
              (std::vector<std::string>{"[KV] low coins"}));
    EXPECT_EQ(capture.Messages(engine::LogType::Error),
              (std::vector<std::string>{"[KV] broken", "[KV] thrown"}));
    // An Assert entry appears at none of the three levels, so the summed count must be 0.
    EXPECT_EQ(capture.CountContaining(engine::LogType::Info, "checked") +
                  capture.CountContaining(engine::LogType::Warning, "checked") +
                  capture.CountContaining(engine::LogType::Error, "checked"),
              0);
}

}  // namespace
