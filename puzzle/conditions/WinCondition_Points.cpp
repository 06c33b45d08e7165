#include "puzzle/conditions/WinCondition_Points.h"

// ExecuteRule has cleared Success; nothing sets it until the points feed the
// goal.
engine::Routine WinCondition_Points::CheckCondition(GameplayRulesManager*, Tower*, PieceDropper*) {
    co_return;
}
