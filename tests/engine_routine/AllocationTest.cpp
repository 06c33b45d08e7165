// Counts heap allocations made while frames run: the steady-state frame of
// behaviours, routines and delayed calls must not allocate.
#include <gtest/gtest.h>

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

// Everything a busy frame does: Update and LateUpdate, routines waiting on
// every kind of wait, a repeating delayed call, and objects toggled active
// and enabled (which stops and restarts nothing but runs the callbacks).
class Busy : public engine::Behaviour {
  public:
    Busy() { RegisterInvokable("Tick", &Busy::Tick); }
    int updates = 0;
    int ticks = 0;
    int resumes = 0;
    bool flag = false;

    engine::Routine Frames() {
        for (;;) {
            co_await engine::NextFrame();
            ++resumes;
        }
    }
    engine::Routine Timed() {
        for (;;) {
            co_await engine::WaitForSeconds(0.05f);
            co_await engine::WaitForSecondsRealtime(0.05f);
            co_await engine::WaitForEndOfFrame();
            ++resumes;
        }
    }
    engine::Routine Conditions() {
        for (;;) {
            co_await engine::WaitUntil([this] { return flag; });
            co_await engine::WaitWhile([this] { return flag; });
            ++resumes;
        }
    }

  protected:
    void Start() override {
        StartCoroutine(Frames());
        StartCoroutine(Timed());
        StartCoroutine(Conditions());
        InvokeRepeating("Tick", 0.0f, 0.05f);
    }
    void Update() override {
        ++updates;
        flag = !flag;
    }
    void LateUpdate() override { ++updates; }

  private:
    void Tick() { ++ticks; }
};

// An object toggled active every frame; it has no routines to lose.
class Plain : public engine::Behaviour {
  protected:
    void OnEnable() override { ++enables; }

  public:
    int enables = 0;
};

class Toggler : public engine::Behaviour {
  public:
    Busy* target = nullptr;
    engine::Behaviour* other = nullptr;
    engine::GameObject* plain = nullptr;

  protected:
    void Update() override {
        other->SetEnabled(!other->Enabled());
        plain->SetActive(!plain->ActiveSelf());
        target->GetTransform().SetLocalPosition(target->GetTransform().LocalPosition() +
                                                engine::Vector3::one);
    }
};

TEST(FrameAllocations, SteadyStateFramesAllocateNothing) {
    testing_support::SceneRuntime rt;
    Busy* first = nullptr;
    for (int i = 0; i < 20; ++i) {
        Busy& busy = rt.Spawn<Busy>("busy " + std::to_string(i));
        rt.SpawnUnder<Busy>(busy.GetTransform(), "child");
        if (first == nullptr) first = &busy;
    }
    auto& toggler = rt.Spawn<Toggler>("toggler");
    toggler.target = first;
    toggler.other = &rt.Spawn<Busy>("toggled");
    auto& plain = rt.Spawn<Plain>("plain");
    rt.SpawnUnder<Plain>(plain.GetTransform(), "plain child");
    toggler.plain = &plain.GetGameObject();
    rt.StepFrames(30);  // warm up: starts, first waits, buffers reach their size

    testing_support::AllocationCounter counter;
    rt.StepFrames(200);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_GT(first->resumes, 200);
    EXPECT_GT(first->ticks, 60);  // every 0.05 s of 200 frames at 60 fps
    EXPECT_GT(plain.enables, 100);
}

}  // namespace
