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

#include "puzzle/animation/PieceAnimation_RingExplosion.h"
#include "puzzle/board/Tower.h"
#include "puzzle/bricks/BrickKindSupport.h"
#include "puzzle/rules/GameMode.h"
#include "puzzle/rules/GameplayRulesManager.h"
#include "puzzle/rules/Rule_DestroyCompleteRing.h"
#include "puzzle/rules/Rule_Gravity.h"
#include "puzzle/rules/Rule_WaitForAdditionalRules.h"
#include "tests/puzzle/SpecialBoardFixture.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using puzzle_test::BoardSize;

constexpr int32_t kColumns = 16;
constexpr int32_t kRings = 24;

class DenseTower : public puzzle_test::SpecialBoard {
  public:
    DenseTower() : SpecialBoard(BoardSize{kColumns, kRings}, Options{.poolCapacity = 2000}) {
        // Ring 0 stands, with one gap; ring 1 is complete. Rings 2 to 15
        // each miss one cell, so only ring 1 completes. Above a gap of
        // three empty rings floats a small group.
        for (int32_t ring = 0; ring <= 15; ++ring)
            for (int32_t column = 0; column < kColumns; ++column)
                if (ring == 1 || column != (ring * 5) % kColumns) Author(ring, column);
        Author(1, 8, &bomb);
        for (int32_t ring = 1; ring <= 4; ++ring) Author(ring, 4, &explosive);
        Author(12, 10, &drill);
        for (int32_t column = 0; column < 3; ++column) {
            Author(19, column);
            Author(20, column);
        }

        ringAnimation.duration = 0.2f;
        ringAnimation.brickDuration = 0.1f;
        ringAnimation.lightUpDuration = 0.05f;
        ring.destroyAnimation = &ringAnimation;
        wait.rulesToAwait = {&bombRule, &drillRule, &chainRule};
        mode.loopRules = {&ring, &gravity, &wait};
        level.gameMode = &mode;

        manager.levelData = &levelVariable;
        manager.tower = &tower;
        tower.pieceDropAnimation = &fall;
        fall.fallDuration = 0.1f;
        fall.ringDelay = 0.0f;
        fall.squishDuration = 0.05f;
    }

    // Builds the level's tower again and lets its start settle.
    void Reset() {
        tower.Initialize();
        rt.StepFrames(2);
        destroyed.clear();
    }
    // One pass, to its end; the frames it took, or -1 if it never ended.
    int32_t Pass() {
        manager.ApplyRules();
        int32_t frames = 0;
        while (manager.Applying()) {
            if (++frames > 3000) return -1;
            rt.Step();
        }
        return frames;
    }

    PieceAnimation_RingExplosion& ringAnimation =
        *db.Create<PieceAnimation_RingExplosion>("DenseRingExplosion");
    Rule_DestroyCompleteRing& ring = *db.Create<Rule_DestroyCompleteRing>("DenseRing");
    Rule_Gravity& gravity = *db.Create<Rule_Gravity>("DenseGravity");
    Rule_WaitForAdditionalRules& wait = *db.Create<Rule_WaitForAdditionalRules>("DenseWait");
    GameMode& mode = *db.Create<GameMode>("DenseMode");
};

void BM_RulePassDenseTower(benchmark::State& state) {
    DenseTower tower;
    // Warm-up passes: pools, routine frames and lists reach their size. A
    // burst plays for ten seconds, about three passes, before it goes back
    // to its pool, so the burst pool is full grown after four.
    for (int i = 0; i < 4; ++i) {
        tower.Reset();
        if (tower.Pass() < 0) {
            state.SkipWithError("a warm-up pass never ended");
            return;
        }
    }
    // Rebuilding the level hands the same pooled bricks out again, in other
    // cells: a brick lit up for the first time makes its renderer's own
    // material copy, kept for its later lives. Lighting up every brick once
    // makes those copies here instead of in some later pass.
    tower.Reset();
    for (int32_t column = 0; column < kColumns; ++column) LightUpColumn(&tower.tower, column, 0.0f);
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
