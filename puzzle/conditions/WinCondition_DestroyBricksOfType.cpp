/*
 * Scans the grid for cells of the chosen kind and succeeds when none is left. CheckCondition
 * compares GetRemainingCount with 0, so the reported number and the win follow the same rule.
 */
#include "puzzle/conditions/WinCondition_DestroyBricksOfType.h"

#include "puzzle/board/GridCell.h"
#include "puzzle/board/Tower.h"

bool WinCondition_DestroyBricksOfType::IsPartOfGameOverCondition(BrickType* kind,
                                                                 BrickInstance* brick,
                                                                 Tower* tower) const {
    // Null is refused first, since an unset type is null as well and the two would compare equal.
    if (kind == nullptr || kind != type.Get()) return false;
    if (!objectiveBricksOnly) return true;
    return tower != nullptr && IsObjectiveBrick(*tower, brick);
}

int32_t WinCondition_DestroyBricksOfType::GetRemainingCount(Tower* tower) const {
    const BrickType* kind = type.Get();
    if (tower == nullptr || kind == nullptr) return 0;
    int32_t count = 0;
    for (const GridCell& cell : tower->Grid().Cells()) {
        if (cell.brickType.Get() != kind) continue;
        // With 5 cells of the kind, 2 of them holding objective bricks, the count is 2 with the
        // flag and 5 without it.
        if (objectiveBricksOnly && !IsObjectiveBrick(*tower, cell.brickInstance.Get())) continue;
        ++count;
    }
    return count;
}

BrickInstance* WinCondition_DestroyBricksOfType::GetBrickInstance(
    const engine::Vector3& position, const engine::Quaternion& rotation,
    engine::Transform* parent) {
    return SpawnGoalBrick(type.Get(), position, rotation, parent);
}

engine::Routine WinCondition_DestroyBricksOfType::CheckCondition(GameplayRulesManager*,
                                                                 Tower* tower, PieceDropper*) {
    // Without a board there is nothing to have cleared.
    SetSuccess(tower != nullptr && GetRemainingCount(tower) == 0);
    co_return;
}
