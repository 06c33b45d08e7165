/*
 * Steps a test runtime to check which clock moves a SkeletonPlayer's tracks, and which camera
 * Camera::Main() picks as tags, enabled flags and active objects change.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SkeletonPlayer.h"
#include "tests/support/SceneTestKit.h"

namespace {

TEST(SkeletonPlayer, PlaysItsTrackOnScaledTimeUnlessToldOtherwise) {
    testing_support::SceneRuntime rt;
    auto& scaled = rt.Spawn<engine::SkeletonPlayer>("Scaled");
    auto& unscaled = rt.Spawn<engine::SkeletonPlayer>("Unscaled");
    unscaled.unscaledTime = true;
    for (engine::SkeletonPlayer* player : {&scaled, &unscaled}) {
        player->AnimationState().RegisterAnimation("open", 2.0f);
        player->AnimationState().SetAnimation(0, "open", false);
    }

    // Half a second at normal speed, then half a second at time scale zero: the scaled track stays
    // at 0.5 s and the unscaled one reaches 1.0 s. Both stay short of the 2 s length, so holding
    // at the end cannot hide a difference.
    rt.StepFrames(30, 1.0 / 60.0);
    engine::Time::SetTimeScale(0.0f);
    rt.StepFrames(30, 1.0 / 60.0);

    EXPECT_NEAR(scaled.AnimationState().GetCurrent(0)->time, 0.5f, 1e-4f);
    EXPECT_NEAR(unscaled.AnimationState().GetCurrent(0)->time, 1.0f, 1e-4f);
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMain) {
    testing_support::SceneRuntime rt;
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    auto& untagged = rt.Spawn<engine::Camera>("Untagged");
    auto& off = rt.Spawn<engine::Camera>("Off");
    off.GetGameObject().SetTag(engine::Camera::kMainCameraTag);
    // Tagged and spawned before the expected camera, so Main() has to pass over it for being
    // disabled.
    off.SetEnabled(false);
    auto& main = rt.Spawn<engine::Camera>("Main");
    main.GetGameObject().SetTag(engine::Camera::kMainCameraTag);
    EXPECT_EQ(engine::Camera::Main(), &main);

    main.GetGameObject().SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    (void)untagged;
}

}  // namespace
