#pragma once

#include <cstdint>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/rules/GameplayRule.h"

class BrickInstance;
class PieceAnimation;
class TowerGrid;

// Destroys rings whose every cell holds a brick: the lowest such ring per
// execution (the pass's loop brings the rule back while it changes the
// board), or with `destroyAllRingsSimultaneusly` every such ring, bottom to
// top, one animation after the other. The overflow store above the top ring
// never completes a ring.
//
// The destroy animation plays over the ring's destroyable bricks and drives
// the destruction: each brick takes one hit when the animation reaches it,
// so a hard brick loses one of its hits and an indestructible brick (never
// in the animation) stays. A brick the animation passes over while it still
// stands in the ring (one without a scene object, or an animation that
// reports no bricks) takes its hit when the animation ends, so a ring the
// rule has started on never stays complete for want of a visible brick.
//
// A complete ring none of whose bricks can be destroyed is passed over like
// an incomplete one, and so is a ring whose hits neither destroy a brick nor
// add to a brick's hit count: neither is a change of the board, so a pass
// over a ring of indestructible bricks comes to an end.
class Rule_DestroyCompleteRing : public GameplayRule {
  public:
    using GameplayRule::GameplayRule;

    // Every complete ring in one execution instead of the lowest one only.
    bool destroyAllRingsSimultaneusly = false;
    // Played over each ring's destroyable bricks; content must give one.
    engine::Ref<PieceAnimation> destroyAnimation;
    // Before a ring's animation starts.
    engine::Ref<engine::VoidEvent> beforeRingDestroy;
    // Once per execution that destroyed anything.
    engine::Ref<engine::VoidEvent> onRingDestroyed;

    engine::Routine ExecuteRule(GameplayRulesManager* manager, Tower* tower,
                                PieceDropper* dropper) override;

  private:
    // Refills ringBricks_ with the ring's destroyable bricks in column
    // order, each at (ring, column); no entries for a ring with an empty
    // cell or with no destroyable brick.
    void FillDestroyableBricksOfCompleteRing(const TowerGrid& grid, int32_t ring);
    // The animation's per-brick callback: one hit on the reached brick.
    void OnBrickReached(GridCoords local, BrickInstance* brick);
    // One hit on the brick standing at (hitRing_, column), when the cell
    // still lies inside the grid and holds a brick. A hit that destroys the
    // brick or adds to its hit count is a change of the board.
    void Hit(int32_t column);

    // The ring being destroyed, which of its columns took their hit and
    // whether any hit changed the board; only meaningful during an
    // execution.
    // The working piece of the ring being looked at, kept with its
    // capacity for the next ring and execution.
    Piece ringBricks_;
    engine::Ref<Tower> hitTower_;
    int32_t hitRing_ = 0;
    std::vector<uint8_t> hitColumns_;
    bool hitChanged_ = false;
};
