#pragma once

// The whole board as the main scene wires it, with a game mode of the ring
// rule and gravity, for tests that play whole turns: a tap drops the piece,
// the tower asks for the rules, the rule manager runs the pass and announces
// the new turn, on which the next piece comes.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/scenes/BoardTurnWiring.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "puzzle/animation/PieceAnimation_RingExplosion.h"
#include "puzzle/board/Tower.h"
#include "puzzle/rules/GameMode.h"
#include "puzzle/rules/GameplayRulesManager.h"
#include "puzzle/rules/Rule_DestroyCompleteRing.h"
#include "puzzle/rules/Rule_Gravity.h"
#include "tests/puzzle/BoardFixture.h"
#include "tests/support/EventRecorder.h"

namespace puzzle_test {

// An 8-column, 10-ring level dealing single bricks, played on the board.
class TurnPlay {
  public:
    static constexpr int32_t kColumns = 8;
    static constexpr int32_t kRings = 10;

    TurnPlay() {
        explosion.duration = 0.3f;
        explosion.brickDuration = 0.1f;
        explosion.lightUpDuration = 0.1f;
        ring.destroyAnimation = &explosion;
        ring.onRingDestroyed = &game.ringDestroyed;
        mode.loopRules = {&ring, &gravity};
        game.level.gameMode = &mode;
        PieceAsset& single = game.Shape("Single", {{0, 0}});
        game.Bag({{&single, 1}});
    }

    void StartLevel() {
        game.levelLoaded.Raise();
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
    bool Filled(int32_t ringIndex, int32_t column) const {
        return !game.tower->Grid().IsEmptyCell(ringIndex, column);
    }

    BoardGame game{BoardSize{kColumns, kRings}};
    PieceAnimation_RingExplosion& explosion =
        *game.db.Create<PieceAnimation_RingExplosion>("RingExplosion");
    Rule_DestroyCompleteRing& ring = *game.db.Create<Rule_DestroyCompleteRing>("Ring");
    Rule_Gravity& gravity = *game.db.Create<Rule_Gravity>("Gravity");
    GameMode& mode = *game.db.Create<GameMode>("Classic");
    testing_support::EventRecorder<void> newTurns{game.newTurn};
    testing_support::EventRecorder<void> rings{game.ringDestroyed};
};

// The same level as a test fixture.
class TurnOnBoard : public ::testing::Test, public TurnPlay {};

}  // namespace puzzle_test
