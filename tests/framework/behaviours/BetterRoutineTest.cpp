// The timed routine: its calls over time, stopping and starting again.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "framework/behaviours/BetterRoutine.h"
#include "tests/support/CaseName.h"
#include "tests/support/SceneTestKit.h"

namespace {

using Kelvane::Utility::BetterRoutine;

class Host : public engine::Behaviour {};

// What a routine called, in order.
struct Calls {
    int starts = 0;
    std::vector<float> actions;
    int ends = 0;
    bool runningAtEnd = false;
};

std::shared_ptr<BetterRoutine> Create(Host& host, float delay, float step, Calls& calls) {
    std::shared_ptr<BetterRoutine> routine;
    routine = BetterRoutine::CreateRoutine(
        host, delay, step, [&calls] { ++calls.starts; },
        [&calls](float t) { calls.actions.push_back(t); }, {});
    BetterRoutine* r = routine.get();
    r->SetEndCallback([&calls, r] {
        ++calls.ends;
        calls.runningAtEnd = r->IsRunning();
    });
    return routine;
}

struct TimingCase {
    const char* name;
    float delay;
    float step;
    std::vector<float> actions;
};

void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }

// Frames of 0.25 s. The last frame's time may pass the delay; the delay
// itself comes right after it.
const TimingCase kTimingCases[] = {
    {"EveryFrame", 0.5f, 0.0f, {0.25f, 0.5f, 0.75f, 0.5f}},
    {"EveryStep", 0.5f, 0.5f, {0.5f, 0.5f}},
    {"StepLongerThanTheDelay", 0.5f, 2.0f, {0.5f}},
    {"NoDelay", 0.0f, 0.0f, {0.25f, 0.0f}},
};

class BetterRoutineTiming : public testing::TestWithParam<TimingCase> {};

TEST_P(BetterRoutineTiming, CallsTheActionThenTheEnd) {
    const TimingCase& c = GetParam();
    testing_support::SceneRuntime rt;
    Host& host = rt.Spawn<Host>("host");
    Calls calls;
    auto routine = Create(host, c.delay, c.step, calls);
    EXPECT_EQ(1, calls.starts);
    EXPECT_TRUE(routine->IsRunning());

    rt.StepFrames(6, 0.25);
    EXPECT_EQ(c.actions, calls.actions);
    EXPECT_EQ(1, calls.ends);
    EXPECT_TRUE(calls.runningAtEnd);
    EXPECT_FALSE(routine->IsRunning());
    EXPECT_EQ(c.delay, routine->Duration());
}

INSTANTIATE_TEST_SUITE_P(BetterRoutine, BetterRoutineTiming, testing::ValuesIn(kTimingCases),
                         testing_support::CaseName());

class BetterRoutineRun : public testing::Test {
  protected:
    testing_support::SceneRuntime rt_;
    Host& host_ = rt_.Spawn<Host>("host");
    Calls calls_;
};

TEST_F(BetterRoutineRun, AStoppedRoutineReadsAsNotRunningAndNeverEnds) {
    auto routine = Create(host_, 1.0f, 0.0f, calls_);
    rt_.StepFrames(2, 0.25);
    routine->Stop();
    EXPECT_FALSE(routine->IsRunning());
    rt_.StepFrames(8, 0.25);
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f}), calls_.actions);
    EXPECT_EQ(0, calls_.ends);
}

TEST_F(BetterRoutineRun, DeactivatingTheHostStopsItAndItReadsAsNotRunning) {
    auto routine = Create(host_, 1.0f, 0.0f, calls_);
    rt_.Step(0.25);
    host_.GetGameObject().SetActive(false);
    EXPECT_FALSE(routine->IsRunning());
    host_.GetGameObject().SetActive(true);
    rt_.StepFrames(8, 0.25);
    EXPECT_EQ(0, calls_.ends);
}

TEST_F(BetterRoutineRun, StartingAgainRestartsTheClockWithASingleRun) {
    auto routine = Create(host_, 0.5f, 0.0f, calls_);
    rt_.Step(0.25);
    routine->Start();
    EXPECT_EQ(2, calls_.starts);
    rt_.StepFrames(6, 0.25);
    EXPECT_EQ((std::vector<float>{0.25f, 0.25f, 0.5f, 0.75f, 0.5f}), calls_.actions);
    EXPECT_EQ(1, calls_.ends);
    EXPECT_FALSE(routine->IsRunning());
}

TEST_F(BetterRoutineRun, AnEndCallbackThatStartsAgainLoops) {
    int ends = 0;
    std::shared_ptr<BetterRoutine> routine = BetterRoutine::CreateRoutine(host_, 0.25f, nullptr);
    BetterRoutine* r = routine.get();
    r->SetEndCallback([&ends, r] {
        if (++ends < 3) r->Start();
    });
    rt_.StepFrames(10, 0.25);
    EXPECT_EQ(3, ends);
    EXPECT_FALSE(routine->IsRunning());
}

TEST_F(BetterRoutineRun, StoppedFromItsLastActionItCallsNothingMore) {
    BetterRoutine* r = nullptr;
    std::vector<float> actions;
    int ends = 0;
    auto routine = BetterRoutine::CreateRoutine(
        host_, 0.5f, 0.0f, {},
        [&](float t) {
            actions.push_back(t);
            if (t > 0.5f) r->Stop();
        },
        [&ends] { ++ends; });
    r = routine.get();
    rt_.StepFrames(6, 0.25);
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f, 0.75f}), actions);
    EXPECT_EQ(0, ends);
    EXPECT_FALSE(r->IsRunning());
}

TEST_F(BetterRoutineRun, ARoutineWhoseHandleWasDroppedStillEnds) {
    int ends = 0;
    BetterRoutine::CreateRoutine(host_, 0.5f, [&ends] { ++ends; });
    rt_.StepFrames(4, 0.25);
    EXPECT_EQ(1, ends);
}

TEST_F(BetterRoutineRun, NewTimingTakesEffectInTheRunningRoutine) {
    auto routine = Create(host_, 0.25f, 0.0f, calls_);
    routine->UpdateTiming(1.0f, 0.5f);
    EXPECT_EQ(1.0f, routine->Duration());
    rt_.StepFrames(8, 0.25);
    EXPECT_EQ((std::vector<float>{0.5f, 1.0f, 1.0f}), calls_.actions);
    EXPECT_EQ(1, calls_.ends);
}

TEST_F(BetterRoutineRun, AHostThatIsInactiveRefusesTheStart) {
    engine::LogCapture logs;
    host_.GetGameObject().SetActive(false);
    auto routine = Create(host_, 0.5f, 0.0f, calls_);
    EXPECT_EQ(0, calls_.starts);
    EXPECT_FALSE(routine->IsRunning());
}

}  // namespace
