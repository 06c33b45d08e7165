// Whole turns on the board as the main scene wires it: a tap drops the piece,
// the tower asks for the rules, the rule manager runs the level's game mode
// (the ring rule, gravity, the wait for special bricks) and announces the
// new turn, on which the next piece comes.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/scenes/BoardTurnWiring.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Vector2.h"
#include "puzzle/animation/PieceAnimation_RingExplosion.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/board/Tower.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/rules/GameMode.h"
#include "puzzle/rules/GameplayRulesManager.h"
#include "puzzle/rules/Rule_DestroyCompleteRing.h"
#include "puzzle/rules/Rule_Gravity.h"
#include "tests/puzzle/BoardFixture.h"
#include "tests/support/EventRecorder.h"

namespace {

using puzzle_test::BoardGame;
using puzzle_test::BoardSize;

constexpr int32_t kColumns = 8;
constexpr int32_t kRings = 10;

class TurnOnBoard : public ::testing::Test {
  protected:
    TurnOnBoard() {
        explosion.duration = 0.3f;
        explosion.brickDuration = 0.1f;
        explosion.lightUpDuration = 0.1f;
        ring.destroyAnimation = &explosion;
        ring.onRingDestroyed = &ringDestroyed;
        mode.loopRules = {&ring, &gravity};
        game.level.gameMode = &mode;
        PieceAsset& single = game.Shape("Single", {{0, 0}});
        game.Bag({{&single, 1}});
    }

    void StartLevel() {
        game.turns->StartLevel();
        game.rt.StepSeconds(1.0);
    }
    // A tap in the middle of the board, then frames until the next turn.
    // False when no new turn came within ten seconds.
    bool PlayOneTurn() {
        const int64_t before = game.turns->TurnsEnded();
        const engine::Vector2 at(540.0f, 972.0f);
        engine::Input::MousePress(at);
        game.rt.Step();
        engine::Input::MouseRelease(at);
        for (int frame = 0; frame < 600 && game.turns->TurnsEnded() == before; ++frame)
            game.rt.Step();
        return game.turns->TurnsEnded() == before + 1;
    }
    bool Filled(int32_t ring, int32_t column) const {
        return !game.tower->Grid().IsEmptyCell(ring, column);
    }

    BoardGame game{BoardSize{kColumns, kRings}};
    PieceAnimation_RingExplosion& explosion =
        *game.db.Create<PieceAnimation_RingExplosion>("RingExplosion");
    engine::VoidEvent& ringDestroyed = game.ringDestroyed;
    Rule_DestroyCompleteRing& ring = *game.db.Create<Rule_DestroyCompleteRing>("Ring");
    Rule_Gravity& gravity = *game.db.Create<Rule_Gravity>("Gravity");
    GameMode& mode = *game.db.Create<GameMode>("Classic");
    testing_support::EventRecorder<void> newTurns{game.newTurn};
    testing_support::EventRecorder<void> rings{ringDestroyed};
};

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
