/*
 * Moves one drop along a randomly aimed, randomly shortened hop while scaling it up. Routine fixes
 * the start, the end and the rates before its first frame, asking SideDistance for the length
 * once, so an obstacle that moves in later does not change the hop. From then on one normalised
 * time t drives the side move, the lift and the growth.
 */
#include "gameflow/economy/KV_DropAnimationBounce.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Physics.h"
#include "framework/utility/KV_Utility.h"

namespace Kelvane::Economy {

namespace {

// The random speed factor never reaches 0 or below, whatever `randomness`
// content gives: a hop that could not end would keep its drop from ever
// being collected.
constexpr float kSlowestFactor = 0.1f;

}  // namespace

float KV_DropAnimationBounce::SideDistance(const engine::Vector3& start,
                                           const engine::Vector3& direction) const {
    if (!avoidCollisions) return sideMovement;
    // The ray reaches past the hop by the radius, since an obstacle just beyond the landing point
    // still matters. With sideMovement 0.5 and radius 0.5 it looks 1.0 ahead, and a wall 0.8 away
    // cuts the distance to 0.3.
    const float reach = sideMovement + collisionRadius;
    if (physicsMode == SpaceDimensions::_3D) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(start, direction, hit, reach, collisionMask))
            return sideMovement;
        const float dx = hit.point.x - start.x;
        const float dz = hit.point.z - start.z;
        return std::sqrt(dx * dx + dz * dz) - collisionRadius;
    }
    engine::RaycastHit2D hit;
    if (!engine::Physics2D::Raycast(engine::Vector2(start.x, start.y),
                                    engine::Vector2(direction.x, direction.y), hit, reach,
                                    collisionMask))
        return sideMovement;
    return std::fabs(hit.point.x - start.x) - collisionRadius;
}

engine::Routine KV_DropAnimationBounce::Routine(engine::Behaviour&, KV_Drop* drop,
                                                bool unscaledTime) {
    engine::Random& random = engine::Random::Shared();
    const engine::Vector3 start = drop->Position();
    const engine::Vector2 circle = Utility::KV_Utility::RandomOnUnitCircle();
    engine::Vector3 direction = movementSpace == SpaceDimensions::_3D
                                    ? Utility::KV_Utility::ToXZ(circle)
                                    : engine::Vector3(circle.x, circle.y, 0.0f);
    // The shortened direction also shortens the hop: a draw of 0.5 with randomness 0.2 leaves 0.9
    // of the length SideDistance returns.
    direction = direction * (1.0f - random.Value() * randomness);
    const engine::Vector3 end = start + direction * SideDistance(start, direction);

    const float factor = engine::Mathf::Max(1.0f - random.Value() * randomness, kSlowestFactor);
    // A duration of 0 or less finishes its part at the first frame.
    const bool instantMove = !(bounceDuration > 0.0f);
    const bool instantGrowth = !(growthDuration > 0.0f);
    const float speed = instantMove ? 0.0f : factor / bounceDuration;
    // Applied to t rather than to seconds: factor 1 with growthDuration 0.2 gives 5, so full size
    // comes at t = 0.2.
    const float growthRate = instantGrowth ? 0.0f : factor / growthDuration;

    float t = 0.0f;
    while (t < 1.0f) {
        t = instantMove ? 1.0f : t + FrameTime(unscaledTime) * speed;
        const float s = engine::Mathf::Clamp01(t);
        // Smoothstep over the clamped time, so a long last frame cannot overshoot: s = 0.25 gives
        // about 0.16 of the way, s = 1 the end.
        engine::Vector3 position = start + (end - start) * (s * s * (3.0f - 2.0f * s));
        if (!bounceCurve.Empty()) position.y += bounceHeight * bounceCurve.Evaluate(t);
        drop->SetPosition(position);
        drop->SetUniformScale(instantGrowth ? 1.0f : engine::Mathf::Clamp01(t * growthRate));
        co_await engine::NextFrame();
    }
}

}  // namespace Kelvane::Economy
