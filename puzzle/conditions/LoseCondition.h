#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "puzzle/conditions/GameOverCondition.h"

class LoseConditionVariable;

// Base of the lose conditions, always combined with Or. A check that
// succeeds stores the condition in `variable`.
class LoseCondition : public GameOverCondition {
  public:
    using GameOverCondition::GameOverCondition;

    engine::Ref<LoseConditionVariable> variable;

  protected:
    // Runs OnCheckCondition to its end, then records a success in
    // `variable`.
    engine::Routine CheckCondition(GameplayRulesManager* manager, Tower* tower,
                                   PieceDropper* dropper) final;
    // The kind's own check, setting Success; the base ends at once.
    virtual engine::Routine OnCheckCondition(GameplayRulesManager* manager, Tower* tower,
                                             PieceDropper* dropper);
};

using LoseConditionWithAmount = GameOverConditionWithAmount<LoseCondition>;
