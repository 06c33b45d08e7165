// Missions as content authors them, the shipped ones among them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/Atoms.h"
#include "gameflow/GameflowAssetTypes.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/missions/KV_Achievements.h"
#include "gameflow/missions/KV_MissionPack.h"
#include "gameflow/missions/KV_TimedMissions.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestRuntime.h"

namespace {

using Kelvane::Quests::KV_Achievements;
using Kelvane::Quests::KV_Mission;
using Kelvane::Quests::KV_MissionPack;
using Kelvane::Quests::KV_TimedMissions;

// Returns the whole text of a file below the content folder, whose path the build supplies as a
// macro. A file that cannot be opened gives an empty string here, not an error.
std::string Read(const std::string& relative) {
    std::ifstream in(std::string(TOWER_CONTENT_DIR) + "/" + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class MissionsContent : public ::testing::Test {
  protected:
    // The asset types are registered before a test loads anything, since loading looks up each
    // "type" name through `options_`. The options keep only a pointer to `registry_`, which lives
    // as long as they do.
    MissionsContent() {
        dir_.UseIn(rt_.Runtime());
        Kelvane::LevelManagement::RegisterGameflowAssetTypes(registry_);
        options_.types = &registry_;
    }
    // The shipped game-flow files the missions name, and the ring event the
    // puzzle's rules raise (its file needs the puzzle's types).
    engine::LoadResult LoadShipped(const std::string& missions) {
        // The missions text comes from the caller, so a test can load the shipped missions or its
        // own faulty ones against the same surrounding files.
        return database_.LoadFiles(
            {{"game/state.json", Read("game/state.json")},
             {"gameflow/economy.json", Read("gameflow/economy.json")},
             {"gameflow/rewards.json", Read("gameflow/rewards.json")},
             {"gameflow/missions.json", missions},
             {"puzzle/rules.json", R"([{ "type": "VoidEvent", "name": "OnRingDestroyed" }])"}},
            options_);
    }
    template <class T>
    T& Get(const char* name) {
        T* asset = database_.Find<T>(name).Get();
        EXPECT_NE(asset, nullptr) << name;
        return *asset;
    }

    testing_support::TempDataDir dir_;
    testing_support::TestRuntime rt_;
    engine::AssetRegistry registry_;
    engine::LoadOptions options_;
    // Declared last and so destroyed first, while the registry and the runtime are still there.
    engine::AssetDatabase database_;
};

TEST_F(MissionsContent, ShippedMissionsCountWinsAndClearedRingsAndPayCoins) {
    const engine::LoadResult result = LoadShipped(Read("gameflow/missions.json"));
    // The message is evaluated only on failure, when there is an error to read; `front()` is not
    // called on an empty list.
    ASSERT_TRUE(result.Ok()) << result.errors.front();

    KV_Achievements& achievements = Get<KV_Achievements>("Achievements");
    ASSERT_NE(achievements.Pack(), nullptr);
    KV_MissionPack& trophies = *achievements.Pack();
    ASSERT_EQ(trophies.Length(), 2);
    EXPECT_EQ(trophies[0].Title(), "Win 5 levels");
    EXPECT_TRUE(achievements.linkToUpdate);

    KV_TimedMissions& timed = Get<KV_TimedMissions>("TimedMissions");
    EXPECT_EQ(timed.dailyMissionsCount.Value(), 2);
    // Compares addresses: the missions must refer to the very variable loaded from the game state,
    // not to another with an equal value.
    EXPECT_EQ(timed.levelIndex.Get(), &Get<engine::IntVariable>("CurrentLevelIndex"));
    KV_MissionPack& daily = *timed.dailyMissions.Get();
    ASSERT_EQ(daily.Length(), 4);
    EXPECT_EQ(timed.weeklyMissions.Get()->Length(), 3);

    // Missions count nothing until registered, so both packs join before the first raise.
    trophies.RegisterAll();
    daily.RegisterAll();
    engine::VoidEvent& won = Get<engine::VoidEvent>("OnLevelWin");
    engine::VoidEvent& ring = Get<engine::VoidEvent>("OnRingDestroyed");
    // Five wins exactly meet the first trophy's requirement. Eight rings are counted by the second
    // trophy and by the last daily mission alike, since one event serves both packs.
    for (int i = 0; i < 5; ++i) won.Raise();
    for (int i = 0; i < 8; ++i) ring.Raise();
    // The achievements wait for their claim; the daily ones paid at once.
    EXPECT_TRUE(trophies[0].Completed());
    EXPECT_FALSE(trophies[0].Claimed());
    EXPECT_EQ(trophies[1].CompletedAmount(), 8);
    EXPECT_TRUE(daily[0].Claimed());
    EXPECT_TRUE(daily[1].Claimed());
    EXPECT_TRUE(daily[2].Claimed());
    EXPECT_EQ(daily[3].CompletedAmount(), 8);
    auto& coins = Get<Kelvane::Economy::KV_Currency>("Coins");
    // The three claimed daily missions alone make up the 80. Claiming the trophy by hand adds its
    // 50, and its title moves on to the next level's 20.
    EXPECT_EQ(coins.Value(), 80.0);
    trophies[0].ClaimRewards();
    EXPECT_EQ(coins.Value(), 130.0);
    EXPECT_EQ(trophies[0].Title(), "Win 20 levels");
    trophies.UnregisterAll();
    daily.UnregisterAll();
}

// Titles are filled with one value, `{0}`, so text asking for `{1}` must stop the load instead of
// showing up wrong in the game.
TEST_F(MissionsContent, ALocalisedTitleWithAnotherArgumentIsRefused) {
    const engine::LoadResult result = LoadShipped(R"json([
        { "type": "KV_MissionPack", "name": "Bad", "missions": [
          { "title": "ok" },
          { "useLocalization": true, "localizedTitle": "Win {1} levels" } ] }
    ])json");
    ASSERT_FALSE(result.Ok());
    // The error has to name the exact field. The index is 1 because the first mission is valid and
    // missions are counted from 0.
    EXPECT_NE(result.errors.front().find("field \"missions[1].localizedTitle\""), std::string::npos)
        << result.errors.front();
}

}  // namespace
