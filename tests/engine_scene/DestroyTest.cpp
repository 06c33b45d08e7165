#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::GameObject;
using engine::Ref;
using testing_support::CallLog;
using testing_support::LifecycleProbe;
using testing_support::SceneRuntime;

// Destroys its target in its next Update.
class Destroyer : public engine::Behaviour {
  public:
    Ref<GameObject> target;
    bool immediate = false;

  protected:
    void Update() override {
        if (GameObject* t = target.Get()) {
            target.Reset();
            if (immediate)
                engine::DestroyImmediate(t);
            else
                engine::Destroy(t);
        }
    }
};

// Destroys another object from its own OnDestroy.
class ChainDestroyer : public LifecycleProbe {
  public:
    using LifecycleProbe::LifecycleProbe;
    Ref<GameObject> next;

  protected:
    void OnDestroy() override {
        LifecycleProbe::OnDestroy();
        engine::Destroy(next);
    }
};

TEST(Destroy, ObjectAndChildrenReadNullAfterTheFrame) {
    CallLog log;
    SceneRuntime rt;
    auto& parent = rt.Spawn<LifecycleProbe>("parent", log, "p");
    auto& child = rt.SpawnUnder<LifecycleProbe>(parent.GetTransform(), "child", log, "c");
    Ref<GameObject> parentRef = &parent.GetGameObject();
    Ref<GameObject> childRef = &child.GetGameObject();
    Ref<LifecycleProbe> childProbe = &child;
    const std::size_t before = rt.Scenes().GetActiveScene().ObjectCount();

    engine::Destroy(parentRef);
    EXPECT_TRUE(parentRef);  // alive until the end of the frame
    rt.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childProbe);
    EXPECT_EQ(rt.Scenes().GetActiveScene().ObjectCount(), before - 2);
    EXPECT_EQ(rt.Scenes().GetActiveScene().RootCount(), 0u);
}

TEST(Destroy, ComponentAloneLeavesItsObject) {
    CallLog log;
    SceneRuntime rt;
    auto& probe = rt.Spawn<LifecycleProbe>("a", log, "a");
    GameObject& go = probe.GetGameObject();
    Ref<LifecycleProbe> ref = &probe;
    rt.Step();
    engine::Destroy(&probe);
    rt.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<LifecycleProbe>(), nullptr);
    EXPECT_EQ(go.ComponentCount(), 1u);
    EXPECT_EQ(log, (CallLog{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                            "a.OnDisable", "a.OnDestroy"}));
}

TEST(Destroy, TransformCannotBeDestroyedAlone) {
    SceneRuntime rt;
    engine::LogCapture capture;
    GameObject& go = rt.MakeObject("a");
    Ref<GameObject> ref = &go;
    engine::Destroy(&go.GetTransform());
    rt.Step();
    EXPECT_TRUE(ref);
    EXPECT_EQ(capture.CountContaining(engine::LogType::Error, "Transform cannot be destroyed"), 1);
}

TEST(Destroy, ImmediateFreesAtOnce) {
    CallLog log;
    SceneRuntime rt;
    auto& probe = rt.Spawn<LifecycleProbe>("a", log, "a");
    Ref<GameObject> ref = &probe.GetGameObject();
    engine::DestroyImmediate(ref);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log, (CallLog{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Destroy, FromUpdateOfAnotherObjectDuringThePass) {
    // The victim comes after the destroyer in the same pass: either way it
    // gets no Update; deferred, it is still there (and its Ref set) until the
    // end of the frame.
    for (bool immediate : {false, true}) {
        CallLog log;
        SceneRuntime rt;
        auto& destroyer = rt.Spawn<Destroyer>("destroyer");
        auto& victim = rt.Spawn<LifecycleProbe>("victim", log, "v");
        rt.Step();
        log.clear();
        destroyer.target = &victim.GetGameObject();
        destroyer.immediate = immediate;
        Ref<GameObject> ref = &victim.GetGameObject();
        bool presentAtLateUpdate = false;
        rt.Runtime().AddPhaseHook(engine::FramePhase::LateUpdate,
                                  [&] { presentAtLateUpdate = bool(ref); });
        rt.Step();
        EXPECT_FALSE(ref);
        EXPECT_EQ(presentAtLateUpdate, !immediate);
        EXPECT_EQ(log, (CallLog{"v.OnDisable", "v.OnDestroy"}))
            << (immediate ? "immediate" : "deferred");
    }
}

TEST(Destroy, ItselfFromItsOwnUpdate) {
    SceneRuntime rt;
    auto& destroyer = rt.Spawn<Destroyer>("self");
    destroyer.target = &destroyer.GetGameObject();
    Ref<Destroyer> ref = &destroyer;
    rt.Step();
    EXPECT_FALSE(ref);
}

TEST(Destroy, CalledFromOnDestroyJoinsTheSamePass) {
    CallLog log;
    SceneRuntime rt;
    auto& first = rt.Spawn<ChainDestroyer>("first", log, "1");
    auto& second = rt.Spawn<ChainDestroyer>("second", log, "2");
    first.next = &second.GetGameObject();
    Ref<GameObject> secondRef = &second.GetGameObject();
    rt.Step();
    log.clear();
    engine::Destroy(&first.GetGameObject());
    rt.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(log, (CallLog{"2.Update", "2.LateUpdate", "1.OnDisable", "1.OnDestroy", "2.OnDisable",
                            "2.OnDestroy"}));
}

TEST(Destroy, TwiceIsHarmless) {
    CallLog log;
    SceneRuntime rt;
    auto& probe = rt.Spawn<LifecycleProbe>("a", log, "a");
    rt.Step();
    engine::Destroy(&probe.GetGameObject());
    engine::Destroy(&probe.GetGameObject());
    engine::Destroy(static_cast<GameObject*>(nullptr));
    rt.Step();
    rt.Step();
    EXPECT_EQ(log, (CallLog{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                            "a.OnDisable", "a.OnDestroy"}));
}

// Leaves a new object behind from its OnDestroy.
class Litterer : public LifecycleProbe {
  public:
    Litterer(CallLog& log, std::string label) : LifecycleProbe(log, std::move(label)), log_(&log) {}

  protected:
    void OnDestroy() override {
        LifecycleProbe::OnDestroy();
        GameObject::Create("litter").AddComponent<LifecycleProbe>(*log_, "litter");
    }

  private:
    CallLog* log_;
};

TEST(RuntimeTeardown, ObjectsMadeDuringTeardownGoToo) {
    CallLog log;
    {
        SceneRuntime rt;
        rt.Spawn<Litterer>("a", log, "a");
    }
    EXPECT_EQ(log, (CallLog{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy", "litter.Awake",
                            "litter.OnEnable", "litter.OnDisable", "litter.OnDestroy"}));
}

TEST(RuntimeTeardown, DestroysEveryObjectDisablingAllBeforeDestroyingAny) {
    CallLog log;
    Ref<GameObject> kept, plain;
    {
        SceneRuntime rt;
        auto& a = rt.Spawn<LifecycleProbe>("a", log, "a");
        auto& b = rt.Spawn<LifecycleProbe>("b", log, "b");
        rt.SpawnUnder<LifecycleProbe>(b.GetTransform(), "c", log, "c");
        engine::DontDestroyOnLoad(a.GetGameObject());
        kept = &a.GetGameObject();
        plain = &b.GetGameObject();
        rt.Step();
        log.clear();
    }
    EXPECT_FALSE(kept);
    EXPECT_FALSE(plain);
    EXPECT_EQ(log, (CallLog{"b.OnDisable", "c.OnDisable", "a.OnDisable", "b.OnDestroy",
                            "c.OnDestroy", "a.OnDestroy"}));
}

}  // namespace
