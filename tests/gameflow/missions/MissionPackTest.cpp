// Mission packs: their saved text, and the achievements that keep one pack
// counting and saved across runs of the game.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Prefs.h"
#include "framework/managed/KV_ManagedAssetRunner.h"
#include "gameflow/missions/KV_Achievements.h"
#include "gameflow/missions/KV_MissionPack.h"
#include "tests/gameflow/missions/MissionRig.h"
#include "tests/support/CaseName.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace missions_test;
using engine::PersistentPrefs;
using Kelvane::Quests::KV_Achievements;
using Kelvane::Utility::KV_ManagedAsset;
using Kelvane::Utility::KV_ManagedAssetRunner;

// Both missions have three levels, needing 5, 20 and 50, so level index 2 is the last one. The
// folder is declared before the runtime and therefore outlives it.
class MissionPacks : public ::testing::Test {
  protected:
    MissionPacks() {
        dir_.UseIn(rt_.Runtime());
        pack_.SetName("Pack");
        pack_.missions = {assets_.Make({5, 20, 50}), assets_.Make({5, 20, 50})};
    }

    testing_support::TempDataDir dir_;
    testing_support::TestRuntime rt_;
    MissionAssets assets_;
    KV_MissionPack pack_;
};

TEST_F(MissionPacks, SaveTextListsEveryMissionInOrder) {
    pack_.missions[0].SetCompletionState(0, 3, false);
    pack_.missions[1].SetCompletionState(2, 10, true);
    // The leading 1 is the version, followed by level, progress and claimed for each mission:
    // 0-3-0 is the first, 2-10-1 the second. Clearing keeps the groups and zeroes them, while a
    // pack without missions writes the version alone.
    EXPECT_EQ(pack_.GetSaveString(), "1-0-3-0-2-10-1");
    pack_.ClearSaves();
    EXPECT_EQ(pack_.GetSaveString(), "1-0-0-0-0-0-0");
    EXPECT_EQ(KV_MissionPack().GetSaveString(), "1");
}

struct SaveTextCase {
    const char* name;
    const char* text;
    std::vector<MissionState> states;
    // A warning names the damage.
    bool warned;
};

void PrintTo(const SaveTextCase& c, std::ostream* out) { *out << c.name; }

class SaveTextRead : public MissionPacks, public ::testing::WithParamInterface<SaveTextCase> {};

TEST_P(SaveTextRead, EveryMissionGetsItsOwnNumbersOrStartsAfresh) {
    const SaveTextCase& c = GetParam();
    // What was there before must not leak into a mission the text misses.
    for (KV_Mission& mission : pack_.missions) mission.SetCompletionState(1, 7, true);
    // The callback is linked after the old states are set, so that setup is not counted.
    int updates = 0;
    pack_.LinkUpdateCallbackToAll(
        KV_MissionPack::UpdateCallback::Lambda(this, [&updates](KV_Mission&) { ++updates; }));
    engine::LogCapture logs;
    pack_.SetSaveString(c.text);
    EXPECT_EQ(StatesOf(pack_), c.states);
    // One update for each of the two missions, even when the text is empty or damaged, so
    // listeners also hear of a reset.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(logs.CountContaining(engine::LogType::Warning, "do not read") > 0, c.warned);
}

// Version 0 holds two numbers for each mission, progress and claimed, and the level is then 0:
// 0-4-1-2-0 gives progress 4 claimed and progress 2 unclaimed. A group cut short resets its whole
// mission without a warning, and surplus groups are ignored. An unreadable number becomes 0 but
// keeps its place, so the numbers after it still reach the right mission: in 0-?-1-2-0 the first
// mission loses its progress yet stays claimed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveTextRead,
    ::testing::Values(
        SaveTextCase{"Current", "1-0-3-0-2-10-1", {{0, 3, false}, {2, 10, true}}, false},
        SaveTextCase{"LaterVersionReadAsCurrent", "2-1-3-0", {{1, 3, false}, {0, 0, false}}, false},
        SaveTextCase{"Legacy", "0-4-1-2-0", {{0, 4, true}, {0, 2, false}}, false},
        SaveTextCase{"Empty", "", {{0, 0, false}, {0, 0, false}}, false},
        SaveTextCase{"ShorterThanThePack", "1-2-5-1", {{2, 5, true}, {0, 0, false}}, false},
        SaveTextCase{"CutInsideAMission", "1-0-3-0-2-10", {{0, 3, false}, {0, 0, false}}, false},
        SaveTextCase{
            "MoreThanThePack", "1-0-1-0-0-2-0-1-1-1", {{0, 1, false}, {0, 2, false}}, false},
        SaveTextCase{
            "ALetterInsteadOfANumber", "1-0-x-0-2-10-1", {{0, 0, false}, {2, 10, true}}, true},
        SaveTextCase{"AMissingNumber", "1-0--0-2-10-1", {{0, 0, false}, {2, 10, true}}, true},
        SaveTextCase{
            "ANumberTooLarge", "1-0-99999999999-0-2-10-1", {{0, 0, false}, {2, 10, true}}, true},
        SaveTextCase{"ADamagedVersion", "v-0-3-0-2-10-1", {{0, 3, false}, {2, 10, true}}, true},
        SaveTextCase{"DamagedLegacy", "0-?-1-2-0", {{0, 0, true}, {0, 2, false}}, true},
        SaveTextCase{"NotASaveText", "hello", {{0, 0, false}, {0, 0, false}}, true}),
    testing_support::CaseName());

TEST_F(MissionPacks, AllClaimedOnlyWhenEveryLastLevelIsClaimed) {
    // With no mission left to claim, an empty pack counts as fully claimed.
    EXPECT_TRUE(KV_MissionPack().AllMissionClaimed());
    EXPECT_FALSE(pack_.AllMissionClaimed());
    pack_.missions[0].SetCompletionState(2, 50, true);
    EXPECT_FALSE(pack_.AllMissionClaimed());
    // Reaching the 50 of the last level is not enough; the answer changes only with the claim
    // below.
    pack_.missions[1].SetCompletionState(2, 50, false);
    EXPECT_FALSE(pack_.AllMissionClaimed());
    pack_.missions[1].ClaimRewards();
    EXPECT_TRUE(pack_.AllMissionClaimed());
}

// One run of the game: a runtime on the shared data folder, the mission
// assets and achievements over a pack of two missions on the level-won
// trigger: one of 2 then 4 wins, auto-claimed; one of 3 wins, claimed by
// hand. The runner starts them as play starts; tearing the runtime down ends
// play.
struct AchievementsRun {
    explicit AchievementsRun(const testing_support::TempDataDir& dir) {
        dir.UseIn(rt.Runtime());
        // Created here and not as a plain member, which would be built before this body has set
        // the folder that the coins load from.
        assets = std::make_unique<MissionAssets>();
        pack.SetName("Trophies");
        pack.missions = {assets->Make({2, 4}, true), assets->Make({3})};
        achievements.SetName("Achievements");
        achievements.achievements = engine::Ref<KV_MissionPack>(pack);
    }
    // Play ends (the runner goes) while the assets are still there.
    ~AchievementsRun() {
        // A run that never called StartPlay has no runner, and so no play to end.
        if (runner != nullptr) rt.Scenes().DestroyImmediate(runner);
    }

    void StartPlay() {
        engine::GameObject& object = rt.MakeObject("Runner");
        runner = &object;
        // Stays inactive until the runner's list is filled, so that activation finds the
        // achievements already in it.
        object.SetActive(false);
        // This local name hides the member runner, which was set above and points to the whole
        // object, the one the destructor destroys.
        auto& runner = object.AddComponent<KV_ManagedAssetRunner>();
        runner.objects = {engine::Ref<KV_ManagedAsset>(achievements)};
        object.SetActive(true);
    }
    void Win(int times) {
        for (int i = 0; i < times; ++i) assets->won.Raise();
    }

    // Members go in reverse order, so the achievements and the pack are gone before the assets
    // their missions point to, and the runtime goes last.
    testing_support::SceneRuntime rt;
    std::unique_ptr<MissionAssets> assets;
    KV_MissionPack pack;
    KV_Achievements achievements;
    engine::GameObject* runner = nullptr;
};

TEST(Achievements, ProgressIsSavedAndReadBackAfterARestart) {
    testing_support::TempDataDir dir;
    std::vector<std::string> claims;
    {
        AchievementsRun run(dir);
        run.achievements.OnMissionClaimed = [&claims](KV_Mission&, int32_t level) {
            claims.push_back("claimed:" + std::to_string(level));
        };
        run.StartPlay();
        run.Win(3);
        // Level 0 of the first was auto-claimed at the second win; the third
        // carries on in level 1. The second is done and waits for its claim.
        EXPECT_EQ(StatesOf(run.pack), (std::vector<MissionState>{{1, 1, false}, {0, 3, false}}));
        EXPECT_EQ(claims, std::vector<std::string>{"claimed:0"});
        // A change only marks the save as due; the next frame writes it, so several wins in one
        // frame need one write.
        EXPECT_TRUE(run.achievements.PendingSave());
        run.rt.Step();
        EXPECT_FALSE(run.achievements.PendingSave());
        EXPECT_EQ(PersistentPrefs::GetString("achievementsDataAchievements"), "1-1-1-0-0-3-0");
        // Changed in the last frame of play: saved as play ends.
        run.pack.missions[1].ClaimRewards();
        // 10 coins from the automatic claim of the first mission's level 0 and 10 from this claim
        // by hand.
        EXPECT_EQ(run.assets->coins.Value(), 20.0);
    }
    AchievementsRun run(dir);
    // Building the run reads nothing back; the saved states arrive when play starts.
    EXPECT_EQ(StatesOf(run.pack), (std::vector<MissionState>{{0, 0, false}, {0, 0, false}}));
    run.StartPlay();
    EXPECT_EQ(StatesOf(run.pack), (std::vector<MissionState>{{1, 1, false}, {0, 3, true}}));
    // The 20 coins come from the store: reading a claimed mission back does not pay its reward
    // again.
    EXPECT_EQ(run.assets->coins.Value(), 20.0);
    run.Win(3);
    // The first mission goes from 1 to 4 wins, which completes level 1, and its automatic claim
    // pays 20 more coins, making 40. The second is already claimed, so its count stays at 3.
    EXPECT_EQ(StatesOf(run.pack), (std::vector<MissionState>{{1, 4, true}, {0, 3, true}}));
    EXPECT_TRUE(run.pack.AllMissionClaimed());
    EXPECT_EQ(run.assets->coins.Value(), 40.0);
    run.rt.Step();
    EXPECT_EQ(PersistentPrefs::GetString("achievementsDataAchievements"), "1-1-4-1-0-3-1");
}

TEST(Achievements, AStartValueIsNotAddedAgainAtEveryLaunch) {
    testing_support::TempDataDir dir;
    // Each pass is a whole run that saves and ends, while the folder lives outside the loop, so
    // the second and third launches start from saved progress.
    for (int launch = 0; launch < 3; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        AchievementsRun run(dir);
        // Set before play starts, when the missions take it up. Were it added at each launch, the
        // amount would read 2 on the second and 3 on the third.
        run.assets->levelWon.intStartValue.value = 1;
        run.StartPlay();
        EXPECT_EQ(run.pack.missions[1].CompletedAmount(), 1);
        run.rt.Step();
        EXPECT_EQ(PersistentPrefs::GetString("achievementsDataAchievements"), "1-0-1-0-0-1-0");
    }
}

}  // namespace
