/*
 * Runs one check from a clean state: results are cleared first, so a check that never calls
 * SetSuccess counts as not met.
 */
#include "puzzle/conditions/GameOverCondition.h"

engine::Routine GameOverCondition::ExecuteRule(GameplayRulesManager* manager, Tower* tower,
                                               PieceDropper* dropper) {
    SetPerformedChanges(false);
    success_ = false;
    co_await CheckCondition(manager, tower, dropper);
}

bool GameOverCondition::IsPartOfGameOverCondition(BrickType*, BrickInstance*, Tower*) const {
    return false;
}
