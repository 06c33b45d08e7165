/*
 * Checks the popup animations of KV_UtilityAnimations by stepping unscaled time in frames of
 * kFrame and reading the transform, alpha, active state and callbacks in between. Make builds an
 * inactive object, the test sets its fields, and Show or a PopIn wakes it; setting fields after
 * that is too late for the pop-in that activation starts. Most tests count frames against the half
 * second duration that Make sets. The later part covers pop-outs with nothing to animate, which
 * still have to deactivate the object and call back once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/animation/KV_UtilityAnimations.h"
#include "tests/support/CaseName.h"
#include "tests/support/NearExpect.h"
#include "tests/support/UiTestKit.h"

namespace {

using engine::Vector3;
using Kelvane::Utility::Animation;
using Kelvane::Utility::AnimationElement;
using Kelvane::Utility::AnimationMode;
using Kelvane::Utility::AnimationType;
using Kelvane::Utility::KV_UtilityAnimations;
using Kelvane::Utility::KV_UtilityAnimationsExtensions;
using Kelvane::Utility::PopOptions;
using testing_support::ExpectNear;

// Frames of an eighth of a second add up to exact binary times.
constexpr double kFrame = 0.125;

// A runtime whose game time stands still (time scale 0, as behind an ad):
// everything here must move on unscaled time all the same.
class UtilityAnimations : public testing::Test {
  protected:
    UtilityAnimations() { rt.Runtime().SetTimeScale(0.0f); }

    // An inactive object with the animations component (and what `parts`
    // adds first), so the test sets the fields before it wakes; Show
    // activates it.
    KV_UtilityAnimations& Make(const std::function<void(engine::GameObject&)>& parts = {}) {
        engine::GameObject& object = rt.MakeObject("Popup");
        object.SetActive(false);
        if (parts) parts(object);
        auto& animations = object.AddComponent<KV_UtilityAnimations>();
        // Half a second is four frames of kFrame. With the linear easing set below, a value going
        // from zero to one moves by 0.25 a frame, and the expected numbers in the tests rest on
        // that.
        animations.SetDuration(0.5f);
        animations.popInEase = engine::Ease::Linear;
        animations.popOutEase = engine::Ease::Linear;
        return animations;
    }
    static void Show(KV_UtilityAnimations& animations) {
        animations.GetGameObject().SetActive(true);
    }
    static engine::ui::CanvasGroup& Group(KV_UtilityAnimations& animations) {
        // The pointer is not checked, so this is only for objects made with a CanvasGroup, for
        // example by passing WithGroup to Make.
        return *animations.GetComponent<engine::ui::CanvasGroup>();
    }
    static void WithGroup(engine::GameObject& object) {
        object.AddComponent<engine::ui::CanvasGroup>();
    }

    testing_support::UiRuntime rt;
    // Declared after rt because it is initialised from it; members are built in the order of
    // declaration.
    engine::TweenManager& tweens = rt.Runtime().Service<engine::TweenManager>();
};

TEST_F(UtilityAnimations, PopInScalesFromZeroToOneOnUnscaledTimeWhateverTheStartScale) {
    KV_UtilityAnimations& animations = Make();
    animations.GetTransform().SetLocalScale(Vector3(2, 2, 2));
    Show(animations);  // the enable pops in
    // The scale from before the pop-in is kept in startScale, yet the pop-in does not aim for it:
    // it runs from zero to one.
    EXPECT_EQ(animations.startScale, Vector3(2, 2, 2));
    ExpectNear(animations.GetTransform().LocalScale(), Vector3::zero);

    rt.Step(kFrame);
    ExpectNear(animations.GetTransform().LocalScale(), Vector3(0.25f, 0.25f, 0.25f));
    rt.StepFrames(3, kFrame);
    ExpectNear(animations.GetTransform().LocalScale(), Vector3::one);
    // Another half second shows that the scale holds and that no tween is left behind.
    rt.StepFrames(4, kFrame);
    ExpectNear(animations.GetTransform().LocalScale(), Vector3::one);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(UtilityAnimations, PopOutHidesAtOnceThenDeactivatesAndCallsBackBeforeTheCanvasGoes) {
    KV_UtilityAnimations& animations = Make([](engine::GameObject& o) {
        o.AddComponent<engine::ui::RectTransform>();
        o.AddComponent<engine::ui::Canvas>();
        WithGroup(o);
    });
    Show(animations);
    rt.StepFrames(4, kFrame);
    // Fetched up front so that the callback can look at the canvas at the moment it runs.
    // Deactivating the object does not destroy the component, so the pointer stays good.
    auto* canvas = animations.GetComponent<engine::ui::Canvas>();
    std::vector<std::string> seen;
    // The string records the state during the callback, which pins the order at the end of a
    // pop-out: deactivate, call back, then disable the canvas. The check after the frames could
    // not tell that order.
    animations.PopOut([&] {
        seen.push_back(std::string("active=") +
                       (animations.GetGameObject().ActiveSelf() ? "yes" : "no") +
                       " canvas=" + (canvas->Enabled() ? "on" : "off"));
    });
    // Interaction is switched off when the pop-out starts, not when it ends, so a popup on its way
    // out takes no more presses.
    EXPECT_FALSE(Group(animations).interactable);
    rt.StepFrames(2, kFrame);
    ExpectNear(animations.GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(seen.empty());
    rt.StepFrames(2, kFrame);
    EXPECT_EQ(seen, std::vector<std::string>{"active=no canvas=on"});
    EXPECT_FALSE(canvas->Enabled());

    // Showing again enables the canvas and gives interaction back.
    animations.PopIn();
    EXPECT_TRUE(animations.GetGameObject().ActiveSelf());
    EXPECT_TRUE(canvas->Enabled());
    // Interaction returns only when the pop-in has finished, four frames later.
    EXPECT_FALSE(Group(animations).interactable);
    rt.StepFrames(4, kFrame);
    EXPECT_TRUE(Group(animations).interactable);
}

TEST_F(UtilityAnimations, PopInOfAnInactiveObjectActivatesItAndCallsBackOnce) {
    KV_UtilityAnimations& animations = Make();
    int calls = 0;
    // Activating the object starts a pop-in of its own by default, so this checks that the
    // callback handed to PopIn is neither lost nor run twice.
    animations.PopIn([&] { ++calls; });
    EXPECT_TRUE(animations.GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(calls, 0);
    rt.StepFrames(4, kFrame);
    EXPECT_EQ(calls, 1);
    ExpectNear(animations.GetTransform().LocalScale(), Vector3::one);
    rt.StepFrames(8, kFrame);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilityAnimations, ResetBeforeAScalePopInClearsTheAlphaOfAFadingPopOut) {
    KV_UtilityAnimations& animations = Make(WithGroup);
    animations.popOutAnimation = PopOptions::Fade;
    Group(animations).alpha = 1.0f;
    Show(animations);
    // Showing clears the alpha as soon as the pop-out style is a fade, even though the pop-in is a
    // scale. The scale pop-in does not touch the alpha, so it is still zero once the scale has
    // reached one.
    EXPECT_FLOAT_EQ(Group(animations).alpha, 0.0f);
    rt.StepFrames(8, kFrame);
    EXPECT_FLOAT_EQ(Group(animations).alpha, 0.0f);
    ExpectNear(animations.GetTransform().LocalScale(), Vector3::one);
}

TEST_F(UtilityAnimations, FadePopInStartsFromTheCurrentAlpha) {
    KV_UtilityAnimations& animations = Make(WithGroup);
    animations.popInAnimation = PopOptions::Fade;
    Group(animations).alpha = 0.5f;
    Show(animations);
    // Unlike the scale pop-in, which jumps to zero first, the fade goes on from the alpha it
    // finds: from 0.5 to 1, so 0.75 after half the time.
    EXPECT_FLOAT_EQ(Group(animations).alpha, 0.5f);
    rt.StepFrames(2, kFrame);
    EXPECT_NEAR(Group(animations).alpha, 0.75f, 1e-5f);
    rt.StepFrames(2, kFrame);
    EXPECT_FLOAT_EQ(Group(animations).alpha, 1.0f);
}

TEST_F(UtilityAnimations, FadeTakesTheGraphicWithoutACanvasGroupAndNothingWithNeither) {
    KV_UtilityAnimations& image = Make([](engine::GameObject& o) {
        o.AddComponent<engine::ui::RectTransform>();
        o.AddComponent<engine::ui::Image>();
    });
    image.popInWhenEnabled = false;
    Show(image);
    int imageCalls = 0;
    // With no CanvasGroup on the object the fade drives the alpha of the graphic's colour.
    image.FadeOut([&] { ++imageCalls; });

    KV_UtilityAnimations& bare = Make();
    bare.popInWhenEnabled = false;
    Show(bare);
    int bareCalls = 0;
    bare.Fade(0.0f, engine::Ease::Linear, 0.0f, 0.0f, [&] { ++bareCalls; });
    bare.FadeIn([&] { ++bareCalls; });

    rt.StepFrames(8, kFrame);
    EXPECT_FLOAT_EQ(image.GetComponent<engine::ui::Image>()->color.a, 0.0f);
    EXPECT_EQ(imageCalls, 1);
    // With neither target no fade runs and the callback never comes, so code that waits for one
    // must not rely on a bare FadeIn or Fade. PopOut differs: it ends and calls back even when it
    // has nothing to fade.
    EXPECT_EQ(bareCalls, 0);
}

TEST_F(UtilityAnimations, FadeInAndOutReachesTheTopThenTheBottomThenCallsBack) {
    KV_UtilityAnimations& animations = Make(WithGroup);
    animations.popInWhenEnabled = false;
    Show(animations);
    // Different from both ends, so the values below can only come from the animation.
    Group(animations).alpha = 0.2f;
    int calls = 0;
    // The timeline is a delay of 0.25 s, a rise of 0.25 s to 0.9, a pause of 0.5 s and a fall of
    // 0.25 s to 0.1, which makes 1.25 s or ten frames. The callback belongs to the end of the
    // fall.
    animations.FadeInAndOut(0.1f, 0.9f, engine::Ease::Linear, 0.25f, 0.25f, 0.5f, [&] { ++calls; });
    rt.StepFrames(4, kFrame);  // the delay, then the rise
    EXPECT_FLOAT_EQ(Group(animations).alpha, 0.9f);
    rt.StepFrames(4, kFrame);  // the pause in between
    EXPECT_FLOAT_EQ(Group(animations).alpha, 0.9f);
    EXPECT_EQ(calls, 0);
    rt.StepFrames(2, kFrame);
    EXPECT_FLOAT_EQ(Group(animations).alpha, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilityAnimations, DurationNeverDropsBelowAHundredthOfASecond) {
    KV_UtilityAnimations& animations = Make();
    // NaN is listed because it compares false with everything: a clamp that only asks whether the
    // value is below the minimum would let it through.
    for (float asked : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        animations.SetDuration(asked);
        EXPECT_FLOAT_EQ(animations.Duration(), 0.01f) << asked;
    }
    animations.SetDuration(2.0f);
    EXPECT_FLOAT_EQ(animations.Duration(), 2.0f);
}

TEST_F(UtilityAnimations, CustomAnimationIndexOutOfRangeDoesNothing) {
    KV_UtilityAnimations& animations = Make();
    animations.popInWhenEnabled = false;
    animations.customAnimations.push_back(Animation{0.5f, {}});
    Show(animations);
    int calls = 0;
    // The list holds one animation, so only index 0 is valid. These are one below the range, the
    // first past the end and one far beyond it, each tried with and without a callback.
    for (int index : {-1, 1, 7}) {
        animations.PlayCustomAnimation(index);
        animations.PlayCustomAnimation(index, 0.25f, 0.0f, [&] { ++calls; });
    }
    // Checked before any frame runs, so a tween that was started and ended at once could not hide.
    // With no tween there is no completion, hence no callback.
    EXPECT_EQ(tweens.ActiveCount(), 0);
    rt.StepFrames(8, kFrame);
    EXPECT_EQ(calls, 0);
}

TEST_F(UtilityAnimations, CustomAnimationSetsFlaggedAxesAndTweensEachProperty) {
    KV_UtilityAnimations& animations = Make(WithGroup);
    animations.popInWhenEnabled = false;
    Show(animations);
    engine::Transform& t = animations.GetTransform();
    t.SetLocalPosition(Vector3(1, 2, 3));
    t.SetLocalScale(Vector3(2, 2, 2));
    Group(animations).alpha = 0.3f;

    // The braces below fill an AnimationElement in order: type, mode, axis flags, then start
    // vector, start float and start-from-current flag, the same three for the end, and the ease.
    // The 9s in the move sit on z, which is not flagged, so they must have no effect.
    Animation a;
    a.duration = 1.0f;
    // Move x and y by a relative offset from a relative start; z stays.
    a.elements.push_back({AnimationType::Move, AnimationMode::Relative,
                          AnimationElement::kAxisX | AnimationElement::kAxisY, Vector3(-1, 0, 9),
                          0.0f, false, Vector3(3, 4, 9), 0.0f, false, engine::Ease::Linear});
    // Two whole turns about z, from zero.
    a.elements.push_back({AnimationType::Rotate, AnimationMode::Absolute, AnimationElement::kAxisZ,
                          Vector3(), 0.0f, false, Vector3(0, 0, 720), 0.0f, false,
                          engine::Ease::Linear});
    // From the current scale to an absolute y only.
    a.elements.push_back({AnimationType::Scale, AnimationMode::Absolute, AnimationElement::kAxisY,
                          Vector3(), 0.0f, true, Vector3(0, 5, 0), 0.0f, false,
                          engine::Ease::Linear});
    // The fade ends at its float value; endToCurrent does not apply to it.
    a.elements.push_back({AnimationType::Fade, AnimationMode::Absolute, 0, Vector3(), 1.0f, false,
                          Vector3(), 0.0f, true, engine::Ease::Linear});
    int calls = 0;
    animations.PlayCustomAnimation(a, 0.0f, 0.0f, [&] { ++calls; });
    // The start is applied at once, before any frame: x = 1 - 1 = 0 and y = 2 + 0 = 2, while z
    // keeps its 3. The alpha likewise jumps from 0.3 to its start of 1.
    ExpectNear(t.LocalPosition(), Vector3(0, 2, 3));
    EXPECT_FLOAT_EQ(Group(animations).alpha, 1.0f);

    rt.Step(kFrame);  // an eighth: a quarter turn
    // 720 * 0.125 = 90 degrees. It is checked during the run because after two whole turns the
    // rotation looks the same as at the start.
    ExpectNear(t.LocalEulerAngles(), Vector3(0, 0, 90), 1e-2f);
    rt.Step(kFrame);  // a quarter
    // The relative end is counted from the original position, not from the shifted start: (1 + 3,
    // 2 + 4) = (4, 6). A quarter of the way from (0, 2) is therefore (1, 3).
    ExpectNear(t.LocalPosition(), Vector3(1, 3, 3));
    // Only y is flagged and it goes from the current 2 to 5: 2 + 3 * 0.25 = 2.75.
    ExpectNear(t.LocalScale(), Vector3(2, 2.75f, 2));
    EXPECT_NEAR(Group(animations).alpha, 0.75f, 1e-5f);

    rt.StepFrames(6, kFrame);
    ExpectNear(t.LocalPosition(), Vector3(4, 6, 3));
    ExpectNear(t.LocalScale(), Vector3(2, 5, 2));
    EXPECT_FLOAT_EQ(Group(animations).alpha, 0.0f);
    // Four elements ran side by side, and the animation as a whole calls back once.
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilityAnimations, PunchAndShakeComeBackToWhereTheyStarted) {
    KV_UtilityAnimations& animations = Make();
    animations.popInWhenEnabled = false;
    Show(animations);
    engine::Transform& t = animations.GetTransform();
    t.SetLocalScale(Vector3(3, 3, 3));
    t.SetLocalPosition(Vector3(5, 5, 0));
    int calls = 0;
    animations.Punch(1.0f, 0.0f, [&] { ++calls; });
    // The punch sets the scale to one before it starts, dropping the 3 set above, so one is the
    // value it returns to.
    ExpectNear(t.LocalScale(), Vector3::one);
    // A short step lands inside the first swing, where the scale is above one.
    rt.Step(0.05);
    EXPECT_GT(t.LocalScale().x, 1.0f);
    rt.StepSeconds(1.0, kFrame);
    ExpectNear(t.LocalScale(), Vector3::one);

    animations.Shake(1.0f, 0.0f, [&] { ++calls; });
    rt.Step(0.05);
    // Only the distance is checked, so the test does not depend on the direction the shake takes.
    EXPECT_GT(Vector3::Distance(t.LocalPosition(), Vector3(5, 5, 0)), 0.0f);
    rt.StepSeconds(1.0, kFrame);
    // The shake returns to the position it found, (5, 5, 0), not to the origin.
    ExpectNear(t.LocalPosition(), Vector3(5, 5, 0));
    EXPECT_EQ(calls, 2);
}

TEST_F(UtilityAnimations, LaterAnimationKillsTheRunningOneWhoseCompletionNeverComes) {
    KV_UtilityAnimations& animations = Make();
    Show(animations);
    rt.StepFrames(2, kFrame);
    int popInCalls = 0, popOutCalls = 0;
    // Zero stands for the component's own duration. Taken literally it would finish within the
    // next frame and popInCalls would not stay at zero.
    animations.PopIn(0.0f, 0.0f, [&] { ++popInCalls; });
    rt.Step(kFrame);
    animations.PopOut(0.0f, 0.0f, [&] { ++popOutCalls; });
    rt.StepFrames(8, kFrame);
    // Being replaced is not the same as being completed: the killed pop-in drops its callback, so
    // a caller must not count on it for cleanup.
    EXPECT_EQ(popInCalls, 0);
    EXPECT_EQ(popOutCalls, 1);
    EXPECT_FALSE(animations.GetGameObject().ActiveSelf());
}

TEST_F(UtilityAnimations, CombiningLetsAPunchRunBesideAFade) {
    KV_UtilityAnimations& animations = Make(WithGroup);
    animations.popInWhenEnabled = false;
    animations.allowCombiningAnimations = true;
    Show(animations);
    Group(animations).alpha = 0.0f;
    animations.FadeIn(1.0f);
    animations.Punch(1.0f);
    // Without allowCombiningAnimations the punch would have killed the fade, and one tween would
    // be left.
    EXPECT_EQ(tweens.ActiveCount(), 2);
    rt.StepSeconds(1.0, kFrame);
    EXPECT_FLOAT_EQ(Group(animations).alpha, 1.0f);
}

TEST_F(UtilityAnimations, StopLeavesValuesWhereTheyAreAndCompleteMovesThemToTheEnd) {
    KV_UtilityAnimations& animations = Make(WithGroup);
    animations.popInAnimation = PopOptions::Fade;
    Group(animations).alpha = 0.0f;
    int calls = 0;
    animations.PopIn([&] { ++calls; });
    rt.StepFrames(2, kFrame);
    // Two of four frames have run, so the alpha stands at 0.5. Stop freezes it there and drops the
    // callback.
    animations.Stop();
    rt.StepFrames(4, kFrame);
    EXPECT_NEAR(Group(animations).alpha, 0.5f, 1e-5f);
    EXPECT_EQ(calls, 0);

    animations.popInAnimation = PopOptions::DefaultScale;
    animations.PopIn([&] { ++calls; });
    rt.Step(kFrame);
    // Tweens are looked up by the object they drive: the Transform for a scale, the CanvasGroup
    // for the fade further down. The return value is the number of tweens completed.
    EXPECT_EQ(tweens.Complete(animations.GetTransform()), 1);
    ExpectNear(animations.GetTransform().LocalScale(), Vector3::one);
    EXPECT_EQ(calls, 1);
    rt.StepFrames(4, kFrame);
    // Completing by hand has already run the callback, so the frames in which the tween would have
    // ended must not run it again.
    EXPECT_EQ(calls, 1);

    animations.FadeOut([&] { ++calls; });
    rt.Step(kFrame);
    EXPECT_EQ(tweens.Complete(Group(animations)), 1);
    EXPECT_FLOAT_EQ(Group(animations).alpha, 0.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(UtilityAnimations, InteractableGoesToTheCanvasGroupElseTheButton) {
    KV_UtilityAnimations& withGroup = Make([](engine::GameObject& o) {
        WithGroup(o);
        o.AddComponent<engine::ui::Button>();
    });
    KV_UtilityAnimations& withButton =
        Make([](engine::GameObject& o) { o.AddComponent<engine::ui::Button>(); });
    withGroup.SetInteractable(false);
    withButton.SetInteractable(false);
    EXPECT_FALSE(Group(withGroup).interactable);
    // The group wins and the button's own flag is left alone, so whoever reads only the button
    // does not see the change.
    EXPECT_TRUE(withGroup.GetComponent<engine::ui::Button>()->interactable);
    EXPECT_FALSE(withButton.GetComponent<engine::ui::Button>()->interactable);
}

TEST_F(UtilityAnimations, PopInAndOutShowsForItsTimeThenHides) {
    KV_UtilityAnimations& animations = Make();
    animations.popInWhenEnabled = false;
    Show(animations);
    std::vector<std::string> seen;
    // The first number is the time of each pop and the second the time shown: 0.25 s in, 0.5 s
    // shown, 0.25 s out, or 2 + 4 + 2 frames. The first callback marks the end of the pop-in, the
    // second the end of the whole run.
    animations.PopInAndOut(
        0.25f, 0.5f, [&] { seen.push_back("in"); }, [&] { seen.push_back("done"); });
    rt.StepFrames(2, kFrame);
    EXPECT_EQ(seen, std::vector<std::string>{"in"});
    rt.StepFrames(4, kFrame);  // shown
    ExpectNear(animations.GetTransform().LocalScale(), Vector3::one);
    rt.StepFrames(2, kFrame);
    EXPECT_EQ(seen, (std::vector<std::string>{"in", "done"}));
    EXPECT_FALSE(animations.GetGameObject().ActiveSelf());
}

TEST_F(UtilityAnimations, PopOutAndInHidesForItsTimeThenShowsAgain) {
    KV_UtilityAnimations& animations = Make();
    animations.popInWhenEnabled = false;
    // Otherwise the pop-out would deactivate the object, and with popInWhenEnabled off a pop-in
    // does not activate it again.
    animations.disableOnPopOut = false;
    Show(animations);
    std::vector<std::string> seen;
    animations.PopOutAndIn(
        0.25f, -1.0f, [&] { seen.push_back("out"); }, [&] { seen.push_back("done"); });
    rt.StepFrames(2, kFrame);
    EXPECT_EQ(seen, std::vector<std::string>{"out"});
    ExpectNear(animations.GetTransform().LocalScale(), Vector3::zero);
    rt.StepFrames(2, kFrame);  // a negative hide time is no pause
    EXPECT_EQ(seen, (std::vector<std::string>{"out", "done"}));
    ExpectNear(animations.GetTransform().LocalScale(), Vector3::one);
    EXPECT_TRUE(animations.GetGameObject().ActiveSelf());
}

TEST_F(UtilityAnimations, ExtensionFindsTheComponentOrNothing) {
    KV_UtilityAnimations& animations = Make();
    engine::GameObject& plain = rt.MakeObject("Plain");
    // The object is still inactive at this point, so the lookup does not depend on it being shown.
    EXPECT_EQ(KV_UtilityAnimationsExtensions::KVAnimations(animations.GetGameObject()),
              &animations);
    EXPECT_EQ(KV_UtilityAnimationsExtensions::KVAnimations(animations.GetTransform()), &animations);
    EXPECT_EQ(KV_UtilityAnimationsExtensions::KVAnimations(plain), nullptr);
}

// A pop-out that has nothing to animate still ends as a pop-out ends: after
// its time the object is inactive and the callback has come, once.
struct EmptyPopOutCase {
    std::string name;
    PopOptions style;
    std::vector<AnimationElement> elements;
    int32_t index;
};
void PrintTo(const EmptyPopOutCase& c, std::ostream* out) { *out << c.name; }

// Make without parts adds neither a CanvasGroup nor a graphic, so on such an object this element
// finds nothing to drive.
AnimationElement FadeElement() {
    AnimationElement e;
    e.type = AnimationType::Fade;
    return e;
}
AnimationElement ScaleElement() {
    AnimationElement e;
    e.type = AnimationType::Scale;
    e.axis = AnimationElement::kAxisX | AnimationElement::kAxisY | AnimationElement::kAxisZ;
    return e;
}
AnimationElement UnknownElement() {
    AnimationElement e;
    // The cast gives a type value without using a named enumerator, for an element the component
    // has no way to animate.
    e.type = static_cast<AnimationType>(9);
    return e;
}

// UtilityAnimations already derives from testing::Test, so only WithParamInterface is added;
// TestWithParam would bring in a second Test base.
class EmptyPopOut : public UtilityAnimations,
                    public testing::WithParamInterface<EmptyPopOutCase> {};

TEST_P(EmptyPopOut, StillDeactivatesAndCallsBackOnce) {
    const EmptyPopOutCase& c = GetParam();
    KV_UtilityAnimations& animations = Make();  // no canvas group, no graphic
    animations.popOutAnimation = c.style;
    animations.popOutAnimationIndex = c.index;
    animations.customAnimations.push_back(Animation{0.5f, c.elements});
    Show(animations);
    // Lets the pop-in started by Show finish first, so that the pop-out begins from rest.
    rt.StepFrames(4, kFrame);
    int calls = 0;
    animations.PopOut([&] { ++calls; });
    // One frame more than the half second takes. The eight frames afterwards then show that the
    // callback does not repeat.
    rt.StepFrames(5, kFrame);
    EXPECT_FALSE(animations.GetGameObject().ActiveSelf());
    EXPECT_EQ(calls, 1);
    rt.StepFrames(8, kFrame);
    EXPECT_EQ(calls, 1);
}

// LastElementFadesNothing is the case to keep in mind when changing how an animation ends: its
// scale does run, but its last element starts no tween, so the ending cannot hang on the last
// element alone. IndexPastTheEnd asks for entry 3 of a list of one. FadeStyleWithNothingToFade
// never reads the custom list.
const EmptyPopOutCase kEmptyPopOuts[] = {
    {"NoElements", PopOptions::CustomAnimation, {}, 0},
    {"LastElementFadesNothing", PopOptions::CustomAnimation, {ScaleElement(), FadeElement()}, 0},
    {"OnlyAnUnknownElement", PopOptions::CustomAnimation, {UnknownElement()}, 0},
    {"IndexPastTheEnd", PopOptions::CustomAnimation, {ScaleElement()}, 3},
    {"FadeStyleWithNothingToFade", PopOptions::Fade, {}, 0},
};
INSTANTIATE_TEST_SUITE_P(UtilityAnimations, EmptyPopOut, testing::ValuesIn(kEmptyPopOuts),
                         testing_support::CaseName());

TEST_F(UtilityAnimations, EmptyPopOutEndsAfterItsDurationNotBefore) {
    KV_UtilityAnimations& animations = Make();
    animations.popOutAnimation = PopOptions::CustomAnimation;
    animations.customAnimations.push_back(Animation{0.5f, {FadeElement()}});
    Show(animations);
    animations.PopOut();
    // Three frames are 0.375 s, short of the half second, so the object must still be active; the
    // fourth reaches 0.5 s exactly. An ending that fired at once for want of a tween would fail
    // here.
    rt.StepFrames(3, kFrame);
    EXPECT_TRUE(animations.GetGameObject().ActiveSelf());
    rt.Step(kFrame);
    EXPECT_FALSE(animations.GetGameObject().ActiveSelf());
}

TEST_F(UtilityAnimations, ObjectThatDoesNotPopInByItselfBecomesInteractableAgainOnPopIn) {
    KV_UtilityAnimations& animations = Make(WithGroup);
    animations.popInWhenEnabled = false;
    Show(animations);
    animations.PopOut();
    // The pop-out takes interaction away although this object never popped in.
    EXPECT_FALSE(Group(animations).interactable);
    rt.StepFrames(4, kFrame);
    EXPECT_FALSE(animations.GetGameObject().ActiveSelf());

    // Without popInWhenEnabled a pop-in does not activate; the owner does.
    animations.GetGameObject().SetActive(true);
    animations.PopIn();
    rt.StepFrames(4, kFrame);
    // Interaction is given back by the pop-in itself, so an object that its owner activates does
    // not stay locked after an earlier pop-out.
    EXPECT_TRUE(Group(animations).interactable);
}

}  // namespace
