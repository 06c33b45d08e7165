#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/conditions/WinCondition.h"

// Won once no grid cell holds a brick of `type`; with `objectiveBricksOnly`
// only the level's own bricks of that kind (those still in the tower's
// objective list) count, so bricks of the kind that the player dropped never
// block the win. Counts the grid at the moment of the check and keeps no
// state; the overflow store above the top ring is not looked at.
class WinCondition_DestroyBricksOfType : public WinCondition {
  public:
    using WinCondition::WinCondition;

    engine::Ref<BrickType> type;
    bool objectiveBricksOnly = false;

    bool RequiresAmount() const override { return false; }
    bool IsPartOfGameOverCondition(BrickType* kind, BrickInstance* brick,
                                   Tower* tower) const override;
    // The cells the check still finds; 0 without a tower.
    int32_t GetRemainingCount(Tower* tower) const override;
    // A brick of `type`, role Goal.
    BrickInstance* GetBrickInstance(const engine::Vector3& position,
                                    const engine::Quaternion& rotation,
                                    engine::Transform* parent) override;

  protected:
    engine::Routine CheckCondition(GameplayRulesManager* manager, Tower* tower,
                                   PieceDropper* dropper) override;
};
