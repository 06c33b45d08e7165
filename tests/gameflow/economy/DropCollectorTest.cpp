// The drop collector: spawning from pools, the three ways of collecting,
// delays, what follows a collection, and travel to world and screen targets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/input/Screen.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/gameflow/economy/DropRig.h"
#include "tests/support/EventRecorder.h"

namespace {

using drops_test::Collector;
using drops_test::DropRig;
using drops_test::KV_Drop;
using drops_test::KV_DropEvent;
using engine::Vector2;
using engine::Vector3;

// Seconds of flight. Tests that wait for the arrival by time step a full second, which is safely
// more.
constexpr float kWholeTravel = 0.8f;

// Steps frames until `done` holds; false after `frames` frames without it.
template <class Done>
bool StepUntil(DropRig& rig, Done done, int frames = 200) {
    // Checks before it steps, so a condition that already holds costs no frame.
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        rig.Step();
    }
    // The last step still counts: without this check a condition met in the final frame would be
    // reported as a failure.
    return done();
}

struct EndCase {
    const char* name;
    Collector::OnCollectBehavior behaviour;
};

// Crediting and refreshing are separate steps. The amount is in the wallet from the spawn on,
// while the changed event that a display follows waits until the drop is gone.
TEST(DropCollector, AutomaticDropIsCreditedAtSpawnAndTheWalletRefreshesWhenTheCollectionEnds) {
    for (const EndCase& c : {EndCase{"disappear", Collector::OnCollectBehavior::Disappear},
                             EndCase{"travel", Collector::OnCollectBehavior::TravelToTarget}}) {
        DropRig rig;
        engine::GameObject& target = rig.MakeWorldTarget(Vector3(0, 3, 0));
        rig.MakeTravellingCollector(
            target, 0.8f, [&](Collector& collector) { collector.onCollectBehavior = c.behaviour; });
        KV_Drop* drop = rig.Spawn(5.0f);
        ASSERT_NE(drop, nullptr) << c.name;
        EXPECT_EQ(rig.coins->Value(), 5.0) << c.name;
        // Already credited, so it must not be offered to a tap or a nearby collector as well.
        EXPECT_FALSE(drop->Pickable()) << c.name;
        if (c.behaviour == Collector::OnCollectBehavior::Disappear) {
            EXPECT_EQ(rig.amountChanges, std::vector<double>{5.0}) << c.name;
            EXPECT_FALSE(drop->GetGameObject().ActiveSelf()) << c.name;
            // With Disappear the collection ends inside the spawn call, so there is no flight left
            // to check.
            continue;
        }
        EXPECT_TRUE(rig.amountChanges.empty()) << c.name;
        ASSERT_TRUE(StepUntil(rig, [&] { return !drop->GetGameObject().ActiveSelf(); }));
        EXPECT_EQ(rig.amountChanges, std::vector<double>{5.0}) << c.name;
        // Still 5 and not 10: the landing raises the event but adds nothing.
        EXPECT_EQ(rig.coins->Value(), 5.0) << c.name;
    }
}

// With CollectAfterDelay a timer could collect the drop a second time after the credit at spawn;
// both settings must end at 5.
TEST(DropCollector, InstantCollectionCreditsAtSpawnAndNeverAgain) {
    for (const auto delay :
         {Collector::DelayBehavior::None, Collector::DelayBehavior::CollectAfterDelay}) {
        DropRig rig;
        rig.MakeCollector([&](Collector& collector) {
            collector.instantlyCollect = true;
            collector.delayBehavior = delay;
        });
        KV_Drop* drop = rig.Spawn(5.0f);
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(rig.coins->Value(), 5.0);
        EXPECT_TRUE(drop->Collected());
        // Longer than the one-second delay a collector has by default, so a timer that was still
        // running would have fired.
        rig.runtime.StepSeconds(1.5);
        EXPECT_FALSE(drop->GetGameObject().ActiveSelf());
        EXPECT_EQ(rig.coins->Value(), 5.0);
        EXPECT_EQ(rig.amountChanges, std::vector<double>{5.0});
    }
}

TEST(DropCollector, APoolTakingOverAWaitingDropCreditsItFirst) {
    DropRig rig;
    // With room for one copy the second spawn has to reuse the first, although that one is still
    // waiting.
    rig.pool->capacity = 1;
    rig.MakeCollector(
        [](Collector& collector) { collector.collectMode = Collector::CollectMode::Tap; });
    KV_Drop* first = rig.Spawn(5.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(rig.coins->Value(), 0.0);
    // The 5 would be lost if the copy simply received its new value, so the old value is credited
    // before the 7 is written.
    KV_Drop* second = rig.Spawn(7.0f);
    EXPECT_EQ(second, first);  // the same copy, taken over
    EXPECT_EQ(rig.coins->Value(), 5.0);
    // The old waiting entry is gone. Left in place, it would list the same object twice and one
    // tap could reach it through both.
    EXPECT_EQ(rig.collector->Drops().size(), 1u);
    EXPECT_EQ(second->Value(), 7.0f);

    rig.Tap(Vector2(540, 960));
    // 5 from the take-over and 7 from the tap.
    EXPECT_EQ(rig.coins->Value(), 12.0);
    EXPECT_TRUE(rig.collector->Drops().empty());
}

TEST(DropCollector, APoolTakingOverATravellingDropLandsItFirstAndForgetsItsRoute) {
    DropRig rig;
    rig.pool->capacity = 1;
    engine::GameObject& target = rig.MakeWorldTarget(Vector3(0, 3, 0));
    engine::Ref<KV_DropEvent> endTravel =
        engine::AssetDatabase::Current().Create<KV_DropEvent>("EndTravel");
    testing_support::EventRecorder<engine::Ref<KV_Drop>> ends(*endTravel);
    rig.MakeTravellingCollector(
        target, 0.8f, [&](Collector& collector) { collector.onEndTravelEvent = endTravel; });
    rig.Spawn(5.0f);
    rig.Step();
    // Comes while the first coin is still in flight on the only copy, one frame after its start.
    rig.Spawn(3.0f);
    // The first coin's wallet refresh came at the take-over; one route left.
    EXPECT_EQ(rig.amountChanges, std::vector<double>{5.0});
    // Both collections share one object, so a leftover entry would show here as a second one.
    EXPECT_EQ(rig.collector->Collected().size(), 1u);
    rig.runtime.StepSeconds(1.0);
    // One end for two spawns. A leftover route of the first coin would steer the same copy and
    // report an arrival of its own.
    EXPECT_EQ(ends.Count(), 1);
    // The events carry totals: 5 at the take-over, then 5 + 3 = 8 at the landing.
    EXPECT_EQ(rig.amountChanges, (std::vector<double>{5.0, 8.0}));
    EXPECT_EQ(rig.coins->Value(), 8.0);
}

TEST(DropCollector, ATapWithinFivePercentOfTheScreenWidthCollectsEveryDropUnderIt) {
    DropRig rig;
    engine::Ref<KV_DropEvent> collected =
        engine::AssetDatabase::Current().Create<KV_DropEvent>("Collected");
    testing_support::EventRecorder<engine::Ref<KV_Drop>> order(*collected);
    rig.MakeCollector([&](Collector& collector) {
        collector.collectMode = Collector::CollectMode::Tap;
        collector.onDropCollectedEvent = collected;
    });
    // Both project to the screen centre (540, 960); the radius is 54 px.
    KV_Drop* first = rig.Spawn(1.0f, Vector3(0, 0, 0));
    // The small offset keeps the two drops apart in the world but leaves them almost on the same
    // pixel.
    KV_Drop* second = rig.Spawn(2.0f, Vector3(0.001f, 0, 0));
    KV_Drop* away = rig.Spawn(4.0f, Vector3(3, 0, 0));

    // 5 percent of 1080 is 54, so 55 pixels beside the centre is just outside and 53 just inside.
    // Testing both sides pins the radius down.
    rig.Tap(Vector2(540 + 55, 960));
    EXPECT_EQ(rig.coins->Value(), 0.0);
    rig.Tap(Vector2(540 + 53, 960));
    // One tap takes both drops at the centre, 1 + 2 = 3; the 4 lies too far to the side.
    EXPECT_EQ(rig.coins->Value(), 3.0);
    // The waiting list is walked from the newest drop back.
    ASSERT_EQ(order.Count(), 2);
    EXPECT_EQ(order.Values()[0].Get(), second);
    EXPECT_EQ(order.Values()[1].Get(), first);
    // Entries are removed while the list is being walked, and the drop that was missed must
    // survive that.
    ASSERT_EQ(rig.collector->Drops().size(), 1u);
    EXPECT_EQ(rig.collector->Drops()[0].Get(), away);
}

TEST(DropCollector, ATapOnAScreenDropIsComparedWithItsScreenPosition) {
    DropRig rig;
    rig.MakeCollector(
        [](Collector& collector) { collector.collectMode = Collector::CollectMode::Tap; });
    // A camera projection of the pixel position would land far off screen.
    KV_Drop* drop = rig.SpawnOnScreen(6.0f, Vector2(300, 400));
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(drop->screenObject);
    // The offset of 20 and 10 pixels is a distance of about 22, well inside the 54 pixel radius.
    rig.Tap(Vector2(320, 410));
    EXPECT_EQ(rig.coins->Value(), 6.0);
    EXPECT_FALSE(drop->GetGameObject().ActiveSelf());
}

struct DelayCase {
    const char* name;
    bool unscaled;
    float timeScale;
    int framesToGo;  // frames of 0.25 s after the spawn until it is gone
};

TEST(DropCollector, DisappearAfterDelayCountsOnTheCollectorsClock) {
    // The delay is one second and must be exceeded, not just reached. At full speed four frames
    // make exactly 1.0 and the fifth ends it. At half speed a frame counts 0.125, so eight make
    // 1.0 and the ninth ends it. The unscaled clock ignores the time scale, even a scale of zero.
    const DelayCase cases[] = {
        {"scaled", false, 1.0f, 5},
        {"scaled at half speed", false, 0.5f, 9},
        {"unscaled at half speed", true, 0.5f, 5},
        {"unscaled while paused", true, 0.0f, 5},
    };
    for (const DelayCase& c : cases) {
        DropRig rig;
        rig.MakeCollector([&](Collector& collector) {
            collector.collectMode = Collector::CollectMode::Tap;
            collector.delayBehavior = Collector::DelayBehavior::DisappearAfterDelay;
            collector.useUnscaledTime = c.unscaled;
        });
        rig.runtime.Runtime().SetTimeScale(c.timeScale);
        // One frame passes under the new time scale before the spawn, so the delay is counted at
        // that scale from its start.
        rig.Step(0.25);
        KV_Drop* drop = rig.Spawn(5.0f);
        ASSERT_NE(drop, nullptr);
        // Leaves the last frame out, so the drop is checked right at the limit. Steps of 0.25 add
        // up without rounding error, which makes that limit exact.
        for (int frame = 1; frame < c.framesToGo; ++frame) rig.Step(0.25);
        EXPECT_TRUE(drop->GetGameObject().ActiveSelf()) << c.name << ": one second is not over it";
        rig.Step(0.25);
        EXPECT_FALSE(drop->GetGameObject().ActiveSelf()) << c.name;
        // A drop that times out is missed, not credited.
        EXPECT_EQ(rig.coins->Value(), 0.0) << c.name;
        EXPECT_TRUE(rig.collector->Drops().empty()) << c.name;
    }
}

TEST(DropCollector, CollectAfterDelayCreditsWhatNobodyPicked) {
    DropRig rig;
    rig.MakeCollector([](Collector& collector) {
        // The test sets no collector object, and without one proximity picks up nothing. That
        // leaves the delay as the one way to be collected.
        collector.collectMode = Collector::CollectMode::Proximity;
        collector.delayBehavior = Collector::DelayBehavior::CollectAfterDelay;
        collector.delay.value = 0.5f;
    });
    rig.Spawn(4.0f);
    rig.runtime.StepSeconds(0.4);
    EXPECT_EQ(rig.coins->Value(), 0.0);
    // 0.4 + 0.2 = 0.6 seconds, past the delay of 0.5.
    rig.runtime.StepSeconds(0.2);
    EXPECT_EQ(rig.coins->Value(), 4.0);
    EXPECT_EQ(rig.amountChanges, std::vector<double>{4.0});
}

TEST(DropCollector, ProximityCollectsDropsWithinTheRadiusOfTheCollectorObject) {
    DropRig rig;
    engine::GameObject& hand = rig.runtime.MakeObject("Hand");
    // Starts far from both drops, so the first step shows that being near is really required.
    hand.GetTransform().SetPosition(Vector3(10, 0, 0));
    rig.MakeCollector([&](Collector& collector) {
        collector.collectMode = Collector::CollectMode::Proximity;
        collector.collector.value = &hand;
    });
    KV_Drop* near = rig.Spawn(1.0f, Vector3(1, 0, 0));
    KV_Drop* far = rig.Spawn(2.0f, Vector3(-1, 0, 0));
    rig.Step();
    EXPECT_EQ(rig.coins->Value(), 0.0);
    // About 0.42 from the drop at x = 1 and about 2.3 from the one at x = -1, so one is inside the
    // radius and the other is not.
    hand.GetTransform().SetPosition(Vector3(1.3f, 0.3f, 0));
    rig.Step();
    EXPECT_EQ(rig.coins->Value(), 1.0);
    EXPECT_FALSE(near->GetGameObject().ActiveSelf());
    EXPECT_TRUE(far->GetGameObject().ActiveSelf());
    // Without a collector object nothing is collected.
    rig.collector->collector.value = nullptr;
    // Directly on the remaining drop, so that distance cannot be the reason why nothing is
    // credited.
    hand.GetTransform().SetPosition(Vector3(-1, 0, 0));
    rig.Step();
    EXPECT_EQ(rig.coins->Value(), 1.0);
}

TEST(DropCollector, TravelToAScreenTargetEndsAtItsRectangleCentreScaledToNothing) {
    DropRig rig;
    engine::GameObject& icon = rig.MakeScreenTarget(engine::Rect(100, 1700, 80, 60));
    engine::Ref<KV_DropEvent> endTravel =
        engine::AssetDatabase::Current().Create<KV_DropEvent>("EndTravel");
    Vector3 landedOnScreen;
    // A negative scale cannot occur on arrival, so -1 means that the drop has not landed; the wait
    // below relies on it.
    float landedScale = -1.0f;
    std::vector<double> amountsAtArrival;
    // Position and scale are read inside the event, because the drop then goes back to its pool
    // and gets its full size again.
    endTravel->Register(engine::Delegate<const engine::Ref<KV_Drop>&>::Lambda(
        &rig, [&](const engine::Ref<KV_Drop>& drop) {
            landedOnScreen = rig.camera->WorldToScreenPoint(drop->Position());
            landedScale = drop->GetTransform().LocalScale().x;
            amountsAtArrival = rig.amountChanges;
        }));
    rig.MakeTravellingCollector(
        icon, kWholeTravel, [&](Collector& collector) { collector.onEndTravelEvent = endTravel; });
    KV_Drop* drop = rig.Spawn(5.0f, Vector3(1, -2, 0));
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(rig.collector->Travel().size(), 1u);
    EXPECT_TRUE(rig.collector->Travel()[0].screenTarget);
    EXPECT_FLOAT_EQ(rig.collector->Travel()[0].tgtScreenPos.z, 10.0f);

    ASSERT_TRUE(StepUntil(rig, [&] { return landedScale >= 0.0f; }));
    // The middle of the icon: 100 + 80 / 2 = 140 and 1700 + 60 / 2 = 1730. The world position is
    // projected back to pixels for the comparison.
    EXPECT_NEAR(landedOnScreen.x, 140.0f, 1e-2f);
    EXPECT_NEAR(landedOnScreen.y, 1730.0f, 1e-2f);
    EXPECT_EQ(landedScale, 0.0f);
    // The wallet is refreshed before the arrival is announced, so a handler already sees the new
    // amount.
    EXPECT_EQ(amountsAtArrival, std::vector<double>{5.0});
    // Back in its pool at full size.
    EXPECT_FALSE(drop->GetGameObject().ActiveSelf());
    // The shrinking must be undone, or the next spawn of this copy would be invisible.
    EXPECT_EQ(drop->GetTransform().LocalScale(), Vector3::one);
    EXPECT_TRUE(rig.collector->Collected().empty());
    EXPECT_EQ(rig.pool->Count(), 0);
}

TEST(DropCollector, TravelEndsAtTheTargetSeenFromTheDropsSpace) {
    struct SpaceCase {
        const char* name;
        bool screenDrop;
        bool screenTarget;
        Vector3 landed;  // where the drop's Position() reads on arrival
    };
    // A drop is measured in its own space, pixels for a screen drop and world units otherwise. The
    // fourth pairing, a world drop to a screen target, is covered above and aims at the
    // rectangle's centre instead of the pivot.
    const SpaceCase cases[] = {
        {"world to world", false, false, Vector3(2, 3, 4)},
        // The target's own position: its pivot, here its bottom-left corner.
        {"screen to screen", true, true, Vector3(100, 1700, 0)},
        // Where the camera shows the world target (worked out below).
        {"screen to world", true, false, Vector3::zero},
    };
    for (const SpaceCase& c : cases) {
        DropRig rig;
        engine::GameObject& target = c.screenTarget
                                         ? rig.MakeScreenTarget(engine::Rect(100, 1700, 80, 60))
                                         : rig.MakeWorldTarget(Vector3(2, 3, 4));
        Vector3 landed;
        engine::Ref<KV_DropEvent> endTravel =
            engine::AssetDatabase::Current().Create<KV_DropEvent>("EndTravel");
        // Takes the position at the moment of arrival, before the copy can be moved or reused.
        endTravel->Register(engine::Delegate<const engine::Ref<KV_Drop>&>::Lambda(
            &rig, [&](const engine::Ref<KV_Drop>& drop) { landed = drop->Position(); }));
        rig.MakeTravellingCollector(target, kWholeTravel, [&](Collector& collector) {
            collector.onEndTravelEvent = endTravel;
        });
        KV_Drop* drop = c.screenDrop ? rig.SpawnOnScreen(1.0f, Vector2(300, 400))
                                     : rig.Spawn(1.0f, Vector3(-1, 0, 0));
        ASSERT_NE(drop, nullptr) << c.name;
        // More than the 0.8 seconds of flight; the check that follows makes sure the drop has
        // landed before its position is judged.
        rig.runtime.StepSeconds(1.0);
        ASSERT_FALSE(drop->GetGameObject().ActiveSelf()) << c.name;
        Vector3 expected = c.landed;
        // Replaces the zero from the table. The projection also returns a depth in z, which is
        // dropped because a screen drop stays at z = 0.
        if (c.screenDrop && !c.screenTarget) {
            const Vector3 seen = rig.camera->WorldToScreenPoint(Vector3(2, 3, 4));
            expected = Vector3(seen.x, seen.y, 0);
        }
        EXPECT_NEAR(landed.x, expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(landed.y, expected.y, 1e-3f) << c.name;
        EXPECT_NEAR(landed.z, expected.z, 1e-3f) << c.name;
    }
}

TEST(DropCollector, TravelShrinksOverTheLastTenthAndRisesLate) {
    DropRig rig;
    engine::GameObject& target = rig.MakeWorldTarget(Vector3(8, 4, 0));
    // A flight of one second makes the elapsed time equal to the fraction travelled.
    rig.MakeTravellingCollector(target, 1.0f);
    KV_Drop* drop = rig.Spawn(1.0f);
    rig.Step(0.5);
    // Half the way across, a quarter of the way up.
    EXPECT_NEAR(drop->Position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(drop->Position().y, 1.0f, 1e-5f);
    EXPECT_EQ(drop->GetTransform().LocalScale().x, 1.0f);
    rig.Step(0.45);
    // At 0.95 of the way half of the last tenth is left: (1 - 0.95) / 0.1 = 0.5.
    EXPECT_NEAR(drop->GetTransform().LocalScale().x, 0.5f, 1e-4f);
    // A moving target is followed.
    target.GetTransform().SetPosition(Vector3(-8, 4, 0));
    rig.Step(0.01);
    // Each frame is worked out anew from the start point and the target's present position. At
    // 0.96 of the way that is -8 * 0.96 = -7.68, so the drop jumps across instead of turning from
    // where it was.
    EXPECT_NEAR(drop->Position().x, -8.0f * 0.96f, 1e-3f);
}

TEST(DropCollector, AScreenDropLivesOnTheCollectorsCanvasInPixels) {
    DropRig rig;
    // Set before the collector is made, so its canvas is built for this smaller screen.
    engine::Screen::SetResolution(540, 960);
    rig.MakeCollector();
    engine::ui::Canvas* canvas = rig.collector->canvas.Get();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetGameObject().Name(), "Collector_Canvas");
    // Parented to the collector without offset or scaling, so the canvas moves and goes with it.
    EXPECT_EQ(canvas->GetTransform().Parent(), &rig.collector->GetTransform());
    EXPECT_EQ(canvas->GetTransform().LocalPosition(), Vector3::zero);
    EXPECT_EQ(canvas->GetTransform().LocalScale(), Vector3::one);
    EXPECT_EQ(canvas->renderMode, engine::ui::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder, 15);
    EXPECT_EQ(canvas->scaleMode, engine::ui::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(canvas->matchWidthOrHeight, 1.0f);
    // A match of 1 scales by height alone: 960 pixels giving 0.5 means a reference height of 1920.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);

    // A tap is needed to collect from here on, so the drop stays where it was put.
    rig.collector->collectMode = Collector::CollectMode::Tap;
    KV_Drop* drop = rig.SpawnOnScreen(2.0f, Vector2(120, 700));
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->GetTransform().Parent(), &canvas->GetTransform());
    const engine::Vector2 at = drop->GetComponent<engine::ui::RectTransform>()->ScreenPosition();
    // Given in pixels and read back in pixels. The canvas factor of 0.5 must not show, or the drop
    // would sit at 60 or 240 instead of 120.
    EXPECT_FLOAT_EQ(at.x, 120.0f);
    EXPECT_FLOAT_EQ(at.y, 700.0f);
}

TEST(DropCollector, CustomCollectionHandsTheDropOn) {
    DropRig rig;
    std::vector<KV_Drop*> handed;
    rig.MakeCollector([&](Collector& collector) {
        collector.onCollectBehavior = Collector::OnCollectBehavior::Custom;
        collector.onCollected.AddListener([&](KV_Drop& drop) { handed.push_back(&drop); });
    });
    KV_Drop* drop = rig.Spawn(3.0f);
    // The handler has run by the time Spawn returns, because an automatic drop is collected within
    // that call.
    ASSERT_EQ(handed, std::vector<KV_Drop*>{drop});
    // The credit does not depend on the handler; it is given before or while the drop is handed
    // on.
    EXPECT_EQ(rig.coins->Value(), 3.0);
    // The handler owns what happens next: no landing, no return to the pool.
    EXPECT_TRUE(rig.amountChanges.empty());
    EXPECT_TRUE(drop->GetGameObject().ActiveSelf());
    // Collecting it again is refused; a copy is credited once per life.
    rig.collector->Collect(drop);
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_EQ(rig.coins->Value(), 3.0);
}

}  // namespace
