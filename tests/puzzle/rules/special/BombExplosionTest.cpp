// The bomb rule on a real board, frame by frame: a bomb blows up its ring as
// the ring explosion reaches each brick, and queued bombs go off side by side
// within one execution.
#include <gtest/gtest.h>

#include "tests/puzzle/SpecialBoardFixture.h"

namespace {

using puzzle_test::SpecialBoard;

// Rings are numbered 0 to 5, so ring index 6 (`kRings`) is the first row above the grid; a brick
// landing there goes to the overflow store instead of a cell.
constexpr int kColumns = 8;
constexpr int kRings = 6;

// Each test makes its own `Bombs` and keeps one order: author the level, call `Initialize` to
// build the tower from it, then drop or hit. Bricks authored after `Initialize` would not be in
// that tower.
class Bombs : public SpecialBoard {
  public:
    Bombs() : SpecialBoard({kColumns, kRings}) {}

    // Counts bricks of every kind, so a bomb still on the board and an indestructible brick both
    // add to the total.
    int Standing(int32_t ring) const {
        int count = 0;
        for (int32_t column = 0; column < kColumns; ++column)
            if (KindAt(ring, column) != nullptr) ++count;
        return count;
    }
    // This overload hides the base one of the same name, so the call has to be qualified to reach
    // it.
    int StepUntilIdle() { return SpecialBoard::StepUntilIdle(bombRule); }
};

TEST(BombExplosion, ADroppedBombDestroysItsRingExceptWhatCannotBeDestroyed) {
    Bombs board;
    // Fills column 0 up to and including ring 0, so the bomb dropped there comes to rest in ring
    // 1.
    board.AuthorColumn(0, 0);
    for (int32_t column : {1, 2, 5}) board.Author(1, column);
    board.Author(1, 6, &board.golden);
    for (int32_t column = 1; column < kColumns; ++column) board.Author(0, column);
    board.tower.Initialize();

    board.DropInto(0, board.bomb);
    ASSERT_TRUE(board.bombRule.Executing());
    ASSERT_EQ(board.bombRule.bombs.size(), 1u);
    EXPECT_TRUE(board.bombRule.bombs[0].playing) << "started within the drop";
    EXPECT_EQ(board.bombRule.running, 1);
    // Five is the normal bricks in columns 1, 2 and 5, the golden one in column 6 and the bomb
    // itself in column 0.
    EXPECT_EQ(board.Standing(1), 5) << "nothing goes before the explosion reaches it";

    // At 60 frames a second the fifth of a second is 12 frames, which leaves 8 for starting and
    // ending the execution.
    const int frames = board.StepUntilIdle();
    EXPECT_LE(frames, 20) << "a fifth of a second of explosion and a few frames";
    EXPECT_EQ(board.Standing(1), 1);
    EXPECT_EQ(board.KindAt(1, 6), &board.golden);
    EXPECT_EQ(board.Standing(0), kColumns) << "the ring below stays";
    EXPECT_EQ(board.DestroyedOf(board.bomb), 1);
    EXPECT_EQ(board.DestroyedOf(board.normal), 3);
    EXPECT_EQ(board.bombPool.Count(), 0) << "the bomb went back to its pool";
    EXPECT_TRUE(board.bombRule.bombs.empty())
        << "destroyed by its own blast, it is not queued again";
    EXPECT_EQ(board.bombRule.running, 0);
    EXPECT_EQ(board.player.plays, 1);
}

TEST(BombExplosion, ALevelBombDestroyedByARingClearBlowsUpItsRing) {
    Bombs board;
    board.AuthorColumn(2, 2);
    board.AuthorColumn(3, 2);
    board.Author(2, 4, &board.bomb);
    board.tower.Initialize();
    // No bomb is dropped here: destroying the authored one through the tower is enough to start
    // the rule. Its ring holds two normal bricks, in columns 2 and 3, and both must go with it.
    board.tower.HitBrick(GridCoords(2, 4), true);
    EXPECT_TRUE(board.bombRule.Executing());
    board.StepUntilIdle();
    EXPECT_EQ(board.Standing(2), 0);
    EXPECT_EQ(board.Standing(1), 2);
    EXPECT_EQ(board.DestroyedOf(board.normal), 2);
}

TEST(BombExplosion, ABombInTheOverflowStoreWaitsAFrameAndDestroysNothing) {
    Bombs board;
    // Column 0 is filled through ring 5, the top of the grid, so the bomb can only land at ring 6.
    board.AuthorColumn(0, kRings - 1);
    board.tower.Initialize();
    board.DropInto(0, board.bomb);
    ASSERT_EQ(board.tower.ExtraPiecesStore().count(GridCoords(kRings, 0)), 1u);
    ASSERT_TRUE(board.bombRule.Executing());

    board.rt.Step();
    EXPECT_TRUE(board.bombRule.Executing());
    EXPECT_LE(board.StepUntilIdle(), 3);
    EXPECT_TRUE(board.destroyed.empty());
    // The bomb is dequeued without a blast, yet stays in the store, and the top ring keeps its
    // brick.
    EXPECT_EQ(board.tower.ExtraPiecesStore().count(GridCoords(kRings, 0)), 1u);
    EXPECT_EQ(board.Standing(kRings - 1), 1);
}

TEST(BombExplosion, TwoBombsDroppedInOneTurnGoOffTogether) {
    Bombs board;
    for (int32_t column : {1, 2, 3}) board.Author(0, column);
    board.Author(1, 5);
    board.tower.Initialize();

    // The two bombs stand on each other in column 0 and land in rings 0 and 1, so each has a
    // different ring to clear: columns 1 to 3 below, column 5 above.
    board.tower.DropPiece(board.PlayerPiece({GridCoords(0, 0), GridCoords(1, 0)}, board.bomb));
    ASSERT_EQ(board.bombRule.bombs.size(), 2u);
    // The upper bomb's hook ran first and started the execution.
    EXPECT_TRUE(board.bombRule.bombs[0].playing);
    EXPECT_FALSE(board.bombRule.bombs[1].playing);
    board.rt.Step();
    EXPECT_TRUE(board.bombRule.bombs[1].playing) << "one frame later, in the same execution";
    EXPECT_EQ(board.bombRule.running, 2);

    board.StepUntilIdle();
    EXPECT_EQ(board.Standing(0), 0);
    EXPECT_EQ(board.Standing(1), 0);
    EXPECT_EQ(board.DestroyedOf(board.bomb), 2);
    EXPECT_EQ(board.player.plays, 1);
}

TEST(BombExplosion, ABombDroppedWhileTheRuleRunsStartsInTheNextFrameOfTheSameExecution) {
    Bombs board;
    // Column 4 reaches ring 1, the ring the first bomb clears. Two frames into that blast its
    // brick there still stands, so the second bomb lands on it, in ring 2.
    board.AuthorColumn(4, 1);
    board.Author(0, 1);
    board.tower.Initialize();
    board.DropInto(1, board.bomb);  // ring 1
    board.rt.StepFrames(2);
    ASSERT_TRUE(board.bombRule.Executing());

    board.DropInto(4, board.bomb);  // ring 2
    ASSERT_EQ(board.bombRule.bombs.size(), 2u);
    EXPECT_FALSE(board.bombRule.bombs[1].playing);
    EXPECT_EQ(board.player.plays, 1) << "an executing rule does not ask again";
    board.rt.Step();
    EXPECT_TRUE(board.bombRule.bombs[1].playing);

    board.StepUntilIdle();
    EXPECT_EQ(board.Standing(1), 0);
    EXPECT_EQ(board.Standing(2), 0);
    // Ring 0 held only the bricks under the two bombs, in columns 1 and 4, and neither blast
    // touches it.
    EXPECT_EQ(board.Standing(0), 2);
    EXPECT_EQ(board.player.plays, 1);
}

// The execution decides to end one frame after it found no explosion
// running; a bomb queued in between still goes off.
TEST(BombExplosion, ABombQueuedInTheExecutionsLastFrameStillGoesOff) {
    Bombs board;
    board.Author(0, 0);
    board.AuthorColumn(5, 1);
    board.tower.Initialize();
    board.DropInto(0, board.bomb);
    // Stops at the first frame with no explosion running; the single step after it lands in the
    // short gap where the rule still executes.
    board.StepUntil([&board] { return board.bombRule.running == 0; });
    board.rt.Step();
    ASSERT_TRUE(board.bombRule.Executing());

    // A bomb put on the board by a rule, without a drop, queued directly.
    ASSERT_TRUE(
        board.tower.PlaceBrick(2, 5, engine::Ref<BrickType>(&board.bomb), nullptr, true, false));
    board.bombRule.AddBombExplosion(board.CellAt(2, 5).brickInstance, GridCoords(2, 5));
    EXPECT_EQ(board.player.plays, 1);
    board.StepUntilIdle();
    EXPECT_EQ(board.KindAt(2, 5), nullptr) << "the late bomb went off";
    EXPECT_EQ(board.DestroyedOf(board.bomb), 2);
    // The bricks in columns 0 and 5 of ring 0 remain, as the blasts took rings 1 and 2.
    EXPECT_EQ(board.Standing(0), 2);
    EXPECT_TRUE(board.bombRule.bombs.empty());
}

}  // namespace
