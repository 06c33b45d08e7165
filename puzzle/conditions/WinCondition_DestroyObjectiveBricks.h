#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/conditions/WinCondition.h"

// Won once the tower's objective list (the level's own bricks of the kinds
// that count) is empty. Reads the list at the moment of the check.
class WinCondition_DestroyObjectiveBricks : public WinCondition {
  public:
    using WinCondition::WinCondition;

    // Only what the goal panel shows.
    engine::Ref<BrickType> normalType;

    bool RequiresAmount() const override { return false; }
    bool IsPartOfGameOverCondition(BrickType* kind, BrickInstance* brick,
                                   Tower* tower) const override;
    // The size of the objective list; 0 without a tower.
    int32_t GetRemainingCount(Tower* tower) const override;
    // A brick of `normalType`, role Goal.
    BrickInstance* GetBrickInstance(const engine::Vector3& position,
                                    const engine::Quaternion& rotation,
                                    engine::Transform* parent) override;

  protected:
    engine::Routine CheckCondition(GameplayRulesManager* manager, Tower* tower,
                                   PieceDropper* dropper) override;
};
