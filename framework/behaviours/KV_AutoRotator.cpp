/*
 * Settles any random speed and axis once, then each frame builds a small rotation from Euler
 * angles and composes it with the object's world or local rotation.
 */
#include "framework/behaviours/KV_AutoRotator.h"

#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"

namespace Kelvane {

void KV_AutoRotator::Start() {
    engine::Random& random = engine::Random::Shared();
    if (randomSpeed) angularSpeed = random.Range(angularSpeedMin, angularSpeedMax);
    if (randomAxis) axis = random.OnUnitSphere();
}

void KV_AutoRotator::Update() {
    const float dt = unscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    const float angle = dt * angularSpeed;
    // The product is read as Euler angles, so the length of axis counts: (0, 2, 0) turns twice as
    // fast as (0, 1, 0).
    const engine::Quaternion delta = engine::Quaternion::Euler(axis * angle);
    engine::Transform& transform = GetTransform();
    if (space == RotationSpace::World) {
        // On the left: the turn is about the world's axes, whatever way the
        // object already faces.
        transform.SetRotation(delta * transform.Rotation());
    } else {
        // On the right: the turn is about the object's own axes as they now stand.
        transform.SetLocalRotation(transform.LocalRotation() * delta);
    }
}

}  // namespace Kelvane
