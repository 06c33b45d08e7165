/*
 * Checks the runner that gives assets a play life: it tells each asset when play begins and ends
 * and passes frame time on to those linked to updates. Probe assets write every hook they receive
 * to a log, so a whole sequence can be compared at once. The runner is a single instance per
 * runtime that survives scene loads, so the tests also cover duplicates, destruction and the end
 * of the runtime. The last test loads assets from JSON to check that the link flag can be set in
 * data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/managed/KV_ManagedAsset.h"
#include "framework/managed/KV_ManagedAssetRunner.h"
#include "framework/managed/KV_ManagedTypes.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::Ref;
using Kelvane::Utility::KV_ManagedAsset;
using Kelvane::Utility::KV_ManagedAssetRunner;
using testing_support::CallLog;
using testing_support::SceneRuntime;
using Mode = KV_ManagedAssetRunner::Mode;

// Writes each hook it receives to a shared log as "<name>.<Hook>".
class Probe : public KV_ManagedAsset {
  public:
    // Keeps only the address of `log`, which therefore has to outlive the probe. `linked` decides
    // whether a runner sends it `OnUpdate`.
    Probe(CallLog& log, std::string name, bool linked) : log_(&log) {
        SetName(std::move(name));
        linkToUpdate = linked;
    }

    // The frame time of each update in order, since the log holds only the hook's name.
    std::vector<float> deltas;

    void OnEnablePlay() override { Write("OnEnablePlay"); }
    void OnDisablePlay() override { Write("OnDisablePlay"); }
    void OnUpdate(float deltaTime) override {
        deltas.push_back(deltaTime);
        Write("OnUpdate");
    }

  private:
    void Write(const char* hook) { log_->push_back(Name() + "." + hook); }
    CallLog* log_;
};

// A runner whose fields are set before it wakes, as a scene builder does.
KV_ManagedAssetRunner& SpawnRunner(SceneRuntime& rt, Mode mode,
                                   std::vector<Ref<KV_ManagedAsset>> assets,
                                   engine::Transform* parent = nullptr) {
    engine::GameObject& go = rt.MakeObject("runner", parent);
    go.SetActive(false);
    auto& runner = go.AddComponent<KV_ManagedAssetRunner>();
    runner.initializationTime = mode;
    runner.objects = std::move(assets);
    // The runner wakes inside this call. With `WhenCreated` the assets have received
    // `OnEnablePlay` by the time the function returns.
    go.SetActive(true);
    return runner;
}

// The log and the assets outlive the runtime, so play end at teardown is
// seen.
class ManagedAssetRunner : public ::testing::Test {
  protected:
    // Members are built in this order and destroyed in reverse: the log exists before the probes
    // take its address, and `rt_` goes first at the end.
    CallLog log_;
    Probe linked_{log_, "linked", true};
    Probe plain_{log_, "plain", false};
    SceneRuntime rt_;
};

TEST_F(ManagedAssetRunner, InitialisesWhenCreatedOrBeforeItsFirstFrame) {
    struct Case {
        Mode mode;
        bool playingBeforeFirstFrame;
    };
    for (const Case& c : {Case{Mode::WhenCreated, true}, Case{Mode::WhenStarted, false}}) {
        // A log and an asset of its own per case, declared before `rt` because the runtime's
        // teardown still calls `OnDisablePlay` on the asset.
        CallLog log;
        Probe asset(log, "asset", false);
        SceneRuntime rt;
        SpawnRunner(rt, c.mode, {&asset});
        // One line in the log is the `OnEnablePlay` sent on waking. None means that the runner is
        // still waiting for its first frame.
        EXPECT_EQ(log.size(), c.playingBeforeFirstFrame ? 1u : 0u)
            << "mode " << static_cast<int>(c.mode);
        // Play begins once only, however many frames follow, and the unlinked asset gets no
        // updates in between.
        rt.StepFrames(3);
        EXPECT_EQ(log, CallLog{"asset.OnEnablePlay"}) << "mode " << static_cast<int>(c.mode);
    }
}

TEST_F(ManagedAssetRunner, EnablesPlayInOrderAndSkipsEmptyEntries) {
    auto gone = std::make_unique<Probe>(log_, "gone", true);
    std::vector<Ref<KV_ManagedAsset>> assets = {&plain_, nullptr, gone.get(), &linked_};
    // Freeing the probe empties its reference in the list, so the runner meets both an entry that
    // was never set and one whose asset is gone. The other two are called in list order.
    gone.reset();
    SpawnRunner(rt_, Mode::WhenCreated, std::move(assets));
    EXPECT_EQ(log_, (CallLog{"plain.OnEnablePlay", "linked.OnEnablePlay"}));
}

TEST_F(ManagedAssetRunner, TicksOnlyLinkedAssetsWithUnscaledFrameTime) {
    KV_ManagedAssetRunner& runner = SpawnRunner(rt_, Mode::WhenStarted, {&plain_, &linked_});
    // Scaled frame time would now be zero in both steps. The recorded 0.25 and 0.5 show that the
    // assets get real time.
    engine::Time::SetTimeScale(0.0f);
    rt_.Step(0.25);
    rt_.Step(0.5);
    EXPECT_TRUE(runner.Enabled());
    // Even with `WhenStarted`, play begins for all assets before the first update of that same
    // frame.
    EXPECT_EQ(log_, (CallLog{"plain.OnEnablePlay", "linked.OnEnablePlay", "linked.OnUpdate",
                             "linked.OnUpdate"}));
    EXPECT_EQ(linked_.deltas, (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(ManagedAssetRunner, DoesNoPerFrameWorkWhenNoAssetIsLinked) {
    // A linked asset that is missing does not count.
    for (Mode mode : {Mode::WhenCreated, Mode::WhenStarted}) {
        auto gone = std::make_unique<Probe>(log_, "gone", true);
        std::vector<Ref<KV_ManagedAsset>> assets = {&plain_, gone.get()};
        gone.reset();
        KV_ManagedAssetRunner& runner = SpawnRunner(rt_, mode, std::move(assets));
        rt_.StepFrames(3);
        // With no live linked asset the runner turns itself off, in either mode.
        EXPECT_FALSE(runner.Enabled()) << "mode " << static_cast<int>(mode);
        // Frees the single place at once. A runner left alive would make the next mode's runner a
        // duplicate.
        engine::DestroyImmediate(&runner.GetGameObject());
    }
    EXPECT_TRUE(linked_.deltas.empty());
    for (const std::string& line : log_) EXPECT_EQ(line.find("OnUpdate"), std::string::npos);
}

TEST_F(ManagedAssetRunner, BecomesARootKeptAcrossSceneLoads) {
    // Given a parent so that the null parent below proves the runner detached itself before it was
    // kept.
    engine::GameObject& parent = rt_.MakeObject("parent");
    KV_ManagedAssetRunner& runner =
        SpawnRunner(rt_, Mode::WhenCreated, {&linked_}, &parent.GetTransform());
    EXPECT_EQ(KV_ManagedAssetRunner::Instance(), &runner);
    EXPECT_EQ(runner.GetTransform().Parent(), nullptr);
    EXPECT_EQ(&runner.GetGameObject().GetScene(), rt_.Scenes().DontDestroyOnLoadScene());
}

TEST_F(ManagedAssetRunner, ASecondRunnerInALaterSceneDestroysItselfUntouched) {
    Probe other(log_, "other", true);
    auto& sm = rt_.Scenes();
    // Both scenes bring a runner over the same two assets, so a second one that started would show
    // up as doubled lines in the log.
    for (int index : {0, 1}) {
        sm.RegisterScene(
            index, "scene" + std::to_string(index), [this, &other](engine::Scene& scene) {
                auto& runner =
                    scene.CreateGameObject("runner").AddComponent<KV_ManagedAssetRunner>();
                runner.objects = {&linked_, &other};
            });
    }
    ASSERT_TRUE(sm.LoadScene(0));
    KV_ManagedAssetRunner* first = KV_ManagedAssetRunner::Instance();
    ASSERT_NE(first, nullptr);
    // Unlike the raw pointer, this reference would turn empty if the second load destroyed the
    // first runner.
    Ref<KV_ManagedAssetRunner> firstRef = first;
    rt_.Step(0.1);
    ASSERT_TRUE(sm.LoadScene(1));
    rt_.Step(0.2);

    EXPECT_TRUE(firstRef);
    EXPECT_EQ(KV_ManagedAssetRunner::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<KV_ManagedAssetRunner>(true).size(), 1u);
    // One begin and two updates per asset, one from each step. The load between them neither ended
    // play nor began it again.
    EXPECT_EQ(log_, (CallLog{"linked.OnEnablePlay", "other.OnEnablePlay", "linked.OnUpdate",
                             "other.OnUpdate", "linked.OnUpdate", "other.OnUpdate"}));
    EXPECT_EQ(linked_.deltas, (std::vector<float>{0.1f, 0.2f}));
}

TEST_F(ManagedAssetRunner, ADuplicateMarksItselfAndNeverStarts) {
    KV_ManagedAssetRunner& first = SpawnRunner(rt_, Mode::WhenCreated, {&linked_});
    // The duplicate is still there when this returns. It has only marked itself, and the next step
    // removes it.
    Ref<KV_ManagedAssetRunner> second = &SpawnRunner(rt_, Mode::WhenStarted, {&plain_});
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->DestroyingMultipleInstance());
    EXPECT_FALSE(first.DestroyingMultipleInstance());
    rt_.Step();
    EXPECT_FALSE(second);
    // `plain_` belongs to the duplicate only and received nothing: neither the begin of play nor,
    // when its runner was destroyed, an end.
    EXPECT_EQ(log_, (CallLog{"linked.OnEnablePlay", "linked.OnUpdate"}));
}

TEST_F(ManagedAssetRunner, PlayEndsInOrderWhenTheRunnerIsDestroyed) {
    KV_ManagedAssetRunner& runner =
        SpawnRunner(rt_, Mode::WhenCreated, {&linked_, nullptr, &plain_});
    // Drops the lines from the start of play, leaving only what destruction causes.
    log_.clear();
    engine::Destroy(&runner.GetGameObject());
    rt_.Step();
    // Play ends in list order, the same as it begins, and the empty entry is skipped again.
    EXPECT_EQ(log_, (CallLog{"linked.OnDisablePlay", "plain.OnDisablePlay"}));
    EXPECT_EQ(KV_ManagedAssetRunner::Instance(), nullptr);
    // The place is free again: a new runner becomes the live one.
    KV_ManagedAssetRunner& next = SpawnRunner(rt_, Mode::WhenCreated, {&plain_});
    EXPECT_EQ(KV_ManagedAssetRunner::Instance(), &next);
}

TEST_F(ManagedAssetRunner, PlayEndsWhenTheAppQuits) {
    // The log and the asset stand outside the inner scope, so they can still take the call made
    // while the runtime is torn down.
    CallLog log;
    Probe asset(log, "asset", true);
    {
        SceneRuntime rt;
        SpawnRunner(rt, Mode::WhenCreated, {&asset});
        rt.Step();
    }
    // Nothing destroyed the runner explicitly. The final line comes from leaving the scope.
    EXPECT_EQ(log, (CallLog{"asset.OnEnablePlay", "asset.OnUpdate", "asset.OnDisablePlay"}));
}

TEST_F(ManagedAssetRunner, ARunnerGoneBeforeItsFirstFrameNeverEndsPlay) {
    KV_ManagedAssetRunner& runner = SpawnRunner(rt_, Mode::WhenStarted, {&linked_});
    // Destroyed before the frame in which `WhenStarted` would have begun play. An end is sent only
    // after a begin, so the assets hear nothing at all.
    engine::Destroy(&runner.GetGameObject());
    rt_.Step();
    EXPECT_TRUE(log_.empty());
}

TEST(ManagedAssetContent, LinkToUpdateIsAuthoredOnDerivedManagers) {
    struct Calendar : KV_ManagedAsset {
        int32_t days = 7;
    };
    testing_support::TestRuntime rt;
    engine::AssetRegistry registry;
    // Brings in the description of `KV_ManagedAsset`, which `Calendar` names as its base.
    // `Calendar` itself lists only `days`, so `linkToUpdate` can be read from JSON only through
    // that base.
    Kelvane::Utility::RegisterManagedFrameworkTypes(registry);
    engine::AssetType<Calendar>(registry, "Calendar")
        .Base<KV_ManagedAsset>()
        .Field("days", &Calendar::days);
    engine::AssetDatabase database;
    engine::LoadOptions options;
    // The options point to the registry, which has to stay alive during the load.
    options.types = &registry;
    const engine::LoadResult result = database.LoadFiles(
        {{"managers.json",
          R"([{ "type": "Calendar", "name": "Daily", "linkToUpdate": true, "days": 5 },
              { "type": "Calendar", "name": "Weekly" }])"}},
        options);
    // Stops here on failure, since the lookups below dereference their results without a check.
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    EXPECT_TRUE(database.Find<Calendar>("Daily")->linkToUpdate);
    // "Weekly" leaves the flag out, so it keeps its default and the asset is not ticked.
    EXPECT_FALSE(database.Find<Calendar>("Weekly")->linkToUpdate);
    EXPECT_EQ(database.Find<Calendar>("Daily")->days, 5);
}

}  // namespace
