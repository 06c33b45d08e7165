/*
 * Checks how KV_IntListStringReader turns separated text into integers and hands them out.
 * ReadString does the parsing alone, dropping items that are not valid 32-bit integers, while Read
 * on a spawned reader also writes the result to a list and to variables by index. Parsing follows
 * the current culture, so these tests run inside a test runtime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/text/Culture.h"
#include "framework/utility/KV_IntListStringReader.h"
#include "tests/support/SceneTestKit.h"

namespace {

using Kelvane::Utility::IntList;
using Kelvane::Utility::KV_IntListStringReader;
using Ints = std::vector<int32_t>;

struct ReadCase {
    const char* text;
    const char* separator;
    Ints expected;
};

TEST(KV_IntListStringReader, ReadStringSkipsEmptyAndUnparsableItems) {
    testing_support::TestRuntime rt;
    // The separator is matched as a whole string: "1,2" split at ",," stays one item, which does
    // not parse, while "12" does. With "-" as separator, "1--3" holds an empty item between 1 and
    // 3, not a negative number. 2147483648 is one above the int32_t maximum and is dropped.
    const ReadCase cases[] = {
        {"1,2,,x,3", ",", {1, 2, 3}},
        {"5", ",", {5}},
        {",7,", ",", {7}},
        {"", ",", {}},
        {" 4 ", ",", {4}},
        {"+5", ",", {5}},
        {"-3", ",", {-3}},
        {"1, 2 ,-3", ",", {1, 2, -3}},
        {"1_0_1_", "_", {1, 0, 1}},
        {"0-2-7", "-", {0, 2, 7}},
        {"1--3", "-", {1, 3}},
        {"2147483647,2147483648,-2147483648", ",", {2147483647, -2147483648}},
        {"1.5,2e1,0x10,3", ",", {3}},
        {"1,2", ",,", {}},
        {"12", ",,", {12}},
        {"1,2", "", {}},
        {"4\xC2\xB7"
         "5",
         "\xC2\xB7",
         {4, 5}},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(KV_IntListStringReader::ReadString(c.text, c.separator), c.expected)
            << '"' << c.text << "\" split at \"" << c.separator << '"';
}

TEST(KV_IntListStringReader, ReadStringTakesTheCurrentCulturesSigns) {
    testing_support::TestRuntime rt;
    engine::Culture culture = engine::Culture::Invariant();
    culture.negativeSign = "~";
    engine::SetCurrentCulture(culture);
    // With "~" as the negative sign, "-4" no longer parses and is skipped like other bad text.
    EXPECT_EQ(KV_IntListStringReader::ReadString("~4,-4,2", ","), (Ints{-4, 2}));
}

TEST(KV_IntListStringReader, ReadFillsTheListAndThePresentVariables) {
    testing_support::SceneRuntime rt;
    IntList list("Levels");
    // Four old items against three parsed ones show that the list is replaced, not appended to or
    // partly overwritten.
    list.list = {9, 9, 9, 9};
    engine::IntVariable first("First"), second("Second");
    engine::FloatVariable asFloat("AsFloat");
    std::vector<int32_t> heard;
    second.Changed().Register(engine::AtomHandler<int32_t>::Lambda(
        &heard, [&heard](const int32_t& v) { heard.push_back(v); }));

    KV_IntListStringReader& reader = rt.Spawn<KV_IntListStringReader>("reader");
    reader.separator = "_";
    reader.outputList = &list;
    // Index 0 gets 3, the null entry at index 1 is passed over, and index 2 gets 5. Index 3 has no
    // parsed value, so second is set once and heard holds a single 5.
    reader.outputElementList = {&first, nullptr, &second, &second};
    reader.outputElementListFloat = {&asFloat};

    reader.Read("3_4_5");
    EXPECT_EQ(list.list, (Ints{3, 4, 5}));
    EXPECT_EQ(first.Value(), 3);
    EXPECT_EQ(second.Value(), 5) << "only indices below the parsed count are set";
    EXPECT_EQ(heard, (Ints{5}));
    EXPECT_FLOAT_EQ(asFloat.Value(), 3.0f);

    reader.outputList = nullptr;
    // Empty text parses to no items, so no variable is written and first keeps its 3.
    reader.Read("");
    EXPECT_EQ(list.list, (Ints{3, 4, 5})) << "an unset list is left alone";
    EXPECT_EQ(first.Value(), 3);
}

}  // namespace
