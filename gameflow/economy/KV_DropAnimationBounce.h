#pragma once

#include <cstdint>

#include "engine/math/AnimationCurve.h"
#include "engine/math/LayerMask.h"
#include "gameflow/economy/KV_DropAnimation.h"

namespace Kelvane::Economy {

// A drop hops sideways from where it spawned, in a random direction, while
// it grows to full size: the side move eases in and out, `bounceCurve` over
// the normalised time lifts it by up to `bounceHeight`. With
// `avoidCollisions` a box collider in the way shortens the hop so the drop
// stops `collisionRadius` short of it.
class KV_DropAnimationBounce : public KV_DropAnimation {
  public:
    enum class SpaceDimensions : int32_t { _2D = 0, _3D = 1 };

    // The plane of the hop: horizontal (x, z) in 3D, the screen (x, y) in 2D.
    SpaceDimensions movementSpace = SpaceDimensions::_3D;
    // A curve without keys lifts nothing.
    engine::AnimationCurve bounceCurve;
    float bounceHeight = 0.2f;
    float bounceDuration = 0.5f;
    float sideMovement = 0.5f;
    float growthDuration = 0.2f;
    float randomness = 0.2f;
    bool avoidCollisions = true;
    // Which physics is asked for obstacles.
    SpaceDimensions physicsMode = SpaceDimensions::_3D;
    // Every layer but the last.
    engine::LayerMask collisionMask = engine::LayerMask(0x7FFFFFFF);
    float collisionRadius = 0.5f;

    using KV_DropAnimation::Routine;
    engine::Routine Routine(engine::Behaviour& runner, KV_Drop* drop, bool unscaledTime) override;

  private:
    // How far the hop goes along `direction` from `start`.
    float SideDistance(const engine::Vector3& start, const engine::Vector3& direction) const;
};

}  // namespace Kelvane::Economy
