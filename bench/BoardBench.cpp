// Whole frames of one level's board on a 1080 x 1920 screen, wired as the
// scene builder wires it: input controller, tower with its bricks, dropper
// showing the active piece, landing preview and the turn wiring between
// them. The frame loops also count heap allocations per iteration, since a
// standing board is meant to allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/atoms/Atoms.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/input/InputController.h"
#include "puzzle/input/InputControllerMode.h"
#include "puzzle/animation/PieceAnimation_Drop.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/pieces/PiecePreview.h"
#include "puzzle/board/Tower.h"
#include "tests/puzzle/DropGame.h"
#include "tests/puzzle/DropTestKit.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using drop_test::kColumns;
using drop_test::kRings;

// One level of kColumns x kRings whose grid is filled up to ring `topRing`
// in every column, played with a three-brick corner piece.
class Level : public drop_test::Game {
  public:
    explicit Level(int32_t topRing) : drop_test::Game(0.1f), topRing_(topRing) {
        for (int32_t column = 0; column < kColumns; ++column) board.FillColumn(column, topRing_);
        PieceAsset& corner = board.Shape("Corner", {{0, 0}, {0, 1}, {1, 1}});
        board.Bag({{&corner, 1}});
        board.level.startPieces = {&corner};

        // Level start, then long enough for the preview's fade and the first
        // frames' one-off set-up to be over.
        tower->Initialize();
        turns->StartLevel();
        board.rt.StepSeconds(1.0);
    }

    // One frame, its heap allocations counted (workers included).
    long CountedStep() {
        testing_support::AllocationCounter counter;
        board.rt.Step();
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
        const int64_t before = turns->turnsEnded;
        const engine::Vector2 at(540.0f, 972.0f);
        engine::Input::MousePress(at);
        allocations.tap += CountedStep();
        engine::Input::MouseRelease(at);
        allocations.tap += CountedStep();
        int32_t frames = 2;
        long last = 0;
        while (turns->turnsEnded == before) {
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
        for (int32_t ring = topRing_ + 1; ring < kRings; ++ring)
            for (int32_t column = 0; column < kColumns; ++column)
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

// A frame of a level whose bricks all stand: nothing is touched, the tower,
// the shown piece and the preview just run their frame.
void BM_IdleBoardFrame(benchmark::State& state) {
    Level level(kRings - 1);
    level.board.rt.StepFrames(60);
    long allocations = 0;
    {
        testing_support::AllocationCounter counter;
        for (auto _ : state) level.board.rt.Step();
        allocations = counter.Count();
    }
    state.counters["allocs/iter"] = PerIteration(allocations);
    state.counters["bricks"] = level.board.BricksOut();
}
BENCHMARK(BM_IdleBoardFrame)->Unit(benchmark::kMicrosecond);

// A whole drop: the tap's press and release frames, then every frame of the
// fall and the squash until the tower asks for the rule pass (which starts
// the next turn). The dropped bricks are taken off outside the timing.
void BM_WholeDrop(benchmark::State& state) {
    Level level(kRings / 2 - 1);
    // Warm-up drops: pools, job buffers and queues reach their working size.
    Level::DropAllocations warmUp;
    for (int i = 0; i < 3; ++i) {
        if (level.DropOnce(warmUp) < 0) {
            state.SkipWithError("the warm-up drop never ended");
            return;
        }
        level.ClearAboveFill();
        level.board.rt.Step();
    }
    int32_t frames = 0;
    Level::DropAllocations allocations;
    for (auto _ : state) {
        frames = level.DropOnce(allocations);
        if (frames < 0) {
            state.SkipWithError("a drop never ended");
            break;
        }
        state.PauseTiming();
        level.ClearAboveFill();
        level.board.rt.Step();
        state.ResumeTiming();
    }
    state.counters["allocs/tap"] = PerIteration(allocations.tap);
    state.counters["allocs/fall"] = PerIteration(allocations.fall);
    state.counters["allocs/end"] = PerIteration(allocations.end);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_WholeDrop)->Unit(benchmark::kMillisecond);

}  // namespace
