#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "tests/support/CaseName.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::Ease;
using engine::Vector3;

constexpr double kQuarter = 0.25;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A runtime with one object to tween and the runtime's tween list.
class TweenFixture : public testing::Test {
  protected:
    testing_support::SceneRuntime rt;
    engine::Transform& transform = rt.MakeObject("target").GetTransform();
    engine::TweenManager& tweens = rt.Runtime().Service<engine::TweenManager>();
};

// One kind of tween over one second, read after each quarter-second frame.
struct FrameCase {
    std::string name;
    engine::Tween (*start)(engine::TweenManager&, engine::Transform&);
    Vector3 (*read)(const engine::Transform&);
    std::vector<Vector3> frames;
};
void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

Vector3 ReadScale(const engine::Transform& t) { return t.LocalScale(); }
Vector3 ReadPosition(const engine::Transform& t) { return t.LocalPosition(); }

const FrameCase kFrames[] = {
    {"ScaleLinear",
     [](engine::TweenManager& m, engine::Transform& t) {
         t.SetLocalScale(Vector3());
         return m.Scale(t, Vector3(1, 1, 1), 1.0f);
     },
     ReadScale,
     {{0.25f, 0.25f, 0.25f}, {0.5f, 0.5f, 0.5f}, {0.75f, 0.75f, 0.75f}, {1, 1, 1}, {1, 1, 1}}},
    {"MoveInQuad",
     [](engine::TweenManager& m, engine::Transform& t) {
         return m.Move(t, Vector3(4, 0, -4), 1.0f).SetEase(Ease::InQuad);
     },
     ReadPosition,
     {{0.25f, 0, -0.25f}, {1, 0, -1}, {2.25f, 0, -2.25f}, {4, 0, -4}}},
    {"ScaleOutBackOvershoots",
     [](engine::TweenManager& m, engine::Transform& t) {
         t.SetLocalScale(Vector3());
         return m.Scale(t, Vector3(1, 1, 1), 1.0f).SetEase(Ease::OutBack);
     },
     ReadScale,
     {{0.8174f, 0.8174f, 0.8174f},
      {1.0877f, 1.0877f, 1.0877f},
      {1.0641f, 1.0641f, 1.0641f},
      {1, 1, 1}}},
    {"MoveYoyoTwiceComesBack",
     [](engine::TweenManager& m, engine::Transform& t) {
         return m.Move(t, Vector3(2, 0, 0), 0.5f).SetLoops(2, engine::LoopType::Yoyo);
     },
     ReadPosition,
     {{1, 0, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {"MoveRestartLoops",
     [](engine::TweenManager& m, engine::Transform& t) {
         return m.Move(t, Vector3(2, 0, 0), 0.5f).SetLoops(2);
     },
     ReadPosition,
     {{1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 0}}},
    {"DelayHoldsTheStart",
     [](engine::TweenManager& m, engine::Transform& t) {
         return m.Move(t, Vector3(1, 0, 0), 0.5f).SetDelay(0.5f);
     },
     ReadPosition,
     {{0, 0, 0}, {0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}}},
};

class TweenFrames : public TweenFixture, public testing::WithParamInterface<FrameCase> {};

TEST_P(TweenFrames, StepsThroughTheTable) {
    const FrameCase& c = GetParam();
    c.start(tweens, transform);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        rt.Step(kQuarter);
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        ExpectNear(c.read(transform), c.frames[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenFrames, testing::ValuesIn(kFrames),
                         testing_support::CaseName());

TEST_F(TweenFixture, RotateTurnsThroughTheWholeAngle) {
    std::vector<float> seen;
    tweens.Rotate(transform, Vector3(0, 0, 720), 1.0f).OnComplete([&] {
        seen.push_back(transform.LocalEulerAngles().z);
    });
    rt.Step(0.125);  // 90 degrees
    EXPECT_NEAR(transform.LocalEulerAngles().z, 90.0f, 1e-2f);
    rt.Step(0.25);  // 270 degrees
    EXPECT_NEAR(transform.LocalEulerAngles().z, 270.0f, 1e-2f);
    rt.Step(0.25);  // 450 degrees reads as 90
    EXPECT_NEAR(transform.LocalEulerAngles().z, 90.0f, 1e-2f);
    rt.Step(1.0);
    ASSERT_EQ(seen.size(), 1u);
}

TEST_F(TweenFixture, FloatGoesThroughGetterAndSetter) {
    float alpha = 1.0f;
    tweens.Float([&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 1.0f);
    alpha = 0.5f;  // read at the first step, not when made
    rt.Step(kQuarter);
    EXPECT_FLOAT_EQ(alpha, 0.375f);
    rt.Step(1.0);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
}

TEST_F(TweenFixture, PunchSwingsOutAndEndsWhereItStarted) {
    transform.SetLocalScale(Vector3(1, 1, 1));
    tweens.PunchScale(transform, Vector3(0.1f, 0.1f, 0.1f), 1.0f, 10, 1.0f);
    rt.Step(0.05);  // a quarter of the first swing: out along the punch
    EXPECT_GT(transform.LocalScale().x, 1.0f);
    rt.Step(0.1);  // three quarters of the first swing: back past the start
    EXPECT_LT(transform.LocalScale().x, 1.0f);
    rt.Step(1.0);
    ExpectNear(transform.LocalScale(), Vector3(1, 1, 1), 0.0f);
}

TEST_F(TweenFixture, PunchWithoutElasticityNeverSwingsBack) {
    transform.SetLocalScale(Vector3(1, 1, 1));
    tweens.PunchScale(transform, Vector3(0.1f, 0.1f, 0.1f), 1.0f, 10, 0.0f);
    for (int i = 0; i < 20; ++i) {
        rt.Step(0.05);
        EXPECT_GE(transform.LocalScale().x, 1.0f) << "frame " << i;
    }
}

TEST_F(TweenFixture, ShakeStaysWithinStrengthAndEndsAtTheStart) {
    transform.SetLocalPosition(Vector3(5, 5, 0));
    tweens.ShakePosition(transform, 1.0f, Vector3(0.2f, 0.2f, 0.0f), 10, 90.0f);
    bool moved = false;
    for (int i = 0; i < 19; ++i) {
        rt.Step(0.05);
        const Vector3 offset = transform.LocalPosition() - Vector3(5, 5, 0);
        EXPECT_LE(offset.Magnitude(), 0.2f * 1.4143f + 1e-4f);
        moved = moved || offset.Magnitude() > 0.01f;
    }
    EXPECT_TRUE(moved);
    rt.Step(0.1);
    ExpectNear(transform.LocalPosition(), Vector3(5, 5, 0), 0.0f);
}

TEST(TweenShake, FollowsTheRuntimeSeed) {
    auto shakeOnce = [](uint64_t seed) {
        testing_support::SceneRuntime local(seed);
        engine::Transform& t = local.MakeObject().GetTransform();
        local.Runtime().Service<engine::TweenManager>().ShakePosition(t, 1.0f, Vector3(1, 1, 0));
        local.Step(0.13);
        return t.LocalPosition();
    };
    ExpectNear(shakeOnce(7), shakeOnce(7), 0.0f);
    EXPECT_NE(shakeOnce(7).x, shakeOnce(8).x);
}

// Unscaled tweens are what keep UI moving while the game is paused.
TEST_F(TweenFixture, TimeScaleZeroFreezesScaledTweensOnly) {
    engine::Transform& ui = rt.MakeObject("ui").GetTransform();
    tweens.Move(transform, Vector3(1, 0, 0), 1.0f);
    tweens.Move(ui, Vector3(1, 0, 0), 1.0f).SetUpdate(true);
    rt.Runtime().SetTimeScale(0.0f);
    rt.StepFrames(2, kQuarter);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(ui.LocalPosition().x, 0.5f);
    rt.Runtime().SetTimeScale(1.0f);
    rt.Step(kQuarter);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 0.25f);
}

TEST_F(TweenFixture, CompleteByTargetLeavesTheEndValueAndCallsBackOnce) {
    int done = 0;
    tweens.Scale(transform, Vector3(2, 2, 2), 1.0f).SetDelay(0.5f).OnComplete([&] { ++done; });
    rt.Step(kQuarter);
    EXPECT_EQ(tweens.Complete(transform), 1);
    ExpectNear(transform.LocalScale(), Vector3(2, 2, 2), 0.0f);
    EXPECT_EQ(done, 1);
    rt.StepFrames(8, kQuarter);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tweens.IsTweening(transform));
}

TEST_F(TweenFixture, KillByTargetLeavesTheValueWhereItIsWithoutCallback) {
    int done = 0;
    engine::Transform& other = rt.MakeObject("other").GetTransform();
    tweens.Move(transform, Vector3(4, 0, 0), 1.0f).OnComplete([&] { ++done; });
    tweens.Move(other, Vector3(4, 0, 0), 1.0f);
    rt.Step(kQuarter);
    EXPECT_EQ(tweens.Kill(transform), 1);
    rt.StepFrames(8, kQuarter);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(other.LocalPosition().x, 4.0f);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenFixture, CompleteOfAnEndlessTweenEndsItsCurrentRound) {
    tweens.Move(transform, Vector3(1, 0, 0), 1.0f).SetLoops(-1);
    rt.StepFrames(9, kQuarter);
    EXPECT_TRUE(tweens.IsTweening(transform));
    tweens.Complete(transform);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 1.0f);
    EXPECT_FALSE(tweens.IsTweening(transform));
}

TEST_F(TweenFixture, HandleGoesInactiveAndIgnoresSettingsOnceFinished) {
    engine::Tween tween = tweens.Move(transform, Vector3(1, 0, 0), 0.25f);
    EXPECT_TRUE(tween.IsActive());
    rt.Step(kQuarter);
    EXPECT_FALSE(tween.IsActive());
    // The slot now serves another tween; the old handle must not reach it.
    engine::Tween next = tweens.Move(transform, Vector3(2, 0, 0), 1.0f);
    tween.Kill();
    tween.SetEase(Ease::InBack);
    EXPECT_TRUE(next.IsActive());
    rt.Step(kQuarter);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 1.25f);
}

TEST_F(TweenFixture, DestroyedTargetEndsTheTweenQuietly) {
    engine::GameObject& doomed = rt.MakeObject("doomed");
    int done = 0;
    tweens.Scale(doomed.GetTransform(), Vector3(2, 2, 2), 1.0f).OnComplete([&] { ++done; });
    float alpha = 0.0f;
    engine::Tween fade = tweens
                             .Float([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 1.0f,
                                    engine::Ref<engine::Object>(&doomed))
                             .OnComplete([&] { ++done; });
    rt.Step(kQuarter);
    engine::SceneManager::Current().Destroy(&doomed);
    rt.Step(kQuarter);  // the destroy happens at the end of this frame
    const float alphaAtDestroy = alpha;
    rt.StepFrames(8, kQuarter);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(alpha, alphaAtDestroy);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenFixture, DelayedCallRunsOnceAfterItsDelay) {
    std::vector<int64_t> frames;
    tweens.DelayedCall(0.5f, [&] { frames.push_back(rt.Runtime().FrameCount()); });
    tweens.DelayedCall(
        0.5f, [&] { frames.push_back(-rt.Runtime().FrameCount()); }, true);
    rt.Runtime().SetTimeScale(0.0f);
    rt.StepFrames(3, kQuarter);
    rt.Runtime().SetTimeScale(1.0f);
    rt.StepFrames(4, kQuarter);
    // The unscaled call falls due on frame 2; the scaled one waits out the pause.
    EXPECT_EQ(frames, (std::vector<int64_t>{-2, 5}));
}

TEST_F(TweenFixture, SequencePlaysItsStepsInOrder) {
    std::vector<std::string> log;
    engine::Transform& other = rt.MakeObject("other").GetTransform();
    engine::Sequence seq = tweens.NewSequence();
    seq.Append(tweens.Move(transform, Vector3(1, 0, 0), 0.5f).OnComplete([&] {
           log.push_back("moved");
       }))
        .Join(tweens.Scale(other, Vector3(3, 3, 3), 0.5f))
        .AppendCallback([&] { log.push_back("callback"); })
        .AppendInterval(0.5f)
        .Append(tweens.Move(transform, Vector3(1, 2, 0), 0.5f))
        .Insert(0.25f, tweens.DelayedCall(0.0f, [&] { log.push_back("inserted"); }));
    seq.OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);

    rt.Step(kQuarter);
    EXPECT_EQ(log, (std::vector<std::string>{"inserted"}));
    ExpectNear(transform.LocalPosition(), Vector3(0.5f, 0, 0));
    ExpectNear(other.LocalScale(), Vector3(2, 2, 2));
    rt.Step(kQuarter);
    EXPECT_EQ(log, (std::vector<std::string>{"inserted", "moved", "callback"}));
    rt.StepFrames(2, kQuarter);
    // The last move starts from where the first one left the object.
    ExpectNear(transform.LocalPosition(), Vector3(1, 0, 0));
    rt.Step(kQuarter);
    ExpectNear(transform.LocalPosition(), Vector3(1, 1, 0));
    rt.Step(kQuarter);
    ExpectNear(transform.LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(log.back(), "done");
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenFixture, CompletingASequenceRunsEveryStepToTheEnd) {
    std::vector<std::string> log;
    engine::Sequence seq = tweens.NewSequence();
    seq.Append(tweens.Move(transform, Vector3(1, 0, 0), 1.0f))
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(tweens.Scale(transform, Vector3(2, 2, 2), 1.0f))
        .OnComplete([&] { log.push_back("done"); });
    seq.SetTarget(engine::Ref<engine::Object>(&transform));
    rt.Step(kQuarter);
    EXPECT_EQ(tweens.Complete(transform), 1);
    ExpectNear(transform.LocalPosition(), Vector3(1, 0, 0), 0.0f);
    ExpectNear(transform.LocalScale(), Vector3(2, 2, 2), 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "done"}));
}

TEST_F(TweenFixture, SequencePlaysAnEndlessTweenOnceAndIgnoresStartedOnes) {
    engine::Tween running = tweens.Scale(transform, Vector3(2, 2, 2), 1.0f);
    rt.Step(kQuarter);
    engine::Sequence seq = tweens.NewSequence();
    seq.Append(tweens.Move(transform, Vector3(1, 0, 0), 0.5f).SetLoops(-1)).Append(running);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    rt.StepFrames(3, kQuarter);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 2.0f);  // ran on its own
}

TEST_F(TweenFixture, CompletionMayStartTheNextTweenOfTheSameTarget) {
    // The pop-in-then-out pattern: the next tween starts from the callback.
    transform.SetLocalScale(Vector3());
    tweens.Scale(transform, Vector3(1, 1, 1), 0.25f).OnComplete([&] {
        tweens.Kill(transform);
        tweens.Scale(transform, Vector3(), 0.5f);
    });
    rt.Step(kQuarter);
    ExpectNear(transform.LocalScale(), Vector3(1, 1, 1));
    rt.Step(kQuarter);
    ExpectNear(transform.LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    rt.Step(kQuarter);
    ExpectNear(transform.LocalScale(), Vector3());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenFixture, RunsAfterLateUpdate) {
    // A tween made in Update takes its first step in the same frame.
    tweens.Move(transform, Vector3(1, 0, 0), 1.0f);
    std::vector<float> seen;
    rt.Runtime().AddPhaseHook(engine::FramePhase::LateUpdate,
                              [&] { seen.push_back(transform.LocalPosition().x); });
    rt.Step(kQuarter);
    EXPECT_EQ(seen, (std::vector<float>{0.0f}));
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 0.25f);
}

}  // namespace
