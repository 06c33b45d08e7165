#pragma once

#include <cstdint>

#include "puzzle/conditions/LoseCondition.h"

// Lost as soon as one brick stays above the top ring (the tower's overflow
// store holds any), whatever the rings below hold. After such a loss the lose
// screen offers the hammer.
class LoseCondition_RingLimit : public LoseCondition {
  public:
    using LoseCondition::LoseCondition;

    bool RequiresAmount() const override { return false; }
    // The rings left above the highest occupied ring: 1 with a brick in the
    // top ring, the ring count with bricks in ring 0 only or none; 0 without
    // a tower.
    int32_t GetRemainingCount(Tower* tower) const override;

  protected:
    engine::Routine OnCheckCondition(GameplayRulesManager* manager, Tower* tower,
                                     PieceDropper* dropper) override;
};
