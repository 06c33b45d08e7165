// The tutorial's steps on the overlay the scene builder makes, without a
// board: when steps show and end, what the overlay keeps between them, and
// the letter-by-letter typing of the description.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/TutorialBuilder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Graphic.h"
#include "gameflow/widgets/KV_HoledRawImage.h"
#include "puzzle/input/InputControllerMode.h"
#include "puzzle/tutorial/KV_TextReaderAnimation.h"
#include "puzzle/tutorial/Tutorial.h"
#include "tests/support/UiTestKit.h"

namespace {

using engine::Input;
using engine::Vector2;
using Step = Tutorial::Step;
using Mode = InputControllerMode;

// Plays hand-made steps on a built overlay and reads the outcome from the input mode requests, the
// active flags of the overlay's objects and the label's count of visible characters. The usual
// order is to build, assign the steps, call PlayTutorial and then move frames and input by hand,
// as nothing advances between calls. A step requests its input mode when it shows, so steps given
// different modes can be told apart and timed by their requests. The typing tests drive the text
// animation alone on a single label, and the last test checks the first level's layout at several
// screen sizes.
constexpr double kFrame = testing_support::TestRuntime::kFrame;

// The built overlay and its tutorial, with each input mode request written
// down with the game time it came at.
struct Overlay {
    struct Request {
        Mode mode;
        double time;
    };

    // The initialisers run in the order the fields are declared: the runtime first, then the
    // event, which the overlay is built on, and then the connection that listens to it. A field
    // moved above one it uses would read it before it exists.
    Overlay()
        : modeEvent(*engine::AssetDatabase::Current().Create<InputControllerModeEvent>("Input")),
          overlay(Build(modeEvent)),
          tutorial(*overlay.tutorial),
          listening(modeEvent.Connect(
              InputControllerModeEvent::Handler::Lambda(this, [this](const Mode& mode) {
                  requests.push_back({mode, engine::Time::ScaledTime()});
              }))) {
        tutorial.onComplete.AddListener([this] { ++completions; });
        // One frame lets the tutorial start before a test assigns its steps and plays it.
        rt.Step();
    }

    // Static because it runs in the initialiser list, while the Overlay is still under
    // construction. Only the input mode event is wired; the other assets stay unset.
    static app::TutorialOverlay Build(InputControllerModeEvent& event) {
        app::TutorialAssets assets;
        assets.inputModeEvent = &event;
        return app::TutorialBuilder(assets).Build();
    }

    // A step that shows nothing and lets the board do `mode`.
    static Step Plain(Mode mode, Step::ContinueMode end = Step::ContinueMode::Tap) {
        // The spawn mode keeps its default, which shows the step as soon as the one before it
        // ends. Tests that need a wait set it themselves.
        Step step;
        step.inputMode = mode;
        step.continueMode = end;
        return step;
    }

    // The game time of the first request for `mode`, -1 without one.
    double TimeOf(Mode mode) const {
        // A mode requested by two steps gives the time of the earlier one, so a test that times a
        // step gives it a mode of its own.
        for (const Request& r : requests)
            if (r.mode == mode) return r.time;
        return -1.0;
    }
    bool BackgroundShown() const { return overlay.background->GetGameObject().ActiveSelf(); }

    // Press and release each get their own frame, so the tutorial sees the finger go down and then
    // up. Two frames have passed when this returns.
    void Tap() {
        Input::MousePress(Vector2(540.0f, 900.0f));
        rt.Step();
        Input::MouseRelease(Vector2(540.0f, 900.0f));
        rt.Step();
    }

    testing_support::UiRuntime rt;
    engine::LogCapture log;
    InputControllerModeEvent& modeEvent;
    app::TutorialOverlay overlay;
    Tutorial& tutorial;
    std::vector<Request> requests;
    // Declared after the requests its handler writes to, so it is destroyed before them.
    engine::Connection listening;
    int completions = 0;
};

TEST(Tutorial, TimerStepShowsTwoSecondsOfGameTimeAfterTheStepBeforeEnded) {
    Overlay o;
    Step first = Overlay::Plain(Mode::DragOnly, Step::ContinueMode::Timer);
    first.continueTimer = 0.5f;
    Step second = Overlay::Plain(Mode::TapOnly);
    second.spawnMode = Step::SpawnMode::Timer;
    second.spawnTimer = 2.0f;
    o.tutorial.steps = {first, second};
    // Half speed: two seconds of game time are four of real time.
    engine::Time::SetTimeScale(0.5f);
    o.tutorial.PlayTutorial();
    // Eight real seconds at half speed are four of game time, enough for the 0.5 and 2 second
    // timers, which need 2.5 together.
    o.rt.StepSeconds(8.0);

    // The first step's timer counts from its mode request, so it ends half a game second later.
    const double ended = o.TimeOf(Mode::DragOnly) + 0.5;
    const double shown = o.TimeOf(Mode::TapOnly);
    // Rules out the -1 that stands for no request, so the bounds below compare real times.
    ASSERT_GT(shown, 0.0);
    EXPECT_GT(shown, ended + 2.0);
    // Timers are checked once a frame, so the step shows a little late. At half speed a frame adds
    // half of kFrame to game time, which makes this margin four frames. Timers on real time would
    // show the step after about 1.25 game seconds and fail the lower bound.
    EXPECT_LT(shown, ended + 2.0 + 2 * kFrame);
}

TEST(Tutorial, TapStepIgnoresTheReleaseOfAFingerDownBeforeItShowed) {
    Overlay o;
    Step hold = Overlay::Plain(Mode::DragOnly, Step::ContinueMode::Timer);
    hold.continueTimer = 0.2f;
    o.tutorial.steps = {hold, Overlay::Plain(Mode::TapOnly)};
    o.tutorial.PlayTutorial();
    // The finger goes down during the 0.2 second step and is still down when the tap step shows,
    // as 0.5 seconds pass before the release.
    Input::MousePress(Vector2(540.0f, 900.0f));
    o.rt.StepSeconds(0.5);
    ASSERT_EQ(o.tutorial.CurrentStep(), 1);

    Input::MouseRelease(Vector2(540.0f, 900.0f));
    o.rt.StepFrames(3);
    EXPECT_FALSE(o.tutorial.Completed()) << "the held finger's release is no tap";
    o.Tap();
    EXPECT_TRUE(o.tutorial.Completed());
}

TEST(Tutorial, StepWithoutDescriptionShowsItsObjectsAtOnceAndOneWithWaitsForTheTyping) {
    Overlay o;
    engine::GameObject& hint = o.rt.MakeObject("Hint");
    hint.SetActive(false);
    Step silent = Overlay::Plain(Mode::Enabled);
    silent.toActivate = {&hint};
    // The copy keeps the same hint object, so the two steps differ only in the description.
    Step typed = silent;
    typed.description = std::string(50, 'x');  // a second at 50 a second
    o.tutorial.steps = {silent, typed};

    o.tutorial.PlayTutorial();
    EXPECT_TRUE(hint.ActiveSelf()) << "shown inside the call";
    EXPECT_EQ(o.requests.back().mode, Mode::Enabled);

    o.Tap();
    EXPECT_EQ(o.tutorial.CurrentStep(), 1);
    EXPECT_FALSE(hint.ActiveSelf()) << "off at its step's end, on again after the typing";
    // Fifty characters take one second, so the checks at about 0.9 and 1.1 seconds fall on either
    // side of the end of the typing.
    o.rt.StepSeconds(0.9);
    EXPECT_FALSE(hint.ActiveSelf());
    EXPECT_LT(o.overlay.descriptionText->maxVisibleCharacters, 50);
    o.rt.StepSeconds(0.2);
    EXPECT_TRUE(hint.ActiveSelf());
    EXPECT_EQ(o.overlay.descriptionText->maxVisibleCharacters, 50);
}

TEST(Tutorial, OverlayStaysBetweenInstantStepsAndGoesBeforeAWaitingStepAndAfterTheLast) {
    Overlay o;
    Step a = Overlay::Plain(Mode::Disabled);
    a.background = true;
    Step b = a;
    Step c = a;
    c.spawnMode = Step::SpawnMode::Timer;
    c.spawnTimer = 3.0f;
    o.tutorial.steps = {a, b, c};
    o.tutorial.PlayTutorial();
    o.rt.StepSeconds(0.5);
    ASSERT_TRUE(o.BackgroundShown());

    o.Tap();  // a to b
    ASSERT_EQ(o.tutorial.CurrentStep(), 1);
    // Checked on each frame, because an overlay that went away and came back within the second
    // would pass a single check at the end.
    for (int i = 0; i < 60; ++i) {
        o.rt.Step();
        ASSERT_TRUE(o.BackgroundShown()) << "frame " << i;
    }
    o.Tap();  // b ends, c waits three seconds
    o.rt.StepSeconds(0.5);
    // The index moves on when the step before ends, not when the new step shows, so it is already
    // 2 while the timer still runs.
    EXPECT_EQ(o.tutorial.CurrentStep(), 2);
    EXPECT_FALSE(o.BackgroundShown());
    // With the half second above this makes 3.5 seconds, past the 3 second wait.
    o.rt.StepSeconds(3.0);
    EXPECT_TRUE(o.BackgroundShown());
    o.Tap();  // c, the last, ends
    o.rt.StepSeconds(0.5);
    EXPECT_TRUE(o.tutorial.Completed());
    EXPECT_FALSE(o.BackgroundShown());
}

TEST(Tutorial, AStepShownWhileTheOverlayPopsOutBringsItBack) {
    Overlay o;
    engine::VoidEvent trigger("Trigger");
    Step a = Overlay::Plain(Mode::Disabled);
    a.background = true;
    Step b = a;
    b.spawnMode = Step::SpawnMode::Event;
    b.spawnTrigger = &trigger;
    o.tutorial.steps = {a, b};
    o.tutorial.PlayTutorial();
    o.rt.StepSeconds(0.5);
    o.Tap();  // the overlay starts to pop out
    // Raised with no frame in between, so the pop-out has begun but not finished. The full second
    // that follows gives a pop-out left running time to hide the background again.
    trigger.Raise();
    o.rt.StepSeconds(1.0);
    EXPECT_EQ(o.tutorial.CurrentStep(), 1);
    EXPECT_TRUE(o.BackgroundShown());
}

TEST(Tutorial, EventStepsHearTriggersOfAnyTypeAndOnlyWhileTheyWait) {
    Overlay o;
    engine::IntEvent spawn("Spawn");
    engine::BoolEvent end("End");
    Step step = Overlay::Plain(Mode::TapOnly, Step::ContinueMode::Event);
    step.spawnMode = Step::SpawnMode::Event;
    step.spawnTrigger = &spawn;
    step.continueTrigger = &end;
    o.tutorial.steps = {step};
    o.tutorial.PlayTutorial();
    // An early raise is not remembered either: the step must still be open after the tap below.
    end.Raise(true);  // not yet shown: not heard
    o.rt.StepFrames(3);
    EXPECT_EQ(o.TimeOf(Mode::TapOnly), -1.0);
    spawn.Raise(7);
    o.rt.StepFrames(3);
    EXPECT_GT(o.TimeOf(Mode::TapOnly), 0.0);
    o.Tap();
    EXPECT_FALSE(o.tutorial.Completed()) << "a tap does not end an event step";
    // The value raised does not matter; false ends the step just as true would.
    end.Raise(false);
    o.rt.Step();
    EXPECT_TRUE(o.tutorial.Completed());
    // The tutorial must let go of each trigger once it is done with it, or a later raise would
    // reach a finished tutorial.
    EXPECT_EQ(spawn.HandlerCount(), 0u);
    EXPECT_EQ(end.HandlerCount(), 0u);
}

TEST(Tutorial, MissingTriggerIsReportedAndDoesNotHoldTheTutorial) {
    Overlay o;
    Step step = Overlay::Plain(Mode::TapOnly, Step::ContinueMode::Event);
    step.spawnMode = Step::SpawnMode::Event;
    o.tutorial.steps = {step};
    o.tutorial.PlayTutorial();
    o.rt.StepFrames(2);
    // A missing trigger counts as already raised, both for showing the step and for ending it, so
    // two frames are enough to complete.
    EXPECT_TRUE(o.tutorial.Completed());
    EXPECT_EQ(o.log.CountContaining(engine::LogType::Error, "spawn trigger that is missing"), 1);
    EXPECT_EQ(o.log.CountContaining(engine::LogType::Error, "continue trigger that is missing"), 1);
}

TEST(Tutorial, PlayTutorialOnceCompletedOrWhileRunningDoesNothing) {
    Overlay o;
    o.tutorial.steps = {Overlay::Plain(Mode::DragOnly)};
    o.tutorial.PlayTutorial();
    o.tutorial.PlayTutorial();
    o.Tap();
    ASSERT_TRUE(o.tutorial.Completed());
    EXPECT_EQ(o.completions, 1);
    // Counted after completion, so that any request made as the tutorial ends is already included
    // and a replay would show as growth.
    const std::size_t requests = o.requests.size();

    o.tutorial.PlayTutorial();
    o.rt.StepFrames(3);
    EXPECT_EQ(o.requests.size(), requests);
    EXPECT_EQ(o.completions, 1);
}

TEST(Tutorial, SurvivingTutorialLeavesTheLevelObject) {
    testing_support::UiRuntime rt;
    engine::GameObject& level = rt.MakeObject("Level");
    app::TutorialOverlay overlay = app::TutorialBuilder({}).Build(&level.GetTransform());
    // Set before PlayTutorial, as the call itself takes the tutorial out of its parent.
    overlay.tutorial->surviveLevel = true;
    overlay.tutorial->steps = {Overlay::Plain(Mode::Enabled)};
    rt.Step();
    overlay.tutorial->PlayTutorial();
    EXPECT_EQ(overlay.tutorial->GetTransform().Parent(), nullptr);
    // Destroying the level takes its children with it, so the tutorial lives on only because it
    // was detached. The frames that follow let the destruction happen before the check.
    engine::Destroy(&level);
    rt.StepFrames(2);
    ASSERT_TRUE(overlay.tutorial);
    EXPECT_TRUE(overlay.tutorial->Running());
}

TEST(Tutorial, TheLastOneStartedOrPlayedIsCurrentAndOnlyItsOwnEndClearsIt) {
    testing_support::UiRuntime rt;
    app::TutorialOverlay first = app::TutorialBuilder({}).Build(nullptr, "First");
    app::TutorialOverlay second = app::TutorialBuilder({}).Build(nullptr, "Second");
    app::TutorialOverlay unsaved = app::TutorialBuilder({}).Build(nullptr, "Unsaved");
    // Set before the first frame, in which the tutorials start, or this one, built last, would
    // become the current one.
    unsaved.tutorial->dontSave = true;
    EXPECT_EQ(Tutorial::Current(), nullptr) << "none before any starts";
    rt.Step();
    EXPECT_EQ(Tutorial::Current(), second.tutorial.Get()) << "started last of those saved";

    first.tutorial->PlayTutorial();
    EXPECT_EQ(Tutorial::Current(), first.tutorial.Get());
    unsaved.tutorial->PlayTutorial();
    EXPECT_EQ(Tutorial::Current(), first.tutorial.Get());
    // Neither of these two is current, so their end must leave the first in place.
    engine::Destroy(&second.tutorial->GetGameObject());
    engine::Destroy(&unsaved.tutorial->GetGameObject());
    rt.Step();
    EXPECT_EQ(Tutorial::Current(), first.tutorial.Get());
    engine::Destroy(&first.tutorial->GetGameObject());
    rt.Step();
    EXPECT_EQ(Tutorial::Current(), nullptr);
}

// Typing --------------------------------------------------------------------

struct Reader {
    explicit Reader(std::string text) {
        engine::GameObject& object = rt.MakeObject("Text");
        // Inactive while it is put together, so that the animation is first enabled with the label
        // and its text already there. The animation is given no label and must find the one on its
        // own object.
        object.SetActive(false);
        label = &object.AddComponent<engine::ui::Text>();
        label->text = std::move(text);
        reader = &object.AddComponent<Kelvane::Utility::KV_TextReaderAnimation>();
        object.SetActive(true);
    }
    testing_support::UiRuntime rt;
    engine::ui::Text* label = nullptr;
    Kelvane::Utility::KV_TextReaderAnimation* reader = nullptr;
};

TEST(KV_TextReaderAnimation, HundredAndTwentyCharactersAtFiftyAreShownAfterTwoPointFourSeconds) {
    Reader r(std::string(120, 'a'));
    EXPECT_EQ(r.label->maxVisibleCharacters, 0) << "hidden when enabled";
    EXPECT_EQ(r.reader->text.Get(), r.label) << "its own object's label";
    const engine::RoutineHandle typing = r.reader->PlayAnimation();
    r.rt.StepSeconds(1.0);
    EXPECT_NEAR(r.label->maxVisibleCharacters, 50, 1);
    // 2.3 seconds in, about 115 of the 120 characters are shown. The next step passes 2.4 seconds,
    // with two frames to spare for rounding to whole frames.
    r.rt.StepSeconds(1.3);
    EXPECT_LT(r.label->maxVisibleCharacters, 120);
    EXPECT_TRUE(typing.IsRunning());
    r.rt.StepSeconds(0.1 + 2 * kFrame);
    EXPECT_EQ(r.label->maxVisibleCharacters, 120);
    EXPECT_FALSE(typing.IsRunning());
}

// The count in shownAtOnce is compared only for cases that end at once; for the others the typing
// is checked after a second.
struct TypingCase {
    const char* name;
    std::string text;
    float speed;
    int32_t shownAtOnce;  // visible right after PlayAnimation
    bool endsAtOnce;
};

TEST(KV_TextReaderAnimation, CountsCharactersNotBytesAndNeverHangs) {
    const TypingCase cases[] = {
        {"empty text", "", 50.0f, 0, true},
        // Four characters in seven bytes.
        {"accented text", "\xC3\xA9t\xC3\xA9!", 50.0f, 0, false},
        {"speed zero shows all", "abc", 0.0f, 3, true},
        {"negative speed shows all", "abc", -5.0f, 3, true},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reader r(c.text);
        r.reader->textSpeed = Kelvane::KV_AtomFloatReference(c.speed);
        r.rt.Step();
        // With nothing to type, or a speed that is not positive, the routine must be over when the
        // call returns. Dividing by such a speed would give a wait that never ends or makes no
        // sense.
        const engine::RoutineHandle typing = r.reader->PlayAnimation();
        EXPECT_EQ(typing.IsRunning(), !c.endsAtOnce);
        if (c.endsAtOnce) {
            EXPECT_EQ(r.label->maxVisibleCharacters, c.shownAtOnce);
        }
        r.rt.StepSeconds(1.0);
        EXPECT_EQ(r.label->maxVisibleCharacters, engine::CharacterCount(c.text));
        EXPECT_EQ(r.label->VisibleText(), c.text);
    }
    // Three characters here take five bytes; a cut by bytes would stop after the first two
    // characters. A count past the end gives the whole text.
    EXPECT_EQ(engine::FirstCharacters("\xC3\xA9t\xC3\xA9!", 3), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(engine::FirstCharacters("abc", 0), "");
    EXPECT_EQ(engine::FirstCharacters("abc", 9), "abc");
}

// The steps are placed for the 1080 x 1920 phone screen; on a screen of
// another size (a desktop window) the overlay scales as a whole, so the
// hole over the piece stays where a tap scaled to that screen lands.
TEST(TutorialOverlay, KeepsThePhoneLayoutOnAScreenOfAnotherSize) {
    struct Case {
        int32_t width, height;
    };
    for (const Case c : {Case{1080, 1920}, Case{540, 960}, Case{360, 640}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        testing_support::UiRuntime rt;
        // Set before the overlay is built, so the layout is made for this screen size.
        engine::Screen::SetResolution(c.width, c.height);
        const app::TutorialOverlay overlay = app::TutorialBuilder({}).Build();
        const std::vector<Step> steps = app::TutorialBuilder::FirstLevelSteps(overlay, {});
        ASSERT_GE(steps.size(), 2u);
        const engine::ui::RectTransform* piece = steps[1].maskPoint.Get();
        ASSERT_NE(piece, nullptr);
        // The sizes share one shape, 9 by 16, so the scale from the width serves the height too.
        // At 540 x 960 it is 0.5: the hole's centre lies at (270, 672) and its width is 180.
        const float scale = static_cast<float>(c.width) / 1080.0f;
        const engine::Rect shown = piece->WorldRect();
        EXPECT_NEAR(shown.Center().x, 540.0f * scale, 0.01f);
        EXPECT_NEAR(shown.Center().y, 1344.0f * scale, 0.01f);
        EXPECT_NEAR(shown.width, 360.0f * scale, 0.01f);
    }
}

}  // namespace
