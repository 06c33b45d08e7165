// The discard perk on a board: the shown piece bursts and the next one comes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/perks/Perk_Discard.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/pieces/PieceAsset.h"
#include "tests/puzzle/perks/PerkBoard.h"

namespace {

// Follows one use of the discard perk from the click to the end of its turn. The domino's two
// bricks must leave the board at once, while the dropper keeps reporting the domino until the
// delay has passed and the single replaces it.
TEST(DiscardPerk, TheShownPieceVanishesAndHalfASecondLaterTheNextOneComes) {
    puzzle_test::PerkBoard board({8, 10});
    PieceAsset& domino = board.Shape("Domino", {{0, 0}, {0, 1}});
    PieceAsset& single = board.Shape("Single", {{0, 0}});
    board.Bag({{&single, 1}});
    board.level.startPieces = {&domino, &single};
    auto& perk = board.MakePerk<Perk_Discard>("Discard");
    perk.SetFreeUses(1);
    board.StartLevel();
    ASSERT_EQ(board.ShapeOf(board.dropper->ActivePiece()), "Domino");
    // A copy of the list, so the bricks that were on show can still be checked after the use.
    std::vector<engine::Ref<BrickInstance>> shown = *board.dropper->ActivePiece().instances;
    ASSERT_EQ(board.BricksOut(), 2);

    // Paid and raised without waiting for the turn, because Use would run past the delay measured
    // below.
    ASSERT_TRUE(puzzle_test::UseLikeThePerkButton(perk, board.playRule));
    for (const engine::Ref<BrickInstance>& brick : shown) {
        ASSERT_TRUE(brick);
        EXPECT_FALSE(brick->Active()) << "hidden at once";
    }
    EXPECT_EQ(board.BricksOut(), 0) << "and back in their pool";
    board.rt.StepSeconds(0.45);
    EXPECT_EQ(board.ShapeOf(board.dropper->ActivePiece()), "Domino") << "until half a second";
    // 0.45 + 0.1 = 0.55 seconds in total, just past the half second.
    board.rt.StepSeconds(0.1);
    EXPECT_EQ(board.ShapeOf(board.dropper->ActivePiece()), "Single");
    EXPECT_EQ(board.BricksOut(), 1);

    // No turn had ended before the use, so the count must go from 0 to exactly 1.
    ASSERT_TRUE(board.AwaitTurn(0));
    EXPECT_EQ(board.ShapeOf(board.dropper->ActivePiece()), "Single");
    EXPECT_EQ(board.moves.Value(), 0) << "a discarded piece is no move";
    EXPECT_EQ(board.Filled(0), 0);
}

}  // namespace
