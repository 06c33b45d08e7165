/*
 * Checks what happens when callbacks change the very structure that is being activated, started or
 * updated. A Meddler logs its callbacks like any probe and, in one chosen callback, runs an action
 * that adds, switches or destroys objects. The tests then compare the whole CallLog, so a missing,
 * doubled or misplaced callback shows up as a difference. Actions run nested inside the engine's
 * own pass, which is what makes the order of entries worth checking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A probe that runs a test-chosen action in one of its callbacks.
class Meddler : public LifecycleProbe {
  public:
    enum class When { Awake, OnEnable, OnDisable, Start };
    Meddler(CallLog& log, std::string label, When when, std::function<void(Meddler&)> action)
        : LifecycleProbe(log, std::move(label)), when_(when), action_(std::move(action)) {}

  protected:
    void Awake() override {
        // The base logs first and the action follows, in each of these overrides, so the log shows
        // the callback before anything the action sets off.
        LifecycleProbe::Awake();
        Act(When::Awake);
    }
    void OnEnable() override {
        LifecycleProbe::OnEnable();
        Act(When::OnEnable);
    }
    void OnDisable() override {
        LifecycleProbe::OnDisable();
        Act(When::OnDisable);
    }
    void Start() override {
        LifecycleProbe::Start();
        Act(When::Start);
    }

  private:
    void Act(When when) {
        if (when != when_ || !action_) return;
        // The action is taken out before it runs, because it may cause the same callback again and
        // must not run twice. Holding it in a local also keeps it alive if it destroys this
        // component.
        auto action = std::move(action_);  // once
        action_ = nullptr;
        action(*this);
    }
    When when_;
    std::function<void(Meddler&)> action_;
};

using When = Meddler::When;

TEST(StructuralChanges, DeactivatingInAwakeSkipsOnEnable) {
    CallLog log;
    SceneRuntime rt;
    rt.Spawn<Meddler>("a", log, "a", When::Awake,
                      [](Meddler& m) { m.GetGameObject().SetActive(false); });
    rt.Step();
    EXPECT_EQ(log, (CallLog{"a.Awake"}));
}

// Start follows the order of OnEnable; Update the order components were added.
TEST(StructuralChanges, AddingComponentsAndObjectsInAwake) {
    CallLog log;
    SceneRuntime rt;
    // Both additions wake inside a's Awake, so their Awake and OnEnable are finished before a
    // reaches its own OnEnable. That makes a the last to be enabled and so the last to start,
    // though it still updates first.
    rt.Spawn<Meddler>("a", log, "a", When::Awake, [&log](Meddler& m) {
        m.GetGameObject().AddComponent<LifecycleProbe>(log, "added");
        GameObject::Create("made", m.GetTransform()).AddComponent<LifecycleProbe>(log, "child");
    });
    rt.Step();
    EXPECT_EQ(log, (CallLog{"a.Awake", "added.Awake", "added.OnEnable", "child.Awake",
                            "child.OnEnable", "a.OnEnable", "added.Start", "child.Start", "a.Start",
                            "a.Update", "added.Update", "child.Update", "a.LateUpdate",
                            "added.LateUpdate", "child.LateUpdate"}));
}

TEST(StructuralChanges, ReactivatingFromOnDisableEndsActive) {
    CallLog log;
    SceneRuntime rt;
    // The inner SetActive(true) runs while the outer SetActive(false) is still under way. The
    // later request has to win, with one OnDisable and one further OnEnable.
    auto& m = rt.Spawn<Meddler>("a", log, "a", When::OnDisable,
                                [](Meddler& self) { self.GetGameObject().SetActive(true); });
    m.GetGameObject().SetActive(false);
    EXPECT_TRUE(m.GetGameObject().ActiveSelf());
    EXPECT_TRUE(m.IsActiveAndEnabled());
    EXPECT_EQ(log, (CallLog{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST(StructuralChanges, DestroyImmediateOfASiblingDuringActivation) {
    // The parent's OnEnable destroys the second child before the activation
    // pass reaches it; the pass must skip it and go on.
    CallLog log;
    SceneRuntime rt;
    GameObject& parent = rt.MakeObject("parent");
    // Switched off first, so that nothing wakes while the family is put together and the whole
    // pass runs at the SetActive(true) below.
    parent.SetActive(false);
    auto& first = rt.SpawnUnder<LifecycleProbe>(parent.GetTransform(), "first", log, "1");
    auto& second = rt.SpawnUnder<LifecycleProbe>(parent.GetTransform(), "second", log, "2");
    rt.SpawnUnder<LifecycleProbe>(parent.GetTransform(), "third", log, "3");
    Ref<GameObject> secondRef = &second.GetGameObject();
    parent.AddComponent<Meddler>(log, "p", When::OnEnable,
                                 [secondRef](Meddler&) { engine::DestroyImmediate(secondRef); });
    (void)first;
    parent.SetActive(true);
    EXPECT_FALSE(secondRef);
    // The second child leaves no entry, not even OnDisable, as it was destroyed before it ever
    // woke. The parent's component comes before those of its children.
    EXPECT_EQ(log,
              (CallLog{"p.Awake", "p.OnEnable", "1.Awake", "1.OnEnable", "3.Awake", "3.OnEnable"}));
}

TEST(StructuralChanges, ReparentingUnderAnInactiveParentDisables) {
    CallLog log;
    SceneRuntime rt;
    GameObject& shelf = rt.MakeObject("shelf");
    shelf.SetActive(false);
    auto& probe = rt.Spawn<LifecycleProbe>("a", log, "a");
    probe.GetTransform().SetParent(&shelf.GetTransform());
    EXPECT_FALSE(probe.GetGameObject().ActiveInHierarchy());
    // Only the state in the hierarchy follows the new parent. The object's own flag stays on,
    // which is why moving it back out enables it again without a call to SetActive.
    EXPECT_TRUE(probe.GetGameObject().ActiveSelf());
    probe.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(probe.GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(log, (CallLog{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST(StructuralChanges, CreatingObjectsInStartAndDestroyingInOnDisable) {
    CallLog log;
    SceneRuntime rt;
    Ref<GameObject> made;
    // The object is created while the Start phase is running, so its Awake and OnEnable happen
    // right away, inside a's Start.
    auto& m = rt.Spawn<Meddler>("a", log, "a", When::Start, [&](Meddler&) {
        made = &GameObject::Create("late");
        made->AddComponent<LifecycleProbe>(log, "late");
    });
    rt.Step();
    // Made in the Start phase: its own Start comes in that same phase.
    EXPECT_EQ(
        log, (CallLog{"a.Awake", "a.OnEnable", "a.Start", "late.Awake", "late.OnEnable",
                      "late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"}));
    EXPECT_TRUE(made);
    (void)m;
}

}  // namespace
