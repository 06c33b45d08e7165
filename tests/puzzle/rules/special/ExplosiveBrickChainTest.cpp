// The explosive chain on a real board, frame by frame: a destroyed explosive
// brick sets off its explosive neighbours wave by wave, one light-up apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/puzzle/SpecialBoardFixture.h"

namespace {

using puzzle_test::SpecialBoard;

constexpr int kColumns = 8;
constexpr int kRings = 6;
// Frames of one light-up of 0.2 s at 60 frames per second.
constexpr int64_t kWave = 12;

class Chains : public SpecialBoard {
  public:
    Chains() : SpecialBoard({kColumns, kRings}) {}

    int StepUntilIdle() { return SpecialBoard::StepUntilIdle(chainRule); }
    // The frame `brick` was removed in, or -1.
    int64_t FrameDestroyed(BrickInstance* brick) const {
        for (const puzzle_test::Destroyed& entry : destroyed)
            if (entry.brick == brick) return entry.frame;
        return -1;
    }
};

TEST(ExplosiveBrickChain, ThreeInARowGoOneLightUpApartAfterTheOneSetOff) {
    Chains board;
    for (int32_t column : {0, 1, 2}) board.Author(0, column, &board.explosive);
    board.Author(1, 3, &board.explosive);  // a diagonal neighbour of the third
    board.Author(1, 0);
    board.tower.Initialize();
    board.rt.Step();
    BrickInstance* second = board.BrickAt(0, 1);
    BrickInstance* third = board.BrickAt(0, 2);

    const int64_t start = engine::Time::FrameCount();
    board.tower.DestroyBrick(GridCoords(0, 0), true, true);
    ASSERT_TRUE(board.chainRule.Executing());
    board.StepUntilIdle();

    // The first wave only gathers the set-off brick's neighbours; each later
    // wave destroys what the one before found.
    EXPECT_EQ(board.FrameDestroyed(second) - start, 2 * kWave);
    EXPECT_EQ(board.FrameDestroyed(third) - board.FrameDestroyed(second), kWave);
    EXPECT_EQ(board.KindAt(1, 3), &board.explosive) << "diagonals are off";
    EXPECT_EQ(board.KindAt(1, 0), &board.normal) << "only explosive bricks join";
    EXPECT_EQ(board.DestroyedOf(board.explosive), 3);
    EXPECT_TRUE(board.chainRule.frontier.empty());
    EXPECT_EQ(board.player.plays, 1) << "the destroyed bricks' cells were in the frontier";
}

TEST(ExplosiveBrickChain, DiagonalNeighboursJoinOnlyWithCheckDiagonals) {
    for (const bool diagonals : {false, true}) {
        SCOPED_TRACE(diagonals ? "checkDiagonals" : "straight only");
        Chains board;
        board.chainRule.checkDiagonals = diagonals;
        board.Author(0, 4, &board.explosive);
        board.Author(1, 5, &board.explosive);
        board.Author(1, 3, &board.explosive);
        board.tower.Initialize();
        board.tower.DestroyBrick(GridCoords(0, 4), true, true);
        board.StepUntilIdle();
        EXPECT_EQ(board.KindAt(1, 5) == nullptr, diagonals);
        EXPECT_EQ(board.KindAt(1, 3) == nullptr, diagonals);
    }
}

TEST(ExplosiveBrickChain, ANeighbourOfAnotherExplosiveKindDoesNotJoin) {
    Chains board;
    board.Author(2, 2, &board.explosive);
    board.Author(2, 3, &board.otherExplosive);
    board.Author(3, 2, &board.explosive);
    board.tower.Initialize();
    board.tower.DestroyBrick(GridCoords(2, 2), true, true);
    board.StepUntilIdle();
    EXPECT_EQ(board.KindAt(2, 3), &board.otherExplosive);
    EXPECT_EQ(board.KindAt(3, 2), nullptr);
}

TEST(ExplosiveBrickChain, ACellAlreadyInTheFrontierChangesNothing) {
    Chains board;
    board.tower.Initialize();
    board.rt.Step();
    board.chainRule.AddBrick(GridCoords(3, 3));
    board.chainRule.AddBrick(GridCoords(3, 3));
    EXPECT_EQ(board.chainRule.frontier, std::vector<GridCoords>{GridCoords(3, 3)});
    EXPECT_EQ(board.player.plays, 1);
    EXPECT_EQ(board.StepUntilIdle(), kWave);
}

// A brick of any kind standing in a wave's cell at the end of its light-up
// goes with the wave.
TEST(ExplosiveBrickChain, ABrickThatFellIntoAWavesCellGoesWithIt) {
    Chains board;
    board.Author(0, 6, &board.explosive);
    board.tower.Initialize();
    board.tower.DestroyBrick(GridCoords(0, 6), true, true);
    board.rt.StepFrames(5);
    board.tower.PlaceBrick(0, 6, engine::Ref<BrickType>(&board.hard), nullptr, true, false);
    board.StepUntilIdle();
    EXPECT_EQ(board.KindAt(0, 6), nullptr);
    EXPECT_EQ(board.DestroyedOf(board.hard), 1);
}

// An explosive brick taken out of the overflow store above the top ring
// starts a chain there: it reaches into the grid for its neighbours but
// touches no cell outside it.
TEST(ExplosiveBrickChain, AChainSetOffAboveTheTopRingActsOnlyInsideTheGrid) {
    Chains board;
    board.AuthorColumn(0, kRings - 2);
    board.Author(kRings - 1, 0, &board.explosive);
    board.tower.Initialize();
    board.DropInto(0, board.explosive);
    const GridCoords above(kRings, 0);
    ASSERT_EQ(board.tower.ExtraPiecesStore().count(above), 1u);
    board.tower.ForceDestroyBrick(above, true, true);
    board.StepUntilIdle();
    EXPECT_EQ(board.DestroyedOf(board.explosive), 2);
    EXPECT_EQ(board.KindAt(kRings - 1, 0), nullptr);
    EXPECT_EQ(board.KindAt(kRings - 2, 0), &board.normal);
    EXPECT_TRUE(board.tower.ExtraPiecesStore().empty());
}

}  // namespace
