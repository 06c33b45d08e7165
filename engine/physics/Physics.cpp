#include "engine/physics/Physics.h"

#include <cmath>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

bool InMask(const GameObject& object, LayerMask mask) {
    const int32_t layer = object.Layer();
    return (mask.value & LayerMask::OfLayer(layer).value) != 0;
}

bool Queryable(const BoxCollider& box, LayerMask mask) {
    return box.Enabled() && box.GetGameObject().ActiveInHierarchy() &&
           InMask(box.GetGameObject(), mask);
}

float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Where the segment from a to b (a parameter s in [0, 1]) enters the box
// [min, max] of `Axes` axes: false when it misses it, starts inside or on
// it, or enters beyond b.
template <int Axes, class V>
bool EnterBox(const V& a, const V& b, const V& min, const V& max, float& enter) {
    float first = 0.0f;
    float last = 1.0f;
    bool startsOutside = false;
    for (int axis = 0; axis < Axes; ++axis) {
        const float from = At(a, axis);
        const float delta = At(b, axis) - from;
        const float low = At(min, axis);
        const float high = At(max, axis);
        const bool outside = from < low || from > high;
        if (outside) startsOutside = true;
        if (delta == 0.0f) {
            if (outside) return false;
            continue;
        }
        float near = (low - from) / delta;
        float far = (high - from) / delta;
        if (near > far) std::swap(near, far);
        if (near > first) first = near;
        if (far < last) last = far;
        if (first > last) return false;
    }
    if (!startsOutside) return false;
    enter = first;
    return true;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, LayerMask layerMask) {
    const float length = direction.Magnitude();
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    const Vector3 end = origin + direction * (maxDistance / length);
    bool found = false;
    SceneManager::Current().ForEachObjectOfType<BoxCollider>(false, [&](BoxCollider& box) {
        if (!Queryable(box, layerMask)) return true;
        const Transform& transform = box.GetTransform();
        const Vector3 scale = transform.LossyScale();
        // A box squashed flat on an axis has no inside to enter.
        if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return true;
        // The segment in the box's own space: the map is affine, so the
        // parameter where it enters is the same in world space.
        const Vector3 a = transform.InverseTransformPoint(origin);
        const Vector3 b = transform.InverseTransformPoint(end);
        const Vector3 half(std::fabs(box.Size().x) * 0.5f, std::fabs(box.Size().y) * 0.5f,
                           std::fabs(box.Size().z) * 0.5f);
        float enter = 0.0f;
        if (!EnterBox<3>(a, b, box.Center() - half, box.Center() + half, enter)) return true;
        const float distance = enter * maxDistance;
        if (!found || distance < hit.distance) {
            found = true;
            hit.distance = distance;
            hit.point = origin + (end - origin) * enter;
            hit.collider = &box;
        }
        return true;
    });
    return found;
}

bool Physics2D::Raycast(const Vector2& origin, const Vector2& direction, RaycastHit2D& hit,
                        float distance, LayerMask layerMask) {
    const float length = direction.Magnitude();
    if (!(length > 0.0f) || !(distance > 0.0f)) return false;
    const Vector2 end = origin + direction * (distance / length);
    bool found = false;
    SceneManager::Current().ForEachObjectOfType<BoxCollider>(false, [&](BoxCollider& box) {
        if (!Queryable(box, layerMask)) return true;
        const Bounds bounds = box.Bounds();
        const Vector2 min(bounds.Min().x, bounds.Min().y);
        const Vector2 max(bounds.Max().x, bounds.Max().y);
        float enter = 0.0f;
        if (!EnterBox<2>(origin, end, min, max, enter)) return true;
        const float at = enter * distance;
        if (!found || at < hit.distance) {
            found = true;
            hit.distance = at;
            hit.point = origin + (end - origin) * enter;
            hit.collider = &box;
        }
        return true;
    });
    return found;
}

}  // namespace engine
