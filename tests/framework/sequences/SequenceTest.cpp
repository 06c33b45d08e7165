/*
 * Plays step sequences in a simulated runtime and checks when each step acts, how many runs are
 * counted and what happens when a run is cut short. Sequences are wired while their object is
 * inactive, then started with Play or an event, and event steps write labels to a shared log whose
 * order is the order of execution. Time moves only when a test steps the runtime, so the number of
 * frames or seconds stepped is part of each expectation. The Playing count is checked on nested
 * sequences as well as outer ones, because one run can raise both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/routine/FramePool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/animation/KV_UtilityAnimations.h"
#include "framework/sequences/KV_Sequence.h"
#include "tests/support/CaseName.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using Kelvane::Utility::KV_Sequence;
using Kelvane::Utility::KV_UtilityAnimations;
using Kelvane::Utility::PlayMode;
using Kelvane::Utility::UtilityAnimationMode;
using Step = KV_Sequence::Step;
using Type = KV_Sequence::Step::Type;

// Everything else keeps its default, so a Sequence step made this way refers to no sequence, which
// the test for missing references relies on.
Step Make(Type type, float delay = 0.0f) {
    Step step;
    step.type = type;
    step.delay.value = delay;
    return step;
}

class Sequences : public testing::Test {
  protected:
    // A sequence on a new object, wired by `wire` before the object wakes.
    KV_Sequence& MakeSequence(const std::function<void(KV_Sequence&)>& wire = {},
                              const char* name = "Sequence") {
        engine::GameObject& object = rt.MakeObject(name);
        // Adding the component to an active object would wake it before its triggers and flags are
        // set, so the object is switched off first.
        object.SetActive(false);
        auto& sequence = object.AddComponent<KV_Sequence>();
        // Calling an empty std::function throws, so a sequence made without wiring skips the call.
        if (wire) wire(sequence);
        object.SetActive(true);
        return sequence;
    }

    // An Event step that writes `label` to the log.
    Step Note(std::string label, float delay = 0.0f) {
        Step step = Make(Type::Event, delay);
        // The closure owns its label, so the step can be copied into a steps list and outlive this
        // call.
        step.onStep.AddListener([this, label = std::move(label)] { log.push_back(label); });
        return step;
    }
    static Step Nested(KV_Sequence& inner, float delay = 0.0f) {
        Step step = Make(Type::Sequence, delay);
        // Held by Ref, so the inner sequence can be destroyed while the outer one still refers to
        // it.
        step.sequence = engine::Ref<KV_Sequence>(inner);
        return step;
    }

    // Seconds are steps of 1/60, so a delay of 0.5 waits 30 frames.
    void Seconds(double seconds) { rt.StepSeconds(seconds); }

    testing_support::SceneRuntime rt;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// With no steps there is nothing to wait for, so the run ends before Play returns. The second Play
// shows that the first left no count behind.
TEST_F(Sequences, EmptySequenceCountsItsRunUpAndDownInsidePlay) {
    KV_Sequence& sequence = MakeSequence();
    sequence.Play();
    EXPECT_EQ(sequence.Playing(), 0);
    sequence.Play();
    EXPECT_EQ(sequence.Playing(), 0);
}

TEST_F(Sequences, StepsActInOrderEachAfterItsDelayAndAZeroDelayStillWaitsAFrame) {
    KV_Sequence& sequence = MakeSequence([&](KV_Sequence& s) {
        s.steps = {Note("a"), Make(Type::Delay, 0.5f), Note("b", 0.25f)};
    });
    sequence.Play();
    EXPECT_EQ(sequence.Playing(), 1);
    // Play alone performs no event; even a step with zero delay waits for the next frame.
    EXPECT_TRUE(log.empty());
    rt.Step();
    EXPECT_EQ(log, Log{"a"});
    // After \"a\" come delays of 0.5 and 0.25, so \"b\" is due about 0.75 seconds later: not yet
    // at 0.7, but past at 0.8.
    Seconds(0.7);
    EXPECT_EQ(log, Log{"a"});
    Seconds(0.1);
    EXPECT_EQ(log, (Log{"a", "b"}));
    EXPECT_EQ(sequence.Playing(), 0);
}

TEST_F(Sequences, ScaledDelaysFreezeAtTimeScaleZeroAndUnscaledOnesGoOn) {
    KV_Sequence& scaled = MakeSequence([&](KV_Sequence& s) { s.steps = {Note("scaled", 0.5f)}; });
    KV_Sequence& unscaled = MakeSequence([&](KV_Sequence& s) {
        s.useUnscaledTime = true;
        s.steps = {Note("unscaled", 0.5f)};
    });
    // Frozen before either Play, so the scaled sequence gathers no time at all during the next
    // second.
    rt.Runtime().SetTimeScale(0.0f);
    scaled.Play();
    unscaled.Play();
    Seconds(1.0);
    EXPECT_EQ(log, Log{"unscaled"});
    rt.Runtime().SetTimeScale(1.0f);
    // The scaled delay still has its full half second to run, which 0.6 seconds covers.
    Seconds(0.6);
    EXPECT_EQ(log, (Log{"unscaled", "scaled"}));
}

// One row of expectations for a play mode, with one log entry for each run that reaches its end.
struct PlayModeCase {
    std::string name;
    PlayMode mode;
    // Runs going right after a second Play a quarter of a second into a
    // one-second run, and the runs that have ended by the first run's end
    // and by the second one's.
    int playingAfterSecondPlay;
    // Sampled slightly late, at 1.05 seconds, so frame rounding cannot hide a run due at 1.0.
    int endedAtOneSecond;
    int endedAtTheEnd;
};
// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const PlayModeCase& c, std::ostream* out) { *out << c.name; }

class SequencePlayModes : public Sequences, public testing::WithParamInterface<PlayModeCase> {};

TEST_P(SequencePlayModes, SecondPlayDuringARun) {
    const PlayModeCase& c = GetParam();
    KV_Sequence& sequence = MakeSequence([&](KV_Sequence& s) {
        s.playMode = c.mode;
        s.steps = {Note("run ended", 1.0f)};
    });
    sequence.Play();
    Seconds(0.25);
    sequence.Play();
    EXPECT_EQ(sequence.Playing(), c.playingAfterSecondPlay);
    // The clock now reads 1.05: a first run left alone ended at 1.0, while one begun at 0.25 is
    // due at 1.25.
    Seconds(0.8);
    EXPECT_EQ(static_cast<int>(log.size()), c.endedAtOneSecond);
    // The clock now reads 1.55, past the end of either run.
    Seconds(0.5);
    EXPECT_EQ(static_cast<int>(log.size()), c.endedAtTheEnd);
    EXPECT_EQ(sequence.Playing(), 0);

    // Once nothing runs, Play starts again in every mode.
    log.clear();
    sequence.Play();
    Seconds(1.1);
    EXPECT_EQ(log.size(), 1u);
}

const PlayModeCase kPlayModes[] = {
    {"SingleIgnoresIt", PlayMode::Single, 1, 1, 1},
    {"SigleRestartStartsOver", PlayMode::SigleRestart, 1, 0, 1},
    {"MultipleRunsBeside", PlayMode::Multiple, 2, 1, 2},
};
INSTANTIATE_TEST_SUITE_P(Sequences, SequencePlayModes, testing::ValuesIn(kPlayModes),
                         testing_support::CaseName());

TEST_F(Sequences, ConditionalStepsSkipWithoutTheirDelayAndInvertCondition) {
    engine::BoolVariable flag("Flag");
    flag.SetValue(false);
    KV_Sequence& sequence = MakeSequence([&](KV_Sequence& s) {
        // The long delay exposes a skipped step that still waits: 5 seconds would never fit into
        // the two frames stepped below.
        Step whenSet = Note("when set", 5.0f);
        whenSet.conditional = true;
        whenSet.condition.mode = Kelvane::AtomReferenceMode::Variable;
        whenSet.condition.variable = engine::Ref<engine::BoolVariable>(flag);
        Step whenClear = whenSet;
        // The copied step brings along the \"when set\" listener, which has to go before the new
        // one is added.
        whenClear.onStep.RemoveAllListeners();
        whenClear.onStep.AddListener([&] { log.push_back("when clear"); });
        whenClear.delay.value = 0.0f;
        whenClear.invertCondition = true;
        s.steps = {whenSet, whenClear, Note("last")};
    });
    sequence.Play();
    // One frame for the step that passes its condition and one for the last; the skipped step uses
    // none.
    rt.StepFrames(2);
    EXPECT_EQ(log, (Log{"when clear", "last"}));
}

TEST_F(Sequences, EndStepLeavesTheLaterStepsUnplayed) {
    KV_Sequence& sequence = MakeSequence([&](KV_Sequence& s) {
        s.steps = {Note("a"), Make(Type::End, 3.0f), Note("b")};
    });
    sequence.Play();
    // Ten frames are about 0.17 seconds, far less than the End step's delay of 3, so End finishes
    // the run without waiting for it.
    rt.StepFrames(10);
    EXPECT_EQ(log, Log{"a"});
    EXPECT_EQ(sequence.Playing(), 0);
}

TEST_F(Sequences, WaitForContinueHoldsEveryRunUntilOneContinueReleasesThemAll) {
    KV_Sequence& sequence = MakeSequence([&](KV_Sequence& s) {
        s.playMode = PlayMode::Multiple;
        s.steps = {Make(Type::WaitForContinue), Note("released")};
    });
    sequence.Play();
    sequence.Play();
    // True right after Play, with no frame stepped: a run whose first step is this wait reaches it
    // inside Play.
    EXPECT_TRUE(sequence.WaitingForContinue());
    // Five seconds of frames show that the wait has no time limit.
    rt.StepFrames(300);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(sequence.Playing(), 2);
    sequence.Continue();
    // The waiting state clears inside Continue, though the runs need further frames to reach their
    // next step.
    EXPECT_FALSE(sequence.WaitingForContinue());
    rt.StepFrames(2);
    EXPECT_EQ(log, (Log{"released", "released"}));
    EXPECT_EQ(sequence.Playing(), 0);
}

TEST_F(Sequences, SequenceStepPlaysTheOtherRunInsideAndWaitsForIt) {
    KV_Sequence& inner =
        MakeSequence([&](KV_Sequence& s) { s.steps = {Note("inner", 0.5f)}; }, "Inner");
    KV_Sequence& outer = MakeSequence([&](KV_Sequence& s) {
        s.steps = {Note("outer first"), Nested(inner), Note("outer last")};
    });
    outer.Play();
    rt.StepFrames(3);
    // The nested run is carried by the outer one but also counts as a run of the inner sequence.
    EXPECT_EQ(inner.Playing(), 1);
    EXPECT_EQ(log, Log{"outer first"});
    // Covers the inner delay of 0.5 and the extra frame that the last outer step waits.
    Seconds(0.6);
    EXPECT_EQ(log, (Log{"outer first", "inner", "outer last"}));
    EXPECT_EQ(inner.Playing(), 0);
    EXPECT_EQ(outer.Playing(), 0);
}

// However a run is cut short, its count and the count it added to a nested
// sequence come back, so a Single sequence plays again afterwards.
struct CutCase {
    std::string name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and receive
    // the sequence as an argument.
    void (*cut)(KV_Sequence& outer);
    // Runs of the outer sequence right after the cut.
    int outerAfterCut;
};
void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class SequenceCuts : public Sequences, public testing::WithParamInterface<CutCase> {};

TEST_P(SequenceCuts, GiveBackTheirCountsAndTheNestedOnes) {
    // The inner sequence waits for a Continue, so the outer run stays inside its nested step until
    // the test cuts it.
    KV_Sequence& inner =
        MakeSequence([&](KV_Sequence& s) { s.steps = {Make(Type::WaitForContinue)}; }, "Inner");
    KV_Sequence& outer = MakeSequence([&](KV_Sequence& s) {
        s.playMode = PlayMode::Single;
        s.steps = {Nested(inner), Note("outer done")};
    });
    outer.Play();
    rt.StepFrames(2);
    ASSERT_EQ(outer.Playing(), 1);
    ASSERT_EQ(inner.Playing(), 1);

    GetParam().cut(outer);
    EXPECT_EQ(outer.Playing(), GetParam().outerAfterCut);
    // The cut touched only the outer sequence, so the nested count has to be given back as the run
    // is torn down.
    EXPECT_EQ(inner.Playing(), 0);

    // Needed after the deactivation case, as the sequence must be active to play again.
    outer.GetGameObject().SetActive(true);
    // In the SigleRestart case a run is already under way and the mode is still set, so this
    // replaces it and the count stays at 1.
    outer.Play();
    rt.StepFrames(2);
    EXPECT_EQ(outer.Playing(), 1);
    EXPECT_EQ(inner.Playing(), 1);
    inner.Continue();
    rt.StepFrames(2);
    // A single entry shows that the runs cut short never went on to the step after the nested one.
    EXPECT_EQ(log, Log{"outer done"});
    EXPECT_EQ(outer.Playing(), 0);
    EXPECT_EQ(inner.Playing(), 0);
}

// Restarting ends one run and begins another within the same call, so that row expects 1 outer run
// where the others expect 0.
const CutCase kCuts[] = {
    {"Deactivation", [](KV_Sequence& s) { s.GetGameObject().SetActive(false); }, 0},
    {"Stop", [](KV_Sequence& s) { s.Stop(); }, 0},
    // The new run waits a frame before it reaches its nested step.
    {"SigleRestart",
     [](KV_Sequence& s) {
         s.playMode = PlayMode::SigleRestart;
         s.Play();
     },
     1},
};
INSTANTIATE_TEST_SUITE_P(Sequences, SequenceCuts, testing::ValuesIn(kCuts),
                         testing_support::CaseName());

TEST_F(Sequences, NestedRunOutlivingAStopOfItsSequenceTakesNothingFromALaterRun) {
    KV_Sequence& inner =
        MakeSequence([&](KV_Sequence& s) { s.steps = {Make(Type::WaitForContinue)}; }, "Inner");
    KV_Sequence& outer = MakeSequence([&](KV_Sequence& s) { s.steps = {Nested(inner)}; });
    outer.Play();
    rt.StepFrames(2);
    inner.Stop();  // the nested run belongs to the outer sequence and goes on
    // Stop sets the count to 0 although the nested run is still alive, so that run no longer has a
    // count to give back.
    EXPECT_EQ(inner.Playing(), 0);
    inner.Play();
    EXPECT_EQ(inner.Playing(), 1);
    inner.Continue();  // releases both
    rt.StepFrames(2);
    EXPECT_EQ(outer.Playing(), 0);
    // Two runs end here but only the later one was counted. If the nested run subtracted as well,
    // the result would be -1.
    EXPECT_EQ(inner.Playing(), 0);
}

TEST_F(Sequences, MissingSequencesAndAnimationObjectsAreSkipped) {
    engine::GameObject& popup = rt.MakeObject("Popup");
    // Starts hidden, so finding it active later proves that the entry after the empty reference
    // was still handled.
    popup.SetActive(false);
    auto& animations = popup.AddComponent<KV_UtilityAnimations>();
    KV_Sequence& sequence = MakeSequence([&](KV_Sequence& s) {
        Step pops = Make(Type::UtilityAnimations);
        pops.animationObjects = {
            {{}, UtilityAnimationMode::PopOut},
            {engine::Ref<KV_UtilityAnimations>(animations), UtilityAnimationMode::PopIn}};
        s.steps = {Make(Type::Sequence), pops, Note("after")};
    });
    sequence.Play();
    // One frame for each of the three steps: a skipped reference does not end the run or hold it
    // up.
    rt.StepFrames(3);
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_EQ(log, Log{"after"});
    EXPECT_EQ(sequence.Playing(), 0);
}

TEST_F(Sequences, DestroyedInnerSequenceEndsItsNestedRunQuietly) {
    KV_Sequence& inner =
        MakeSequence([&](KV_Sequence& s) { s.steps = {Note("inner", 0.5f)}; }, "Inner");
    KV_Sequence& outer = MakeSequence([&](KV_Sequence& s) {
        s.steps = {Nested(inner), Note("outer last")};
    });
    outer.Play();
    rt.StepFrames(2);
    engine::Destroy(&inner.GetGameObject());
    // Longer than the inner delay of 0.5, so a nested run that survived the destruction would have
    // logged its label by now.
    Seconds(1.0);
    EXPECT_EQ(log, Log{"outer last"});
    EXPECT_EQ(outer.Playing(), 0);
}

TEST_F(Sequences, AnimationStepPopsObjectsInAndOutWithoutWaiting) {
    auto makePopup = [&](const char* name, bool active) -> KV_UtilityAnimations& {
        engine::GameObject& object = rt.MakeObject(name);
        object.SetActive(false);
        auto& animations = object.AddComponent<KV_UtilityAnimations>();
        object.SetActive(active);
        return animations;
    };
    KV_UtilityAnimations& shown = makePopup("Shown", false);
    KV_UtilityAnimations& hidden = makePopup("Hidden", true);
    rt.StepSeconds(0.5);
    KV_Sequence& sequence = MakeSequence([&](KV_Sequence& s) {
        Step pops = Make(Type::UtilityAnimations);
        pops.animationObjects = {
            {engine::Ref<KV_UtilityAnimations>(shown), UtilityAnimationMode::PopIn},
            {engine::Ref<KV_UtilityAnimations>(hidden), UtilityAnimationMode::PopOut}};
        s.steps = {pops, Note("next")};
    });
    sequence.Play();
    // Both are active at this point: popping in activates the object at once, while popping out
    // keeps it visible until its animation has finished.
    rt.Step();
    EXPECT_TRUE(shown.GetGameObject().ActiveSelf());
    EXPECT_TRUE(hidden.GetGameObject().ActiveSelf());
    // The next step comes one frame later, while the pop-out is still running.
    rt.Step();
    EXPECT_EQ(log, Log{"next"});
    rt.StepSeconds(0.5);
    EXPECT_FALSE(hidden.GetGameObject().ActiveSelf());
}

TEST_F(Sequences, TriggersPlayWhileEnabledOrFromStartUntilDestroyed) {
    engine::VoidEvent trigger("Trigger");
    KV_Sequence& whileEnabled = MakeSequence([&](KV_Sequence& s) {
        // The second trigger is an empty reference, which must be passed over when registering.
        s.eventTriggers = {engine::Ref<engine::VoidEvent>(trigger), {}};
        s.steps = {Note("while enabled")};
    });
    KV_Sequence& always = MakeSequence([&](KV_Sequence& s) {
        s.registeredOnlyWhenEnabled = false;
        s.eventTriggers = {engine::Ref<engine::VoidEvent>(trigger)};
        s.steps = {Note("always")};
    });
    KV_Sequence& none = MakeSequence();
    EXPECT_TRUE(whileEnabled.HasTriggers());
    EXPECT_FALSE(none.HasTriggers());

    // A sequence not tied to being enabled registers in Start, so it needs this frame before it is
    // disabled.
    rt.Step();  // Start
    whileEnabled.SetEnabled(false);
    always.SetEnabled(false);
    trigger.Raise();
    rt.Step();
    EXPECT_EQ(log, Log{"always"});

    whileEnabled.SetEnabled(true);
    trigger.Raise();
    rt.Step();
    // Enabling registers the first sequence again, behind the one that stayed registered, so its
    // label comes last.
    EXPECT_EQ(log, (Log{"always", "always", "while enabled"}));

    engine::Destroy(&always.GetGameObject());
    rt.Step();
    // Destruction removes the handler of the sequence that listened while disabled; the one left
    // belongs to the enabled sequence.
    EXPECT_EQ(trigger.HandlerCount(), 1u);
}

TEST_F(Sequences, RunningSequenceAllocatesNothingPerFrame) {
    if (!engine::detail::kRoutineFramesPooled)
        GTEST_SKIP() << "routine frames come from the heap in this build";
    int events = 0;
    KV_Sequence& inner = MakeSequence(
        [&](KV_Sequence& s) {
            s.useUnscaledTime = true;
            s.steps = {Make(Type::Delay, 0.05f), Make(Type::Delay, 0.05f)};
        },
        "Inner");
    KV_Sequence& sequence = MakeSequence([&](KV_Sequence& s) {
        s.useUnscaledTime = true;
        // Each round takes about 0.05 seconds for the event, a frame for the nested step and 0.1
        // inside it. Twenty rounds come to roughly 3.3 seconds, within the 4 stepped below.
        for (int i = 0; i < 20; ++i) {
            Step count = Make(Type::Event, 0.05f);
            count.onStep.AddListener([&events] { ++events; });
            s.steps.push_back(std::move(count));
            s.steps.push_back(Nested(inner));
        }
    });
    // A first whole run leaves routine frames of every size to take again.
    sequence.Play();
    rt.StepSeconds(4.0);
    ASSERT_EQ(sequence.Playing(), 0);

    // Counting starts after the warm-up run, so what the first run had to allocate is left out.
    testing_support::AllocationCounter counter;
    sequence.Play();
    rt.StepSeconds(4.0);
    EXPECT_EQ(counter.Count(), 0) << "last size " << counter.LastSize();
    // Twenty events from each of two runs. This shows that the measured run really played through,
    // as an idle one would also allocate nothing.
    EXPECT_EQ(events, 40);
}

}  // namespace
