// Frames of a refilling energy and its countdown text allocate nothing.
#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "engine/ui/Graphic.h"
#include "gameflow/energy/KV_EnergyTimer.h"
#include "tests/gameflow/energy/EnergyRig.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace energy_test {
namespace {

TEST(EnergyAllocations, RefillingCountdownAllocatesNothingPerFrame) {
    testing_support::TempDataDir dir;
    EnergyRig rig(dir);
    // Below the cap, so the refill clock runs, and the interval stored next starts exactly at the
    // clock's start.
    rig.energy->SetValue(4, true);
    engine::PersistentPrefs::SetString("EnergyTimer", ClockStart().ToInvariantString());
    KV_EnergyManager& manager = rig.StartManager();
    engine::ui::Text& label = rig.runtime.Spawn<engine::ui::Text>("Label");
    auto& timer = rig.runtime.Spawn<Kelvane::Economy::KV_EnergyTimer>("Timer");
    timer.manager = &manager;
    timer.timerText = &label;
    timer.beforeText = "Next in";
    timer.format = static_cast<Kelvane::Economy::KV_EnergyTimer::Format>(2 | 4 | 8 | 16);
    // One uncounted frame first, so that what is allocated only once, at the start, stays out of
    // the count.
    rig.Step(1.0);

    testing_support::AllocationCounter counter;
    for (int i = 0; i < 120; ++i) rig.Step(1.0);
    EXPECT_EQ(counter.Count(), 0) << "last size " << counter.LastSize();
    // 121 seconds have passed, the uncounted one included: 30:00 less 2:01 leaves 27:59. It proves
    // the text really kept changing.
    EXPECT_EQ(label.text, "Next in 0:27:59:00");
}

}  // namespace
}  // namespace energy_test
