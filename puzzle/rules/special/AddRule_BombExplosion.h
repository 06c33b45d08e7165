#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/rules/special/SpecialBrickRule.h"

class BombBrick;
class BrickInstance;
class PieceAnimation;

// A bomb blows up its whole ring. The bomb kind queues a bomb here when a
// drop lands it, or when a level bomb is destroyed; every queued bomb plays
// `brickExplosion` over its ring, destroying each brick as the animation
// reaches it. Bombs queued together go off side by side. A bomb in the
// overflow store above the top ring destroys nothing.
class AddRule_BombExplosion : public SpecialBrickRule<SpecialBrickRecord> {
  public:
    AddRule_BombExplosion() : SpecialBrickRule(EndTest::RightAfterStart) {}

    using Bomb = SpecialBrickRecord;

    // The kind this rule serves.
    engine::Ref<BombBrick> type;
    // Played over the bomb's ring.
    engine::Ref<PieceAnimation> brickExplosion;
    std::vector<Bomb> bombs;

    // Queues a bomb (not playing yet) and asks for the rule to be played.
    void AddBombExplosion(engine::Ref<BrickInstance> brick, GridCoords coords);

  protected:
    std::vector<Bomb>& Records() override { return bombs; }
    engine::Routine PlayRecord(std::size_t index, GameplayRulesManager* manager,
                               Tower* tower) override;
    void OnStop() override;

  private:
    // The ring piece each record's explosion plays over, by record index,
    // refilled by later executions once its animation has let go of it.
    std::vector<Piece> bombPieces_;
};
