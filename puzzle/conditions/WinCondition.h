#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "puzzle/conditions/GameOverCondition.h"

namespace engine {
class Transform;
}

class Tower;

// Base of the win conditions, combined by the level with And or Or.
class WinCondition : public GameOverCondition {
  public:
    using GameOverCondition::GameOverCondition;

    // A brick that shows the goal on the goal panel, spawned at a local pose
    // under `parent`; the base gives none.
    virtual BrickInstance* GetBrickInstance(const engine::Vector3& position,
                                            const engine::Quaternion& rotation,
                                            engine::Transform* parent);

  protected:
    // What the kinds' GetBrickInstance share: a brick of `kind` (none without
    // one) from its pool, role Goal, at the pose under `parent`.
    static BrickInstance* SpawnGoalBrick(BrickType* kind, const engine::Vector3& position,
                                         const engine::Quaternion& rotation,
                                         engine::Transform* parent);
    // Whether `brick` is one of the tower's objective bricks still standing.
    static bool IsObjectiveBrick(const Tower& tower, const BrickInstance* brick);
};

using WinConditionWithAmount = GameOverConditionWithAmount<WinCondition>;
