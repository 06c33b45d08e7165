#pragma once

#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "framework/values/KV_AtomReference.h"
#include "puzzle/perks/Perk.h"

class LoseCondition_Moves;

// Extra moves: raises the level's move limit by `movesBonus`. The moves made
// are not touched, so the limit grows; the raised limit is what the saved
// game keeps.
class Perk_AddMoves : public Perk {
  public:
    using Perk::Perk;

    // The move limit that grows.
    engine::Ref<LoseCondition_Moves> movesLowCondition;
    // The moves made; its change event is raised again so the moves display
    // shows the new limit.
    engine::Ref<engine::IntVariable> playerMoves;
    Kelvane::KV_AtomIntReference movesBonus{10};

  protected:
    engine::Routine ExecutePerk(GameplayRulesManager* manager, Tower* tower,
                                PieceDropper* dropper) override;
};
