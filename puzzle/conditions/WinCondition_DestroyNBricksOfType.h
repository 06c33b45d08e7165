#pragma once

#include <cstdint>

#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/GridCellEvent.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/conditions/WinCondition.h"

// Won once `Amount` bricks of `type` (of any kind with `anyType`) have been
// destroyed. The count lives in `remaining`: set from `Amount` at level start
// (so a restored saved amount continues the count) and counted down, never
// below 0, by the tower's brick-destroyed event while the level runs. Every
// destroyed brick counts, whichever rule or perk removed it, also one that
// came with the player's piece.
class WinCondition_DestroyNBricksOfType : public WinCondition {
  public:
    using WinCondition::WinCondition;

    bool anyType = false;
    engine::Ref<BrickType> type;
    // The tower's brick-destroyed event, heard from LevelInit to LevelDeinit.
    engine::Ref<GridCellEvent> onBrickDestroyed;
    // Bricks still to destroy.
    int32_t remaining = 0;

    bool RequiresAmount() const override { return true; }
    void LevelInit(Tower* tower, PieceDropper* dropper) override;
    void LevelDeinit(Tower* tower, PieceDropper* dropper) override;
    bool IsPartOfGameOverCondition(BrickType* kind, BrickInstance* brick,
                                   Tower* tower) const override;
    int32_t GetRemainingCount(Tower*) const override { return remaining; }
    // A brick of `type`, role Goal; none with `anyType` and no type.
    BrickInstance* GetBrickInstance(const engine::Vector3& position,
                                    const engine::Quaternion& rotation,
                                    engine::Transform* parent) override;

    // The brick-destroyed handler.
    void OnBrickDestroyed(const GridCell& cell);

  protected:
    engine::Routine CheckCondition(GameplayRulesManager* manager, Tower* tower,
                                   PieceDropper* dropper) override;

  private:
    bool Counts(const BrickType* kind) const;

    // One handler at most, whatever the order of level starts and ends.
    engine::Connection listening_;
};
