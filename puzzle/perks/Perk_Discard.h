#pragma once

#include "puzzle/perks/Perk.h"

// Throws the current piece away: its bricks burst and vanish, and half a
// second later the next piece of the supply comes.
class Perk_Discard : public Perk {
  public:
    using Perk::Perk;

  protected:
    engine::Routine ExecutePerk(GameplayRulesManager* manager, Tower* tower,
                                PieceDropper* dropper) override;
};
