#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box in world space by its centre and half size (colliders'
// and renderers' world bounds).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // `size` is the full size; the extents are half of it.
    constexpr Bounds(const Vector3& center_, const Vector3& size)
        : center(center_), extents(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f) {}

    constexpr Vector3 Size() const {
        return Vector3(extents.x * 2.0f, extents.y * 2.0f, extents.z * 2.0f);
    }
    constexpr Vector3 Min() const {
        return Vector3(center.x - extents.x, center.y - extents.y, center.z - extents.z);
    }
    constexpr Vector3 Max() const {
        return Vector3(center.x + extents.x, center.y + extents.y, center.z + extents.z);
    }

    void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    // Grows the box to hold the point.
    void Encapsulate(const Vector3& point) {
        SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
    }
    // Grows the box to hold the other box.
    void Encapsulate(const Bounds& other) {
        SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
    }
    // Faces included.
    bool Contains(const Vector3& point) const {
        const Vector3 min = Min(), max = Max();
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y &&
               point.z >= min.z && point.z <= max.z;
    }

    // Approximate, as Vector3's ==.
    bool operator==(const Bounds& other) const {
        return center == other.center && extents == other.extents;
    }
};

}  // namespace engine
