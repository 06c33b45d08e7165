// One whole rule pass on a dense tower of 24 rings by 16 columns, frames
// stepped until the pass ends: a complete ring near the bottom goes (a level
// bomb and an explosive brick in it), the tower above it falls as one group
// while a floating group higher up falls too, the explosive brick's chain
// takes the explosive bricks stacked on it, the bomb blows up the ring the
// fallen tower now stands in, and a drill that landed with the fall bores
// down its column. The level is built again between passes, outside the
// timing; the heap allocations of the timed passes are counted, since a
// pass on warm pools is meant to allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "tests/puzzle/rules/DenseTower.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using puzzle_test::DenseTower;

void BM_RulePassDenseTower(benchmark::State& state) {
    DenseTower tower;
    if (!tower.WarmUp()) {
        state.SkipWithError("a warm-up pass never ended");
        return;
    }
    int32_t frames = 0;
    std::size_t bricks = 0;
    int explosives = 0;
    int bombs = 0;
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tower.Reset();
        state.ResumeTiming();
        {
            testing_support::AllocationCounter counter;
            frames = tower.Pass();
            allocations += counter.Count();
        }
        if (frames < 0) {
            state.SkipWithError("a pass never ended");
            break;
        }
        bricks = tower.destroyed.size();
        explosives = tower.DestroyedOf(tower.explosive);
        bombs = tower.DestroyedOf(tower.bomb);
    }
    state.counters["frames"] = frames;
    state.counters["bricks destroyed"] = static_cast<double>(bricks);
    state.counters["explosive"] = explosives;
    state.counters["bomb"] = bombs;
    // The drill leaves the grid when it starts boring: its own removal is
    // the first brick-destroyed event of its run.
    state.counters["drill runs"] = tower.DestroyedOf(tower.drill);
    state.counters["allocs/pass"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RulePassDenseTower)->Unit(benchmark::kMillisecond);

}  // namespace
