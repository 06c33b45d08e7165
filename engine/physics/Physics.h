#pragma once

#include "engine/math/LayerMask.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// The nearest obstacle a ray met. `collider` is valid for the rest of the
// frame at least; hold a Ref to keep it longer.
struct RaycastHit {
    Vector3 point;
    // From the ray's origin to `point`, in world units.
    float distance = 0.0f;
    Collider* collider = nullptr;
};

struct RaycastHit2D {
    Vector2 point;
    float distance = 0.0f;
    Collider* collider = nullptr;
};

// Ray queries against the box colliders of the loaded scenes (the kept
// scene included) that are enabled, on objects active in hierarchy whose
// layer is in the mask. Triggers are hit like solid boxes. A ray that starts
// inside or on a box does not hit that box (it only leaves it). Nothing is
// simulated and nothing is allocated: every query walks the scenes.
class Physics {
  public:
    Physics() = delete;

    // The first box along `direction` (any length but zero; it is
    // normalised) within `maxDistance` of `origin`. Boxes are tested as
    // placed: rotation and scale of their object apply.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance, LayerMask layerMask);
};

// The same query in the XY plane for 2D play: there are no 2D colliders, so
// the plane sees each box collider as its world bounds (an axis-aligned box
// around it) seen along z, whatever its depth.
class Physics2D {
  public:
    Physics2D() = delete;

    static bool Raycast(const Vector2& origin, const Vector2& direction, RaycastHit2D& hit,
                        float distance, LayerMask layerMask);
};

}  // namespace engine
