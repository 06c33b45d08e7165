/*
 * Copies only the position; the target's rotation is not taken over.
 */
#include "puzzle/camera/MoveToPosition.h"

void MoveToPosition::MoveTo(const engine::Transform* target) {
    if (target != nullptr) GetTransform().SetPosition(target->Position());
}
