/*
 * Helpers shared by the win conditions: SpawnGoalBrick takes a goal-panel brick from its kind, and
 * IsObjectiveBrick looks a brick up in the tower's objective list.
 */
#include "puzzle/conditions/WinCondition.h"

#include "puzzle/board/Tower.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickType.h"

BrickInstance* WinCondition::GetBrickInstance(const engine::Vector3&, const engine::Quaternion&,
                                              engine::Transform*) {
    return nullptr;
}

BrickInstance* WinCondition::SpawnGoalBrick(BrickType* kind, const engine::Vector3& position,
                                            const engine::Quaternion& rotation,
                                            engine::Transform* parent) {
    if (kind == nullptr) return nullptr;
    return kind->SpawnBrick(BrickRole::Goal, position, rotation, parent);
}

bool WinCondition::IsObjectiveBrick(const Tower& tower, const BrickInstance* brick) {
    // Matches by address in a linear scan, so asking once per grid cell costs cells times
    // objectives.
    for (const engine::Ref<BrickInstance>& objective : tower.ObjectiveBricks())
        if (objective.Get() == brick) return true;
    return false;
}
