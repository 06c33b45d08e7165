// The drill rule on a real board, frame by frame: a drill bores down its
// column through empty cells and destroyable bricks, is stopped by a brick
// that cannot be destroyed, and fades out at the bottom.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "tests/puzzle/SpecialBoardFixture.h"

namespace {

using puzzle_test::PlaceAfterFrames;
using puzzle_test::SpecialBoard;

constexpr int kColumns = 8;
constexpr int kRings = 6;

const int32_t kDither = engine::Shader::PropertyToID("_Dither");

class Drills : public SpecialBoard {
  public:
    Drills() : SpecialBoard({kColumns, kRings}) {
        drillRule.onBlocked.AddListener([this] { ++blocked; });
    }

    int StepUntilIdle() { return SpecialBoard::StepUntilIdle(drillRule); }
    float Dither(BrickInstance& brick) { return puzzle_test::OwnFloat(brick, kDither); }

    int blocked = 0;
};

TEST(DrillDrop, ADrillDroppedOntoRingZeroFadesOutAndDestroysNothing) {
    Drills board;
    board.Author(0, 3);
    board.tower.Initialize();
    board.DropInto(2, board.drill);
    ASSERT_TRUE(board.drillRule.Executing());
    ASSERT_EQ(board.drillPool.Count(), 1);
    BrickInstance* drill = board.drillPool.ActiveObjects()[0]->GetComponent<BrickInstance>();
    EXPECT_EQ(board.KindAt(0, 2), nullptr) << "the drill left the grid";
    ASSERT_EQ(board.destroyed.size(), 1u);
    EXPECT_EQ(board.destroyed[0].kind, &board.drill) << "its own leaving, with events";

    // Without a drop animation it stays a quarter of a second in its cell,
    // then fades over half a second.
    board.rt.StepFrames(15);
    EXPECT_EQ(board.Dither(*drill), 1.0f);
    board.rt.StepFrames(15);
    EXPECT_NEAR(board.Dither(*drill), 0.5f, 0.02f);
    board.rt.StepFrames(15);
    EXPECT_EQ(board.Dither(*drill), 0.0f);
    EXPECT_FALSE(drill->Active()) << "back in its pool";

    board.StepUntilIdle();
    EXPECT_EQ(board.destroyed.size(), 1u);
    EXPECT_EQ(board.KindAt(0, 3), &board.normal);
    EXPECT_TRUE(board.drillRule.drills.empty());
}

TEST(DrillDrop, ADrillPassesAnyNumberOfEmptyCellsInOneAnimatedStep) {
    Drills board;
    PlaceAfterFrames& move = *board.db.Create<PlaceAfterFrames>("DrillMove");
    move.frames = 2;
    board.drillRule.dropAnimation = &move;
    board.Author(0, 0);
    board.Author(3, 0);
    board.AuthorColumn(1, 3);  // holds the brick in ring 3
    board.tower.Initialize();

    board.DropInto(0, board.drill);  // lands in ring 4
    board.StepUntilIdle();
    EXPECT_EQ(move.targets, (std::vector<GridCoords>{GridCoords(3, 0), GridCoords(0, 0)}));
    ASSERT_EQ(board.destroyed.size(), 3u);
    EXPECT_EQ(board.destroyed[0].kind, &board.drill);
    for (int32_t ring = 0; ring < kRings; ++ring) EXPECT_EQ(board.KindAt(ring, 0), nullptr);
    for (int32_t ring = 0; ring <= 3; ++ring) EXPECT_EQ(board.KindAt(ring, 1), &board.normal);
    EXPECT_GT(board.destroyed[2].frame, board.destroyed[1].frame) << "ring 3 first, then ring 0";
    EXPECT_EQ(board.drillPool.Count(), 0);
}

TEST(DrillDrop, ADrillAboveABrickThatCannotBeDestroyedBurstsInPlaceAfterAFifthOfASecond) {
    Drills board;
    board.Author(0, 5, &board.golden);
    board.tower.Initialize();
    board.rt.Step();
    board.DropInto(5, board.drill);
    EXPECT_EQ(board.blocked, 1) << "blocked at once";
    BrickInstance* drill = board.drillPool.ActiveObjects()[0]->GetComponent<BrickInstance>();

    board.rt.StepFrames(11);
    EXPECT_EQ(board.burstPool.Count(), 0);
    EXPECT_TRUE(drill->Active());
    board.rt.Step();
    EXPECT_EQ(board.burstPool.Count(), 1) << "0.2 s after it was blocked";
    EXPECT_FALSE(drill->Active());
    EXPECT_EQ(board.KindAt(0, 5), &board.golden);
    board.StepUntilIdle();
    EXPECT_EQ(board.DestroyedOf(board.golden), 0);
}

// A drill that lands above the top ring is part of that drop's loss: it
// stays in the overflow store, where the ring-limit check sees it, and
// does nothing.
TEST(DrillDrop, ADrillInTheOverflowStoreStaysThereAndBoresNothing) {
    Drills board;
    board.AuthorColumn(0, kRings - 1);
    board.tower.Initialize();
    board.tower.DropPiece(board.PlayerPiece({GridCoords(0, 0), GridCoords(1, 0)}, board.drill));
    board.StepUntilIdle();
    EXPECT_EQ(board.tower.ExtraPiecesStore().size(), 2u);
    for (const auto& [coords, cell] : board.tower.ExtraPiecesStore()) {
        EXPECT_EQ(cell.brickType.Get(), &board.drill) << coords.ToString();
        EXPECT_TRUE(cell.brickInstance->Active());
    }
    EXPECT_TRUE(board.destroyed.empty());
    for (int32_t ring = 0; ring < kRings; ++ring) EXPECT_EQ(board.KindAt(ring, 0), &board.normal);
    EXPECT_TRUE(board.drillRule.drills.empty());
}

TEST(DrillDrop, ADrillWhoseBrickLeftItsCellBeforeItsTurnDoesNothing) {
    Drills board;
    board.AuthorColumn(6, 2);
    board.tower.Initialize();
    BrickInstance* loose = board.drill.SpawnBrick(BrickRole::Drop, engine::Vector3::zero,
                                                  engine::Quaternion::identity, nullptr);
    board.drillRule.AddDrill(GridCoords(2, 6), engine::Ref<BrickInstance>(loose));
    board.StepUntilIdle();
    EXPECT_TRUE(board.destroyed.empty());
    EXPECT_TRUE(loose->Active()) << "not the rule's to recycle";
}

// The execution ends one frame after its last drill stopped; a drill queued
// in between still bores.
TEST(DrillDrop, ADrillQueuedInTheExecutionsLastFrameStillBores) {
    Drills board;
    board.AuthorColumn(5, 0);
    board.tower.Initialize();
    board.DropInto(2, board.drill);
    board.StepUntil([&board] { return board.drillRule.running == 0; });
    ASSERT_TRUE(board.drillRule.Executing());

    // A drill put on the board by a rule, without a drop, queued directly.
    ASSERT_TRUE(
        board.tower.PlaceBrick(1, 5, engine::Ref<BrickType>(&board.drill), nullptr, true, false));
    board.drillRule.AddDrill(GridCoords(1, 5), board.CellAt(1, 5).brickInstance);
    EXPECT_EQ(board.player.plays, 1);
    board.StepUntilIdle();
    EXPECT_EQ(board.KindAt(0, 5), nullptr) << "the late drill bored";
    EXPECT_EQ(board.DestroyedOf(board.normal), 1);
    EXPECT_EQ(board.drillPool.Count(), 0);
}

// What the rule manager's stop does to a running drill rule.
void StopRules(SpecialBoard& board, AdditionalRule& rule) {
    board.manager.StopAllCoroutines();
    rule.Stop();
}

TEST(DrillDrop, StoppingRecyclesTheMovingDrillButNeverABrickItAlreadyGaveBack) {
    {
        Drills board;
        board.AuthorColumn(3, 1);
        board.tower.Initialize();
        board.DropInto(3, board.drill);
        board.rt.StepFrames(3);
        ASSERT_EQ(board.drillPool.Count(), 1);
        StopRules(board, board.drillRule);
        EXPECT_EQ(board.drillPool.Count(), 0);
        EXPECT_FALSE(board.drillRule.Executing());
        EXPECT_EQ(board.drillRule.running, 0);
        EXPECT_TRUE(board.drillRule.drills.empty());
    }
    {
        Drills board;
        board.tower.Initialize();
        board.DropInto(3, board.drill);
        board.StepUntil([&board] { return board.drillRule.running == 0; });
        ASSERT_TRUE(board.drillRule.Executing()) << "its record is still held";
        // The pool hands the finished drill's object out again, as the next
        // piece's drill.
        BrickInstance* next = board.drill.SpawnBrick(BrickRole::Drop, engine::Vector3::zero,
                                                     engine::Quaternion::identity, nullptr);
        ASSERT_NE(next, nullptr);
        StopRules(board, board.drillRule);
        EXPECT_TRUE(next->Active());
    }
}

}  // namespace
