// Counts heap allocations in the per-frame paths of the render model: a
// brick's highlight written into its own material, a running particle
// system, an animator driven every frame.
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

class Driver : public engine::Behaviour {
  public:
    engine::MeshRenderer* renderer = nullptr;
    engine::Animator* animator = nullptr;
    int32_t slider = engine::Shader::PropertyToID("_Change_Color_Slider");
    int32_t trigger = engine::Animator::StringToHash("Swing");
    float t = 0.0f;

  protected:
    void Update() override {
        t += 0.01f;
        renderer->GetMaterial()->SetFloat(slider, t);
        animator->SetTrigger(trigger);
        animator->ResetTrigger(trigger);
        animator->SetFloat("Blend", t);
    }
};

TEST(RenderAllocation, SteadyFramesAllocateNothing) {
    testing_support::SceneRuntime rt;
    engine::Material shared("Goal");
    auto& renderer = rt.Spawn<engine::MeshRenderer>("brick");
    renderer.SetSharedMaterial(&shared);
    auto& fx = rt.Spawn<engine::ParticleSystem>("fx");
    auto& driver = rt.Spawn<Driver>("driver");
    driver.renderer = &renderer;
    driver.animator = &renderer.GetGameObject().AddComponent<engine::Animator>();
    rt.StepFrames(5);  // the own copy, the parameters and the lists exist now
    ASSERT_TRUE(fx.IsPlaying());

    testing_support::AllocationCounter counter;
    rt.StepFrames(120);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_GT(renderer.GetMaterial()->GetFloat("_Change_Color_Slider"), 1.0f);
}

TEST(RenderAllocation, OwnCopyOfAPooledObjectsNextLifeAllocatesNothing) {
    testing_support::SceneRuntime rt;
    engine::Material goal("Goal");
    goal.SetFloat("_Change_Color_Slider", 0.0f);
    engine::Material drop("Drop");
    const int32_t slider = engine::Shader::PropertyToID("_Change_Color_Slider");
    const int32_t dither = engine::Shader::PropertyToID("_Dither");
    auto& renderer = rt.Spawn<engine::MeshRenderer>("brick");
    // One life: the spawn's empty slot, the kind's material, a highlight
    // and a fade written into the own copy.
    auto life = [&](engine::Material& shared) {
        renderer.SetSharedMaterial(nullptr);
        renderer.SetSharedMaterial(&shared);
        renderer.GetMaterial()->SetFloat(slider, 0.5f);
        renderer.GetMaterial()->SetFloat(dither, 0.25f);
    };
    life(goal);
    life(drop);
    life(goal);

    testing_support::AllocationCounter counter;
    for (int i = 0; i < 10; ++i) life(i % 3 == 0 ? drop : goal);
    EXPECT_EQ(counter.Count(), 0) << "last size " << counter.LastSize();
    EXPECT_EQ(renderer.GetMaterial()->Name(), "Drop (Instance)");
}

}  // namespace
