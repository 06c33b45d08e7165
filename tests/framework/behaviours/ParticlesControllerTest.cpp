// Driving a particle effect from scene bindings.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "framework/behaviours/ParticlesController.h"
#include "tests/support/SceneTestKit.h"

namespace {

using Kelvane::Atoms::Utility::ParticlesController;

TEST(ParticlesController, DrivesTheEffectOnItsOwnObjectWhenGivenNone) {
    testing_support::SceneRuntime rt;
    engine::GameObject& object = rt.MakeObject("confetti");
    auto& effect = object.AddComponent<engine::ParticleSystem>();
    // Halted and emptied first, so that any emission seen later comes from the controller's
    // `Play`.
    effect.Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    effect.Main().SetLoop(false);
    effect.Main().SetDuration(1.0f);
    // With one second of emission and one second of life per particle, the check at 0.5 s falls
    // while the effect still emits and its particles are still young.
    effect.Main().SetStartLifetime(1.0f);
    auto& controller = object.AddComponent<ParticlesController>();
    rt.Step();
    // The empty field is filled by the first frame, so the step has to come before this check and
    // before any operation.
    ASSERT_EQ(&effect, controller.particle.Get());

    controller.Play();
    rt.Step(0.5);
    EXPECT_TRUE(effect.IsEmitting());
    controller.Stop();
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_TRUE(effect.IsAlive()) << "stopping lets the particles alive play out";
    // `Stop` only ends emission. It takes `Clear` to remove the remaining particles, and only then
    // does the effect count as stopped.
    controller.Clear();
    EXPECT_TRUE(effect.IsStopped());
}

TEST(ParticlesController, AGivenEffectWinsAndChildEffectsFollow) {
    testing_support::SceneRuntime rt;
    engine::GameObject& burst = rt.MakeObject("burst");
    auto& given = burst.AddComponent<engine::ParticleSystem>();
    // Parented under "burst", so playing the given effect has to carry over to this one as well.
    auto& spark =
        rt.MakeObject("spark", &burst.GetTransform()).AddComponent<engine::ParticleSystem>();
    for (engine::ParticleSystem* e : {&given, &spark})
        e->Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    engine::GameObject& holder = rt.MakeObject("holder");
    // The holder has an effect of its own, which would be picked up if the field were empty. It
    // must stay silent here.
    auto& ownEffect = holder.AddComponent<engine::ParticleSystem>();
    ownEffect.Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    auto& controller = holder.AddComponent<ParticlesController>();
    // Assigned before the first step, since that is when an empty field would be filled.
    controller.particle = &given;
    rt.Step();

    controller.Play();
    EXPECT_TRUE(given.IsPlaying());
    EXPECT_TRUE(spark.IsPlaying());
    EXPECT_FALSE(ownEffect.IsPlaying());
}

TEST(ParticlesController, WithoutAnyEffectTheOperationsDoNothing) {
    testing_support::SceneRuntime rt;
    auto& controller = rt.Spawn<ParticlesController>("empty");
    // The search for an own effect finds nothing and the field stays empty, so each operation
    // below has to cope with having no effect.
    rt.Step();
    controller.Play();
    controller.Stop();
    controller.Clear();
    EXPECT_FALSE(controller.particle);
}

}  // namespace
