#include "puzzle/conditions/WinCondition.h"

BrickInstance* WinCondition::GetBrickInstance(const engine::Vector3&, const engine::Quaternion&,
                                              engine::Transform*) {
    return nullptr;
}
