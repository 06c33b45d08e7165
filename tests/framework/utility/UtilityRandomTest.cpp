/*
 * Tests the random pickers of KV_Utility by predicting their draws. A test copies the shared
 * generator, draws from the copy to work out the expected pick, then calls the helper, which takes
 * the same draws from the original. The copy must be made before the call, or the two run apart.
 * SameState uses the same idea to show that a helper drew nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "framework/utility/KV_Utility.h"
#include "tests/support/TestRuntime.h"

namespace {

using Kelvane::Utility::KV_Utility;
using testing_support::TestRuntime;

// The runtime seed whose shared generator's first float draw is exactly 0.
constexpr uint64_t kSeedWithZeroFirstDraw = 3054910;

// The next raw value of the shared generator, compared with a copy taken
// earlier, tells whether anything drew in between.
bool SameState(engine::Random before) {
    // Both generators are copies, so looking ahead advances neither the shared one nor the
    // caller's saved state.
    engine::Random now = engine::Random::Shared();
    return before.NextUInt() == now.NextUInt();
}

TEST(KV_UtilityRandom, WeightedIndexFollowsTheRunningSums) {
    TestRuntime rt;
    const std::vector<float> chances{1.0f, 0.0f, 3.0f};
    for (int i = 0; i < 100; ++i) {
        engine::Random copy = engine::Random::Shared();
        const float r = 4.0f * copy.Value();
        // The running sums are 1, 1 and 4. A draw up to 1 stops at index 0 and a larger one first
        // fits at 2, so index 1 is never chosen.
        const int32_t expected = r <= 1.0f ? 0 : 2;
        EXPECT_EQ(KV_Utility::RandomInidex(chances), expected);
    }
    EXPECT_EQ(KV_Utility::RandomInidex(std::vector<float>{}), -1);
    EXPECT_EQ(KV_Utility::RandomInidex(std::vector<float>{0.0f, 0.0f}), 0)
        << "all chances 0: the sums are 0 and 0 <= 0";
}

TEST(KV_UtilityRandom, WeightedIndexOfAZeroDrawIsTheFirstEvenWithChanceZero) {
    TestRuntime rt(kSeedWithZeroFirstDraw);
    engine::Random copy = engine::Random::Shared();
    // Confirms the seed's promise first; with another draw the next check would not test the zero
    // case.
    ASSERT_EQ(copy.Value(), 0.0f);
    EXPECT_EQ(KV_Utility::RandomInidex(std::vector<float>{0.0f, 5.0f}), 0);
}

TEST(KV_UtilityRandom, IndexArrayIsAPermutationThenZeros) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        TestRuntime rt(seed);
        // Asks for five picks from 0 to 2, both ends included. Three values exist, so the last two
        // places stay 0.
        std::vector<int32_t> picks = KV_Utility::RandomIndexArray(5, 0, 2);
        ASSERT_EQ(picks.size(), 5u);
        EXPECT_EQ(picks[3], 0);
        EXPECT_EQ(picks[4], 0);
        // The picks come in random order, so they are sorted before comparing, without the
        // padding.
        std::sort(picks.begin(), picks.begin() + 3);
        EXPECT_EQ(picks[0], 0);
        EXPECT_EQ(picks[1], 1);
        EXPECT_EQ(picks[2], 2);
    }
}

TEST(KV_UtilityRandom, IndexArrayEdges) {
    TestRuntime rt;
    EXPECT_TRUE(KV_Utility::RandomIndexArray(0, 0, 9).empty());
    EXPECT_TRUE(KV_Utility::RandomIndexArray(-2, 0, 9).empty());
    // A minimum above the maximum leaves nothing to pick, yet the array keeps the requested
    // length.
    EXPECT_EQ(KV_Utility::RandomIndexArray(3, 5, 4), (std::vector<int32_t>{0, 0, 0}));

    const std::vector<int32_t> picks = KV_Utility::RandomIndexArray(4, 10, 19);
    ASSERT_EQ(picks.size(), 4u);
    for (int32_t p : picks) {
        EXPECT_GE(p, 10);
        EXPECT_LE(p, 19);
        EXPECT_EQ(std::count(picks.begin(), picks.end(), p), 1) << "picks are distinct";
    }
}

TEST(KV_UtilityRandom, RandomElementDrawsOnlyWithTwoOrMoreElements) {
    TestRuntime rt;
    EXPECT_EQ(KV_Utility::RandomElement(std::vector<std::string>{}), "");

    engine::Random before = engine::Random::Shared();
    EXPECT_EQ(KV_Utility::RandomElement(std::vector<int>{42}), 42);
    EXPECT_EQ(KV_Utility::RandomElement(std::array<int, 1>{7}), 7);
    EXPECT_TRUE(SameState(before)) << "one element consumes no draw";

    const std::vector<int> items{10, 20, 30, 40};
    engine::Random copy = engine::Random::Shared();
    // The upper bound is exclusive, so Range(0, 4) covers the four indices.
    const int expected = items[static_cast<std::size_t>(copy.Range(0, 4))];
    EXPECT_EQ(KV_Utility::RandomElement(items), expected);
    EXPECT_FALSE(SameState(before));
}

TEST(KV_UtilityRandom, RemoveRandomElementKeepingOrderClosesTheGap) {
    TestRuntime rt;
    std::vector<int> items{10, 20, 30, 40, 50};
    engine::Random copy = engine::Random::Shared();
    const std::size_t index = static_cast<std::size_t>(copy.Range(0, 5));
    std::vector<int> expected = items;
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(index));

    // The items are 10 x (index + 1), so the returned value identifies the removed slot.
    EXPECT_EQ(KV_Utility::RemoveRandomElement(items, true), 10 * static_cast<int>(index + 1));
    EXPECT_EQ(items, expected);
}

TEST(KV_UtilityRandom, RemoveRandomElementWithoutOrderMovesTheLastIntoTheSlot) {
    TestRuntime rt;
    std::vector<int> items{10, 20, 30, 40, 50};
    engine::Random copy = engine::Random::Shared();
    const std::size_t index = static_cast<std::size_t>(copy.Range(0, 5));
    std::vector<int> expected = items;
    // For index 1 the last item fills the gap, giving {10, 50, 30, 40}; no other item shifts.
    expected[index] = expected.back();
    expected.pop_back();

    EXPECT_EQ(KV_Utility::RemoveRandomElement(items, false), 10 * static_cast<int>(index + 1));
    EXPECT_EQ(items, expected);
}

TEST(KV_UtilityRandom, RemoveRandomElementOfOneOrNone) {
    TestRuntime rt;
    std::vector<int> none;
    EXPECT_EQ(KV_Utility::RemoveRandomElement(none, false), 0);

    std::vector<int> one{8};
    engine::Random before = engine::Random::Shared();
    EXPECT_EQ(KV_Utility::RemoveRandomElement(one, true), 8);
    EXPECT_TRUE(one.empty());
    EXPECT_TRUE(SameState(before));
}

TEST(KV_UtilityRandom, SignBoolAndCircleUseOneFloatDrawEach) {
    TestRuntime rt;
    for (int i = 0; i < 50; ++i) {
        engine::Random copy = engine::Random::Shared();
        const bool low = copy.Value() < 0.5f;
        EXPECT_EQ(KV_Utility::RandomSign(), low ? -1.0f : 1.0f);
        // The copy has advanced by one draw, as RandomSign advanced the shared generator, so both
        // still agree. Copying anew in each round absorbs what the circle draws.
        const bool lowAgain = copy.Value() < 0.5f;
        EXPECT_EQ(KV_Utility::RandomBool(), lowAgain);
        EXPECT_NEAR(KV_Utility::RandomOnUnitCircle().Magnitude(), 1.0f, 1e-5f);
    }
}

TEST(KV_UtilityCollections, HasElements) {
    const std::vector<int> empty;
    const std::vector<int> full{1};
    const std::vector<int>* absent = nullptr;
    EXPECT_FALSE(KV_Utility::HasElements(empty));
    EXPECT_TRUE(KV_Utility::HasElements(full));
    // The pointer form accepts null and treats it like an empty container.
    EXPECT_FALSE(KV_Utility::HasElements(absent));
    EXPECT_TRUE(KV_Utility::HasElements(&full));
}

}  // namespace
