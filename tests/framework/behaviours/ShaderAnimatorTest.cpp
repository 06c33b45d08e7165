// The shader animator: float parameters that run to their final value on
// the renderers' own materials.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/behaviours/ShaderAnimator.h"
#include "tests/support/SceneTestKit.h"

namespace {

using Kelvane::ShaderAnimator;
using Kelvane::ShaderParamFloat;

// Leaves `initialValue` at its default. A test that depends on where `Start` begins has to set it
// itself.
ShaderParamFloat Param(const char* name, float current, float final) {
    ShaderParamFloat p;
    p.param = name;
    p.currentValue = current;
    p.finalValue = final;
    return p;
}

// An animator on an object with a renderer, over a child with another, both
// sharing one material; parameters "_Glow" (0 to 1) and "_Fade" (0 to 0.5).
class ShaderAnimation : public testing::Test {
  protected:
    ShaderAnimation() {
        shared_ = engine::AssetDatabase::Current().Create<engine::Material>("Brick");
        engine::GameObject& object = rt_.MakeObject("brick");
        own_ = &object.AddComponent<engine::MeshRenderer>();
        own_->SetSharedMaterial(shared_);
        child_ =
            &rt_.MakeObject("crack", &object.GetTransform()).AddComponent<engine::MeshRenderer>();
        child_->SetSharedMaterial(shared_);
        animator_ = &object.AddComponent<ShaderAnimator>();
        // The animator reports parameters by their index in this list, so 0 is "_Glow" and 1 is
        // "_Fade" in the expectations below.
        animator_->shaderParams = {Param("_Glow", 0.0f, 1.0f), Param("_Fade", 0.0f, 0.5f)};
        // The first frame lets the animator collect its renderers. No parameter has been started,
        // so the 0.25 s move no value.
        rt_.Step(0.25);
    }

    // Reads through `GetMaterial`, the renderer's own material, because that is where the animated
    // values are written. `shared_` is checked separately.
    float Own(engine::MeshRenderer& renderer, const char* name) {
        return renderer.GetMaterial()->GetFloat(name);
    }

    testing_support::SceneRuntime rt_;
    engine::Ref<engine::Material> shared_;
    engine::MeshRenderer* own_ = nullptr;
    engine::MeshRenderer* child_ = nullptr;
    ShaderAnimator* animator_ = nullptr;
};

TEST_F(ShaderAnimation, FindsTheRenderersOfTheObjectAndItsChildren) {
    // The object's own renderer is listed twice, once for itself and once as part of the search
    // through the object and its children. Comparing whole vectors fixes both the order and the
    // repeat.
    const std::vector<engine::Ref<engine::Renderer>> expected = {own_, own_, child_};
    EXPECT_EQ(expected, animator_->meshes);
    EXPECT_FALSE(animator_->Enabled()) << "nothing runs, so the per-frame work is off";
}

TEST_F(ShaderAnimation, RunsAParameterAtOneUnitPerSecondToItsFinalValue) {
    animator_->StartTransition("_Glow");
    EXPECT_TRUE(animator_->Enabled());
    rt_.Step(0.25);
    // One unit per second over 0.25 s moves the value from 0 to 0.25, the same on both renderers.
    // The doubled entry for `own_` does not double the speed.
    EXPECT_FLOAT_EQ(0.25f, Own(*own_, "_Glow"));
    EXPECT_FLOAT_EQ(0.25f, Own(*child_, "_Glow"));
    EXPECT_FALSE(shared_->HasFloat("_Glow")) << "the shared material is left alone";
    // A parameter that was never started is not written at all, not even with its current value.
    EXPECT_FALSE(own_->GetMaterial()->HasFloat("_Fade"));

    // Four more quarters would add up to 1.25, so the value has to be held at 1.
    rt_.StepFrames(4, 0.25);
    EXPECT_FLOAT_EQ(1.0f, Own(*own_, "_Glow"));
    EXPECT_TRUE(animator_->ParamsEnabled().empty());
    // A finished parameter is appended to the disabled list: "_Glow" left from the front and came
    // back behind "_Fade", which turns {0, 1} into {1, 0}.
    EXPECT_EQ((std::vector<std::size_t>{1, 0}), animator_->ParamDisabled());
    // The animator is expected to be off one frame after the last parameter has finished, not in
    // the finishing frame itself.
    rt_.Step(0.25);
    EXPECT_FALSE(animator_->Enabled());
}

TEST_F(ShaderAnimation, StartingARunningParameterAgainDoesNotSpeedItUpNorDuplicateIt) {
    animator_->StartTransition("_Fade");
    animator_->StartTransition("_Fade");
    rt_.Step(0.125);
    // Two starts but a single advance: 0.125 s gives 0.125. A duplicate entry would have been
    // updated twice and given 0.25.
    EXPECT_FLOAT_EQ(0.125f, Own(*own_, "_Fade"));
    animator_->StartTransition("_Fade");
    rt_.StepFrames(4, 0.125);
    EXPECT_FLOAT_EQ(0.5f, Own(*own_, "_Fade"));
    // Index 1 appears once, so the repeated starts did not add it to the running list again.
    EXPECT_EQ((std::vector<std::size_t>{0, 1}), animator_->ParamDisabled());
    EXPECT_TRUE(animator_->ParamsEnabled().empty());
}

TEST_F(ShaderAnimation, AnUnknownNameDoesNothing) {
    animator_->StartTransition("_Nope");
    EXPECT_FALSE(animator_->Enabled());
    EXPECT_TRUE(animator_->ParamsEnabled().empty());
    // Both indices are still in the disabled list, so the failed lookup moved nothing.
    EXPECT_EQ(2u, animator_->ParamDisabled().size());
}

TEST_F(ShaderAnimation, TwoParametersRunSideBySide) {
    animator_->StartTransition("_Glow");
    animator_->StartTransition("_Fade");
    // Both values are now 0.5. That is the final value for "_Fade", which moves to the disabled
    // list, but only half way for "_Glow", which keeps running.
    rt_.StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(0.5f, Own(*own_, "_Glow"));
    EXPECT_FLOAT_EQ(0.5f, Own(*own_, "_Fade"));
    EXPECT_EQ((std::vector<std::size_t>{0}), animator_->ParamsEnabled());
    EXPECT_EQ((std::vector<std::size_t>{1}), animator_->ParamDisabled());
}

TEST(ShaderParamFloat, StopsAtTheFinalValueOnceItsMagnitudeIsPassed) {
    ShaderParamFloat p = Param("_X", 0.75f, 1.0f);
    p.Update(0.125f);
    EXPECT_FLOAT_EQ(0.875f, p.CurrentValue());
    EXPECT_FALSE(p.IsCompleted());
    // 0.875 + 0.5 would overshoot to 1.375. The value is set to the final one exactly, which is
    // why the next check needs no tolerance.
    p.Update(0.5f);
    EXPECT_EQ(1.0f, p.CurrentValue());
    EXPECT_TRUE(p.IsCompleted());
    p.initialValue = 0.25f;
    // `Start` takes the value back to `initialValue`, whatever an earlier run left behind.
    p.Start();
    EXPECT_EQ(0.25f, p.CurrentValue());
}

TEST(ShaderAnimatorSetup, GivenRenderersAreKeptAndAddRendererAppends) {
    testing_support::SceneRuntime rt;
    engine::GameObject& object = rt.MakeObject("brick");
    auto& mine = object.AddComponent<engine::MeshRenderer>();
    auto& other = rt.MakeObject("other").AddComponent<engine::MeshRenderer>();
    auto& animator = object.AddComponent<ShaderAnimator>();
    // Added before the first frame, so the list is no longer empty and the automatic search is
    // skipped. `mine` stays out although it sits on the animator's own object.
    animator.AddRenderer(&other);
    rt.Step();
    EXPECT_EQ((std::vector<engine::Ref<engine::Renderer>>{&other}), animator.meshes);
    // Renderers can still be added once setup has run, and they go to the end of the list.
    animator.AddRenderer(&mine);
    EXPECT_EQ((std::vector<engine::Ref<engine::Renderer>>{&other, &mine}), animator.meshes);
}

}  // namespace
