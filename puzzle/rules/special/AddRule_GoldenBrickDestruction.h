#pragma once

#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/rules/AdditionalRule.h"

class BrickType;

// Golden bricks that have reached the bottom ring are collected: they light
// up over `duration` and are then removed whatever their kind says. The
// rule is played from the scene or started from a game mode's list.
//
// A collection changes the board: an execution that has golden bricks to
// collect reports PerformedChanges from its first step (a pass reads it
// right after starting the rule) and keeps it only if it removed one, so
// the bricks standing on a collected brick fall in the same pass.
class AddRule_GoldenBrickDestruction : public AdditionalRule {
  public:
    engine::Ref<BrickType> goldenType;
    // Seconds of the light-up.
    float duration = 0.5f;
    // Optional: one effect for the whole collection.
    engine::Ref<Kelvane::KV_PoolObject> explosionFxPool;
    // After a collection; bound by the scene builder.
    engine::Callback<> onCollect;

  protected:
    engine::Routine ExecuteAdditionalRule(GameplayRulesManager* manager, Tower* tower,
                                          PieceDropper* dropper) override;

  private:
    // Whether the cell still holds a golden brick.
    bool HoldsGolden(const Tower& tower, GridCoords coords) const;

    // The ring-0 cells of the running collection, column by column.
    std::vector<GridCoords> collected_;
    // A collection is under way. A pass that starts the rule again meanwhile
    // (its game mode waits for nothing) waits for it instead of collecting
    // the same bricks twice.
    bool collecting_ = false;
};
