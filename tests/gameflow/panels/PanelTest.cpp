/*
 * Drives panels, and the queue that shows them one after another, through a small scene, and
 * checks what ran and in what order. Panel hooks, listeners and sequence steps append to one
 * shared log, so comparing the whole log also shows that nothing else wrote to it. The helpers
 * build panels and sequences on inactive objects and activate them once they are wired. Time
 * passes only when a test steps the runtime, so whatever is logged before a step happened inside
 * the call itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "framework/animation/KV_UtilityAnimations.h"
#include "framework/sequences/KV_Sequence.h"
#include "gameflow/panels/KV_UI_Panel.h"
#include "gameflow/panels/KV_UI_PanelQueue.h"
#include "tests/support/UiTestKit.h"

namespace {

using Kelvane::UI::KV_UI_Panel;
using Kelvane::UI::KV_UI_PanelQueue;
using Kelvane::Utility::KV_Sequence;
using Kelvane::Utility::KV_UtilityAnimations;
using Kelvane::Utility::UtilityAnimationMode;
using Mode = KV_UI_Panel::Mode;
using Log = std::vector<std::string>;

// A panel class whose hooks write "<name>.open" / "<name>.close"; a test may
// give it more to do when it opens.
class ProbePanel : public KV_UI_Panel {
  public:
    // Keeps a pointer to the log, not a copy, so the log must outlive the panel.
    ProbePanel(Log& log, std::string name) : log_(&log), name_(std::move(name)) {}

    // Runs inside the open hook, after the ".open" entry is written. A close made from here is
    // therefore logged after the open it interrupts.
    std::function<void()> whenOpening;

  protected:
    void OnOpen() override {
        log_->push_back(name_ + ".open");
        if (whenOpening) whenOpening();
    }
    void OnClose() override { log_->push_back(name_ + ".close"); }

  private:
    Log* log_;
    std::string name_;
};

// Logs when its object is enabled, with what `note` says then.
class EnableProbe : public engine::Behaviour {
  public:
    // `note` must hold a callable, since it is called without a check.
    explicit EnableProbe(std::function<void()> note) : note_(std::move(note)) {}

  protected:
    void OnEnable() override { note_(); }

  private:
    std::function<void()> note_;
};

class Panels : public testing::Test {
  protected:
    // A panel on a new object, wired by `wire` before the object wakes.
    ProbePanel& MakePanel(const std::string& name,
                          const std::function<void(ProbePanel&)>& wire = {}) {
        engine::GameObject& object = rt.MakeObject(name);
        // An active object would wake the component as soon as it is added, before `wire` had set
        // its fields. A request event set by `wire` has to be there when the panel is enabled, as
        // that is when it starts listening.
        object.SetActive(false);
        auto& panel = object.AddComponent<ProbePanel>(log, name);
        if (wire) wire(panel);
        object.SetActive(true);
        return panel;
    }

    // A sequence on its own object whose steps the test sets.
    KV_Sequence& MakeSequence(const std::string& name, std::vector<KV_Sequence::Step> steps) {
        engine::GameObject& object = rt.MakeObject(name);
        object.SetActive(false);
        auto& sequence = object.AddComponent<KV_Sequence>();
        // Lets the sequence run on while the time scale is 0.
        sequence.useUnscaledTime = true;
        sequence.steps = std::move(steps);
        object.SetActive(true);
        return sequence;
    }

    static KV_Sequence::Step StepOf(KV_Sequence::Step::Type type, float delay = 0.0f) {
        KV_Sequence::Step step;
        step.type = type;
        step.delay.value = delay;
        return step;
    }
    // A step that writes `label` to the log when it fires, after `delay` seconds. The listener
    // captures the fixture, so the step must not outlive the test.
    KV_Sequence::Step Note(std::string label, float delay = 0.0f) {
        KV_Sequence::Step step = StepOf(KV_Sequence::Step::Type::Event, delay);
        step.onStep.AddListener([this, label = std::move(label)] { log.push_back(label); });
        return step;
    }
    // A step that plays one animation on one object; popping in also activates an inactive object.
    static KV_Sequence::Step Pop(KV_UtilityAnimations& animations, UtilityAnimationMode mode) {
        KV_Sequence::Step step = StepOf(KV_Sequence::Step::Type::UtilityAnimations);
        step.animationObjects = {{engine::Ref<KV_UtilityAnimations>(animations), mode}};
        return step;
    }

    // The content of a panel: an inactive object that pops in and out.
    KV_UtilityAnimations& MakeContent(const std::string& name) {
        engine::GameObject& object = rt.MakeObject(name);
        object.SetActive(false);
        return object.AddComponent<KV_UtilityAnimations>();
    }

    // The queue is already awake when it receives its panels. That is fine here because each test
    // starts it with PlayQueue() afterwards.
    KV_UI_PanelQueue& MakeQueue(std::vector<engine::Ref<KV_UI_Panel>> panels) {
        auto& queue = rt.Spawn<KV_UI_PanelQueue>("Queue");
        queue.panels = std::move(panels);
        return queue;
    }

    // Declared before `rt` so that it is destroyed after it. The panels point into this log and
    // could still write to it while the scene is torn down.
    Log log;
    testing_support::UiRuntime rt;
};

// The panel has content, a sequence and an onOpen listener wired, but openCloseMode is left alone.
// Just the hooks and the OnPanelOpen and OnPanelClose callbacks may run, and the frames stepped
// give a sequence started by mistake time to show up in the log.
TEST_F(Panels, PanelWithoutModesOnlyRunsItsHooksAndListeners) {
    KV_UtilityAnimations& content = MakeContent("Content");
    KV_Sequence& sequence = MakeSequence("Open", {Note("sequence")});
    ProbePanel& panel = MakePanel("P", [&](ProbePanel& p) {
        p.openCloseAnimations = {engine::Ref<KV_UtilityAnimations>(content)};
        p.openSequence = engine::Ref<KV_Sequence>(sequence);
        p.onOpen.AddListener([&] { log.push_back("onOpen"); });
    });
    engine::Connection opened = panel.OnPanelOpen().Connect(
        engine::Delegate<>::Lambda(nullptr, [&] { log.push_back("OnPanelOpen"); }));
    engine::Connection closed = panel.OnPanelClose().Connect(
        engine::Delegate<>::Lambda(nullptr, [&] { log.push_back("OnPanelClose"); }));
    panel.Open();
    panel.Close();
    rt.StepFrames(30);
    EXPECT_EQ(log, (Log{"P.open", "OnPanelOpen", "P.close", "OnPanelClose"}));
    EXPECT_FALSE(content.GetGameObject().ActiveSelf());
}

TEST_F(Panels, OpenRunsHookListenersAnimationsSequenceThenCallbacks) {
    KV_Sequence& openSequence = MakeSequence("Open", {Note("sequence step")});
    KV_UtilityAnimations& content = MakeContent("Content");
    content.GetGameObject().AddComponent<EnableProbe>([&] {
        log.push_back("content shown, sequence playing " + std::to_string(openSequence.Playing()));
    });
    ProbePanel& panel = MakePanel("P", [&](ProbePanel& p) {
        p.openCloseMode = Mode::Sequences | Mode::Animations | Mode::Events;
        // The empty reference comes first on purpose: it must be skipped without keeping the
        // content behind it from being shown.
        p.openCloseAnimations = {{}, engine::Ref<KV_UtilityAnimations>(content)};
        p.openSequence = engine::Ref<KV_Sequence>(openSequence);
        p.onOpen.AddListener([&] {
            log.push_back("onOpen, sequence playing " + std::to_string(openSequence.Playing()));
        });
    });
    engine::Connection opened = panel.OnPanelOpen().Connect(
        engine::Delegate<>::Lambda(nullptr, [&] { log.push_back("OnPanelOpen"); }));
    panel.Open();
    rt.Step();
    // Playing() places the start of the sequence: it is 0 when the content is shown and 1 in the
    // onOpen listener, so the sequence starts between the two. The OnPanelOpen callback comes
    // before all of them, straight after the hook.
    EXPECT_EQ(log, (Log{"P.open", "OnPanelOpen", "content shown, sequence playing 0",
                        "onOpen, sequence playing 1", "sequence step"}));
}

TEST_F(Panels, OpensAndClosesThroughItsSequences) {
    KV_UtilityAnimations& content = MakeContent("Content");
    KV_Sequence& openSequence =
        MakeSequence("Open", {Pop(content, UtilityAnimationMode::PopIn), Note("opened")});
    KV_Sequence& closeSequence =
        MakeSequence("Close", {Pop(content, UtilityAnimationMode::PopOut), Note("closed")});
    ProbePanel& panel = MakePanel("P", [&](ProbePanel& p) {
        // Without Mode::Animations the panel leaves the content alone, so its changes come from
        // the Pop steps of the two sequences.
        p.openCloseMode = Mode::Sequences;
        p.openSequence = engine::Ref<KV_Sequence>(openSequence);
        p.closeSequence = engine::Ref<KV_Sequence>(closeSequence);
    });
    panel.Open();
    rt.StepSeconds(0.5);
    EXPECT_TRUE(content.GetGameObject().ActiveSelf());
    panel.Close();
    rt.StepSeconds(0.5);
    EXPECT_FALSE(content.GetGameObject().ActiveSelf());
    EXPECT_EQ(log, (Log{"P.open", "opened", "P.close", "closed"}));
}

TEST_F(Panels, OpeningCutShortByACloseStillPlaysItsSequenceNextTime) {
    // The delay keeps this inner sequence waiting when the panel is closed three frames in.
    KV_Sequence& appear = MakeSequence("Appear", {Note("appeared", 0.5f)});
    KV_Sequence& openSequence = MakeSequence("Open", {StepOf(KV_Sequence::Step::Type::Sequence)});
    openSequence.steps[0].sequence = engine::Ref<KV_Sequence>(appear);
    ProbePanel& panel = MakePanel("P", [&](ProbePanel& p) {
        p.openCloseMode = Mode::Sequences;
        p.openSequence = engine::Ref<KV_Sequence>(openSequence);
    });
    panel.Open();
    rt.StepFrames(3);
    panel.Close();
    // Closing must stop the nested sequence along with the outer one. If either counted as still
    // playing, the second open could find it busy and skip it.
    EXPECT_EQ(appear.Playing(), 0);
    EXPECT_EQ(openSequence.Playing(), 0);
    panel.Open();
    // Longer than the 0.5 second delay. "appeared" must be logged once, by the second open, as the
    // first run was cut off before its step fired.
    rt.StepSeconds(0.6);
    EXPECT_EQ(log, (Log{"P.open", "P.close", "P.open", "appeared"}));
}

TEST_F(Panels, RequestsOpenCloseAndQueueOnlyWhileEnabled) {
    engine::BoolEvent openClose("OpenClose");
    engine::BoolEvent inQueue("InQueue");
    ProbePanel& panel = MakePanel("P", [&](ProbePanel& p) {
        p.openCloseRequest = engine::Ref<engine::BoolEvent>(openClose);
        p.openInQueueRequest = engine::Ref<engine::BoolEvent>(inQueue);
        // With this off, OpenInQueue() depends on the openInQueue flag, which the request below
        // sets.
        p.alwaysOpenInQueue = false;
    });
    openClose.Raise(true);
    openClose.Raise(false);
    inQueue.Raise(true);
    EXPECT_EQ(log, (Log{"P.open", "P.close"}));
    EXPECT_TRUE(panel.OpenInQueue());

    panel.SetEnabled(false);
    openClose.Raise(true);
    inQueue.Raise(false);
    EXPECT_EQ(log.size(), 2u);
    // Still true from the request made while enabled, as the later false was not heard.
    EXPECT_TRUE(panel.openInQueue);
    // The disabled panel has removed its handler from the event, rather than staying connected and
    // ignoring it.
    EXPECT_EQ(openClose.HandlerCount(), 0u);
}

TEST_F(Panels, QueueShowsWillingPanelsOneAfterAnotherWithARealTimePause) {
    // Game time stands still for the whole test, so the pause between panels can only end if the
    // queue measures it in real time.
    rt.Runtime().SetTimeScale(0.0f);
    ProbePanel& a = MakePanel("A");
    ProbePanel& b = MakePanel("B", [](ProbePanel& p) { p.alwaysOpenInQueue = false; });
    ProbePanel& c = MakePanel("C", [](ProbePanel& p) {
        p.alwaysOpenInQueue = false;
        p.openInQueue = true;
    });
    KV_UI_PanelQueue& queue = MakeQueue({a, b, c});
    queue.PlayQueue();
    EXPECT_EQ(queue.CurrentPanel(), &a);
    // However long A stays open, the queue waits for its close and not for a timer.
    rt.StepFrames(30);
    EXPECT_EQ(log, Log{"A.open"});

    a.Close();
    // At 0.15 seconds after the close the pause still runs and no panel is current. At 0.25
    // seconds C is open, and B has been passed over because it declined.
    rt.StepSeconds(0.15);
    EXPECT_EQ(log, (Log{"A.open", "A.close"}));
    EXPECT_EQ(queue.CurrentPanel(), nullptr);
    rt.StepSeconds(0.1);
    EXPECT_EQ(log, (Log{"A.open", "A.close", "C.open"}));
    EXPECT_EQ(queue.CurrentPanel(), &c);

    // Closes the current panel C. It was the last one, so the run ends there.
    queue.ProgressQueue();
    rt.StepSeconds(1.0);
    EXPECT_EQ(log, (Log{"A.open", "A.close", "C.open", "C.close"}));
    EXPECT_EQ(queue.CurrentPanel(), nullptr);
}

TEST_F(Panels, QueueWhosePanelsAllDeclineEndsWithoutOpeningAny) {
    ProbePanel& a = MakePanel("A", [](ProbePanel& p) { p.alwaysOpenInQueue = false; });
    ProbePanel& b = MakePanel("B", [](ProbePanel& p) { p.alwaysOpenInQueue = false; });
    KV_UI_PanelQueue& queue = MakeQueue({a, b});
    queue.PlayQueue();
    EXPECT_EQ(queue.CurrentPanel(), nullptr);
    // The run is already over, so asking it to move on must do nothing.
    queue.ProgressQueue();
    rt.StepFrames(5);
    EXPECT_TRUE(log.empty());
}

TEST_F(Panels, StoppedQueueLetsGoOfItsPanelClosingItOnlyWhenAsked) {
    ProbePanel& a = MakePanel("A");
    ProbePanel& b = MakePanel("B");
    KV_UI_PanelQueue& queue = MakeQueue({a, b});
    queue.PlayQueue();
    // By default stopping leaves A open. The close in the log comes from the test's own call
    // below, and B must not follow it.
    queue.StopQueue();
    EXPECT_EQ(queue.CurrentPanel(), nullptr);
    a.Close();  // no longer the queue's business
    rt.StepSeconds(1.0);
    EXPECT_EQ(log, (Log{"A.open", "A.close"}));

    log.clear();
    // The log comes out the same as before, but this time no one calls a.Close(): the close comes
    // from StopQueue() itself.
    queue.closeActivePanelOnStopQueue = true;
    queue.PlayQueue();
    queue.StopQueue();
    rt.StepSeconds(1.0);
    EXPECT_EQ(log, (Log{"A.open", "A.close"}));
}

TEST_F(Panels, PlayQueueDuringARunStartsOverFromTheFirstPanel) {
    ProbePanel& a = MakePanel("A");
    ProbePanel& b = MakePanel("B");
    KV_UI_PanelQueue& queue = MakeQueue({a, b});
    queue.PlayQueue();
    a.Close();
    rt.StepSeconds(0.5);
    EXPECT_EQ(queue.CurrentPanel(), &b);
    // Restarting opens A again at once and leaves B open. That is why the log has no "B.close"
    // between "B.open" and the second "A.open".
    queue.PlayQueue();
    EXPECT_EQ(queue.CurrentPanel(), &a);
    b.Close();  // let go of by the restart: the queue still waits on A
    rt.StepSeconds(0.5);
    EXPECT_EQ(queue.CurrentPanel(), &a);
    EXPECT_EQ(log, (Log{"A.open", "A.close", "B.open", "A.open", "B.close"}));
}

// A closes inside its open hook and B in its onOpen listener, two different points of the opening.
// In both cases the close arrives while the queue is still opening the panel, and it must not be
// missed, or the queue would wait forever.
TEST_F(Panels, PanelClosingItselfWhileOpeningLetsTheQueueGoOn) {
    ProbePanel& a = MakePanel("A");
    a.whenOpening = [&a] { a.Close(); };
    ProbePanel& b = MakePanel("B");
    // Needed for the onOpen listener to run at all; without this mode B would stay open.
    b.openCloseMode = Mode::Events;
    b.onOpen.AddListener([&b] { b.Close(); });
    ProbePanel& c = MakePanel("C");
    KV_UI_PanelQueue& queue = MakeQueue({a, b, c});
    queue.PlayQueue();
    rt.StepSeconds(0.5);
    EXPECT_EQ(log, (Log{"A.open", "A.close", "B.open", "B.close", "C.open"}));
    EXPECT_EQ(queue.CurrentPanel(), &c);
}

TEST_F(Panels, PanelDestroyedWhileTheQueueWaitsOnItLetsTheQueueGoOn) {
    ProbePanel& a = MakePanel("A");
    ProbePanel& b = MakePanel("B");
    KV_UI_PanelQueue& queue = MakeQueue({a, b});
    queue.PlayQueue();
    // The panel goes away without Close() being called. The queue has to notice the loss by
    // itself, and `a` must not be used after this.
    engine::Destroy(&a.GetGameObject());
    rt.StepSeconds(0.5);
    EXPECT_EQ(queue.CurrentPanel(), &b);
}

}  // namespace
