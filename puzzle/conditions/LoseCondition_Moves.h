#pragma once

#include <cstdint>

#include "framework/values/KV_AtomReference.h"
#include "puzzle/conditions/LoseCondition.h"

// Lost once the moves made reach the move limit `Amount`. `moves` is the
// dropper's move count (bonus pieces are not counted there); the extra-moves
// perk raises `Amount`, and the saved game keeps the raised limit. After a
// loss by moves the lose screen offers extra moves.
class LoseCondition_Moves : public LoseCondition {
  public:
    using LoseCondition::LoseCondition;

    // The moves made in the level, shared with the dropper.
    Kelvane::KV_AtomIntReference moves;

    bool RequiresAmount() const override { return true; }
    // The limit itself, so a restored game keeps the moves perks added.
    int32_t GetRemainingCount(Tower*) const override { return Amount(); }

  protected:
    engine::Routine OnCheckCondition(GameplayRulesManager* manager, Tower* tower,
                                     PieceDropper* dropper) override;
};
