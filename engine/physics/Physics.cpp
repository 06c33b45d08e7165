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

// The queryable box whose `enter(box, s)` is nearest: `enter` gives where
// the query's segment enters the box as a parameter s in [0, 1], or false
// when it does not. Fills `nearest` and returns the box, or nullptr.
template <class Enter>
BoxCollider* NearestBox(LayerMask mask, float& nearest, Enter enter) {
    BoxCollider* found = nullptr;
    // The walk leaves out objects inactive in hierarchy.
    SceneManager::Current().ForEachObjectOfType<BoxCollider>(false, [&](BoxCollider& box) {
        if (!box.Enabled() || !InMask(box.GetGameObject(), mask)) return true;
        float s = 0.0f;
        if (enter(box, s) && (found == nullptr || s < nearest)) {
            found = &box;
            nearest = s;
        }
        return true;
    });
    return found;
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
    float s = 0.0f;
    BoxCollider* box = NearestBox(layerMask, s, [&](const BoxCollider& candidate, float& enter) {
        const Transform& transform = candidate.GetTransform();
        const Vector3 scale = transform.LossyScale();
        // A box squashed flat on an axis has no inside to enter.
        if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return false;
        // The segment in the box's own space: the map is affine, so the
        // parameter where it enters is the same in world space.
        const Vector3 size = candidate.Size();
        const Vector3 half(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f,
                           std::fabs(size.z) * 0.5f);
        return EnterBox<3>(transform.InverseTransformPoint(origin),
                           transform.InverseTransformPoint(end), candidate.Center() - half,
                           candidate.Center() + half, enter);
    });
    if (box == nullptr) return false;
    hit.distance = s * maxDistance;
    hit.point = origin + (end - origin) * s;
    hit.collider = box;
    return true;
}

bool Physics2D::Raycast(const Vector2& origin, const Vector2& direction, RaycastHit2D& hit,
                        float distance, LayerMask layerMask) {
    const float length = direction.Magnitude();
    if (!(length > 0.0f) || !(distance > 0.0f)) return false;
    const Vector2 end = origin + direction * (distance / length);
    float s = 0.0f;
    BoxCollider* box = NearestBox(layerMask, s, [&](const BoxCollider& candidate, float& enter) {
        const Bounds bounds = candidate.Bounds();
        return EnterBox<2>(origin, end, Vector2(bounds.Min().x, bounds.Min().y),
                           Vector2(bounds.Max().x, bounds.Max().y), enter);
    });
    if (box == nullptr) return false;
    hit.distance = s * distance;
    hit.point = origin + (end - origin) * s;
    hit.collider = box;
    return true;
}

}  // namespace engine
