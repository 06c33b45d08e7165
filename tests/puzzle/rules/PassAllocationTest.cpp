// A whole rule pass on warm pools allocates nothing: rings, falls, chains,
// bombs and drills work in storage kept from earlier passes.
#include <gtest/gtest.h>

#include "engine/routine/FramePool.h"
#include "tests/puzzle/rules/DenseTower.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

TEST(RulePass, ASteadyPassOnWarmPoolsAllocatesNothing) {
    if (!engine::detail::kRoutineFramesPooled)
        GTEST_SKIP() << "routine frames come from the heap in this build";
    puzzle_test::DenseTower tower;
    ASSERT_TRUE(tower.WarmUp());

    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        tower.Reset();
        long allocations = 0;
        int32_t frames = 0;
        {
            testing_support::AllocationCounter counter;
            frames = tower.Pass();
            allocations = counter.Count();
        }
        ASSERT_GT(frames, 0);
        EXPECT_EQ(allocations, 0);
        // The pass did its work: the ring, the chain, the bomb and the drill.
        EXPECT_EQ(tower.DestroyedOf(tower.bomb), 1);
        EXPECT_EQ(tower.DestroyedOf(tower.explosive), 4);
        EXPECT_EQ(tower.DestroyedOf(tower.drill), 1);
        EXPECT_GE(tower.destroyed.size(), 31u);
    }
}

}  // namespace
