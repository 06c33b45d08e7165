// The behaviours that work every frame allocate nothing once running.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "framework/behaviours/BetterRoutine.h"
#include "framework/behaviours/KV_AutoRotator.h"
#include "framework/behaviours/KV_FPSCounter.h"
#include "framework/behaviours/ShaderAnimator.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using Kelvane::KV_AutoRotator;
using Kelvane::RotationSpace;
using Kelvane::ShaderAnimator;
using Kelvane::ShaderParamFloat;
using Kelvane::Utility::BetterRoutine;
using Kelvane::Utility::KV_FPSCounter;

class Host : public engine::Behaviour {};

TEST(BehaviourAllocations, RunningBehavioursAllocateNothingPerFrame) {
    testing_support::SceneRuntime rt;
    for (RotationSpace space : {RotationSpace::World, RotationSpace::Self}) {
        auto& rotator = rt.Spawn<KV_AutoRotator>("spinner");
        rotator.space = space;
        rotator.axis = engine::Vector3(0.2f, 1.0f, 0.0f);
        rotator.angularSpeed = 90.0f;
    }

    auto& fps = rt.Spawn<KV_FPSCounter>("fps");
    fps.fpsText = &fps.GetGameObject().AddComponent<engine::ui::Text>();
    fps.refreshTime = 0.0f;

    engine::GameObject& brick = rt.MakeObject("brick");
    auto& renderer = brick.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(engine::AssetDatabase::Current().Create<engine::Material>("Brick"));
    rt.MakeObject("crack", &brick.GetTransform()).AddComponent<engine::MeshRenderer>();
    auto& animator = brick.AddComponent<ShaderAnimator>();
    for (const char* name : {"_Glow", "_Fade"}) {
        ShaderParamFloat p;
        p.param = name;
        p.finalValue = 1000.0f;
        animator.shaderParams.push_back(p);
    }

    Host& host = rt.Spawn<Host>("host");
    float last = 0.0f;
    auto routine =
        BetterRoutine::CreateRoutine(host, 1000.0f, 0.0f, {}, [&last](float t) { last = t; }, {});

    rt.Step();
    animator.StartTransition("_Glow");
    animator.StartTransition("_Fade");
    rt.StepFrames(30);

    testing_support::AllocationCounter counter;
    rt.StepFrames(240);
    EXPECT_EQ(counter.Count(), 0) << "last size " << counter.LastSize();
    EXPECT_TRUE(animator.Enabled());
    EXPECT_EQ(2u, animator.ParamsEnabled().size());
    EXPECT_TRUE(routine->IsRunning());
    EXPECT_GT(last, 4.0f);
}

}  // namespace
