// The extra-moves perk on a board whose level is lost at its move limit.
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/values/KV_AtomReference.h"
#include "puzzle/conditions/LoseCondition_Moves.h"
#include "puzzle/perks/Perk_AddMoves.h"
#include "puzzle/pieces/PieceAsset.h"
#include "tests/puzzle/perks/PerkBoard.h"
#include "tests/support/EventRecorder.h"

namespace {

TEST(AddMovesPerk, ALimitOfTwentyReachedBecomesThirtyAndTenMoreMovesAreNeededToLose) {
    puzzle_test::PerkBoard board({8, 12});
    PieceAsset& single = board.Shape("Single", {{0, 0}});
    board.Bag({{&single, 1}});
    auto& outOfMoves = *board.db.Create<LoseCondition_Moves>("OutOfMoves");
    outOfMoves.order = GameOverCondition::GameOverConditionOrder::AfterLoop;
    outOfMoves.moves.mode = Kelvane::AtomReferenceMode::Variable;
    // Condition, perk and board all work on this one counter, so a move made on the board counts
    // towards the limit.
    outOfMoves.moves.variable = &board.moves;
    board.level.loseConditions = {{&outOfMoves, 20}};
    auto& perk = board.MakePerk<Perk_AddMoves>("AddMoves");
    perk.movesLowCondition = &outOfMoves;
    perk.playerMoves = &board.moves;
    perk.SetFreeUses(1);
    // Both recorders are attached before the level starts, so no loss goes unseen.
    testing_support::EventRecorder<void> losses(board.lose);
    testing_support::EventRecorder<int32_t> movesShown(board.moves.Changed());
    board.StartLevel();

    // Nineteen moves made; the twentieth reaches the limit.
    board.moves.SetValue(19);
    ASSERT_TRUE(board.Drop());
    ASSERT_EQ(board.moves.Value(), 20);
    ASSERT_EQ(losses.Count(), 1);

    // Drops the changes recorded so far, so that the single 20 expected below can only come from
    // the perk. The value stays the same, and the change is announced anyway.
    movesShown.Clear();
    ASSERT_TRUE(board.Use(perk));
    EXPECT_EQ(outOfMoves.Amount(), 30);
    EXPECT_EQ(outOfMoves.GetRemainingCount(board.tower), 30) << "the saved game keeps 30";
    EXPECT_EQ(board.moves.Value(), 20) << "the moves made stay";
    EXPECT_EQ(movesShown.Values(), std::vector<int32_t>{20}) << "the moves display refreshes";
    EXPECT_EQ(losses.Count(), 1) << "the perk's pass finds moves left";

    // The limit is now 20 + 10 = 30. Moves 21 to 29 leave the loss count at 1, and move 30 raises
    // it to 2.
    for (int32_t move = 21; move <= 30; ++move) {
        ASSERT_TRUE(board.Drop()) << "move " << move;
        ASSERT_EQ(losses.Count(), move == 30 ? 2 : 1) << "move " << move;
    }
}

TEST(AddMovesPerk, ALimitAtTheTopOfItsRangeStaysThere) {
    puzzle_test::PerkBoard board({8, 10});
    auto& outOfMoves = *board.db.Create<LoseCondition_Moves>("OutOfMoves");
    // Only 7 below the largest int32, so adding 10 would overflow. The limit has to stop at
    // 2147483647.
    outOfMoves.SetAmount(2147483640);
    auto& perk = board.MakePerk<Perk_AddMoves>("AddMoves");
    perk.movesLowCondition = &outOfMoves;
    perk.SetFreeUses(1);
    board.StartLevel();

    // The perk has no playerMoves here, and its use must still succeed.
    ASSERT_TRUE(board.Use(perk));
    EXPECT_EQ(outOfMoves.Amount(), 2147483647);
}

}  // namespace
