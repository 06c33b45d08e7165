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
class PieceAnimation;
class PressBrick;

// A queued press and the piece it moves: the press at local (0, 0) and
// every brick it has picked up below it; its lists are the rule's, given
// when the press starts to move.
struct PressBrickRecord : SpecialBrickRecord {
    Piece piece;
};

// A press falls down its column, picking up each brick it reaches and
// carrying it along through the gaps, so the column below it closes up from
// the bottom with its bricks in their old order; then the press fades out.
// Bricks above the press do not move. A press in the overflow store above
// the top ring stays there and does nothing.
//
// The carried bricks are out of the grid while the press moves. Each goes
// back into its cell at the end only when that cell is still empty; one
// whose cell was filled meanwhile (a fall, another rule) goes back to its
// pool and leaves the level's objective list.
class AddRule_PressBrickDrop : public SpecialBrickRule<PressBrickRecord> {
  public:
    AddRule_PressBrickDrop() : SpecialBrickRule(EndTest::FrameAfterStart) {}

    using Press = PressBrickRecord;

    // The kind this rule serves.
    engine::Ref<PressBrick> type;
    // Moves the press and what it carries down through each gap.
    engine::Ref<PieceAnimation> dropAnimation;
    // Seconds between two moves.
    float stepDelay = 0.05f;
    // When the press leaves its cell and after each move; bound by the
    // scene builder.
    engine::Callback<> onEachDrop;
    std::vector<Press> presses;

    // Queues a press and asks for the rule to be played.
    void AddPress(GridCoords coords, engine::Ref<BrickInstance> brick);

  protected:
    std::vector<Press>& Records() override { return presses; }
    engine::Routine PlayRecord(std::size_t index, GameplayRulesManager* manager,
                               Tower* tower) override;
    // Also recycles the brick of every press still moving and empties its
    // piece, leaving the carried bricks alone.
    void OnStop() override;

  private:
    // The pieces the presses carry, by record index, refilled by later
    // executions once the press that carried one is done with it.
    std::vector<Piece> pressPieces_;
};
