#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// The plane of the points p with Dot(normal, p) + distance = 0. The normal
// is kept normalised; a (nearly) zero normal stays zero, and such a plane is
// met by no ray.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    constexpr Plane() = default;
    Plane(const Vector3& inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}

    // Where the ray meets the plane: true with `enter` the distance along the
    // ray when it meets it in front of its origin (enter > 0). A ray running
    // parallel to the plane gives false and 0; one meeting it behind its
    // origin gives false and the negative distance.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction, normal);
        const float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(along, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }
};

}  // namespace engine
