/*
 * Drives one-shot particle systems through play, pause, stop and clear by stepping a SceneRuntime,
 * and checks the state they report. Emission and playback are separate: a system that no longer
 * emits still counts as playing until its last particle dies. With the settings of Burst that is
 * about 1.5 s after Play, the 1 s duration plus the 0.5 s lifetime, and the step lengths are
 * chosen around those times.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::Color;
using engine::ParticleSystem;

// A one-shot burst: emits for 1 s, its particles live 0.5 s.
ParticleSystem& Burst(testing_support::SceneRuntime& rt, bool playOnAwake = false,
                      engine::Transform* parent = nullptr) {
    engine::GameObject& object = rt.MakeObject("burst", parent);
    // Kept inactive during setup so that play-on-awake takes effect with the settings below in
    // place; on an active object the system could start before they are made.
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.Main().SetLoop(false);
    system.Main().SetDuration(1.0f);
    system.Main().SetStartLifetime(0.5f);
    system.Main().SetPlayOnAwake(playOnAwake);
    object.SetActive(true);
    return system;
}

TEST(ParticleSystem, PlaysEmitsAndStopsOnceItsLastParticlesDie) {
    testing_support::SceneRuntime rt;
    ParticleSystem& burst = Burst(rt);
    EXPECT_TRUE(burst.IsStopped());
    burst.Play();
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_TRUE(burst.IsEmitting());

    rt.StepSeconds(1.1);  // past the duration: no more emission
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_FALSE(burst.IsEmitting());
    // Particles emitted just before 1.0 s live until about 1.5 s, so some remain at 1.1 s.
    EXPECT_TRUE(burst.IsAlive());

    // The total is now 1.6 s, beyond the 1.5 s at which the last particle can still live.
    rt.StepSeconds(0.5);  // the last particles have died
    EXPECT_TRUE(burst.IsStopped());
    EXPECT_FALSE(burst.IsAlive());
    // Stopping by itself also rewinds the playback time.
    EXPECT_EQ(burst.PlaybackTime(), 0.0f);
}

TEST(ParticleSystem, StopLetsParticlesDieButStopAndClearEndsAtOnce) {
    testing_support::SceneRuntime rt;
    ParticleSystem& burst = Burst(rt);
    burst.Play();
    // One step lets the system emit, so that Stop leaves particles to die.
    rt.Step();
    burst.Stop();
    EXPECT_FALSE(burst.IsEmitting());
    EXPECT_TRUE(burst.IsPlaying());
    // Longer than the 0.5 s lifetime, so whatever was alive at the stop is gone.
    rt.StepSeconds(0.6);
    EXPECT_TRUE(burst.IsStopped());

    burst.Play();
    // No step follows: this behaviour must end the system within the call.
    burst.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(burst.IsStopped());
}

TEST(ParticleSystem, ClearKillsParticlesAndStopsASystemThatNoLongerEmits) {
    testing_support::SceneRuntime rt;
    ParticleSystem& burst = Burst(rt);
    burst.Play();
    burst.Clear();  // still emitting: new particles keep coming
    rt.Step();
    EXPECT_TRUE(burst.IsPlaying());
    burst.Stop();
    EXPECT_TRUE(burst.IsAlive());
    // With emission already stopped, removing the particles leaves nothing to play, so the system
    // stops without another step.
    burst.Clear();
    EXPECT_TRUE(burst.IsStopped());
}

TEST(ParticleSystem, PauseHoldsThePlaybackAndPlayResumesIt) {
    testing_support::SceneRuntime rt;
    ParticleSystem& burst = Burst(rt);
    burst.Play();
    rt.StepSeconds(0.5);
    const float at = burst.PlaybackTime();
    burst.Pause();
    // Two seconds exceed the whole 1.5 s run, so a system that kept going would have stopped by
    // now.
    rt.StepSeconds(2.0);
    EXPECT_TRUE(burst.IsPaused());
    EXPECT_EQ(burst.PlaybackTime(), at);
    burst.Play();
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_EQ(burst.PlaybackTime(), at);
}

TEST(ParticleSystem, RunsOnScaledTimeUnlessToldOtherwise) {
    testing_support::SceneRuntime rt;
    ParticleSystem& scaled = Burst(rt);
    ParticleSystem& unscaled = Burst(rt);
    unscaled.Main().SetUseUnscaledTime(true);
    scaled.Play();
    unscaled.Play();
    // Scaled time stands still from here on, while the 3 s below still pass in unscaled time and
    // outlast the 1.5 s run.
    engine::Time::SetTimeScale(0.0f);
    rt.StepSeconds(3.0);
    EXPECT_TRUE(scaled.IsEmitting());
    EXPECT_TRUE(unscaled.IsStopped());
}

TEST(ParticleSystem, PlayOnAwakeStartsItWhenItsObjectTurnsActiveAndDeactivationClears) {
    testing_support::SceneRuntime rt;
    ParticleSystem& burst = Burst(rt, true);
    EXPECT_TRUE(burst.IsPlaying());
    burst.GetGameObject().SetActive(false);
    EXPECT_TRUE(burst.IsStopped());
    burst.Play();  // inactive: ignored
    EXPECT_TRUE(burst.IsStopped());
    // Play-on-awake applies at each activation, not just the first.
    burst.GetGameObject().SetActive(true);
    EXPECT_TRUE(burst.IsPlaying());
}

TEST(ParticleSystem, WithChildrenReachesTheSystemsBelowAndStartColourIsPerSystem) {
    testing_support::SceneRuntime rt;
    ParticleSystem& main = Burst(rt);
    ParticleSystem& fragment = Burst(rt, false, &main.GetTransform());
    EXPECT_EQ(fragment.Main().StartColor(), Color::white);

    // False limits the call to this system; the default used below includes the child systems.
    main.Play(false);
    EXPECT_TRUE(main.IsPlaying());
    EXPECT_TRUE(fragment.IsStopped());
    main.Play();
    // The parent was already playing, and the call still has to reach the child.
    EXPECT_TRUE(fragment.IsPlaying());
    main.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(fragment.IsStopped());

    // Main gives access to the system's own settings, so a write through it lasts beyond this
    // statement.
    fragment.Main().SetStartColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(fragment.Main().StartColor(), Color::gray);
    EXPECT_EQ(main.Main().StartColor(), Color::white);
}

}  // namespace
