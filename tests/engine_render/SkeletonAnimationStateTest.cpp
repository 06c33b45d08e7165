/*
 * Checks how SkeletonAnimationState keeps its tracks: an animation is registered by name with a
 * length in seconds, put on a numbered track, moved on by Update and read back through GetCurrent.
 * The fixture gives each test a fresh state with the same two animations, and time passes only
 * through explicit Update calls, so no runtime or frame loop takes part.
 */
#include <gtest/gtest.h>

#include "engine/render/SkeletonAnimationState.h"

namespace {

// A gift with an idle and an open animation, as the points bar uses it.
class SkeletonAnimationStateTest : public testing::Test {
  protected:
    void SetUp() override {
        state.RegisterAnimation("idle", 1.0f);
        state.RegisterAnimation("open", 0.75f);
    }
    engine::SkeletonAnimationState state;
};

TEST_F(SkeletonAnimationStateTest, SetAnimationReplacesTheTrackAndGivesItsDuration) {
    state.SetAnimation(0, "idle", true);
    state.Update(0.5f);
    const auto* entry = state.SetAnimation(0, "open", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(state.GetCurrent(0), entry);
    EXPECT_EQ(entry->name, "open");
    EXPECT_FLOAT_EQ(entry->duration, 0.75f);
    EXPECT_FLOAT_EQ(entry->time, 0.0f);
    EXPECT_FLOAT_EQ(state.AnimationDuration("open"), 0.75f);
}

TEST_F(SkeletonAnimationStateTest, LoopingTracksWrapAndOthersHoldAtTheEnd) {
    state.SetAnimation(0, "idle", true);
    state.SetAnimation(1, "open", false);
    // A single step past both lengths: the looping 1 s track wraps to 1.25 - 1 = 0.25, while the
    // 0.75 s track stops at its end and counts as complete.
    state.Update(1.25f);
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->time, 0.25f);
    EXPECT_FALSE(state.GetCurrent(0)->Complete());
    EXPECT_FLOAT_EQ(state.GetCurrent(1)->time, 0.75f);
    EXPECT_TRUE(state.GetCurrent(1)->Complete());
}

TEST_F(SkeletonAnimationStateTest, ClearTrackEmptiesOnlyThatTrack) {
    state.SetAnimation(0, "idle", false);
    state.SetAnimation(2, "open", false);
    state.ClearTrack(0);
    state.ClearTrack(7);  // never set
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_NE(state.GetCurrent(2), nullptr);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
}

TEST_F(SkeletonAnimationStateTest, UnknownNameOrBadTrackChangesNothing) {
    state.SetAnimation(0, "idle", false);
    // A refused call must leave "idle" running on track 0, which the name check further down
    // confirms.
    EXPECT_EQ(state.SetAnimation(0, "missing", false), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, "idle", false), nullptr);
    EXPECT_EQ(state.GetCurrent(-1), nullptr);
    state.ClearTrack(-3);
    EXPECT_EQ(state.GetCurrent(0)->name, "idle");
    EXPECT_FLOAT_EQ(state.AnimationDuration("missing"), 0.0f);
}

}  // namespace
