// The press rule on a real board, frame by frame: a press falls down its
// column picking up the bricks it reaches, closes the gaps below it with the
// bricks in their old order and fades out.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/puzzle/SpecialBoardFixture.h"

namespace {

using puzzle_test::PlaceAfterFrames;
using puzzle_test::SpecialBoard;

constexpr int kColumns = 8;
// Tall enough for a press that lands on a column filled to ring 4 to stand in ring 5, still inside
// the grid. A column filled to ring 6 leaves it ring 7, which is already the overflow store.
constexpr int kRings = 7;

class Presses : public SpecialBoard {
  public:
    // `move` binds to an asset created in `db`, which belongs to the base class and so already
    // exists when this initialiser runs. The rule plays it for each move, and the cells it was
    // asked to reach collect in `move.targets`, where a test can read the press's path afterwards.
    Presses() : SpecialBoard({kColumns, kRings}), move(*db.Create<PlaceAfterFrames>("PressMove")) {
        move.frames = 2;
        pressRule.dropAnimation = &move;
        pressRule.onEachDrop.AddListener([this] { ++drops; });
    }

    int StepUntilIdle() { return SpecialBoard::StepUntilIdle(pressRule); }
    // Column 0 holds bricks in rings 0, 2 and 4, kept up by column 1.
    void AuthorGappedColumn() {
        for (int32_t ring : {0, 2, 4}) Author(ring, 0);
        AuthorColumn(1, 4);
    }
    bool IsObjective(BrickInstance* brick) const {
        const auto& list = tower.ObjectiveBricks();
        return std::find(list.begin(), list.end(), engine::Ref<BrickInstance>(brick)) != list.end();
    }
    // Compares the brick's transform with the pose the grid gives for the cell. The grid can name
    // a brick as the cell's occupant while its object still stands elsewhere, so this is checked
    // apart from BrickAt.
    bool StandsInCell(BrickInstance& brick, int32_t ring, int32_t column) const {
        engine::Vector3 position;
        engine::Quaternion rotation;
        tower.Grid().GetCellPositionAndRotation(ring, column, position, rotation);
        return puzzle_test::StandsAt(brick.GetTransform(), position, rotation);
    }

    PlaceAfterFrames& move;
    // Ends one higher than the number of moves, because a press that cannot move still raises the
    // event once: no move gives 1, two moves give 3.
    int drops = 0;
};

TEST(PressBrickDrop, APressAtRingZeroOnlyFadesOut) {
    Presses board;
    board.Author(0, 1);
    board.tower.Initialize();
    board.DropInto(0, board.press);
    EXPECT_EQ(board.KindAt(0, 0), nullptr);
    EXPECT_EQ(board.drops, 1);
    board.StepUntilIdle();
    EXPECT_TRUE(board.move.targets.empty());
    EXPECT_EQ(board.pressPool.Count(), 0);
    EXPECT_EQ(board.destroyed.size(), 1u) << "only the press leaving its cell";
    EXPECT_EQ(board.KindAt(0, 1), &board.normal);
}

TEST(PressBrickDrop, APressClosesTheGapsBelowItKeepingTheBricksInOrder) {
    Presses board;
    board.AuthorGappedColumn();
    board.tower.Initialize();
    BrickInstance* bottom = board.BrickAt(0, 0);
    BrickInstance* middle = board.BrickAt(2, 0);
    BrickInstance* top = board.BrickAt(4, 0);

    board.DropInto(0, board.press);  // lands in ring 5
    EXPECT_EQ(board.KindAt(4, 0), nullptr) << "picked up at once";
    board.StepUntilIdle();

    // The targets are the press's own cells. From ring 5 it carries the ring 4 brick down one
    // ring, to ring 3, and stands in ring 4. It then reaches the ring 2 brick, and the next move
    // puts the press in ring 3 with the two bricks in rings 2 and 1, resting on the one in ring 0.
    EXPECT_EQ(board.move.targets, (std::vector<GridCoords>{GridCoords(4, 0), GridCoords(3, 0)}));
    EXPECT_EQ(board.drops, 3);
    EXPECT_EQ(board.BrickAt(0, 0), bottom);
    EXPECT_EQ(board.BrickAt(1, 0), middle);
    EXPECT_EQ(board.BrickAt(2, 0), top);
    for (int32_t ring = 3; ring < kRings; ++ring) EXPECT_EQ(board.KindAt(ring, 0), nullptr);
    for (int32_t ring = 0; ring <= 4; ++ring) EXPECT_EQ(board.KindAt(ring, 1), &board.normal);
    EXPECT_TRUE(board.StandsInCell(*middle, 1, 0));
    EXPECT_TRUE(board.StandsInCell(*top, 2, 0));
    for (BrickInstance* brick : {bottom, middle, top}) EXPECT_TRUE(board.IsObjective(brick));
    EXPECT_EQ(board.pressPool.Count(), 0);
    // The single entry is the press itself; picking bricks up and setting them down again must not
    // be reported as destruction.
    EXPECT_EQ(board.destroyed.size(), 1u);
}

// While the press moves, the bricks it carries are out of the grid; a
// brick that lands in one of their cells meanwhile keeps it.
TEST(PressBrickDrop, ABrickPutIntoACarriedBricksCellMeanwhileStaysAndTheCarriedOneGoesBack) {
    Presses board;
    board.AuthorGappedColumn();
    board.tower.Initialize();
    BrickInstance* top = board.BrickAt(4, 0);
    BrickInstance* middle = board.BrickAt(2, 0);
    // After the second move the top brick is carried towards ring 2.
    board.pressRule.onEachDrop.AddListener([&board] {
        // Relies on the counting listener from the constructor having run first, so that `drops`
        // already includes the current event. At 3 the carried bricks are not yet back in the grid
        // and cell (2, 0) is free to take the hard brick.
        if (board.drops == 3)
            board.tower.PlaceBrick(2, 0, engine::Ref<BrickType>(&board.hard), nullptr, true, false);
    });
    board.DropInto(0, board.press);
    board.StepUntilIdle();

    EXPECT_EQ(board.KindAt(2, 0), &board.hard) << "not overwritten";
    EXPECT_EQ(board.BrickAt(1, 0), middle);
    EXPECT_FALSE(top->Active()) << "back in its pool";
    EXPECT_FALSE(board.IsObjective(top));
    // Two are left in column 0, the bottom and middle bricks, and five in column 1, rings 0 to 4.
    // The hard brick placed during the run is not counted as an objective.
    EXPECT_EQ(board.tower.ObjectiveBricks().size(), 2u + 5u);
}

TEST(PressBrickDrop, APressInTheOverflowStoreStaysThereAndMovesNothing) {
    Presses board;
    board.AuthorColumn(0, kRings - 1);
    board.tower.Initialize();
    board.DropInto(0, board.press);
    board.StepUntilIdle();
    ASSERT_EQ(board.tower.ExtraPiecesStore().count(GridCoords(kRings, 0)), 1u);
    EXPECT_TRUE(board.tower.ExtraPiecesStore().at(GridCoords(kRings, 0)).brickInstance->Active());
    EXPECT_TRUE(board.destroyed.empty());
    EXPECT_EQ(board.drops, 0);
    for (int32_t ring = 0; ring < kRings; ++ring) EXPECT_EQ(board.KindAt(ring, 0), &board.normal);
}

TEST(PressBrickDrop, StoppingRecyclesThePressAndEmptiesWhatItCarries) {
    Presses board;
    board.AuthorGappedColumn();
    board.tower.Initialize();
    BrickInstance* top = board.BrickAt(4, 0);
    board.DropInto(0, board.press);
    board.rt.Step();
    ASSERT_EQ(board.pressRule.presses.size(), 1u);
    // Taken before the stop, because `presses` is empty afterwards. Sharing the piece lets the
    // test see that its contents were cleared, and not merely that the rule dropped its record.
    const Piece carried = Piece::Share(board.pressRule.presses[0].piece);
    ASSERT_EQ(carried.Count(), 2u);

    // The coroutines are halted before the rule cleans up, the same order as in the drill rule's
    // stop test.
    board.manager.StopAllCoroutines();
    board.pressRule.Stop();
    EXPECT_EQ(board.pressPool.Count(), 0);
    EXPECT_EQ(carried.Count(), 0u);
    EXPECT_TRUE(top->Active()) << "the carried bricks are left alone";
    EXPECT_TRUE(board.pressRule.presses.empty());
    EXPECT_EQ(board.pressRule.running, 0);
}

}  // namespace
