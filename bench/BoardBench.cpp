// Whole frames of one level's board on a 1080 x 1920 screen, built by the
// product's board builder: input controller, tower with its bricks, dropper
// showing the active piece, landing preview and the turn wiring between
// them. The board's size is a parameter of each benchmark (columns, rings).
// The frame loops also count heap allocations per iteration, since a
// standing board is meant to allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/scenes/BoardTurnWiring.h"
#include "engine/input/Input.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/board/Tower.h"
#include "puzzle/pieces/PieceAsset.h"
#include "tests/puzzle/BoardFixture.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using puzzle_test::BoardSize;

// The board size a benchmark runs at: its first two arguments.
BoardSize SizeOf(const benchmark::State& state) {
    return BoardSize{static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1))};
}

// One level of the given size whose grid is filled up to ring `topRing` in
// every column, played with a three-brick corner piece.
class Level : public puzzle_test::BoardGame {
  public:
    Level(BoardSize boardSize, int32_t topRing) : BoardGame(boardSize, 0.1f), topRing_(topRing) {
        for (int32_t column = 0; column < size.columns; ++column) AuthorColumn(column, topRing_);
        PieceAsset& corner = Shape("Corner", {{0, 0}, {0, 1}, {1, 1}});
        Bag({{&corner, 1}});
        level.startPieces = {&corner};

        // Level start, then long enough for the preview's fade and the first
        // frames' one-off set-up to be over.
        turns->StartLevel();
        rt.StepSeconds(1.0);
    }

    // One frame, its heap allocations counted (workers included).
    long CountedStep() {
        testing_support::AllocationCounter counter;
        rt.Step();
        return counter.Count();
    }

    // Heap allocations of one drop, by where they fall: the tap's two frames
    // (the drop starts in the release frame), the frames of the fall, and the
    // last frame, in which the drop ends and the next turn begins.
    struct DropAllocations {
        long tap = 0;
        long fall = 0;
        long end = 0;
    };

    // Taps and steps frames until the tower asks for the rule pass, the end
    // of the drop animation. The frames stepped, or -1 if the drop never
    // ended.
    int32_t DropOnce(DropAllocations& allocations) {
        const int64_t before = turns->TurnsEnded();
        const engine::Vector2 at(540.0f, 972.0f);
        engine::Input::MousePress(at);
        allocations.tap += CountedStep();
        engine::Input::MouseRelease(at);
        allocations.tap += CountedStep();
        int32_t frames = 2;
        long last = 0;
        while (turns->TurnsEnded() == before) {
            if (frames > 600) return -1;
            allocations.fall += last;
            last = CountedStep();
            ++frames;
        }
        allocations.end += last;
        return frames;
    }

    // Takes the dropped bricks off again (back to their pool, no events), so
    // every drop lands on the same board.
    void ClearAboveFill() {
        for (int32_t ring = topRing_ + 1; ring < size.rings; ++ring)
            for (int32_t column = 0; column < size.columns; ++column)
                if (!tower->Grid().IsEmptyCell(ring, column))
                    tower->ForceDestroyBrick(GridCoords(ring, column), true, false);
    }

  private:
    int32_t topRing_;
};

// A count over the whole run, shown per iteration.
benchmark::Counter PerIteration(long count) {
    return benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
}

// Behaviours the last frame looked at in its per-behaviour phases.
uint64_t VisitedLastFrame() {
    const engine::SceneManager& scenes = engine::SceneManager::Current();
    return scenes.BehavioursVisited(engine::BehaviourCallback::Update) +
           scenes.BehavioursVisited(engine::BehaviourCallback::LateUpdate);
}

// Every behaviour of the loaded scenes, enabled or not.
std::size_t BehavioursOnTheBoard() {
    return engine::SceneManager::Current().FindObjectsOfType<engine::Behaviour>(true).size();
}

// A frame of a level whose bricks all stand: nothing is touched, the tower,
// the shown piece and the preview just run their frame. The frame visits
// only the behaviours that have per-frame work, so its cost follows those,
// not the bricks: 8x10 and 24x32 should cost about the same.
void BM_IdleBoardFrame(benchmark::State& state) {
    const BoardSize size = SizeOf(state);
    Level level(size, size.rings - 1);
    level.rt.StepFrames(60);
    long allocations = 0;
    {
        testing_support::AllocationCounter counter;
        for (auto _ : state) level.rt.Step();
        allocations = counter.Count();
    }
    state.counters["allocs/iter"] = PerIteration(allocations);
    state.counters["bricks"] = level.BricksOut();
    state.counters["behaviours"] = static_cast<double>(BehavioursOnTheBoard());
    state.counters["visited/frame"] = static_cast<double>(VisitedLastFrame());
}
BENCHMARK(BM_IdleBoardFrame)
    ->ArgNames({"columns", "rings"})
    ->Args({8, 10})
    ->Args({12, 16})
    ->Args({24, 32})
    ->Unit(benchmark::kMicrosecond);

// A whole drop: the tap's press and release frames, then every frame of the
// fall and the squash until the tower asks for the rule pass (which starts
// the next turn). The dropped bricks are taken off outside the timing. The
// drop moves three bricks, too few to pay for handing the transform job to
// the workers: "handoffs/drop" should read 0.
void BM_WholeDrop(benchmark::State& state) {
    const BoardSize size = SizeOf(state);
    Level level(size, size.rings / 2 - 1);
    // Warm-up drops: pools, job buffers and queues reach their working size.
    Level::DropAllocations warmUp;
    for (int i = 0; i < 3; ++i) {
        if (level.DropOnce(warmUp) < 0) {
            state.SkipWithError("the warm-up drop never ended");
            return;
        }
        level.ClearAboveFill();
        level.rt.Step();
    }
    int32_t frames = 0;
    Level::DropAllocations allocations;
    const engine::JobSystem& jobs = engine::JobSystem::Current();
    const uint64_t handoffsBefore = jobs.DispatchedJobs();
    for (auto _ : state) {
        frames = level.DropOnce(allocations);
        if (frames < 0) {
            state.SkipWithError("a drop never ended");
            break;
        }
        state.PauseTiming();
        level.ClearAboveFill();
        level.rt.Step();
        state.ResumeTiming();
    }
    state.counters["allocs/tap"] = PerIteration(allocations.tap);
    state.counters["allocs/fall"] = PerIteration(allocations.fall);
    state.counters["allocs/end"] = PerIteration(allocations.end);
    state.counters["frames"] = frames;
    state.counters["handoffs/drop"] =
        PerIteration(static_cast<long>(jobs.DispatchedJobs() - handoffsBefore));
}
BENCHMARK(BM_WholeDrop)
    ->ArgNames({"columns", "rings"})
    ->Args({8, 10})
    ->Unit(benchmark::kMillisecond);

}  // namespace
