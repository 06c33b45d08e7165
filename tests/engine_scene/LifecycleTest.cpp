#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/CaseName.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::GameObject;
using testing_support::CallLog;
using testing_support::LifecycleProbe;
using testing_support::SceneRuntime;

// Adds a probe labelled "b" from inside its own Update, once.
class AddsProbeInUpdate : public engine::Behaviour {
  public:
    explicit AddsProbeInUpdate(CallLog& log) : log_(&log) {}

  protected:
    void Update() override {
        if (added_) return;
        added_ = true;
        log_->push_back("adding");
        GetGameObject().AddComponent<LifecycleProbe>(*log_, "b");
    }

  private:
    CallLog* log_;
    bool added_ = false;
};

// One lifecycle scenario: `run` drives the object, writing "|" whenever a
// frame is stepped, and the log must read `expected`.
struct LifecycleCase {
    const char* name;
    std::function<void(SceneRuntime&, CallLog&)> run;
    CallLog expected;
};

void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

void Frame(SceneRuntime& rt, CallLog& log) {
    log.push_back("|");
    rt.Step();
}

class LifecycleOrder : public testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, CallbacksArriveInOrder) {
    CallLog log;
    {
        SceneRuntime rt;
        GetParam().run(rt, log);
        log.push_back("end");
    }
    // Everything after "end" is the runtime's teardown.
    EXPECT_EQ(log, GetParam().expected);
}

const LifecycleCase kLifecycleCases[] = {
    {"Creation",
     [](SceneRuntime& rt, CallLog& log) {
         rt.Spawn<LifecycleProbe>("a", log, "a");
         Frame(rt, log);
         Frame(rt, log);
     },
     {"a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "a.LateUpdate", "|", "a.Update",
      "a.LateUpdate", "end", "a.OnDisable", "a.OnDestroy"}},
    {"DeactivateThenReactivate",
     [](SceneRuntime& rt, CallLog& log) {
         auto& probe = rt.Spawn<LifecycleProbe>("a", log, "a");
         Frame(rt, log);
         probe.GetGameObject().SetActive(false);
         Frame(rt, log);
         probe.GetGameObject().SetActive(true);
         Frame(rt, log);
     },
     {"a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "|",
      "a.OnEnable", "|", "a.Update", "a.LateUpdate", "end", "a.OnDisable", "a.OnDestroy"}},
    {"DisableThenEnable",
     [](SceneRuntime& rt, CallLog& log) {
         auto& probe = rt.Spawn<LifecycleProbe>("a", log, "a");
         Frame(rt, log);
         probe.SetEnabled(false);
         Frame(rt, log);
         probe.SetEnabled(true);
         Frame(rt, log);
     },
     {"a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "|",
      "a.OnEnable", "|", "a.Update", "a.LateUpdate", "end", "a.OnDisable", "a.OnDestroy"}},
    {"DisabledBeforeStartGetsStartOnlyOnceEnabled",
     [](SceneRuntime& rt, CallLog& log) {
         auto& probe = rt.Spawn<LifecycleProbe>("a", log, "a");
         probe.SetEnabled(false);
         Frame(rt, log);
         probe.SetEnabled(true);
         Frame(rt, log);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "|", "a.OnEnable", "|", "a.Start", "a.Update",
      "a.LateUpdate", "end", "a.OnDisable", "a.OnDestroy"}},
    {"AddedDisabledGetsOnlyAwake",
     [](SceneRuntime& rt, CallLog& log) {
         rt.Spawn<LifecycleProbe>("a", log, "a", false);
         Frame(rt, log);
     },
     {"a.Awake", "|", "end", "a.OnDestroy"}},
    {"DestroyWaitsForTheEndOfTheFrame",
     [](SceneRuntime& rt, CallLog& log) {
         auto& probe = rt.Spawn<LifecycleProbe>("a", log, "a");
         Frame(rt, log);
         engine::Destroy(&probe.GetGameObject());
         log.push_back("destroy asked");
         Frame(rt, log);
         Frame(rt, log);
     },
     {"a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "a.LateUpdate", "destroy asked", "|",
      "a.OnDisable", "a.OnDestroy", "|", "end"}},
    {"DestroyOfAnInactiveObjectSkipsOnDisable",
     [](SceneRuntime& rt, CallLog& log) {
         auto& probe = rt.Spawn<LifecycleProbe>("a", log, "a");
         probe.GetGameObject().SetActive(false);
         engine::Destroy(&probe.GetGameObject());
         Frame(rt, log);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "|", "a.OnDestroy", "end"}},
    {"NeverActiveObjectGetsNoCallbacksAtAll",
     [](SceneRuntime& rt, CallLog& log) {
         GameObject& go = rt.MakeObject("a");
         go.SetActive(false);
         go.AddComponent<LifecycleProbe>(log, "a");
         Frame(rt, log);
         engine::Destroy(&go);
         Frame(rt, log);
     },
     {"|", "|", "end"}},
    {"ChildOfInactiveParentWakesWhenParentIsActivated",
     [](SceneRuntime& rt, CallLog& log) {
         GameObject& parent = rt.MakeObject("parent");
         parent.SetActive(false);
         rt.SpawnUnder<LifecycleProbe>(parent.GetTransform(), "child", log, "child");
         Frame(rt, log);
         parent.SetActive(true);
         Frame(rt, log);
     },
     {"|", "child.Awake", "child.OnEnable", "|", "child.Start", "child.Update", "child.LateUpdate",
      "end", "child.OnDisable", "child.OnDestroy"}},
    {"ComponentAddedDuringUpdateStartsNextFrame",
     [](SceneRuntime& rt, CallLog& log) {
         rt.Spawn<AddsProbeInUpdate>("a", log);
         Frame(rt, log);
         Frame(rt, log);
     },
     {"|", "adding", "b.Awake", "b.OnEnable", "|", "b.Start", "b.Update", "b.LateUpdate", "end",
      "b.OnDisable", "b.OnDestroy"}},
    {"ParentsBeforeChildrenAndOnDisableBeforeOnDestroy",
     [](SceneRuntime& rt, CallLog& log) {
         auto& parent = rt.Spawn<LifecycleProbe>("p", log, "p");
         rt.SpawnUnder<LifecycleProbe>(parent.GetTransform(), "c", log, "c");
         parent.GetGameObject().SetActive(false);
         parent.GetGameObject().SetActive(true);
         Frame(rt, log);
         engine::Destroy(&parent.GetGameObject());
         Frame(rt, log);
     },
     {"p.Awake",     "p.OnEnable",   "c.Awake",      "c.OnEnable",
      "p.OnDisable", "c.OnDisable",  "p.OnEnable",   "c.OnEnable",
      "|",           "p.Start",      "c.Start",      "p.Update",
      "c.Update",    "p.LateUpdate", "c.LateUpdate", "|",
      "p.OnDisable", "c.OnDisable",  "p.OnDestroy",  "c.OnDestroy",
      "end"}},
    {"DestroyedInAwakeNeverStarts",
     [](SceneRuntime& rt, CallLog& log) {
         auto& probe = rt.Spawn<LifecycleProbe>("a", log, "a");
         engine::Destroy(&probe.GetGameObject());
         Frame(rt, log);
     },
     {"a.Awake", "a.OnEnable", "|", "a.OnDisable", "a.OnDestroy", "end"}},
    {"ApplicationPauseAndFocusReachEnabledActiveBehaviours",
     [](SceneRuntime& rt, CallLog& log) {
         rt.Spawn<LifecycleProbe>("a", log, "a");
         auto& off = rt.Spawn<LifecycleProbe>("b", log, "b");
         off.SetEnabled(false);
         rt.Scenes().SetApplicationPaused(true);
         rt.Scenes().SetApplicationFocused(false);
         rt.Scenes().SetApplicationFocused(true);
         rt.Scenes().SetApplicationPaused(false);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "b.OnDisable", "a.Pause", "a.Blur",
      "a.Focus", "a.Resume", "end", "a.OnDisable", "a.OnDestroy", "b.OnDestroy"}},
};

INSTANTIATE_TEST_SUITE_P(Behaviour, LifecycleOrder, testing::ValuesIn(kLifecycleCases),
                         testing_support::CaseName());

TEST(Behaviour, IsActiveAndEnabledFollowsDeliveredState) {
    CallLog log;
    SceneRuntime rt;
    auto& probe = rt.Spawn<LifecycleProbe>("a", log, "a");
    EXPECT_TRUE(probe.IsActiveAndEnabled());
    probe.SetEnabled(false);
    EXPECT_FALSE(probe.IsActiveAndEnabled());
    probe.SetEnabled(true);
    probe.GetGameObject().SetActive(false);
    EXPECT_FALSE(probe.IsActiveAndEnabled());
    EXPECT_TRUE(probe.Enabled());
}

}  // namespace
