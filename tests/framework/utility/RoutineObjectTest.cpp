/*
 * Checks how KV_RoutineObject plays a procedure on a behaviour and reports its end. PlayRoutine
 * starts a coroutine on the runner, which makes the procedure through the overridden Routine, runs
 * it to its end and then calls the optional completion. CountFrames writes what happens to a
 * journal, so the tests can compare the order of events frame by frame. Stopping or deactivating
 * the runner ends the run without completion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Behaviour.h"
#include "framework/utility/KV_RoutineObject.h"
#include "tests/support/SceneTestKit.h"

namespace {

// A procedure asset: counts `steps` frames, one step per frame, writing each
// step (and whether it runs on unscaled time) to its journal.
struct CountFrames : Kelvane::KV_RoutineObject<int> {
    using KV_RoutineObject<int>::Routine;

    // The base class has another Routine overload that also takes the completion; the using
    // declaration keeps it visible beside this override. The journal entry shows when the
    // procedure is made, apart from its steps.
    engine::Routine Routine(engine::Behaviour& runner, int steps, bool unscaledTime) override {
        (void)runner;
        journal.push_back(unscaledTime ? "made unscaled" : "made scaled");
        return Count(steps, &journal);
    }
    // Static, with the journal passed by pointer, so the coroutine holds no reference to the asset
    // object; the journal must still outlive it.
    static engine::Routine Count(int steps, std::vector<std::string>* journal) {
        for (int i = 1; i <= steps; ++i) {
            journal->push_back("step " + std::to_string(i));
            // There is no wait after the last step, so the completion can follow in the same
            // frame.
            if (i < steps) co_await engine::NextFrame();
        }
    }

    std::vector<std::string> journal;
};

struct Runner : engine::Behaviour {};

// Member order matters: the runner is spawned from rt_, and journal_ refers into procedure_, so
// both of those come first.
class RoutineObject : public ::testing::Test {
  protected:
    testing_support::SceneRuntime rt_;
    CountFrames procedure_;
    Runner& runner_ = rt_.Spawn<Runner>("runner");
    std::vector<std::string>& journal_ = procedure_.journal;
};

TEST_F(RoutineObject, PlayRoutineRunsTheProcedureAndCallsCompletionOnceAfterItsLastStep) {
    engine::RoutineHandle handle =
        procedure_.PlayRoutine(runner_, 3, true, [this] { journal_.push_back("complete"); });
    EXPECT_TRUE(handle.IsRunning());
    // The first step runs inside PlayRoutine, before any frame has passed.
    EXPECT_EQ(journal_, (std::vector<std::string>{"made unscaled", "step 1"}));
    rt_.Step();
    EXPECT_EQ(journal_.back(), "step 2");
    rt_.Step();
    // Three steps need two frames after the start, and "complete" arrives in the same frame as
    // "step 3".
    EXPECT_EQ(journal_, (std::vector<std::string>{"made unscaled", "step 1", "step 2", "step 3",
                                                  "complete"}));
    EXPECT_FALSE(handle.IsRunning());
    // Further frames add nothing, so the completion is not repeated.
    rt_.StepFrames(3);
    EXPECT_EQ(journal_.size(), 5u);
}

TEST_F(RoutineObject, PlayRoutineWithoutCompletionEndsSilently) {
    engine::RoutineHandle handle = procedure_.PlayRoutine(runner_, 2, false);
    rt_.StepFrames(2);
    EXPECT_EQ(journal_, (std::vector<std::string>{"made scaled", "step 1", "step 2"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineObject, ProcedureIsMadeAtTheFirstStepNotWithTheRoutine) {
    // The empty last argument selects the overload with a completion. Its routine is only created
    // here, and the journal stays empty until StartCoroutine runs it.
    engine::Routine pending = procedure_.Routine(runner_, 1, false, {});
    EXPECT_TRUE(journal_.empty());
    runner_.StartCoroutine(std::move(pending));
    EXPECT_EQ(journal_, (std::vector<std::string>{"made scaled", "step 1"}));
}

TEST_F(RoutineObject, StoppedOrDeactivatedRunnerEndsItWithoutCompletion) {
    int completions = 0;
    engine::RoutineHandle stopped =
        procedure_.PlayRoutine(runner_, 5, false, [&completions] { ++completions; });
    // The first run is stopped by its handle and the second by deactivating its object. Both share
    // one counter, which must stay at 0 even after more frames than either run needed.
    runner_.StopCoroutine(stopped);

    procedure_.PlayRoutine(runner_, 5, false, [&completions] { ++completions; });
    runner_.GetGameObject().SetActive(false);
    rt_.StepFrames(6);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(journal_.back(), "step 1");
}

TEST_F(RoutineObject, InactiveRunnerRefusesToPlay) {
    runner_.GetGameObject().SetActive(false);
    engine::LogCapture log;
    engine::RoutineHandle handle = procedure_.PlayRoutine(runner_, 1, false, [] {});
    // A refused start gives an invalid handle, and the procedure is not even made, as the empty
    // journal shows.
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(journal_.empty());
}

}  // namespace
