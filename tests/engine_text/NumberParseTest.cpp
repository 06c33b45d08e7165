/*
 * Checks which texts the integer, double and float parsers accept, what value they give, and that
 * refused text comes back as an empty optional. Most tests walk a table or list of texts through
 * one parser and print the text when a check fails. Calls with the text alone pin the default
 * rules; calls with NumberStyles flags or a Culture show how the same text can change value or be
 * refused. No test here sets up a runtime, so the results are expected to follow from the
 * arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/text/Culture.h"
#include "engine/text/NumberParse.h"

namespace {

using engine::Culture;
using engine::NumberStyles;

TEST(NumberParse, Int32AcceptsWhiteSpaceSignAndDigits) {
    // The lowest int is spelled -2147483647 - 1 because the minus sign is not part of a literal,
    // and 2147483648 alone does not fit in an int.
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {" 42 ", 42},
        {"+7", 7},
        {"-7", -7},
        {"\t-15\r\n", -15},
        {"0007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        const auto value = engine::TryParseInt32(c.text);
        // The assertion ends the test on an empty result, so the dereference below never touches
        // an optional without a value.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.expected) << c.text;
    }
}

TEST(NumberParse, Int32RejectsEverythingElse) {
    // Even "1.0" is refused here, although its value is whole. The escaped bytes are the UTF-8
    // form of a full-width digit one, so only ASCII digits count. The last text would overflow 64
    // bits too, which has to be noticed rather than wrapped.
    for (const char* text :
         {"", " ", "+", "-", "2147483648", "-2147483649", "1.5", "1.0", "1,000", "1e3", "12a",
          "a12", "- 5", "5-", "+-5", "0x10", "\xEF\xBC\x91", "99999999999999999999999"})
        EXPECT_FALSE(engine::TryParseInt32(text).has_value()) << text;
}

TEST(NumberParse, Int64Range) {
    EXPECT_EQ(engine::TryParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(engine::TryParseInt64("-9223372036854775808"), INT64_MIN);
    // The negative side reaches one further than the positive side: 9223372036854775808 is valid
    // only with its minus sign, so the limit depends on the sign.
    EXPECT_FALSE(engine::TryParseInt64("9223372036854775808").has_value());
    EXPECT_FALSE(engine::TryParseInt64("-9223372036854775809").has_value());
}

TEST(NumberParse, IntegerStylesWidenWhatIsAccepted) {
    EXPECT_EQ(engine::TryParseInt32("1,000", NumberStyles::Number), 1000);
    // A fraction is accepted for an integer when it holds nothing but zeros; "1.5" below is
    // refused rather than rounded.
    EXPECT_EQ(engine::TryParseInt32("1.0", NumberStyles::Number), 1);
    EXPECT_EQ(engine::TryParseInt32("5-", NumberStyles::Number), -5);
    EXPECT_FALSE(engine::TryParseInt32("1.5", NumberStyles::Number).has_value());
    // In German the dot separates groups, so this text is one thousand. Under the default culture
    // it would be 1 with a zero fraction.
    EXPECT_EQ(engine::TryParseInt32("1.000", NumberStyles::Number, Culture::DeDE()), 1000);
    EXPECT_EQ(engine::TryParseInt32("12e2", NumberStyles::Float), 1200);
    EXPECT_FALSE(engine::TryParseInt32(" 5", NumberStyles::None).has_value());
}

TEST(NumberParse, DoubleAcceptsInvariantNumberTexts) {
    // Out-of-range magnitudes are not failures for doubles: 1e400 becomes infinity and 1e-400
    // becomes zero. The expected values are compared exactly, so a parser that is off by one unit
    // in the last place fails.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1.5", 1.5},
        {"-2", -2.0},
        {"1e3", 1000.0},
        {" 1.5 ", 1.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"+1E-2", 0.01},
        {"0.30000000000000004", 0.1 + 0.2},
        {"1.7976931348623157E+308", std::numeric_limits<double>::max()},
        {"4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
        {"000123.4500", 123.45},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0.0},
        {"Infinity", std::numeric_limits<double>::infinity()},
        {"-infinity", -std::numeric_limits<double>::infinity()},
        {" +Infinity ", std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        const auto value = engine::TryParseDouble(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.expected) << c.text;
    }
    // Negative zero compares equal to 0.0, so the table could not detect a lost sign; the sign bit
    // is checked separately.
    const auto negativeZero = engine::TryParseDouble("-0");
    ASSERT_TRUE(negativeZero.has_value());
    EXPECT_TRUE(*negativeZero == 0.0 && std::signbit(*negativeZero));
    const auto nan = engine::TryParseDouble("NaN");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(NumberParse, DoubleRejectsMalformedTexts) {
    // The texts include forms that strtod would read in full or in part, such as 0x1p3 and 1.5f.
    // The escaped bytes are the infinity sign, refused here but accepted with en-US in
    // CultureDecimalSeparator.
    for (const char* text : {"", " ", "1,5", "e3", "1e", "1e+", "1.2.3", "--1", "abc", "1 5",
                             "0x1p3", "1.5f", ".", "-", "Infinityx", "\xE2\x88\x9E"})
        EXPECT_FALSE(engine::TryParseDouble(text).has_value()) << text;
}

TEST(NumberParse, GroupSeparatorsOnlyWhenAllowed) {
    // .NET's double.TryParse(string) allows groups and reads "1,5" as 15.
    EXPECT_EQ(engine::TryParseDouble("1,5", NumberStyles::Float | NumberStyles::AllowThousands),
              15.0);
    EXPECT_EQ(engine::TryParseDouble("1,234.5", NumberStyles::Float | NumberStyles::AllowThousands),
              1234.5);
}

TEST(NumberParse, CultureDecimalSeparator) {
    EXPECT_EQ(engine::TryParseDouble("1,5", NumberStyles::Float, Culture::DeDE()), 1.5);
    // The dot is the German group separator, and Float alone does not allow groups, so the text
    // fails instead of turning into 15.
    EXPECT_FALSE(engine::TryParseDouble("1.5", NumberStyles::Float, Culture::DeDE()).has_value());
    EXPECT_EQ(engine::TryParseDouble("-\u221E", NumberStyles::Float, Culture::EnUS()),
              -std::numeric_limits<double>::infinity());
}

TEST(NumberParse, DigitsAndPointOnly) {
    // With this single flag, signs, exponents, groups, leading spaces and the names of special
    // values are all refused.
    const NumberStyles style = NumberStyles::AllowDecimalPoint;
    EXPECT_EQ(engine::TryParseFloat("1.5", style), 1.5f);
    EXPECT_EQ(engine::TryParseFloat("12", style), 12.0f);
    for (const char* text : {"-1.5", "+1", "1e3", "1,000", " 1", "NaN", "Infinity"})
        EXPECT_FALSE(engine::TryParseFloat(text, style).has_value()) << text;
}

TEST(NumberParse, FloatRoundsDirectlyToSinglePrecision) {
    EXPECT_EQ(engine::TryParseFloat("51.8"), 51.8f);
    EXPECT_EQ(engine::TryParseFloat("3.4028235E+38"), std::numeric_limits<float>::max());
    EXPECT_EQ(engine::TryParseFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(engine::TryParseFloat("1E-45"), std::numeric_limits<float>::denorm_min());
    // Halfway between two floats (16777216 and 16777218) plus a little: up.
    EXPECT_EQ(engine::TryParseFloat("16777217.000000000000000000001"), 16777218.0f);
    // 16777217 is 2^24 + 1, exactly between two floats, and the tie goes to the even one. Parsing
    // to double first would lose the tiny excess in the text above and wrongly give this same
    // result there.
    EXPECT_EQ(engine::TryParseFloat("16777217"), 16777216.0f);
}

TEST(NumberParse, VeryLongInputsStillRoundCorrectly) {
    // 0.1 written out with 1000 more zeros and a final 1: just above 0.1.
    std::string text = "0.1" + std::string(1000, '0') + "1";
    // The final 1 is far too small to reach the next double, yet the digits must not overflow a
    // buffer or counter on the way.
    EXPECT_EQ(engine::TryParseDouble(text), 0.1);
    std::string huge = "1" + std::string(400, '0');
    EXPECT_EQ(engine::TryParseDouble(huge), std::numeric_limits<double>::infinity());
    EXPECT_FALSE(engine::TryParseInt64(huge).has_value());
}

}  // namespace
