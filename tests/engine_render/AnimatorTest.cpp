/*
 * Checks the animator as a record of what game code asked for: triggers, parameters and the
 * current state. A name and its hash must lead to the same entry, so the tests often write by one
 * and read by the other. Each animator lives in a SceneRuntime of its own test, so no value
 * carries over.
 */
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::Animator;

TEST(Animator, HashesAreStableAndDistinguishNames) {
    EXPECT_EQ(Animator::StringToHash("Hit"), Animator::StringToHash("Hit"));
    EXPECT_NE(Animator::StringToHash("Hit"), Animator::StringToHash("hit"));
    // 32-bit FNV-1a of the empty name is its offset basis.
    EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("")), 2166136261u);
}

TEST(Animator, TriggerStaysSetUntilResetAndReadsTheSameByNameOrHash) {
    testing_support::SceneRuntime rt;
    auto& animator = rt.Spawn<Animator>("hammer");
    const int32_t swing = Animator::StringToHash("Swing");
    EXPECT_FALSE(animator.IsTriggerSet("Swing"));
    animator.SetTrigger(swing);
    EXPECT_TRUE(animator.IsTriggerSet("Swing"));
    // Passing frames must not use the trigger up.
    rt.StepFrames(3);
    EXPECT_TRUE(animator.IsTriggerSet(swing));
    animator.SetTrigger("Swing");
    // The count goes up with each call, even when the trigger is already set: once by hash, once
    // by name.
    EXPECT_EQ(animator.TriggerSetCount(swing), 2);
    animator.ResetTrigger("Swing");
    EXPECT_FALSE(animator.IsTriggerSet(swing));
    animator.ResetTrigger("Never");  // unknown names are fine
    EXPECT_FALSE(animator.IsTriggerSet("Never"));
}

TEST(Animator, ParametersReadBackWhatWasWrittenAndZeroBeforeThat) {
    testing_support::SceneRuntime rt;
    auto& animator = rt.Spawn<Animator>("villager");
    EXPECT_FALSE(animator.GetBool("Walking"));
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
    EXPECT_EQ(animator.GetInteger("Mood"), 0);
    animator.SetBool("Walking", true);
    animator.SetFloat("Speed", 1.5f);
    animator.SetInteger(Animator::StringToHash("Mood"), 3);
    EXPECT_TRUE(animator.GetBool(Animator::StringToHash("Walking")));
    EXPECT_EQ(animator.GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator.GetInteger("Mood"), 3);
}

TEST(Animator, PlayAndCrossFadeSetTheCurrentState) {
    testing_support::SceneRuntime rt;
    auto& animator = rt.Spawn<Animator>("villager");
    EXPECT_EQ(animator.CurrentStateName(), "");
    animator.CrossFade("Walk", 0.2f);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    EXPECT_EQ(animator.CurrentStateHash(), Animator::StringToHash("Walk"));
    // The target state is current at once; the 0.2 s is only recorded beside it.
    EXPECT_FLOAT_EQ(animator.TransitionDuration(), 0.2f);
    animator.Play("Idle", 0.5f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // Play has no blend, so it wipes the 0.2 left by CrossFade. Its second argument is the start
    // time, not a duration.
    EXPECT_EQ(animator.TransitionDuration(), 0.0f);
    EXPECT_EQ(animator.StateStartTime(), 0.5f);
}

}  // namespace
