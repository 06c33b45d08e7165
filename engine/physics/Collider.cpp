/*
 * Turns a box in local space into the axis-aligned world box that encloses its eight transformed
 * corners.
 */
#include "engine/physics/Collider.h"

#include "engine/scene/Transform.h"

namespace engine {

Bounds Collider::WorldBoundsOfLocalBox(const Transform& transform, const Vector3& center,
                                       const Vector3& size) {
    const Vector3 half = size * 0.5f;
    Vector3 min, max;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 (binary 101) gives +x, -y, +z.
        const Vector3 corner(center.x + ((i & 1) ? half.x : -half.x),
                             center.y + ((i & 2) ? half.y : -half.y),
                             center.z + ((i & 4) ? half.z : -half.z));
        const Vector3 world = transform.TransformPoint(corner);
        // The first corner seeds both ends, so nothing but corners shapes the box.
        min = i == 0 ? world : Vector3::Min(min, world);
        max = i == 0 ? world : Vector3::Max(max, world);
    }
    engine::Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

}  // namespace engine
