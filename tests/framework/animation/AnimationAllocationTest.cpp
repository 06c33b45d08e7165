// Animations may allocate when they start (their completions); once running
// they must not allocate per frame.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/animation/KV_UtilityAnimations.h"
#include "tests/support/UiTestKit.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using Kelvane::Utility::Animation;
using Kelvane::Utility::AnimationElement;
using Kelvane::Utility::AnimationMode;
using Kelvane::Utility::AnimationType;
using Kelvane::Utility::KV_UtilityAnimations;
using Kelvane::Utility::PopOptions;

TEST(UtilityAnimationAllocations, RunningAnimationsAllocateNothingPerFrame) {
    testing_support::UiRuntime rt;
    // Game time stands still, so whatever moves here moves on unscaled time.
    rt.Runtime().SetTimeScale(0.0f);
    int calls = 0;
    auto make = [&rt](const char* name) -> KV_UtilityAnimations& {
        engine::GameObject& object = rt.MakeObject(name);
        // Kept inactive so that the fields can be set before activation, which by default starts a
        // pop-in.
        object.SetActive(false);
        object.AddComponent<engine::ui::CanvasGroup>();
        auto& animations = object.AddComponent<KV_UtilityAnimations>();
        // Long enough that none of the animations ends while allocations are counted.
        animations.SetDuration(10.0f);
        return animations;
    };

    KV_UtilityAnimations& scaled = make("scaled");
    scaled.PopIn([&] { ++calls; });
    KV_UtilityAnimations& faded = make("faded");
    faded.popInAnimation = PopOptions::Fade;
    faded.PopIn([&] { ++calls; });
    KV_UtilityAnimations& punched = make("punched");
    // Otherwise activating the object would start a pop-in before the punch.
    punched.popInWhenEnabled = false;
    punched.GetGameObject().SetActive(true);
    // A duration of zero means the component's own, ten seconds here; the same holds for the shake
    // below, whose second argument is its delay.
    punched.Punch(0.0f, 0.0f, [&] { ++calls; });
    KV_UtilityAnimations& shaken = make("shaken");
    shaken.popInWhenEnabled = false;
    shaken.GetGameObject().SetActive(true);
    shaken.Shake(0.0f, 0.5f, [&] { ++calls; });
    KV_UtilityAnimations& custom = make("custom");
    custom.popOutAnimation = PopOptions::CustomAnimation;
    Animation a{10.0f, {}};
    // One element of each kind, so that the per-frame work of the four property types is counted
    // together.
    for (AnimationType type :
         {AnimationType::Move, AnimationType::Rotate, AnimationType::Scale, AnimationType::Fade}) {
        AnimationElement e;
        e.type = type;
        e.mode = AnimationMode::Relative;
        e.axis = AnimationElement::kAxisX | AnimationElement::kAxisZ;
        e.endValue = engine::Vector3(3, 3, 400);
        e.endFloatValue = 0.5f;
        a.elements.push_back(e);
    }
    custom.customAnimations.push_back(a);
    // This also starts a pop-in, as popInWhenEnabled is left on; the PopOut that follows replaces
    // it with the custom animation.
    custom.GetGameObject().SetActive(true);
    custom.PopOut([&] { ++calls; });
    // Past the shake's delay: its start is not a frame of a running animation.
    rt.StepFrames(60);

    testing_support::AllocationCounter counter;
    rt.StepFrames(240);
    EXPECT_EQ(counter.Count(), 0) << "last size " << counter.LastSize();
    // No completion has come, so the counted frames did not include the end of an animation.
    EXPECT_EQ(calls, 0);
}

}  // namespace
