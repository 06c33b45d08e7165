// The loading gate: progress over its flags and the one load it asks for.
#include <gtest/gtest.h>

#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/behaviours/KV_LoadingManager.h"
#include "tests/support/SceneTestKit.h"

namespace {

using Kelvane::KV_LoadingManager;

// A gate in the active scene over `flags` per-scene flags, and a "Main"
// scene that counts how often it was built.
class LoadingGate : public testing::Test {
  protected:
    // Must run before `Set` or any use of `gate_`. The flags are components on the gate's own
    // object, so they live and move between scenes together with it.
    void Build(int flags) {
        rt_.Scenes().RegisterScene(0, "Main", [this](engine::Scene&) { ++mainBuilds_; });
        gate_ = &rt_.Spawn<KV_LoadingManager>("gate");
        for (int i = 0; i < flags; ++i)
            gate_->processesToWait.emplace_back(
                &gate_->GetGameObject().AddComponent<engine::BoolVariableInstancer>());
    }
    // `flag` indexes `processesToWait` and must be below the count given to `Build`. Flags are
    // only ever raised here, never lowered.
    void Set(int flag) { gate_->processesToWait[static_cast<std::size_t>(flag)]->SetValue(true); }

    testing_support::SceneRuntime rt_;
    KV_LoadingManager* gate_ = nullptr;
    int mainBuilds_ = 0;
};

TEST_F(LoadingGate, ShowsTheShareOfFlagsDoneAndLoadsOnceAllAre) {
    Build(4);
    rt_.Step();
    EXPECT_FLOAT_EQ(0.0f, gate_->Progress());
    // One flag of four gives 0.25. Starting with flag 2 shows that the order of completion does
    // not matter.
    Set(2);
    rt_.Step();
    EXPECT_FLOAT_EQ(0.25f, gate_->Progress());
    Set(0);
    Set(3);
    // Three of four flags leave progress at 0.75, and further frames alone must not start the
    // load.
    rt_.StepFrames(3);
    EXPECT_FLOAT_EQ(0.75f, gate_->Progress());
    EXPECT_EQ(0, mainBuilds_);

    Set(1);
    rt_.Step();
    // The load happens within the step that sees the last flag. `gate_` is not read after it,
    // because the gate was left in the scene being replaced.
    EXPECT_EQ(1, mainBuilds_);
    EXPECT_NE(nullptr, rt_.Scenes().GetSceneByName("Main"));
}

TEST_F(LoadingGate, WithNothingToWaitForLoadsInTheFirstFrameAtFullProgress) {
    Build(0);
    // Moved out of the active scene so that `Progress` can still be read after the load.
    rt_.Scenes().DontDestroyOnLoad(gate_->GetGameObject());
    rt_.Step();
    EXPECT_EQ(1, mainBuilds_);
    // Zero flags out of zero counts as complete, not as 0 / 0.
    EXPECT_FLOAT_EQ(1.0f, gate_->Progress());
}

TEST_F(LoadingGate, AMissingFlagHoldsTheGate) {
    Build(2);
    Set(0);
    // An empty reference counts towards the total but never as done, so one flag of three is the
    // most this gate can reach.
    gate_->processesToWait.emplace_back();
    rt_.StepFrames(3);
    EXPECT_FLOAT_EQ(1.0f / 3.0f, gate_->Progress());
    EXPECT_EQ(0, mainBuilds_);
}

TEST_F(LoadingGate, AGateThatOutlivesTheLoadAsksForItOnce) {
    Build(1);
    // A gate that died with its scene could not ask twice. Kept alive with its flag still set, it
    // has four more frames in which a repeated request would build "Main" again.
    rt_.Scenes().DontDestroyOnLoad(gate_->GetGameObject());
    Set(0);
    rt_.StepFrames(5);
    EXPECT_EQ(1, mainBuilds_);
}

TEST_F(LoadingGate, AnUnknownSceneIsReportedOnceNotEveryFrame) {
    engine::LogCapture logs;
    Build(1);
    gate_->sceneToLoad = "Nowhere";
    Set(0);
    rt_.StepFrames(5);
    EXPECT_EQ(0, mainBuilds_);
    // The condition for loading holds in all five frames, so one error means that the failed
    // request is not retried.
    EXPECT_EQ(1u, logs.Messages(engine::LogType::Error).size());
}

}  // namespace
