#pragma once

#include <cstdint>

#include "puzzle/conditions/WinCondition.h"

// A points goal of `Amount`. The points do not feed it yet: its check never
// succeeds and what it still misses is always the whole `Amount`. Levels may
// not use it until it reads the points (WinConditionsProblem rejects a level
// that lists it).
class WinCondition_Points : public WinCondition {
  public:
    using WinCondition::WinCondition;

    bool RequiresAmount() const override { return true; }
    int32_t GetRemainingCount(Tower*) const override { return Amount(); }

  protected:
    engine::Routine CheckCondition(GameplayRulesManager* manager, Tower* tower,
                                   PieceDropper* dropper) override;
};
