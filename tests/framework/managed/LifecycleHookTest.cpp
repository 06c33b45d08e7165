/*
 * Checks two components: one raises an event at a chosen moment of its life, the other keeps its
 * object through a scene load. For the first, every hook goes through the same life of an object,
 * from activation over two frames to destruction, and the running total of raises is noted after
 * each stage. A listener also records the frame phase in which raises arrive. The second loads two
 * scenes in turn and looks at which objects are left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/managed/KV_LifecycleHookedEvent.h"
#include "framework/managed/KV_ScenePersistentObject.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::FramePhase;
using engine::Ref;
using Kelvane::Utility::KV_LifecycleHookedEvent;
using Kelvane::Utility::KV_ScenePersistentObject;
using testing_support::SceneRuntime;
using Hook = KV_LifecycleHookedEvent::Hook;

struct HookCase {
    Hook hook;
    const char* name;
    // Raises counted after: creation, frame 1, frame 2, deactivation,
    // reactivation, destruction (at the end of the next frame).
    std::vector<int> counts;
    // Raises inside a frame happen in this phase (frame hooks only).
    bool inFrame;
    // Compared only when `inFrame` is set. The other rows carry `Input` as a filler.
    FramePhase phase;
};

TEST(LifecycleHookedEvent, EachHookRaisesAtItsMoment) {
    // Counts are running totals. `WhenEnabled`, for example, has 1 from activation, keeps it
    // through both frames and the deactivation, and reaches 2 on reactivation. `WhenStarted` stays
    // at 1, since a reactivated object does not start again.
    const std::vector<HookCase> cases = {
        {Hook::WhenCreated, "WhenCreated", {1, 1, 1, 1, 1, 1}, false, FramePhase::Input},
        {Hook::WhenEnabled, "WhenEnabled", {1, 1, 1, 1, 2, 2}, false, FramePhase::Input},
        {Hook::WhenStarted, "WhenStarted", {0, 1, 1, 1, 1, 1}, true, FramePhase::Start},
        {Hook::EveryFrame, "EveryFrame", {0, 1, 2, 2, 2, 2}, true, FramePhase::Update},
        {Hook::EveryPhysicsStep, "EveryPhysicsStep", {0, 0, 0, 0, 0, 0}, false, FramePhase::Input},
        {Hook::EveryLateFrame, "EveryLateFrame", {0, 1, 2, 2, 2, 2}, true, FramePhase::LateUpdate},
        {Hook::WhenDisabled, "WhenDisabled", {0, 0, 0, 1, 1, 2}, false, FramePhase::Input},
        {Hook::WhenDestroyed, "WhenDestroyed", {0, 0, 0, 0, 0, 1}, false, FramePhase::Input},
    };
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneRuntime rt;
        engine::GameObject& go = rt.MakeObject("hooked");
        // An inactive object holds back its component's creation, which leaves time to choose the
        // hook and attach the listener. Otherwise `WhenCreated` and `WhenEnabled` would have
        // passed unheard.
        go.SetActive(false);
        auto& hooked = go.AddComponent<KV_LifecycleHookedEvent>();
        hooked.hook = c.hook;
        int raises = 0;
        std::vector<FramePhase> framePhases;
        hooked.onHook.AddListener([&raises, &framePhases] {
            ++raises;
            engine::Runtime& runtime = engine::Runtime::Current();
            // Activating and deactivating happen between steps here, where there is no phase to
            // record.
            if (runtime.InFrame()) framePhases.push_back(runtime.CurrentPhase());
        });

        // The order of the pushes below has to match the columns of `counts`.
        std::vector<int> seen;
        go.SetActive(true);
        seen.push_back(raises);
        rt.Step();
        seen.push_back(raises);
        rt.Step();
        seen.push_back(raises);
        go.SetActive(false);
        seen.push_back(raises);
        go.SetActive(true);
        seen.push_back(raises);
        // The object is still active but marked for destruction, and frame hooks no longer raise:
        // `EveryFrame` stays at 2 in the last step. `WhenDisabled` and `WhenDestroyed` raise by
        // the end of it.
        engine::Destroy(&go);
        rt.Step();
        seen.push_back(raises);

        EXPECT_EQ(seen, c.counts);
        if (c.inFrame) {
            for (FramePhase phase : framePhases) EXPECT_EQ(phase, c.phase);
            // Without this, a hook that never raised inside a frame would pass the loop above by
            // having nothing to compare.
            EXPECT_FALSE(framePhases.empty());
        }
    }
}

TEST(LifecycleHookedEvent, PhysicsStepChoiceSaysItNeverRaises) {
    engine::LogCapture logs;
    SceneRuntime rt;
    engine::GameObject& go = rt.MakeObject("hooked");
    go.SetActive(false);
    // Chosen while the object is inactive, so the component already sees it when it wakes. The
    // warning comes once, not in each of the three frames.
    go.AddComponent<KV_LifecycleHookedEvent>().hook = Hook::EveryPhysicsStep;
    go.SetActive(true);
    rt.StepFrames(3);
    EXPECT_EQ(logs.CountContaining(engine::LogType::Warning, "EveryPhysicsStep never raises"), 1);
}

TEST(ScenePersistentObject, KeepsItsObjectAcrossASingleLoad) {
    SceneRuntime rt;
    // These references turn empty when their object is destroyed, so after the second load they
    // tell directly which object survived.
    Ref<engine::GameObject> kept;
    Ref<engine::GameObject> dropped;
    auto& sm = rt.Scenes();
    sm.RegisterScene(0, "first", [&](engine::Scene& scene) {
        engine::GameObject& keep = scene.CreateGameObject("kept");
        keep.AddComponent<KV_ScenePersistentObject>();
        kept = &keep;
        dropped = &scene.CreateGameObject("dropped");
    });
    sm.RegisterScene(1, "second", [](engine::Scene&) {});
    ASSERT_TRUE(sm.LoadScene(0));
    ASSERT_TRUE(sm.LoadScene(1));
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    // Surviving means having moved: the object now belongs to the separate scene that loads leave
    // alone.
    EXPECT_EQ(&kept->GetScene(), sm.DontDestroyOnLoadScene());
}

}  // namespace
