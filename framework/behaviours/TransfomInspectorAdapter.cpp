/*
 * Moves and turns one target transform on request. Start settles which transform that is and
 * records its position; the position resets then go through MoveTo or MoveToLocal, while the
 * rotation methods write to the transform directly.
 */
#include "framework/behaviours/TransfomInspectorAdapter.h"

#include "engine/math/Quaternion.h"

namespace Kelvane {

void TransfomInspectorAdapter::Start() {
    // Must come before the position is read, so that the fallback's own position is the one
    // recorded.
    if (!target) target = GetTransform();
    // Overwrites a position given through SetStartPosition before this ran.
    if (const engine::Transform* t = target.Get()) startPosition_ = t->Position();
}

void TransfomInspectorAdapter::ResetStartPosition() { MoveTo(startPosition_); }

// The recorded world coordinates are applied relative to the parent: (5, 0, 0) under an unrotated,
// unscaled parent at (2, 0, 0) lands at world (7, 0, 0).
void TransfomInspectorAdapter::ResetStartLocalPosition() { MoveToLocal(startPosition_); }

void TransfomInspectorAdapter::ResetPosition() { MoveTo(engine::Vector3::zero); }

void TransfomInspectorAdapter::ResetLocalPosition() { MoveToLocal(engine::Vector3::zero); }

void TransfomInspectorAdapter::MoveTo(const engine::Vector3& destination) {
    if (engine::Transform* t = target.Get()) t->SetPosition(destination);
}

void TransfomInspectorAdapter::MoveToLocal(const engine::Vector3& destination) {
    if (engine::Transform* t = target.Get()) t->SetLocalPosition(destination);
}

void TransfomInspectorAdapter::ResetRotation() {
    if (engine::Transform* t = target.Get()) t->SetRotation(engine::Quaternion::identity);
}

void TransfomInspectorAdapter::ResetLocalRotation() {
    if (engine::Transform* t = target.Get()) t->SetLocalRotation(engine::Quaternion::identity);
}

void TransfomInspectorAdapter::RotateTo(const engine::Vector3& rotation) {
    if (engine::Transform* t = target.Get()) t->SetEulerAngles(rotation);
}

void TransfomInspectorAdapter::RotateToLocal(const engine::Vector3& rotation) {
    if (engine::Transform* t = target.Get()) t->SetLocalEulerAngles(rotation);
}

}  // namespace Kelvane
