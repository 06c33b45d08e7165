// A drop's look by amount, its animations, and a currency's drop requests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameflow/economy/KV_DropAnimationBounce.h"
#include "gameflow/economy/KV_DropAnimationScale.h"
#include "tests/gameflow/economy/DropRig.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SceneTestKit.h"

namespace {

using drops_test::Collector;
using drops_test::DropRig;
using drops_test::KV_Drop;
using drops_test::KV_DropSpawnData;
using engine::Vector3;
using Kelvane::Economy::KV_DropAnimationBounce;
using Kelvane::Economy::KV_DropAnimationScale;

struct StateCase {
    float value;
    int shown;  // index of the state whose object is active
};

// The thresholds are 0, 10 and 100. A value equal to a threshold counts as reaching it, so 10
// shows state 1 while 9.99 stays on state 0; -3 reaches none and falls back to the first.
TEST(KV_Drop, SetValueShowsTheLastStateReachedOrElseTheFirst) {
    testing_support::SceneRuntime rt;
    KV_Drop& drop = rt.Spawn<KV_Drop>("Drop");
    std::vector<engine::GameObject*> looks;
    for (float from : {0.0f, 10.0f, 100.0f}) {
        looks.push_back(&rt.MakeObject("Look", &drop.GetTransform()));
        drop.states.push_back({from, looks.back()});
    }
    std::vector<float> told;
    drop.onSetValue.AddListener([&](float v) { told.push_back(v); });
    const StateCase cases[] = {{50, 1}, {-3, 0}, {0, 0}, {10, 1}, {100, 2}, {1e6f, 2}, {9.99f, 0}};
    for (const StateCase& c : cases) {
        drop.SetValue(c.value);
        EXPECT_EQ(drop.Value(), c.value);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(looks[static_cast<std::size_t>(i)]->ActiveSelf(), i == c.shown)
                << "value " << c.value << ", state " << i;
    }
    // One call per SetValue: seven cases, seven notifications, including those that keep the same
    // look, such as 100 followed by 1e6.
    EXPECT_EQ(told.size(), std::size(cases));
    // A missing state object is skipped.
    drop.states[1].obj = nullptr;
    // 50 selects state 1, which now has no object. The look left active by the last case, 9.99,
    // must still be switched off, so nothing is shown.
    drop.SetValue(50);
    for (engine::GameObject* look : looks) EXPECT_FALSE(look->ActiveSelf());
}

// Adds the event and then the pool one at a time; until both are set, a call must raise no request
// at all.
TEST(KV_Currency, SpawnDropAsksTheCollectorOnlyWithAnEventAndAPool) {
    DropRig rig;
    rig.MakeCollector();
    testing_support::EventRecorder<KV_DropSpawnData> requests(*rig.spawnEvent);
    rig.coins->SpawnDrop(4.0f, Vector3(1, 2, 3));
    EXPECT_EQ(requests.Count(), 0);
    rig.coins->dropSpawnEvent = rig.spawnEvent;
    rig.coins->SpawnDrop(4.0f, Vector3(1, 2, 3));
    EXPECT_EQ(requests.Count(), 0);

    rig.coins->dropPool = rig.pool;
    rig.coins->SpawnDrop(4.0f, Vector3(1, 2, 3));
    ASSERT_EQ(requests.Count(), 1);
    EXPECT_EQ(requests.Last().dropPool, rig.pool);
    EXPECT_EQ(requests.Last().position, Vector3(1, 2, 3));
    EXPECT_EQ(requests.Last().value, 4.0f);
    // The collector heard it: the drop spawned there and was collected.
    ASSERT_NE(rig.lastSpawned.Get(), nullptr);
    // No frame is stepped here: with the collector's default settings and no animations, the
    // spawn, the credit and the wallet's refresh all complete inside the SpawnDrop call.
    EXPECT_EQ(rig.coins->Value(), 4.0);
    EXPECT_EQ(rig.amountChanges, std::vector<double>{4.0});
}

TEST(DropCollector, HearsSpawnRequestsOnlyWhileEnabled) {
    DropRig rig;
    rig.MakeCollector();
    rig.collector->SetEnabled(false);
    EXPECT_EQ(rig.Spawn(1.0f), nullptr);
    rig.collector->SetEnabled(true);
    EXPECT_NE(rig.Spawn(1.0f), nullptr);
    // The total is 1 and not 2, so the request raised while the collector was disabled was
    // dropped, not kept for later.
    EXPECT_EQ(rig.coins->Value(), 1.0);
}

// A scale animation of `duration` seconds along `curve`.
KV_DropAnimationScale& Scale(const std::string& name, float duration,
                             engine::AnimationCurve curve) {
    // The local reference ends with this call, and the caller's plain reference relies on the
    // database keeping the asset. Make the rig first, and do not use the result after the rig is
    // gone.
    engine::Ref<KV_DropAnimationScale> scale =
        engine::AssetDatabase::Current().Create<KV_DropAnimationScale>(name);
    scale->duration = duration;
    scale->scaleCurve = std::move(curve);
    return *scale;
}

KV_DropAnimationBounce& Bounce() {
    engine::Ref<KV_DropAnimationBounce> bounce =
        engine::AssetDatabase::Current().Create<KV_DropAnimationBounce>("Bounce");
    // Without random variation the hop's length and height can be checked as exact figures.
    bounce->randomness = 0.0f;
    return *bounce;
}

// Keeps a spawned drop in the waiting list until it is tapped. In the default mode it would be
// collected at once, leaving nothing to inspect.
void TapCollector(Collector& collector) { collector.collectMode = Collector::CollectMode::Tap; }

TEST(DropCollector, ADropWaitsForItsSpawnAnimationBeforeItCanBeCollected) {
    DropRig rig;
    rig.spawnAnimation = &Scale("Grow", 0.5f, engine::AnimationCurve({{0, 0}, {1, 2}}));
    rig.MakeCollector(TapCollector);
    // Sets the frame time to 0.125 s before the spawn, because the animation's first step runs
    // inside the spawn call and uses it.
    rig.Step(0.125);
    KV_Drop* drop = rig.Spawn(2.0f);
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(rig.collector->Drops().empty());
    std::vector<float> scales{drop->GetTransform().LocalScale().x};
    // The count of 20 only stops the loop if the drop never joins the list. Each step covers 0.125
    // / 0.5 = a quarter of the curve, which climbs to 2, so the scale grows by 0.5 a frame.
    while (rig.collector->Drops().empty() && scales.size() < 20) {
        rig.Step(0.125);
        scales.push_back(drop->GetTransform().LocalScale().x);
    }
    // The first step runs at the spawn; the frame that reaches the end is
    // shown, and the drop joins the waiting list one frame later.
    EXPECT_EQ(scales, (std::vector<float>{0.5f, 1.0f, 1.5f, 2.0f, 2.0f}));
    EXPECT_TRUE(drop->Pickable());
}

TEST(DropCollector, ACollectAnimationPlaysBeforeTheCollectionEnds) {
    // Runs once with the collection starting directly from the spawn and once with it starting
    // from the end of the spawn animation.
    for (bool spawnAnimation : {false, true}) {
        DropRig rig;
        rig.collectAnimation = &Scale("Shrink", 0.3f, engine::AnimationCurve({{0, 1}, {1, 0}}));
        // With a spawn animation the collection starts from its end call,
        // which the collect animation's start stops.
        if (spawnAnimation)
            rig.spawnAnimation = &Scale("Grow", 0.2f, engine::AnimationCurve({{0, 0}, {1, 1}}));
        rig.MakeCollector();
        KV_Drop* drop = rig.Spawn(3.0f);
        ASSERT_NE(drop, nullptr);
        if (spawnAnimation) {
            EXPECT_EQ(rig.coins->Value(), 0.0);
            // 0.25 s outlasts the 0.2 s growth but leaves the 0.3 s collect animation still
            // running, which is the moment the checks below need.
            rig.runtime.StepSeconds(0.25);
        }
        // Credited when collected; the wallet hears of it once the
        // animation is over.
        EXPECT_EQ(rig.coins->Value(), 3.0);
        EXPECT_TRUE(rig.amountChanges.empty());
        EXPECT_TRUE(drop->GetGameObject().ActiveSelf());
        rig.runtime.StepSeconds(0.5);
        EXPECT_EQ(rig.amountChanges, std::vector<double>{3.0});
        EXPECT_FALSE(drop->GetGameObject().ActiveSelf());
    }
}

TEST(DropCollector, APoolTakingOverADisappearingDropStopsItsDespawn) {
    DropRig rig;
    // With room for a single copy, the second spawn has no choice but to take over the first drop.
    // This has to be set before the pool makes anything.
    rig.pool->capacity = 1;
    rig.despawnAnimation = &Scale("Shrink", 0.5f, engine::AnimationCurve({{0, 1}, {1, 0}}));
    rig.MakeCollector([](Collector& collector) {
        collector.collectMode = Collector::CollectMode::Tap;
        collector.delayBehavior = Collector::DelayBehavior::DisappearAfterDelay;
    });
    KV_Drop* missed = rig.Spawn(3.0f);
    // Lands in the middle of the 0.5 s shrink: the drop has left the waiting list, but its object
    // is still active.
    rig.runtime.StepSeconds(1.2);
    ASSERT_TRUE(rig.collector->Drops().empty());
    ASSERT_TRUE(missed->GetGameObject().ActiveSelf());
    // The pool hands the disappearing copy out again; its old despawn must
    // not put the new drop away.
    ASSERT_EQ(rig.Spawn(4.0f), missed);
    // The interrupted shrink left a smaller scale behind, so reuse has to restore full size as
    // well as stop the animation.
    EXPECT_EQ(missed->GetTransform().LocalScale(), Vector3::one);
    // 0.6 s is longer than the whole shrink, so an old despawn that was still running would have
    // put the object away by now. The new drop's own wait is not yet over, so it must still be
    // listed.
    rig.runtime.StepSeconds(0.6);
    EXPECT_TRUE(missed->GetGameObject().ActiveSelf());
    ASSERT_EQ(rig.collector->Drops().size(), 1u);
    // A missed drop is not credited.
    EXPECT_EQ(rig.coins->Value(), 0.0);
}

TEST(DropCollector, ADespawnAnimationPlaysBeforeTheDropGoesBackToItsPool) {
    DropRig rig;
    rig.despawnAnimation = &Scale("Shrink", 0.3f, engine::AnimationCurve({{0, 1}, {1, 0}}));
    rig.MakeCollector([](Collector& collector) {
        collector.collectMode = Collector::CollectMode::Tap;
        collector.delayBehavior = Collector::DelayBehavior::DisappearAfterDelay;
        collector.pickableDuringDespawnAnimation = false;
    });
    KV_Drop* drop = rig.Spawn(3.0f);
    ASSERT_NE(drop, nullptr);
    // Stops inside the 0.3 s shrink, after the wait has run out; the object is then visible but no
    // longer on offer.
    rig.runtime.StepSeconds(1.1);
    EXPECT_TRUE(rig.collector->Drops().empty());
    EXPECT_TRUE(drop->GetGameObject().ActiveSelf());
    // Follows from pickableDuringDespawnAnimation being false, as the drop is still active at this
    // point.
    EXPECT_FALSE(drop->Pickable());
    rig.runtime.StepSeconds(0.5);
    EXPECT_FALSE(drop->GetGameObject().ActiveSelf());
    // An inactive object alone would not prove the return; the pool must also stop counting the
    // copy as in use.
    EXPECT_EQ(rig.pool->Count(), 0);
}

TEST(KV_DropAnimationBounce, HopsSidewaysByItsSideMovementGrowingToFullSize) {
    DropRig rig;
    KV_DropAnimationBounce& bounce = Bounce();
    bounce.bounceCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    rig.spawnAnimation = &bounce;
    rig.MakeCollector(TapCollector);
    // A start away from the origin shows that the hop is measured from the spawn point, in height
    // as well as sideways.
    const Vector3 start(2, 1, 3);
    KV_Drop* drop = rig.Spawn(1.0f, start);
    ASSERT_NE(drop, nullptr);
    float highest = 0.0f;
    // Allows up to 60 x 0.025 = 1.5 s and stops as soon as the drop joins the waiting list, which
    // marks the end of its animation.
    for (int frame = 0; frame < 60 && rig.collector->Drops().empty(); ++frame) {
        rig.Step(0.025);
        highest = std::max(highest, drop->Position().y - start.y);
    }
    ASSERT_EQ(rig.collector->Drops().size(), 1u);
    const Vector3 end = drop->Position();
    // Only the distance over the ground is checked, because the test does not fix the direction.
    // The curve returns to 0 at its end, so the height must come back to the start.
    EXPECT_NEAR(std::hypot(end.x - start.x, end.z - start.z), 0.5f, 1e-5f);
    EXPECT_NEAR(end.y, start.y, 1e-5f);
    // The looser tolerance allows for the highest point falling between two sampled frames.
    EXPECT_NEAR(highest, 0.2f, 0.01f);
    EXPECT_EQ(drop->GetTransform().LocalScale(), Vector3::one);
}

TEST(KV_DropAnimationBounce, AWallInTheWayShortensTheHop) {
    DropRig rig;
    KV_DropAnimationBounce& bounce = Bounce();
    rig.spawnAnimation = &bounce;
    // Walls on all four sides, their inner faces 0.6 from the start: every
    // direction meets one within the reach of 0.5 + 0.5.
    const Vector3 walls[][2] = {{{0.65f, 0, 0}, {0.1f, 1, 4}},
                                {{-0.65f, 0, 0}, {0.1f, 1, 4}},
                                {{0, 0, 0.65f}, {4, 1, 0.1f}},
                                {{0, 0, -0.65f}, {4, 1, 0.1f}}};
    // Each wall is centred 0.65 away and 0.1 thick, which puts its inner face at 0.6. Even
    // straight into a corner that is 0.6 x 1.414 = 0.85, still within the reach of 1.
    for (const auto& wall : walls) {
        engine::GameObject& object = rig.runtime.MakeObject("Wall");
        object.GetTransform().SetPosition(wall[0]);
        object.AddComponent<engine::BoxCollider>().SetSize(wall[1]);
    }
    rig.MakeCollector(TapCollector);
    for (bool avoid : {true, false}) {
        // The animation asset is shared by the drops, so changing it here affects the next hop.
        // With avoidance off, the drop must cover its full 0.5 despite the walls.
        bounce.avoidCollisions = avoid;
        KV_Drop* drop = rig.Spawn(1.0f, Vector3::zero);
        ASSERT_NE(drop, nullptr);
        rig.runtime.StepSeconds(1.0);
        const Vector3 end = drop->Position();
        const float moved = std::hypot(end.x, end.z);
        if (!avoid) {
            EXPECT_NEAR(moved, 0.5f, 1e-5f);
            continue;
        }
        // The hop stops the collision radius short of where the ray met the wall.
        const float toWall = 0.6f / std::max(std::fabs(end.x), std::fabs(end.z)) * moved;
        // Scaling the larger component up to 0.6 gives the ray's length to the wall in any
        // direction. Straight along x the wall is 0.6 away, so the drop moves 0.1; along a
        // diagonal it is 0.85 away, so it moves 0.35.
        EXPECT_NEAR(moved, toWall - 0.5f, 1e-4f);
        EXPECT_LT(moved, 0.5f);
    }
}

TEST(KV_DropAnimationBounce, ZeroDurationsAndWildRandomnessStillEnd) {
    DropRig rig;
    KV_DropAnimationBounce& bounce = Bounce();
    // A progress worked out as time over duration would be 0 / 0 here, which is why the position
    // is checked for being finite below.
    bounce.bounceDuration = 0.0f;
    bounce.growthDuration = 0.0f;
    bounce.randomness = 5.0f;
    rig.spawnAnimation = &bounce;
    rig.MakeCollector(TapCollector);
    // Frozen time: a zero duration still ends its hop at the first frame.
    rig.runtime.Runtime().SetTimeScale(0.0f);
    KV_Drop* drop = rig.Spawn(1.0f);
    ASSERT_NE(drop, nullptr);
    // With time frozen the elapsed time stays at 0, so waiting for it to grow would never finish;
    // this single frame has to end the hop.
    rig.Step();
    EXPECT_EQ(rig.collector->Drops().size(), 1u);
    const Vector3 at = drop->Position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    EXPECT_EQ(drop->GetTransform().LocalScale(), Vector3::one);

    // Randomness past 1 must not turn a hop into one that never ends.
    bounce.bounceDuration = 0.5f;
    bounce.growthDuration = 0.2f;
    rig.runtime.Runtime().SetTimeScale(1.0f);
    rig.Spawn(1.0f);
    // Twelve times the set bounce duration, which leaves room for a hop that randomness has
    // stretched.
    rig.runtime.StepSeconds(6.0);
    // The first drop was never tapped and is still waiting, so the second one brings the list to
    // two.
    EXPECT_EQ(rig.collector->Drops().size(), 2u);
}

}  // namespace
