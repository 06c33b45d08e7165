// Running tweens must not allocate per frame; only starting one may.
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

TEST(TweenAllocations, RunningTweensAllocateNothingPerFrame) {
    testing_support::SceneRuntime rt;
    auto& tweens = rt.Runtime().Service<engine::TweenManager>();
    engine::Transform& a = rt.MakeObject("a").GetTransform();
    engine::Transform& b = rt.MakeObject("b").GetTransform();
    float alpha = 0.0f;
    int calls = 0;
    tweens.Scale(a, engine::Vector3(2, 2, 2), 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    tweens.Rotate(b, engine::Vector3(0, 0, 360), 1.0f).SetLoops(-1);
    tweens.Float([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 0.5f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
    tweens.ShakePosition(b, 10.0f, engine::Vector3(1, 1, 0));
    tweens.PunchScale(b, engine::Vector3(0.1f, 0.1f, 0.1f), 10.0f);
    engine::Sequence seq = tweens.NewSequence();
    seq.Append(tweens.Move(a, engine::Vector3(1, 0, 0), 0.5f))
        .AppendCallback([&] { ++calls; })
        .Append(tweens.Move(a, engine::Vector3(), 0.5f));
    rt.StepFrames(5);

    testing_support::AllocationCounter counter;
    rt.StepFrames(200);
    EXPECT_EQ(counter.Count(), 0) << "last size " << counter.LastSize();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tweens.ActiveCount(), 5);  // the sequence has ended
}

}  // namespace
