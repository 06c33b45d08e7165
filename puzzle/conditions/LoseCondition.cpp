/*
 * Awaits the kind's own check and, only on success, publishes this condition through `variable`.
 */
#include "puzzle/conditions/LoseCondition.h"

#include "puzzle/conditions/LoseConditionVariable.h"

engine::Routine LoseCondition::CheckCondition(GameplayRulesManager* manager, Tower* tower,
                                              PieceDropper* dropper) {
    co_await OnCheckCondition(manager, tower, dropper);
    // A failed check leaves the variable as it was, still holding any earlier loss.
    if (!Success()) co_return;
    if (LoseConditionVariable* target = variable.Get())
        target->SetValue(engine::Ref<LoseCondition>(this));
}

engine::Routine LoseCondition::OnCheckCondition(GameplayRulesManager*, Tower*, PieceDropper*) {
    co_return;
}
