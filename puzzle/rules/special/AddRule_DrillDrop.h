#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/rules/special/SpecialBrickRule.h"

class BrickInstance;
class DrillBrick;
class PieceAnimation;

// A drill bores down its column. It leaves its cell, passes empty cells,
// destroys the first destroyable brick below it and moves into that cell,
// again and again, until it reaches ring 0 and fades out; a brick that
// cannot be destroyed blocks it, and it bursts where it stands. A drill in
// the overflow store above the top ring stays there and does nothing.
class AddRule_DrillDrop : public SpecialBrickRule<SpecialBrickRecord> {
  public:
    AddRule_DrillDrop() : SpecialBrickRule(EndTest::FrameAfterStart) {}

    using Drill = SpecialBrickRecord;

    // The kind this rule serves.
    engine::Ref<DrillBrick> type;
    // Optional: moves the drill into each cell it reaches; without it the
    // drill is put there and the rule waits a quarter of a second.
    engine::Ref<PieceAnimation> dropAnimation;
    // When a brick that cannot be destroyed stops a drill; bound by the
    // scene builder.
    engine::Callback<> onBlocked;
    std::vector<Drill> drills;

    // Queues a drill and asks for the rule to be played.
    void AddDrill(GridCoords coords, engine::Ref<BrickInstance> brick);

  protected:
    std::vector<Drill>& Records() override { return drills; }
    engine::Routine PlayRecord(std::size_t index, GameplayRulesManager* manager,
                               Tower* tower) override;
    // Also recycles the brick of every drill still moving.
    void OnStop() override;

  private:
    // The piece each record's drill moves in, by record index, refilled at
    // each step and by later executions once its move has let go of it.
    std::vector<Piece> drillPieces_;
};
