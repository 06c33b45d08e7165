// A mission sequence handing out a pack's missions slot by slot, across runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/storage/Prefs.h"
#include "gameflow/missions/KV_MissionSequence.h"
#include "tests/gameflow/missions/MissionRig.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/TempDataDir.h"

namespace {

using namespace missions_test;
using engine::PersistentPrefs;
using Kelvane::Quests::KV_MissionSequence;

// One run: a pack of three one-level missions of 1, 2 and 3 wins, claimed by
// hand, shown two at a time. The sequence's callbacks write to `calls`.
struct SequenceRun {
    // Builds the whole run in one go. By the time the constructor returns the sequence has loaded
    // its state or filled its slots, so `calls` already holds what happened on start, such as
    // "started:0" and "started:1" for a fresh folder.
    explicit SequenceRun(const testing_support::TempDataDir& dir, int32_t slots = 2) {
        dir.UseIn(rt.Runtime());
        assets = std::make_unique<MissionAssets>();
        // The saved keys end in this name (misSeqCurrentQuests, misSeqDataQuests), so each run
        // must use the same one to find what the run before it saved.
        pack.SetName("Quests");
        pack.missions = {assets->Make({1}), assets->Make({2}), assets->Make({3})};
        engine::GameObject& object = rt.MakeObject("Sequence");
        // The object is inactive while the component is added and filled in. Activating it last
        // lets the sequence start with its pack, slot count and callbacks in place; otherwise the
        // first "started" calls would be missed.
        object.SetActive(false);
        sequence = &object.AddComponent<KV_MissionSequence>();
        sequence->pack = engine::Ref<KV_MissionPack>(pack);
        sequence->activeMissionsCount = slots;
        sequence->OnMissionStarted = [this](KV_Mission&, int32_t, int32_t index) {
            calls.push_back("started:" + std::to_string(index));
        };
        sequence->OnMissionSequenceCompleted = [this] { calls.push_back("done"); };
        object.SetActive(true);
    }
    // Members are destroyed after this body, `rt` last of all. Destroying the object here lets the
    // sequence go while the pack, the assets and `calls` it refers to still exist.
    ~SequenceRun() { rt.Scenes().DestroyImmediate(&sequence->GetGameObject()); }

    // The pack index on show in each slot, -1 for an empty one.
    std::vector<int32_t> Slots() const {
        std::vector<int32_t> indices;
        for (KV_Mission* mission : sequence->GetActiveMissions())
            indices.push_back(mission ? sequence->GetMissionIndex(*mission) : -1);
        return indices;
    }
    // Raises wins until the mission is complete, then claims it. The mission must be in a slot,
    // since only missions on show count wins and the loop would not end otherwise. Each raise also
    // advances the mission in the other slot.
    void Finish(int32_t index) {
        KV_Mission& mission = pack[index];
        while (!mission.Completed()) assets->won.Raise();
        mission.ClaimRewardsIfCompleted();
    }

    testing_support::SceneRuntime rt;
    std::unique_ptr<MissionAssets> assets;
    KV_MissionPack pack;
    KV_MissionSequence* sequence = nullptr;
    std::vector<std::string> calls;
};

TEST(MissionSequence, FinishedMissionsMakeWayUntilThePackRunsOutAndStayFinishedAfterReload) {
    testing_support::TempDataDir dir;
    {
        SequenceRun run(dir);
        EXPECT_EQ(run.Slots(), (std::vector<int32_t>{0, 1}));
        EXPECT_EQ(run.calls, (std::vector<std::string>{"started:0", "started:1"}));
        EXPECT_FALSE(PersistentPrefs::GetBool("misSeqFirstTime", true));
        // Only the missions on show count.
        run.assets->won.Raise();
        EXPECT_EQ(run.pack[2].CompletedAmount(), 0);

        // The raise above already completed mission 0 (1 of 1), so this only claims it. Slot 0
        // takes mission 2 while mission 1 keeps its slot and its 1 of 2.
        run.Finish(0);
        EXPECT_EQ(run.Slots(), (std::vector<int32_t>{2, 1}));
        // One more win completes mission 1 and also gives mission 2 its first. No mission is left
        // for the slot, so it empties, and the index moves on to 3, one past the last mission.
        run.Finish(1);
        EXPECT_EQ(run.Slots(), (std::vector<int32_t>{2, -1}));
        EXPECT_EQ(run.sequence->CurrentMissionIndex(), 3);
        // Closed in the frame of the claim: the slots are written as it goes.
    }
    {
        SequenceRun run(dir);
        EXPECT_EQ(run.Slots(), (std::vector<int32_t>{2, -1}));
        EXPECT_EQ(run.sequence->CurrentMissionIndex(), 3);
        // Restored missions are not announced as started again.
        EXPECT_TRUE(run.calls.empty());
        EXPECT_EQ(run.pack[2].CompletedAmount(), 1);
        // Mission 2 came back with 1 of 3, so two wins complete it. With both slots empty the
        // sequence reports its end.
        run.Finish(2);
        EXPECT_EQ(run.Slots(), (std::vector<int32_t>{-1, -1}));
        EXPECT_EQ(run.calls, std::vector<std::string>{"done"});
        run.rt.Step();
        EXPECT_EQ(PersistentPrefs::GetString("misSeqCurrentQuests"), "4,4,");
        // After the leading 1 come three groups, 0-1-1, 0-2-1 and 0-3-1: level, amount and claimed
        // flag of each mission.
        EXPECT_EQ(PersistentPrefs::GetString("misSeqDataQuests"), "1-0-1-1-0-2-1-0-3-1");
    }
    SequenceRun run(dir);
    EXPECT_EQ(run.Slots(), (std::vector<int32_t>{-1, -1}));
    EXPECT_EQ(run.sequence->CurrentMissionIndex(), 4);
    EXPECT_TRUE(run.sequence->IsCompleted());
    // A sequence that is already complete does not report its end a second time on loading.
    EXPECT_TRUE(run.calls.empty());
}

TEST(MissionSequence, SlotsOfAnotherLayoutStartOverKeepingProgress) {
    testing_support::TempDataDir dir;
    {
        SequenceRun run(dir);
        run.Finish(0);
        // Mission 1 had one win from finishing mission 0, so this one completes it at 2 of 2,
        // unclaimed, and brings mission 2 to 1 of 3.
        run.assets->won.Raise();
        EXPECT_EQ(run.Slots(), (std::vector<int32_t>{2, 1}));
    }
    // The same pack now shown three at a time.
    SequenceRun run(dir, 3);
    // The slots saved for two do not fit three, so they are dealt again from the start of the
    // pack, and claimed mission 0 is on show once more. The missions' own states are kept.
    EXPECT_EQ(run.Slots(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(run.sequence->CurrentMissionIndex(), 2);
    EXPECT_EQ(StatesOf(run.pack),
              (std::vector<MissionState>{{0, 1, true}, {0, 2, false}, {0, 1, false}}));
}

}  // namespace
