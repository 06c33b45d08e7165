// Level index to level template: the tutorial, the enabled packs in order,
// and the loop past the end.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "gameflow/levels/KV_LevelPack.h"
#include "gameflow/levels/KV_LevelsSettings.h"

namespace {

using Kelvane::LevelManagement::KV_LevelPack;
using Kelvane::LevelManagement::KV_LevelsSettings;

// Levels are named after their pack and position ("a1"); the settings only
// hand out prefab names, so no runtime is needed.
class LevelIndexes : public ::testing::Test {
  protected:
    // Appends a pack of levels numbered from 1, so AddPack("a", 3) yields a1, a2 and a3. The
    // settings get a bare pointer while packs_ owns the pack; each pack sits on the heap, so the
    // returned reference stays valid when packs_ grows.
    KV_LevelPack& AddPack(const std::string& prefix, int levels, bool enabled = true) {
        auto pack = std::make_unique<KV_LevelPack>();
        pack->enabled.value = enabled;
        for (int i = 1; i <= levels; ++i) pack->levels.emplace_back(prefix + std::to_string(i));
        settings_.levelPacks.emplace_back(pack.get());
        packs_.push_back(std::move(pack));
        return *packs_.back();
    }
    // An unset prefab becomes "none", which lets the tables below compare an index without a level
    // like any other result.
    std::string Level(int32_t index) const {
        const engine::Prefab level = settings_.GetLevel(index);
        return level.IsSet() ? level.Name() : "none";
    }

    KV_LevelsSettings settings_;
    // Holds real packs only, so positions here can differ from those in settings_.levelPacks,
    // where a test may also add an empty entry.
    std::vector<std::unique_ptr<KV_LevelPack>> packs_;
};

TEST_F(LevelIndexes, TutorialAtZeroThenEnabledPacksInOrderThenTheLoop) {
    settings_.tutorialLevel = engine::Prefab("tutorial");
    AddPack("a", 3);
    AddPack("b", 2, /*enabled=*/false);
    settings_.levelPacks.emplace_back();  // a missing entry
    AddPack("c", 2);
    settings_.loopFromLevel = 2;  // past the end: a2 a3 c1 c2 a2 ...
    // Three from a and two from c; the disabled pack and the empty entry add nothing.
    ASSERT_EQ(settings_.LevelCount(), 5);

    // The loop spans indexes 2 to 5, four levels, so past the end the level is the one at 2 +
    // (index - 6) % 4. For 1000 that is 2 + 994 % 4 = 4, which is c1; INT_MAX gives 2 + 1 = 3,
    // which is a3. The two extremes also show that the folding does not overflow.
    const struct {
        int32_t index;
        const char* level;
    } cases[] = {
        {0, "tutorial"},   {1, "a1"},       {2, "a2"},    {3, "a3"},
        {4, "c1"},         {5, "c2"},       {6, "a2"},    {7, "a3"},
        {8, "c1"},         {9, "c2"},       {10, "a2"},   {1000, "c1"},
        {123456789, "c2"}, {INT_MAX, "a3"}, {-1, "none"}, {INT_MIN, "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(Level(c.index), c.level) << "index " << c.index;
}

TEST_F(LevelIndexes, TheLoopCoversTheWholeListFromOneAndTheLastLevelAboveTheCount) {
    AddPack("a", 4);
    // With four levels a loop start of 1 repeats the whole list and 4 repeats the last level
    // alone. A start of 9 lies above the count and must act like 4.
    const struct {
        int32_t loopFromLevel;
        std::vector<std::string> fiveToTwelve;
    } cases[] = {
        {1, {"a1", "a2", "a3", "a4", "a1", "a2", "a3", "a4"}},
        {4, {"a4", "a4", "a4", "a4", "a4", "a4", "a4", "a4"}},
        {9, {"a4", "a4", "a4", "a4", "a4", "a4", "a4", "a4"}},
        // Below 1 counts as 1, so the loop never folds before the first level.
        {0, {"a1", "a2", "a3", "a4", "a1", "a2", "a3", "a4"}},
        {-7, {"a1", "a2", "a3", "a4", "a1", "a2", "a3", "a4"}},
    };
    for (const auto& c : cases) {
        // The same settings object serves each case, so a changed loop start has to take effect on
        // the next lookup.
        settings_.loopFromLevel = c.loopFromLevel;
        std::vector<std::string> got;
        // Index 5 is the first one past the four levels; eight indexes cover two full rounds of
        // the longest loop.
        for (int32_t index = 5; index <= 12; ++index) got.push_back(Level(index));
        EXPECT_EQ(got, c.fiveToTwelve) << "loopFromLevel " << c.loopFromLevel;
    }
}

TEST_F(LevelIndexes, ThePackOfAnIndexCountsSkippedEntriesInItsPosition) {
    AddPack("a", 3);
    AddPack("b", 2, /*enabled=*/false);
    settings_.levelPacks.emplace_back();
    AddPack("c", 2);
    settings_.loopFromLevel = 2;

    // packIndex is the position in levelPacks, where a is 0, b is 1, the empty entry 2 and c 3. In
    // packs_ the same c is at 2, because the empty entry has no pack there. Index 6 folds back to
    // level 2, which is a2, so its position in the pack is 1 and looping is true.
    const struct {
        int32_t index;
        const KV_LevelPack* pack;
        int32_t packIndex;
        int32_t indexInPack;
        bool looping;
    } cases[] = {
        {0, nullptr, -1, -1, false},       {-3, nullptr, -1, -1, false},
        {1, packs_[0].get(), 0, 0, false}, {3, packs_[0].get(), 0, 2, false},
        {4, packs_[2].get(), 3, 0, false}, {5, packs_[2].get(), 3, 1, false},
        {6, packs_[0].get(), 0, 1, true},  {1000, packs_[2].get(), 3, 0, true},
    };
    for (const auto& c : cases) {
        // No case expects 99, and looping starts as true, so a lookup that left its outputs
        // untouched would fail, also for the indexes without a pack.
        int32_t packIndex = 99, indexInPack = 99;
        bool looping = true;
        EXPECT_EQ(settings_.GetPackFromLevelIndex(c.index, packIndex, indexInPack, looping), c.pack)
            << "index " << c.index;
        EXPECT_EQ(packIndex, c.packIndex) << "index " << c.index;
        EXPECT_EQ(indexInPack, c.indexInPack) << "index " << c.index;
        EXPECT_EQ(looping, c.looping) << "index " << c.index;
    }
}

TEST_F(LevelIndexes, WithoutLevelsOnlyTheTutorialExists) {
    settings_.tutorialLevel = engine::Prefab("tutorial");
    EXPECT_EQ(settings_.LevelCount(), 0);
    EXPECT_EQ(Level(0), "tutorial");
    // With a count of zero there is no range to loop over, so index 1 must come back unset.
    EXPECT_EQ(Level(1), "none");
    // A pack that is present but disabled has to behave like no pack at all.
    AddPack("a", 2, /*enabled=*/false);
    EXPECT_EQ(settings_.LevelCount(), 0);
    EXPECT_EQ(Level(1), "none");
}

TEST_F(LevelIndexes, APackSwitchedByASharedFlagMovesTheFollowingLevelsAtOnce) {
    AddPack("a", 2);
    KV_LevelPack& remote = AddPack("r", 2);
    AddPack("c", 1);
    engine::BoolVariable flag("RemotePackOn", true);
    // From here the pack's enabled state comes from the shared variable instead of the value
    // AddPack stored.
    remote.enabled.mode = Kelvane::AtomReferenceMode::Variable;
    remote.enabled.variable = &flag;
    // The list is a1 a2 r1 r2 c1 while the flag is on.
    EXPECT_EQ(Level(3), "r1");
    EXPECT_EQ(Level(5), "c1");

    // Nothing tells the settings about the change. The count and the lookup must read the flag
    // when they are asked, which leaves a1 a2 c1 and moves c1 from index 5 to 3.
    flag.SetValue(false);
    EXPECT_EQ(settings_.LevelCount(), 3);
    EXPECT_EQ(Level(3), "c1");
}

}  // namespace
