// Frames with drops waiting and travelling allocate nothing.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tests/gameflow/economy/DropRig.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using drops_test::Collector;
using drops_test::DropRig;

TEST(DropAllocations, WaitingAndTravellingDropsAllocateNothingPerFrame) {
    DropRig rig;
    // One collector sends coins on a long flight to the wallet icon; a
    // second one waits for taps that keep missing its coins and for a delay
    // that is not over.
    engine::GameObject& icon = rig.MakeScreenTarget(engine::Rect(100, 1700, 80, 60));
    rig.MakeTravellingCollector(icon, 100.0f);
    for (int i = 0; i < 5; ++i) rig.Spawn(1.0f, engine::Vector3(static_cast<float>(i), 0, 0));
    for (int i = 0; i < 3; ++i) rig.SpawnOnScreen(1.0f, engine::Vector2(300, 300));
    rig.collector->spawnRequestListener = nullptr;

    rig.MakeCollector([](Collector& collector) {
        collector.collectMode = Collector::CollectMode::Tap;
        collector.delayBehavior = Collector::DelayBehavior::DisappearAfterDelay;
        collector.delay.value = 100.0f;
    });
    for (int i = 0; i < 5; ++i) rig.Spawn(1.0f, engine::Vector3(static_cast<float>(i), 0, 0));
    for (int i = 0; i < 3; ++i) rig.SpawnOnScreen(1.0f, engine::Vector2(300, 300));
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, engine::Vector2(1000, 10));
    rig.runtime.StepFrames(10);

    testing_support::AllocationCounter counter;
    rig.runtime.StepFrames(120);
    EXPECT_EQ(counter.Count(), 0) << "last size " << counter.LastSize();
    EXPECT_EQ(rig.collector->Drops().size(), 8u);
}

}  // namespace
