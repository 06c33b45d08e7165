/*
 * Pins down the contract of coroutine routines: when a step runs, what each kind of wait resumes
 * on, who owns a routine and what stopping it does. Small routines and behaviours append lines
 * with frame number and phase to a CallLog, and the tests compare the whole log, so order counts
 * as much as content. Destruction is watched through a counter of live FrameMarker locals. Logs
 * and counters are declared before the runtime because routine frames still hold pointers to them
 * while it is torn down. The last group drives the scheduler directly, with plain numbers as
 * owners.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::WaitForEndOfFrame;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;
using engine::WaitUntil;
using engine::WaitWhile;
using testing_support::CallLog;
using testing_support::SceneRuntime;

// Still 0 before the first step, so a routine started on a fresh runtime logs f0.
int64_t Frame() { return engine::Time::FrameCount(); }

const char* PhaseName() {
    auto& rt = engine::Runtime::Current();
    // Asked first because tests also start routines between frames, where no phase is under way.
    if (!rt.InFrame()) return "outside";
    switch (rt.CurrentPhase()) {
        case engine::FramePhase::Start:
            return "Start";
        case engine::FramePhase::Update:
            return "Update";
        case engine::FramePhase::Routines:
            return "Routines";
        case engine::FramePhase::DelayedCalls:
            return "DelayedCalls";
        case engine::FramePhase::LateUpdate:
            return "LateUpdate";
        case engine::FramePhase::EndOfFrame:
            return "EndOfFrame";
        case engine::FramePhase::Destroy:
            return "Destroy";
        default:
            return "other";
    }
}

// Counts how many of it are alive; a routine keeps one as a local so tests
// see when its frame is destroyed.
struct FrameMarker {
    explicit FrameMarker(int& alive) : alive_(&alive) { ++*alive_; }
    ~FrameMarker() { --*alive_; }
    // A copy would count down in its destructor without having counted up, so copying is ruled
    // out.
    FrameMarker(const FrameMarker&) = delete;
    FrameMarker& operator=(const FrameMarker&) = delete;
    int* alive_;
};

// Routines written as free functions take what they need by value.
Routine Note(CallLog* log, std::string text) {
    log->push_back(text);
    // With no co_await in the body, this statement is what makes the function a coroutine.
    co_return;
}

// Logs one line per frame, the first inside the start call, and the "done" line one frame after
// the last. Started in frame 1 with count 2, it logs 0 in f1, 1 in f2 and done in f3.
Routine Ticks(CallLog* log, std::string label, int count) {
    for (int i = 0; i < count; ++i) {
        log->push_back(label + " " + std::to_string(i) + " f" + std::to_string(Frame()) + " " +
                       PhaseName());
        co_await NextFrame();
    }
    log->push_back(label + " done f" + std::to_string(Frame()) + " " + PhaseName());
}

// Ends only by being stopped or destroyed. The start call just builds the locals; logging begins
// with the next frame, and the 64 at the end of each line shows that the vector survived the wait.
Routine Forever(CallLog* log, std::string label, int* alive) {
    FrameMarker marker(*alive);
    std::vector<int> heap(64, 1);  // heap memory the frame must give back
    for (;;) {
        co_await NextFrame();
        log->push_back(label + " f" + std::to_string(Frame()) + " " + std::to_string(heap.size()));
    }
}

Routine After(CallLog* log, std::string label, float seconds) {
    // The wait ends in the first frame by which the time has passed: with 0.1 s frames, 0.25 s
    // ends in frame 3.
    co_await WaitForSeconds(seconds);
    log->push_back(label + " f" + std::to_string(Frame()) + " " + PhaseName());
}

Routine AtEndOfFrame(CallLog* log, std::string label) {
    co_await WaitForEndOfFrame();
    log->push_back(label + " f" + std::to_string(Frame()) + " " + PhaseName());
}

// A behaviour to start routines on, logging its Update and LateUpdate.
class Host : public engine::Behaviour {
  public:
    explicit Host(CallLog* log = nullptr, std::string label = "host")
        : log_(log), label_(std::move(label)) {}
    std::function<void(Host&)> onUpdate;

    // Starts a routine on `other`, then waits a long time itself.
    Routine StartOnOther(Host* other, CallLog* log, int* alive) {
        // The new routine belongs to `other` and its handle is dropped, so stopping this one must
        // not reach it.
        other->StartCoroutine(Forever(log, "on other", alive));
        // Long enough to outlast the tests, so this routine is still waiting when they stop it or
        // tear the runtime down.
        co_await WaitForSeconds(100.0f);
    }

  protected:
    void Update() override {
        // Without a log the host stays silent, which lets a test compare the lines of its routines
        // alone.
        if (log_ != nullptr) log_->push_back(label_ + ".Update f" + std::to_string(Frame()));
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        if (log_ != nullptr) log_->push_back(label_ + ".LateUpdate f" + std::to_string(Frame()));
    }

  private:
    CallLog* log_;
    std::string label_;
};

// Rule 1 ------------------------------------------------------------------------

TEST(RoutineRules, FirstStepRunsInsideTheStartCall) {
    CallLog log;
    SceneRuntime rt;
    auto& host = rt.Spawn<Host>("host");
    host.onUpdate = [&log](Host& self) {
        self.onUpdate = nullptr;
        log.push_back("before start");
        // Runs the routine up to its first co_await before returning, so "r 0" lands between the
        // two lines logged around it.
        self.StartCoroutine(Ticks(&log, "r", 1));
        log.push_back("after start");
    };
    rt.Step();
    // The second frame resumes the routine from its single wait, which ends the loop and logs
    // "done".
    rt.Step();
    EXPECT_EQ(log, (CallLog{"before start", "r 0 f1 Update", "after start", "r done f2 Routines"}));
}

TEST(RoutineRules, RoutineWithoutWaitsEndsInsideTheStartCall) {
    CallLog log;
    SceneRuntime rt;
    auto& host = rt.Spawn<Host>("host");
    const RoutineHandle handle = host.StartCoroutine(Note(&log, "ran"));
    EXPECT_EQ(log, CallLog{"ran"});
    // A handle stays valid after its routine has ended; an invalid one means that the start was
    // refused.
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(handle.IsRunning());
}

// Rule 2 ------------------------------------------------------------------------

// The parent waits for a child that ends after 0.25 s (or at an end of frame).
enum class ChildKind { HandleOnSelf, HandleOnOther, Nested, EndsAtEndOfFrame };

struct Family {
    CallLog* log;
    Host* self;
    Host* other;

    // The frame of a member coroutine stores the `this` pointer and not a copy of the object, so
    // the Family must live until its routines are over. The test keeps it as a local while it
    // steps.
    Routine Parent(ChildKind kind) {
        log->push_back("parent waits f" + std::to_string(Frame()));
        switch (kind) {
            case ChildKind::HandleOnSelf:
                // Awaiting a handle waits for a separate routine, which has its own owner and was
                // already started by this call.
                co_await self->StartCoroutine(After(log, "child ends", 0.25f));
                break;
            case ChildKind::HandleOnOther:
                co_await other->StartCoroutine(After(log, "child ends", 0.25f));
                break;
            case ChildKind::Nested:
                // Awaiting the Routine itself runs it as a part of the parent, with no
                // StartCoroutine call and no handle of its own.
                co_await After(log, "child ends", 0.25f);
                break;
            case ChildKind::EndsAtEndOfFrame:
                co_await self->StartCoroutine(AtEndOfFrame(log, "child ends"));
                break;
        }
        log->push_back("parent resumes f" + std::to_string(Frame()) + " " + PhaseName());
    }
};

struct ChildCase {
    const char* name;
    ChildKind kind;
    CallLog expected;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ChildCase& c, std::ostream* os) { *os << c.name; }

class WaitingForARoutine : public testing::TestWithParam<ChildCase> {};

TEST_P(WaitingForARoutine, ResumesInTheFrameTheOtherEnds) {
    CallLog log;
    SceneRuntime rt;
    auto& self = rt.Spawn<Host>("self");
    auto& other = rt.Spawn<Host>("other");
    Family family{&log, &self, &other};
    // The parent is started first, so it comes before its child in every pass.
    self.StartCoroutine(family.Parent(GetParam().kind));
    // Far more frames than the child needs, so a parent resumed twice would show up as an extra
    // line.
    rt.StepFrames(20, 0.1);
    EXPECT_EQ(log, GetParam().expected);
}

// With 0.1 s frames, 0.25 s has not passed at 0.2 but has at 0.3, hence f3. The parent had its
// turn in that pass before the child ended, so it must be resumed by the child's end and not by a
// later pass. The last case shows the same inside the end-of-frame phase.
const ChildCase kChildCases[] = {
    {"HandleOnSelf",
     ChildKind::HandleOnSelf,
     {"parent waits f0", "child ends f3 Routines", "parent resumes f3 Routines"}},
    {"HandleOnOther",
     ChildKind::HandleOnOther,
     {"parent waits f0", "child ends f3 Routines", "parent resumes f3 Routines"}},
    {"Nested",
     ChildKind::Nested,
     {"parent waits f0", "child ends f3 Routines", "parent resumes f3 Routines"}},
    {"EndsAtEndOfFrame",
     ChildKind::EndsAtEndOfFrame,
     {"parent waits f0", "child ends f1 EndOfFrame", "parent resumes f1 EndOfFrame"}},
};

INSTANTIATE_TEST_SUITE_P(RoutineRules, WaitingForARoutine, testing::ValuesIn(kChildCases),
                         [](const testing::TestParamInfo<ChildCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters and digits.
                             return info.param.name;
                         });

// Rule 3 ------------------------------------------------------------------------

TEST(RoutineRules, StoppingABehavioursRoutinesSparesThoseItStartedOnOthers) {
    CallLog log;
    int alive = 0;
    SceneRuntime rt;
    auto& a = rt.Spawn<Host>("a");
    auto& b = rt.Spawn<Host>("b");
    // Runs StartOnOther on `a`, whose first step starts a Forever on `b`. Only that second routine
    // holds a marker, so `alive` follows it alone.
    const RoutineHandle own = a.StartCoroutine(a.StartOnOther(&b, &log, &alive));
    rt.Step();
    a.StopAllCoroutines();
    EXPECT_FALSE(own.IsRunning());
    EXPECT_EQ(alive, 1);  // the routine running on b
    rt.Step();
    // One line for each of the two frames; the second was logged after `a` had stopped its own
    // routines.
    EXPECT_EQ(log.size(), 2u);
    b.StopAllCoroutines();
    EXPECT_EQ(alive, 0);
    rt.Step();
    EXPECT_EQ(log.size(), 2u);
}

TEST(RoutineRules, StopCoroutineIgnoresHandlesOfOtherBehaviours) {
    CallLog log;
    int alive = 0;
    SceneRuntime rt;
    auto& a = rt.Spawn<Host>("a");
    auto& b = rt.Spawn<Host>("b");
    const RoutineHandle onB = b.StartCoroutine(Forever(&log, "b", &alive));
    // The routine belongs to `b`, so this changes nothing. The same handle given to its owner
    // stops it and destroys the frame within the call.
    a.StopCoroutine(onB);
    EXPECT_TRUE(onB.IsRunning());
    b.StopCoroutine(onB);
    EXPECT_FALSE(onB.IsRunning());
    EXPECT_EQ(alive, 0);
}

// Rule 4 ------------------------------------------------------------------------

struct Raiser {
    CallLog* log;
    engine::Signal<int>* signal;
    Routine Run() {
        co_await NextFrame();
        log->push_back("before raise");
        // Handlers run before Invoke returns, so their line falls between the two logged here, and
        // they see the phase the routine is running in.
        signal->Invoke(5);
        log->push_back("after raise");
    }
};

TEST(RoutineRules, EventsRaisedInARoutineRunTheirHandlersInsideTheRaise) {
    CallLog log;
    SceneRuntime rt;
    engine::Signal<int> signal;
    signal.Add(engine::Delegate<int>::Lambda(&log, [&log](int v) {
        log.push_back("handler " + std::to_string(v) + " " + PhaseName());
    }));
    auto& host = rt.Spawn<Host>("host");
    Raiser raiser{&log, &signal};
    host.StartCoroutine(raiser.Run());
    rt.Step();
    EXPECT_EQ(log, (CallLog{"before raise", "handler 5 Routines", "after raise"}));
}

// Rule 5 ------------------------------------------------------------------------

Routine Sleeper(CallLog* log, bool realtime) {
    if (realtime)
        co_await WaitForSecondsRealtime(1.0f);
    else
        co_await WaitForSeconds(1.0f);
    // Writes unscaled time in whole tenths of a second. Adding 0.5 before the cast rounds to the
    // nearest, so a sum of steps that ends slightly under 1.0 still reads 10.
    log->push_back(std::string(realtime ? "realtime" : "scaled") + " at " +
                   std::to_string(static_cast<int>(engine::Time::UnscaledTime() * 10.0 + 0.5)));
}

TEST(RoutineRules, ScaledWaitsFreezeAtTimeScaleZeroAndRealtimeWaitsDoNot) {
    CallLog log;
    SceneRuntime rt;
    auto& host = rt.Spawn<Host>("host");
    rt.Runtime().SetTimeScale(0.0f);
    host.StartCoroutine(Sleeper(&log, false));
    host.StartCoroutine(Sleeper(&log, true));
    // Three unscaled seconds with scaled time standing still: the realtime wait ends at 1.0 s and
    // the scaled one has not begun to count down.
    rt.StepSeconds(3.0, 0.1);
    EXPECT_EQ(log, CallLog{"realtime at 10"});
    // At half speed one scaled second takes two real ones, so the frozen wait ends at 3.0 + 2.0 =
    // 5.0 s, logged as 50.
    rt.Runtime().SetTimeScale(0.5f);
    rt.StepSeconds(3.0, 0.1);
    // Unscaled tenths of a second: frozen until 3.0, then 1 s at half speed.
    EXPECT_EQ(log, (CallLog{"realtime at 10", "scaled at 50"}));
}

// Waits -------------------------------------------------------------------------

TEST(RoutineWaits, NextFrameResumesAfterUpdateBeforeLateUpdate) {
    CallLog log;
    SceneRuntime rt;
    auto& host = rt.Spawn<Host>("host", &log, "host");
    // Gets frame 1 out of the way, so that the log below starts with a routine started between two
    // frames.
    rt.Step();
    log.clear();
    host.StartCoroutine(Ticks(&log, "r", 2));
    rt.Step();
    rt.Step();
    // The start call still reads f1 because frame 2 has not begun. After that, each resume sits
    // between the host's Update and LateUpdate.
    EXPECT_EQ(log,
              (CallLog{"r 0 f1 outside", "host.Update f2", "r 1 f2 Routines", "host.LateUpdate f2",
                       "host.Update f3", "r done f3 Routines", "host.LateUpdate f3"}));
}

TEST(RoutineWaits, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    CallLog log;
    SceneRuntime rt;
    auto& host = rt.Spawn<Host>("host", &log, "host");
    host.onUpdate = [&log](Host& self) {
        self.onUpdate = nullptr;
        // Started during Update, so the end of this same frame is still ahead and the wait ends in
        // frame 1.
        self.StartCoroutine(AtEndOfFrame(&log, "eof"));
    };
    rt.Step();
    host.StartCoroutine(AtEndOfFrame(&log, "eof outside"));  // between frames: the next one's end
    rt.Step();
    EXPECT_EQ(log, (CallLog{"host.Update f1", "host.LateUpdate f1", "eof f1 EndOfFrame",
                            "host.Update f2", "host.LateUpdate f2", "eof outside f2 EndOfFrame"}));
}

struct Conditions {
    CallLog* log;
    bool flag = false;
    int checks = 0;
    Routine Until() {
        co_await WaitUntil([this] {
            // Counted inside the condition, so the number tells how often the wait itself ran the
            // test.
            ++checks;
            return flag;
        });
        log->push_back("until f" + std::to_string(Frame()));
    }
    Routine While() {
        co_await WaitWhile([this] { return flag; });
        log->push_back("while f" + std::to_string(Frame()));
    }
};

TEST(RoutineWaits, UntilAndWhileTestOncePerFrameAndGoStraightOnWhenMet) {
    CallLog log;
    SceneRuntime rt;
    auto& host = rt.Spawn<Host>("host");
    Conditions c{&log};
    host.StartCoroutine(c.Until());
    EXPECT_EQ(c.checks, 1);
    rt.StepFrames(3);
    // One test in the start call and one in each of three frames. The flag is still false, so the
    // routine keeps waiting.
    EXPECT_EQ(c.checks, 4);
    c.flag = true;
    host.StartCoroutine(c.While());  // flag set: the while wait waits
    rt.Step();
    c.flag = false;
    host.StartCoroutine(c.While());  // already false: no wait at all
    rt.Step();
    // The second While logs "while f4" inside its start call, ahead of the first, which started
    // earlier but does not test its condition again until frame 5.
    EXPECT_EQ(log, (CallLog{"until f4", "while f4", "while f5"}));
}

TEST(RoutineWaits, SecondsCountFramesOfScaledTime) {
    CallLog log;
    SceneRuntime rt;
    auto& host = rt.Spawn<Host>("host");
    // Started first but due last: at 0.1 s per frame it resumes in frame 5, after the zero wait
    // has ended in frame 1.
    host.StartCoroutine(After(&log, "half", 0.5f));
    host.StartCoroutine(After(&log, "zero", 0.0f));  // still waits for the next frame
    rt.StepFrames(10, 0.1);
    EXPECT_EQ(log, (CallLog{"zero f1 Routines", "half f5 Routines"}));
}

// Stopping ----------------------------------------------------------------------

struct Waiter {
    CallLog* log;
    Routine WaitFor(RoutineHandle other) {
        // Resumes once the other routine is over, whether it ran to its end, was stopped or threw
        // an exception.
        co_await other;
        log->push_back("waiter resumed f" + std::to_string(Frame()));
    }
    Routine HoldsNested(int* alive) {
        // The nested routine does not end by itself, so a "never" in a log means that stopping it
        // wrongly resumed its parent.
        co_await Forever(log, "nested", alive);
        log->push_back("never");
    }
};

TEST(RoutineStop, StoppingTheAwaitedRoutineResumesItsWaiterAtOnce) {
    CallLog log;
    int alive = 0;
    SceneRuntime rt;
    auto& a = rt.Spawn<Host>("a");
    auto& b = rt.Spawn<Host>("b");
    const RoutineHandle awaited = b.StartCoroutine(Forever(&log, "awaited", &alive));
    Waiter waiter{&log};
    const RoutineHandle waiting = a.StartCoroutine(waiter.WaitFor(awaited));
    rt.Step();
    // The waiter on `a` resumes inside this call: no step follows, yet its line is in the log,
    // still with f1.
    b.GetGameObject().SetActive(false);  // stops b's routines
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_EQ(log, (CallLog{"awaited f1 64", "waiter resumed f1"}));
}

TEST(RoutineStop, StoppingBothTogetherResumesNobody) {
    CallLog log;
    int alive = 0;
    SceneRuntime rt;
    auto& a = rt.Spawn<Host>("a");
    const RoutineHandle awaited = a.StartCoroutine(Forever(&log, "awaited", &alive));
    Waiter waiter{&log};
    const RoutineHandle waiting = a.StartCoroutine(waiter.WaitFor(awaited));
    // Both routines belong to `a`, so the waiter is being stopped too and must not be resumed by
    // the end of the one it awaits.
    a.StopAllCoroutines();
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_TRUE(log.empty());
}

TEST(RoutineStop, StoppingAParentStopsTheRoutineItRunsAsAPart) {
    CallLog log;
    int alive = 0;
    SceneRuntime rt;
    auto& a = rt.Spawn<Host>("a");
    Waiter waiter{&log};
    const RoutineHandle parent = a.StartCoroutine(waiter.HoldsNested(&alive));
    rt.Step();
    EXPECT_EQ(alive, 1);
    a.StopCoroutine(parent);
    EXPECT_EQ(alive, 0);
    // The nested routine must be gone from the scheduler as well, not just its frame from memory.
    EXPECT_EQ(engine::RoutineScheduler::Current().RunningCount(), 0u);
    EXPECT_EQ(log, CallLog{"nested f1 64"});
}

struct SelfStopper {
    CallLog* log;
    Host* host;
    Routine Run() {
        co_await NextFrame();
        // Stops the routine that is making the call. Its frame is still executing, so it cannot be
        // destroyed yet: the step runs on to the next co_await, which does not return.
        host->StopAllCoroutines();
        log->push_back("rest of the step runs");
        co_await NextFrame();
        log->push_back("never");
    }
};

TEST(RoutineStop, ARoutineStoppingItselfFinishesItsStepOnly) {
    CallLog log;
    SceneRuntime rt;
    auto& host = rt.Spawn<Host>("host");
    SelfStopper stopper{&log, &host};
    const RoutineHandle handle = host.StartCoroutine(stopper.Run());
    rt.StepFrames(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(log, CallLog{"rest of the step runs"});
}

TEST(RoutineStop, DeactivatingStopsRoutinesButDisablingDoesNot) {
    CallLog log;
    int alive = 0;
    SceneRuntime rt;
    auto& host = rt.Spawn<Host>("host");
    const RoutineHandle handle = host.StartCoroutine(Forever(&log, "r", &alive));
    host.SetEnabled(false);
    rt.Step();
    EXPECT_TRUE(handle.IsRunning());
    // The single line came from the frame stepped while the host was disabled, so the routine went
    // on running.
    EXPECT_EQ(log.size(), 1u);
    host.SetEnabled(true);
    host.GetGameObject().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(alive, 0);
    host.GetGameObject().SetActive(true);
    rt.Step();
    EXPECT_EQ(log.size(), 1u);  // reactivating does not bring it back
}

TEST(RoutineStop, DeactivatingAParentStopsItsChildrensRoutines) {
    CallLog log;
    int alive = 0;
    SceneRuntime rt;
    engine::GameObject& parent = rt.MakeObject("parent");
    auto& child = rt.SpawnUnder<Host>(parent.GetTransform(), "child");
    child.StartCoroutine(Forever(&log, "r", &alive));
    // The child's own flag is untouched; becoming inactive through its parent is enough to stop
    // its routines.
    parent.SetActive(false);
    EXPECT_EQ(alive, 0);
}

TEST(RoutineStop, DestroyingTheOwnerDestroysTheFrame) {
    CallLog log;
    int alive = 0;
    SceneRuntime rt;
    auto& host = rt.Spawn<Host>("host");
    host.StartCoroutine(Forever(&log, "r", &alive));
    engine::Destroy(&host.GetGameObject());
    // Destroy only marks the object, so the routine's frame lives until the next step carries the
    // destruction out. DestroyImmediate does not wait.
    EXPECT_EQ(alive, 1);
    rt.Step();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(engine::RoutineScheduler::Current().RunningCount(), 0u);
}

TEST(RoutineStop, StartingOnAnInactiveObjectIsRefused) {
    CallLog log;
    SceneRuntime rt;
    engine::LogCapture capture;
    auto& host = rt.Spawn<Host>("host");
    host.GetGameObject().SetActive(false);
    const RoutineHandle handle = host.StartCoroutine(Note(&log, "ran"));
    EXPECT_FALSE(handle.IsValid());
    // Note logs in its very first step, so an empty log proves that the refused routine did not
    // run at all.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(capture.CountContaining(engine::LogType::Error, "inactive"), 1);
}

TEST(RoutineStop, RuntimeTornDownMidRoutineFreesEveryFrame) {
    CallLog log;
    // Declared outside the scope below, since the markers count it down while the runtime is being
    // destroyed.
    int alive = 0;
    {
        SceneRuntime rt;
        auto& a = rt.Spawn<Host>("a");
        auto& b = rt.Spawn<Host>("b");
        a.StartCoroutine(Forever(&log, "a", &alive));
        Waiter waiter{&log};
        b.StartCoroutine(waiter.HoldsNested(&alive));
        b.StartCoroutine(After(&log, "late", 50.0f));
        // A method of `b` run as a routine of `a`, which in turn starts a Forever on `a`: the
        // object a coroutine is a member of and the one that owns it can differ.
        a.StartCoroutine(b.StartOnOther(&a, &log, &alive));
        rt.StepFrames(2);
        // The three Forever frames, labelled "a", "nested" and "on other". The other routines hold
        // no marker.
        EXPECT_EQ(alive, 3);
    }
    EXPECT_EQ(alive, 0);
    // Teardown must destroy the waiting parent without resuming it when its nested routine goes.
    for (const std::string& line : log) EXPECT_EQ(line.find("never"), std::string::npos);
}

struct Saboteur {
    Host* host;
    CallLog* log;
    int checks = 0;
    // The wait condition deactivates the routine's own owner on its second test.
    Routine ConditionStopsItsOwner() {
        co_await WaitUntil([this] {
            // The first test happens in the start call and the second in frame 1, so the routine
            // is stopped while its own condition is still on the call stack.
            if (++checks == 2) host->GetGameObject().SetActive(false);
            return false;
        });
        log->push_back("never");
    }
    // Destroys its owner outright, then touches only its own locals.
    Routine DestroysItsOwner() {
        // Lives in the routine's frame, which has to last until the step ends although the owner
        // is already gone by then.
        CallLog* const out = log;
        co_await NextFrame();
        engine::DestroyImmediate(&host->GetGameObject());
        out->push_back("rest of the step runs");
        co_await NextFrame();
        out->push_back("never");
    }
};

TEST(RoutineStop, AWaitConditionThatStopsItsOwnRoutineIsSafe) {
    CallLog log;
    SceneRuntime rt;
    auto& host = rt.Spawn<Host>("host");
    Saboteur saboteur{&host, &log};
    const RoutineHandle handle = host.StartCoroutine(saboteur.ConditionStopsItsOwner());
    rt.StepFrames(3);
    // Three frames were stepped but the count stays at two: a stopped routine's condition is not
    // tested again.
    EXPECT_EQ(saboteur.checks, 2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.empty());
}

TEST(RoutineStop, ARoutineDestroyingItsOwnerEndsAtItsNextWait) {
    CallLog log;
    SceneRuntime rt;
    auto& host = rt.Spawn<Host>("host");
    // Turns false once the host is destroyed, which lets the test check for that without touching
    // the dangling `host` reference.
    engine::Ref<Host> ref = &host;
    Saboteur saboteur{&host, &log};
    const RoutineHandle handle = host.StartCoroutine(saboteur.DestroysItsOwner());
    rt.StepFrames(3);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(log, CallLog{"rest of the step runs"});
}

// The scheduler alone -----------------------------------------------------------

TEST(RoutineScheduler, StaleHandlesNeverReachALaterRoutine) {
    CallLog log;
    int alive = 0;
    testing_support::TestRuntime rt;
    auto& scheduler = engine::RoutineScheduler::Current();
    // The owner is just a number to the scheduler, so no scene object is needed. Note ends inside
    // Start, which leaves its slot free for the next routine.
    const RoutineHandle first = scheduler.Start(7, Note(&log, "first"));
    EXPECT_FALSE(first.IsRunning());
    const RoutineHandle second =
        scheduler.Start(7, Forever(&log, "second", &alive));  // reuses the slot
    EXPECT_NE(first, second);
    // Both handles name the same slot, so the scheduler has to tell them apart. Stopping through
    // the old one reports false and leaves the new routine running.
    EXPECT_FALSE(scheduler.Stop(first));
    EXPECT_TRUE(second.IsRunning());
    EXPECT_EQ(scheduler.OwnerOf(second), 7);
    EXPECT_EQ(scheduler.RunningCount(7), 1u);
    // An owner with no routines: nothing may happen to those of owner 7.
    scheduler.StopAll(8);
    EXPECT_TRUE(second.IsRunning());
    scheduler.StopAll(7);
    EXPECT_FALSE(second.IsRunning());
    EXPECT_FALSE(RoutineHandle().IsRunning());
}

Routine Thrower(CallLog* log) {
    // Puts the throw into a later resume, so the exception is raised during a frame and not inside
    // Start.
    co_await NextFrame();
    log->push_back("throwing");
    throw std::runtime_error("boom");
}

TEST(RoutineScheduler, AnExceptionEndsTheRoutineAndIsLogged) {
    CallLog log;
    testing_support::TestRuntime rt;
    engine::LogCapture capture;
    auto& scheduler = engine::RoutineScheduler::Current();
    const RoutineHandle thrower = scheduler.Start(1, Thrower(&log));
    Waiter waiter{&log};
    scheduler.Start(2, waiter.WaitFor(thrower));
    rt.Step();
    EXPECT_FALSE(thrower.IsRunning());
    // A routine that ends by an exception still wakes its waiter, in the same frame.
    EXPECT_EQ(log, (CallLog{"throwing", "waiter resumed f1"}));
    EXPECT_EQ(capture.CountContaining(engine::LogType::Error, "boom"), 1);
}

TEST(RoutineScheduler, UnstartedRoutinesAreDestroyedWithoutRunning) {
    CallLog log;
    int alive = 0;
    {
        // Calling the function only creates the routine. Its body has not begun, so no marker has
        // been made and nothing is logged.
        Routine never = Forever(&log, "never", &alive);
        EXPECT_TRUE(never.IsValid());
        // The move hands over the frame and leaves the source empty. `moved` then destroys the
        // frame at the end of the scope, without a runtime or scheduler.
        Routine moved = std::move(never);
        EXPECT_FALSE(never.IsValid());
    }
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(log.empty());
}

}  // namespace
