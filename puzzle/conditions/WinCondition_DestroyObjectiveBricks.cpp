/*
 * Takes the tower's objective list as the whole goal: its size is what remains, and an empty list
 * is the win.
 */
#include "puzzle/conditions/WinCondition_DestroyObjectiveBricks.h"

#include "puzzle/board/Tower.h"

bool WinCondition_DestroyObjectiveBricks::IsPartOfGameOverCondition(BrickType*,
                                                                    BrickInstance* brick,
                                                                    Tower* tower) const {
    // The kind is ignored; membership in the list alone decides.
    return tower != nullptr && IsObjectiveBrick(*tower, brick);
}

int32_t WinCondition_DestroyObjectiveBricks::GetRemainingCount(Tower* tower) const {
    if (tower == nullptr) return 0;
    return static_cast<int32_t>(tower->ObjectiveBricks().size());
}

BrickInstance* WinCondition_DestroyObjectiveBricks::GetBrickInstance(
    const engine::Vector3& position, const engine::Quaternion& rotation,
    engine::Transform* parent) {
    return SpawnGoalBrick(normalType.Get(), position, rotation, parent);
}

engine::Routine WinCondition_DestroyObjectiveBricks::CheckCondition(GameplayRulesManager*,
                                                                    Tower* tower, PieceDropper*) {
    // Without a tower the check fails although GetRemainingCount gives 0, so a count of 0 alone
    // does not prove a win.
    SetSuccess(tower != nullptr && tower->ObjectiveBricks().empty());
    co_return;
}
