#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/rules/AdditionalRule.h"

class ExplosiveBrick;

// Explosive bricks set each other off in waves. A destroyed explosive brick
// hands its cell to `frontier`; each wave gathers the explosive neighbours
// of its cells into the next wave, lights its cells up over
// `lighUpDuration` and then destroys what stands in them. So the bricks
// linked to a destroyed one go one wave later, each further ring of
// neighbours `lighUpDuration` after the one before.
class AddRule_ExplosiveBrickChain : public AdditionalRule {
  public:
    engine::Ref<ExplosiveBrick> explosiveType;
    // Diagonal neighbours join the chain too.
    bool checkDiagonals = false;
    // Seconds of each wave's light-up.
    float lighUpDuration = 0.2f;
    // This wave's cells, then the next wave's.
    std::vector<GridCoords> frontier;

    // Appends the cell to the frontier and asks for the rule to be played;
    // nothing at all for a cell already in it.
    void AddBrick(GridCoords coords);

  protected:
    engine::Routine ExecuteAdditionalRule(GameplayRulesManager* manager, Tower* tower,
                                          PieceDropper* dropper) override;
    void OnStop() override;

  private:
    bool InFrontier(GridCoords coords) const;
};
