// Whole turns on the board as the main scene wires it: a tap drops the piece,
// the tower asks for the rules, the rule manager runs the level's game mode
// (the ring rule, gravity, the wait for special bricks) and announces the
// new turn, on which the next piece comes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "puzzle/pieces/PieceDropper.h"
#include "tests/puzzle/rules/TurnOnBoard.h"

namespace {

using puzzle_test::TurnOnBoard;

TEST_F(TurnOnBoard, CompletingARingDestroysItAndTheBricksAboveFallBeforeTheNextTurn) {
    // Ring 0 full but for the facing column; a column of two bricks stands
    // on column 3 above it.
    for (int32_t column = 1; column < kColumns; ++column) game.Author(0, column);
    game.Author(1, 3);
    game.Author(2, 3);
    StartLevel();
    ASSERT_EQ(game.tower->CenterColumn(), 0);

    ASSERT_TRUE(PlayOneTurn());
    EXPECT_EQ(rings.Count(), 1);
    EXPECT_EQ(newTurns.Count(), 1);
    EXPECT_FALSE(game.rules->Applying());
    // Ring 0 went; the two bricks above it fell into rings 0 and 1.
    for (int32_t column = 0; column < kColumns; ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        EXPECT_EQ(Filled(0, column), column == 3);
        EXPECT_EQ(Filled(1, column), column == 3);
        EXPECT_FALSE(Filled(2, column));
    }
    // The next piece is shown and taps are back.
    EXPECT_FALSE(game.dropper->Dropped());
    EXPECT_TRUE(game.input->TapEnabled());
}

TEST_F(TurnOnBoard, ADropThatCompletesNothingEndsTheTurnWithTheBoardAsItLanded) {
    game.Author(0, 2);
    StartLevel();

    ASSERT_TRUE(PlayOneTurn());
    ASSERT_TRUE(PlayOneTurn());
    EXPECT_EQ(rings.Count(), 0);
    EXPECT_EQ(newTurns.Count(), 2);
    EXPECT_TRUE(Filled(0, 0));
    EXPECT_TRUE(Filled(1, 0));
    EXPECT_TRUE(Filled(0, 2));
}

}  // namespace
