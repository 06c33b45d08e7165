/*
 * Implements stateless helpers for scene objects, vectors and rectangles, random picks, number
 * texts, stored flags and logging. The transform setters read the current value, swap in the given
 * components through one shared merge and write the result back. Tag and layer work walks the
 * hierarchy recursively, parents before their children. Number texts take one path: non-finite
 * values and values below 1 are printed directly, while the rest get a base-1000 exponent, a
 * scaled mantissa and a suffix. Random helpers advance the runtime's shared generator, so each
 * draw affects what later callers receive.
 */
#include "framework/utility/KV_Utility.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Rounding.h"

namespace Kelvane::Utility {

using engine::Color;
using engine::Mathf;
using engine::Quaternion;
using engine::Rect;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// An empty optional keeps the old component, while a given 0 is a real value: (1, 2, 3) with only
// y = 0 becomes (1, 0, 3).
Vector3 Replace(const Vector3& v, std::optional<float> x, std::optional<float> y,
                std::optional<float> z) {
    return Vector3(x.value_or(v.x), y.value_or(v.y), z.value_or(v.z));
}

// The exponent of the compact number texts: the base-1000 logarithm in
// double precision, truncated toward zero (saturating, as on the phones).
int32_t ThousandsExponent(double value) {
    // The formatters call this only with finite values of at least 1, so the logarithm is not
    // negative. For 1234567 it is about 2.03, which truncates to 2.
    return engine::TruncateToInt32(std::log(value) / std::log(1000.0));
}

// The value over 1000^exponent, floored to two decimals. The division and the
// scaling land a few units of the last place either side of the exact
// quotient, so 1130 / 1000 * 100 comes out as 112.99999999999999; the nudge of
// one part in 10^14 (some 45 units of the last place) lifts that back onto
// 113 while staying far below a hundredth of any mantissa (999.999 and even
// 999.9999999999 still floor to 999.99).
double FlooredMantissa(double value, int32_t exponent) {
    constexpr double kQuotientSlack = 1e-14;
    const double hundredths = value / std::pow(1000.0, exponent) * 100.0;
    // Flooring keeps the text from showing more than the value holds: 1999999 with exponent 2
    // gives 199.9999 hundredths, then 199, then 1.99 and not 2.
    return std::floor(hundredths * (1.0 + kQuotientSlack)) / 100.0;
}

}  // namespace

// Transforms and hierarchy ------------------------------------------------------

void KV_Utility::CopyPositionAndRotatationFrom(Transform& transform, const Transform& source) {
    // World values are copied, so both transforms end at the same pose even under different
    // parents. Scale is left alone.
    transform.SetPosition(source.Position());
    transform.SetRotation(source.Rotation());
}

// Copies the pose relative to each transform's own parent, so the world poses agree only when the
// parents' transforms do.
void KV_Utility::CopyLocalPositionAndRotatationFrom(Transform& transform, const Transform& source) {
    transform.SetLocalPosition(source.LocalPosition());
    transform.SetLocalRotation(source.LocalRotation());
}

Transform& KV_Utility::SetPosition(Transform& transform, std::optional<float> x,
                                   std::optional<float> y, std::optional<float> z) {
    transform.SetPosition(Replace(transform.Position(), x, y, z));
    return transform;
}

Transform& KV_Utility::SetLocalPosition(Transform& transform, std::optional<float> x,
                                        std::optional<float> y, std::optional<float> z) {
    transform.SetLocalPosition(Replace(transform.LocalPosition(), x, y, z));
    return transform;
}

Transform& KV_Utility::SetLocalScale(Transform& transform, std::optional<float> x,
                                     std::optional<float> y, std::optional<float> z) {
    transform.SetLocalScale(Replace(transform.LocalScale(), x, y, z));
    return transform;
}

// All three angles are written back together, and those not given go back as EulerAngles()
// reported them.
Transform& KV_Utility::SetEulerAngles(Transform& transform, std::optional<float> x,
                                      std::optional<float> y, std::optional<float> z) {
    transform.SetEulerAngles(Replace(transform.EulerAngles(), x, y, z));
    return transform;
}

Transform& KV_Utility::SetLocalEulerAngles(Transform& transform, std::optional<float> x,
                                           std::optional<float> y, std::optional<float> z) {
    transform.SetLocalEulerAngles(Replace(transform.LocalEulerAngles(), x, y, z));
    return transform;
}

Transform& KV_Utility::SetLossyScale(Transform& transform, std::optional<float> x,
                                     std::optional<float> y, std::optional<float> z) {
    // Must be read before the reset below, because the components not given have to keep the world
    // scale the object has now.
    const Vector3 target = Replace(transform.LossyScale(), x, y, z);
    transform.SetLocalScale(Vector3::one);
    // With the local scale at one, this is the scale inherited from the parents. An inherited 2
    // and a target of 6 give a local scale of 3. It is used as a divisor, so it must not be zero
    // on any axis.
    const Vector3 measured = transform.LossyScale();
    transform.SetLocalScale(
        Vector3(target.x / measured.x, target.y / measured.y, target.z / measured.z));
    return transform;
}

Transform& KV_Utility::DestroyAllChildren(Transform& transform) {
    // The destroy is deferred, so the child list stays as it is while we walk it.
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        engine::Destroy(&transform.GetChild(i).GetGameObject());
    // The children are still attached at this point, so a caller reading ChildCount() right away
    // still counts them.
    return transform;
}

Transform& KV_Utility::DisableAllChildren(Transform& transform) {
    // OnDisable handlers may reparent or destroy objects, so walk a snapshot.
    std::vector<engine::Ref<engine::GameObject>> children;
    children.reserve(transform.ChildCount());
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        children.emplace_back(&transform.GetChild(i).GetGameObject());
    // The reference is checked at each turn because an earlier child's handler may have destroyed
    // this one. A child that was moved to another parent meanwhile is still deactivated.
    for (const auto& child : children)
        if (engine::GameObject* go = child.Get()) go->SetActive(false);
    return transform;
}

engine::GameObject* KV_Utility::FindParentWithTag(const engine::GameObject& childObject,
                                                  int32_t tag) {
    // Starts at the parent, which keeps the object itself out of the search, and ends after the
    // root, whose parent is null.
    for (Transform* t = childObject.GetTransform().Parent(); t != nullptr; t = t->Parent())
        if (t->GetGameObject().Tag() == tag) return &t->GetGameObject();
    return nullptr;
}

namespace {
// Appends to one list shared by the whole recursion. A match is pushed before its own descendants
// are searched, and the search goes on below it, so nested matches are all found.
void CollectWithTag(const Transform& parent, int32_t tag, std::vector<engine::GameObject*>& found) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        Transform& child = parent.GetChild(i);
        if (child.GetGameObject().Tag() == tag) found.push_back(&child.GetGameObject());
        CollectWithTag(child, tag, found);
    }
}

void AssignLayerBelow(const Transform& parent, int32_t layer) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        Transform& child = parent.GetChild(i);
        // Nothing below an inactive object can be active in the hierarchy, so the whole branch can
        // be skipped without looking further.
        if (!child.GetGameObject().ActiveInHierarchy()) continue;
        child.GetGameObject().SetLayer(layer);
        AssignLayerBelow(child, layer);
    }
}
}  // namespace

std::vector<engine::GameObject*> KV_Utility::FindObjectsWithTag(const engine::GameObject& parent,
                                                                int32_t tag) {
    std::vector<engine::GameObject*> found;
    CollectWithTag(parent.GetTransform(), tag, found);
    return found;
}

void KV_Utility::ScaleAround(Transform& target, const Vector3& pivot, const Vector3& newScale) {
    const Vector3 offset = target.LocalPosition() - pivot;
    // Has to be taken before the new scale is written, or the ratio would be 1. The old x scale
    // must not be zero.
    const float ratio = newScale.x / target.LocalScale().x;
    target.SetLocalScale(newScale);
    // With pivot x 2, position x 4 and the x scale going from 1 to 3, the offset 2 grows to 6 and
    // the object moves to 8. The pivot point itself stays where it was.
    target.SetLocalPosition(pivot + offset * ratio);
}

void KV_Utility::AssignLayerToHierarchy(engine::GameObject& gameObject, int32_t layer) {
    gameObject.SetLayer(layer);
    // The object gets its layer even when inactive, but then no descendant can be active in the
    // hierarchy and the walk is not needed.
    if (gameObject.ActiveInHierarchy()) AssignLayerBelow(gameObject.GetTransform(), layer);
}

void KV_Utility::StripCloneFromName(engine::GameObject& gameObject) {
    gameObject.SetName(GetNameWithoutClone(gameObject));
}

std::string KV_Utility::GetNameWithoutClone(const engine::GameObject& gameObject) {
    const std::string& name = gameObject.Name();
    const std::size_t at = name.find("(Clone)");
    // Everything from the first marker on is dropped, so "Coin(Clone)(Clone)" and "Coin(Clone) 2"
    // both give "Coin". The result is a copy, so StripCloneFromName does not hand SetName a
    // reference into the name it replaces.
    return at == std::string::npos ? name : name.substr(0, at);
}

engine::GameObject* KV_Utility::InstantiateTemplate(const engine::Prefab& prefab,
                                                    const Vector3& position,
                                                    const Quaternion& rotation, Transform* parent) {
    return engine::Instantiate(prefab, position, rotation, parent);
}

void KV_Utility::DestroySafe(engine::GameObject* object) { engine::Destroy(object); }
void KV_Utility::DestroySafe(engine::Component* component) { engine::Destroy(component); }

// Vectors, angles and rectangles ---------------------------------------------------

Vector2 KV_Utility::Change2(const Vector2& vector, std::optional<float> x, std::optional<float> y) {
    return Vector2(x.value_or(vector.x), y.value_or(vector.y));
}

// Builds a new vector and leaves the argument as it was, unlike the Set forms, which write to a
// transform.
Vector3 KV_Utility::Change3(const Vector3& vector, std::optional<float> x, std::optional<float> y,
                            std::optional<float> z) {
    return Replace(vector, x, y, z);
}

Vector4 KV_Utility::Change4(const Vector4& vector, std::optional<float> x, std::optional<float> y,
                            std::optional<float> z, std::optional<float> w) {
    return Vector4(x.value_or(vector.x), y.value_or(vector.y), z.value_or(vector.z),
                   w.value_or(vector.w));
}

Color KV_Utility::Change(const Color& color, std::optional<float> r, std::optional<float> g,
                         std::optional<float> b, std::optional<float> a) {
    return Color(r.value_or(color.r), g.value_or(color.g), b.value_or(color.b),
                 a.value_or(color.a));
}

Color KV_Utility::ChangeAlpha(const Color& color, float a) {
    return Color(color.r, color.g, color.b, a);
}

// Standard plane rotation, counter-clockwise when x points right and y up: (1, 0) turned by a
// quarter turn becomes (0, 1). The length is kept.
Vector2 KV_Utility::RotateRad(const Vector2& v, float angleRad) {
    const float c = std::cos(angleRad), s = std::sin(angleRad);
    return Vector2(v.x * c - v.y * s, v.x * s + v.y * c);
}

Vector2 KV_Utility::RotateDeg(const Vector2& v, float angleDeg) {
    // The factor is pi / 180, degrees to radians.
    return RotateRad(v, angleDeg * 0.017453292f);
}

Vector2 KV_Utility::CreateVector2AngleRad(float angleRad) {
    return Vector2(std::cos(angleRad), std::sin(angleRad));
}

Vector2 KV_Utility::CreateVector2AngleDeg(float angleDeg) {
    return CreateVector2AngleRad(angleDeg * 0.017453292f);
}

// atan2 looks at both signs, so the result covers the full circle from -pi to pi, and x = 0 needs
// no special case.
float KV_Utility::GetAngleRad(const Vector2& vector) { return std::atan2(vector.y, vector.x); }

float KV_Utility::GetAngleDeg(const Vector2& vector) { return GetAngleRad(vector) * 57.29578f; }

bool KV_Utility::V3Equal(const Vector3& a, const Vector3& b, float tolerancy) {
    // A tolerance of 0.01 accepts distances below 0.1. The comparison is strict, so a tolerance of
    // 0 rejects even identical vectors.
    return (a - b).SqrMagnitude() < tolerancy;
}

Vector2 KV_Utility::XZ(const Vector3& vector) { return Vector2(vector.x, vector.z); }

// The 2D y becomes the 3D z and the height is 0. XZ undoes this exactly, but going from 3D to 2D
// and back loses the height.
Vector3 KV_Utility::ToXZ(const Vector2& vector) { return Vector3(vector.x, 0.0f, vector.y); }

Vector2 KV_Utility::ClampComponents(const Vector2& vector, float min, float max) {
    return Vector2(Mathf::Clamp(vector.x, min, max), Mathf::Clamp(vector.y, min, max));
}

Vector3 KV_Utility::ClampComponents(const Vector3& vector, float min, float max) {
    return Vector3(Mathf::Clamp(vector.x, min, max), Mathf::Clamp(vector.y, min, max),
                   Mathf::Clamp(vector.z, min, max));
}

// Works on each component's ratio to w, which is the tangent of half the angle for a turn about a
// single axis. A 90 degree turn about x has ratio 1; with a bound of 60 it becomes tan(30) =
// 0.577, and normalizing (0.577, 0, 0, 1) gives a 60 degree turn. Bounds must not be negative,
// since each is used as the range -bound to +bound.
Quaternion KV_Utility::ClampRotation(const Quaternion& q, const Vector3& bounds) {
    auto clampAxis = [&q](float component, float bound) {
        float angle = 2.0f * Mathf::Rad2Deg * std::atan(component / q.w);
        angle = Mathf::Clamp(angle, -bound, bound);
        return std::tan(0.5f * Mathf::Deg2Rad * angle);
    };
    // The components are now ratios to w, so w has to be 1 here; normalizing then restores unit
    // length without changing the rotation.
    const Quaternion clamped(clampAxis(q.x, bounds.x), clampAxis(q.y, bounds.y),
                             clampAxis(q.z, bounds.z), 1.0f);
    return clamped.Normalized();
}

Vector2 KV_Utility::RandomPosition(const Rect& rect, float extendDistance) {
    engine::Random& random = engine::Random::Shared();
    // The two draws are separate statements because the order of evaluating constructor arguments
    // is not fixed. This way x always takes the first number from the generator and y the second.
    const float x = random.Range(rect.XMin() - extendDistance, rect.XMax() + extendDistance);
    const float y = random.Range(rect.YMin() - extendDistance, rect.YMax() + extendDistance);
    return Vector2(x, y);
}

Rect KV_Utility::RandomSubRect(const Rect& rect, float width, float height) {
    // A size larger than the rectangle is cut down to it, which keeps the lower limit of the
    // centre ranges below from passing the upper one.
    width = Mathf::Min(width, rect.width);
    height = Mathf::Min(height, rect.height);
    engine::Random& random = engine::Random::Shared();
    // The centre stays half a size away from each edge. In a span of 0 to 10, width 4 allows
    // centres from 2 to 8, and width 10 leaves only 5.
    const float cx = random.Range(rect.XMin() + width / 2.0f, rect.XMax() - width / 2.0f);
    const float cy = random.Range(rect.YMin() + height / 2.0f, rect.YMax() - height / 2.0f);
    Rect sub(0.0f, 0.0f, width, height);
    sub.SetCenter(Vector2(cx, cy));
    return sub;
}

// A positive distance widens the allowed area and a negative one narrows it. Positions already
// inside come back unchanged.
Vector2 KV_Utility::Clamp2(const Rect& rect, const Vector2& position, float extendDistance) {
    return Vector2(
        Mathf::Clamp(position.x, rect.XMin() - extendDistance, rect.XMax() + extendDistance),
        Mathf::Clamp(position.y, rect.YMin() - extendDistance, rect.YMax() + extendDistance));
}

Vector3 KV_Utility::Clamp3(const Rect& rect, const Vector3& position, float extendDistance) {
    const Vector2 xy = Clamp2(rect, position.XY(), extendDistance);
    return Vector3(xy.x, xy.y, position.z);
}

Rect KV_Utility::Extend(const Rect& rect, float extendDistance) {
    return Rect::MinMaxRect(rect.XMin() - extendDistance, rect.YMin() - extendDistance,
                            rect.XMax() + extendDistance, rect.YMax() + extendDistance);
}

// The distance works the other way round from Clamp2 and Extend: a positive one shrinks the area
// here. For a span of 0 to 10 and distance 2, x must lie strictly between 2 and 8; with distance 0
// a point on the edge is outside.
bool KV_Utility::Contains(const Rect& rect, const Vector2& position, float extendDistance) {
    return position.x > rect.XMin() + extendDistance && position.x < rect.XMax() - extendDistance &&
           position.y > rect.YMin() + extendDistance && position.y < rect.YMax() - extendDistance;
}

std::array<Vector2, 4> KV_Utility::GetCornerPoints(const Rect& rect) {
    return {Vector2(rect.XMin(), rect.YMin()), Vector2(rect.XMax(), rect.YMin()),
            Vector2(rect.XMax(), rect.YMax()), Vector2(rect.XMin(), rect.YMax())};
}

bool KV_Utility::ContainsLayer(engine::LayerMask mask, int32_t layer) {
    // Shift counts wrap at 32, and the bit pattern is worked on unsigned so
    // layer 31 does not overflow.
    const uint32_t bits = static_cast<uint32_t>(mask.value);
    const uint32_t bit = static_cast<uint32_t>(1) << (static_cast<uint32_t>(layer) & 31u);
    // Adding the bit leaves the mask unchanged only if it was already set. Mask 6 holds layer 1,
    // since 6 | 2 is 6, but not layer 0, since 6 | 1 is 7.
    return bits == (bits | bit);
}

int32_t KV_Utility::LayerMaskToInt(engine::LayerMask mask) {
    // Mask 8 gives 3. With several layers set the highest one wins: mask 10 has a logarithm of
    // about 3.32, which also gives 3.
    return engine::TruncateToInt32(std::log2(static_cast<double>(mask.value)));
}

engine::Bounds KV_Utility::CombineColliderBounds(std::span<engine::Collider* const> colliders) {
    assert(!colliders.empty() && colliders[0] != nullptr && "needs at least one collider");
    // Covers builds where assert is compiled out. The first entry must be a collider, while later
    // null entries are just skipped.
    if (colliders.empty() || colliders[0] == nullptr) return engine::Bounds();
    // Grows from a real collider's box, so nothing but the colliders shapes the result. The loop
    // meets this first one again, which changes nothing.
    engine::Bounds bounds = colliders[0]->Bounds();
    for (engine::Collider* collider : colliders)
        if (collider != nullptr) bounds.Encapsulate(collider->Bounds());
    return bounds;
}

void KV_Utility::GetCapsuleCastData(const engine::CharacterController& characterController,
                                    const Vector3& origin, Vector3& point1, Vector3& point2,
                                    float& radius) {
    const Vector3 scale = characterController.GetTransform().LossyScale();
    // Only the x scale is applied to the radius, so the result matches the collider best under
    // uniform scale.
    radius = characterController.Radius() * scale.x;
    // This is the distance between the centres of the two end spheres, not the full height. At
    // scale 1, height 2 and radius 0.5 leave 1, so the points sit 0.5 below and above the scaled
    // centre.
    const float height = scale.y * characterController.Height() - radius * 2.0f;
    point1 = origin + Vector3::Scale(scale, characterController.Center()) +
             Vector3::down * (height / 2.0f);
    // The axis is world up and the centre offset is scaled but not rotated, so the object's
    // rotation has no effect on the capsule.
    point2 = point1 + Vector3::up * height;
}

// Solves the projectile path for the speed that covers the horizontal distance, with yOffset as
// the height of the start above the target. Gravity is a positive magnitude. Distance 10, offset
// 0, gravity 10 and 45 degrees give a speed of 10. The angle must stay below a quarter turn, and
// the sum under the last root must be positive.
float KV_Utility::CalculateLaunchSpeed(float distance, float yOffset, float gravity, float angle) {
    return std::sqrt(gravity) * distance * std::sqrt(1.0f / std::cos(angle)) /
           std::sqrt(2.0f * distance * std::sin(angle) + 2.0f * yOffset * std::cos(angle));
}

Vector2 KV_Utility::CalculateViewportWorldSizeAtDistance(const engine::Camera& camera,
                                                         float distance, float aspectRatio) {
    const float aspect = aspectRatio == 0.0f ? camera.Aspect() : aspectRatio;
    // The field of view is taken as the vertical angle in degrees. At 90 degrees and distance 5
    // the height is 10, and an aspect of 2 makes the width 20.
    const float height = 2.0f * distance * std::tan(camera.FieldOfView() * 0.5f * Mathf::Deg2Rad);
    return Vector2(aspect * height, height);
}

// Numbers, randomness and collections -------------------------------------------------

float KV_Utility::Remap(float value, float from1, float to1, float from2, float to2) {
    // Nothing is clamped: mapping 0..10 to 100..200 turns 5 into 150 and 12 into 220. from1 and
    // to1 must differ, as their difference is the divisor.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

bool KV_Utility::RoughlyEqual(float a, float b, float threshold) {
    return Mathf::Abs(a - b) < threshold;
}

// The polynomial 6t^5 - 15t^4 + 10t^3, which runs from 0 to 1 with no slope at either end and
// passes 0.5 at 0.5. It is meant for t in 0..1; values outside are not clamped.
float KV_Utility::SmootherStep(float t) { return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f); }

Vector2 KV_Utility::RandomOnUnitCircle() {
    // The range is a full turn in radians, so the point lies on the circle's edge and not inside
    // it.
    const float angle = engine::Random::Shared().Range(0.0f, 6.2831855f);
    return Vector2(std::cos(angle), std::sin(angle));
}

float KV_Utility::RandomSign() { return engine::Random::Shared().Value() < 0.5f ? -1.0f : 1.0f; }

bool KV_Utility::RandomBool() { return engine::Random::Shared().Value() < 0.5f; }

int32_t KV_Utility::RandomInidex(std::span<const float> chances) {
    if (chances.empty()) return -1;
    // The running sums are summed again in the same order below instead of
    // being kept in an array, which gives the same floats without allocating.
    float total = 0.0f;
    for (float chance : chances) total += chance;
    // Scaling by the total means the weights need not add up to 1. They should not be negative, so
    // that the running sums never fall.
    const float r = total * engine::Random::Shared().Value();
    float sum = 0.0f;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        sum += chances[i];
        // For chances 1 and 3 and a draw of 0.5, r is 2: the first sum, 1, is too small, and the
        // second, 4, picks index 1. With <= a draw equal to the total still lands on an entry.
        if (r <= sum) return static_cast<int32_t>(i);
    }
    // Reached when every comparison fails, for example when a NaN weight makes the total NaN.
    // Callers must check for -1 before indexing.
    return -1;
}

std::vector<int32_t> KV_Utility::RandomIndexArray(int32_t length, int32_t minIndex,
                                                  int32_t maxIndex) {
    if (length <= 0) return {};
    // Filled with zeros up front, which supplies both the padding after a used-up range and the
    // whole result for a reversed range. For length 5 and range 1..3 the result is 1, 2 and 3 in
    // random order, then 0, 0.
    std::vector<int32_t> result(static_cast<std::size_t>(length), 0);
    if (maxIndex < minIndex) return result;
    // Worked in 64 bits because the size of a wide int32 range does not fit in an int32.
    const int64_t poolSize = static_cast<int64_t>(maxIndex) - minIndex + 1;
    std::vector<int32_t> pool;
    pool.reserve(static_cast<std::size_t>(poolSize));
    // The 64-bit counter can step past maxIndex even when that is INT32_MAX, so the loop ends.
    for (int64_t v = minIndex; v <= maxIndex; ++v) pool.push_back(static_cast<int32_t>(v));
    const int64_t picks = poolSize < length ? poolSize : length;
    engine::Random& random = engine::Random::Shared();
    for (int64_t i = 0; i < picks; ++i) {
        const std::size_t draw =
            static_cast<std::size_t>(random.Range(0, static_cast<int32_t>(pool.size())));
        result[static_cast<std::size_t>(i)] = pool[draw];
        // The last entry fills the gap and the pool shrinks by one, which keeps picks distinct at
        // constant cost. Taking 1 from {1, 2, 3} leaves {3, 2}. When the last entry itself was
        // drawn, this assigns it to itself before it is popped.
        pool[draw] = pool.back();
        pool.pop_back();
    }
    return result;
}

std::string& KV_Utility::AppendNonAlloc(std::string& s, int32_t i) {
    // The digit loop below stops at zero and would write nothing for it.
    if (i == 0) {
        s.push_back(digits[0]);
        return s;
    }
    // The magnitude as unsigned, so INT32_MIN has one too.
    uint32_t magnitude = static_cast<uint32_t>(i);
    if (i < 0) {
        s.push_back('-');
        // Unsigned negation wraps modulo 2^32, so it is defined for every input; INT32_MIN becomes
        // 2147483648.
        magnitude = 0u - magnitude;
    }
    // Ten characters are enough, since the largest magnitude, 2147483648, has ten digits. The sign
    // goes straight to the string.
    char buffer[10];
    int count = 0;
    while (magnitude != 0) {
        // Digits come out lowest first, so they are buffered and then appended backwards: 305 is
        // stored as 5, 0, 3.
        buffer[count++] = digits[magnitude % 10u];
        magnitude /= 10u;
    }
    while (count > 0) s.push_back(buffer[--count]);
    return s;
}

void KV_Utility::AppendNumberSuffix(std::string& out, int32_t exponent) {
    if (exponent >= 0 && exponent < static_cast<int32_t>(units.size())) {
        out.append(units[static_cast<std::size_t>(exponent)]);
        return;
    }
    // Counts from the first exponent past the table, so exponent 5 gives 0 and the pair "aa".
    const int64_t j = static_cast<int64_t>(exponent) - static_cast<int64_t>(units.size());
    // 675 is 26 * 26 - 1, the last two-letter pair.
    if (j < -25 || j > 675) {
        out.push_back('_');
        return;
    }
    // The pair is a two-digit base-26 number with the high letter first: exponent 32 gives j = 27,
    // which is 1 and 1, so "bb".
    out.push_back(static_cast<char>(charA + j / 26));
    out.push_back(static_cast<char>(charA + j % 26));
}

std::string KV_Utility::FormatNumber(double value, bool twoCases) {
    const engine::Culture& culture = engine::CurrentCulture();
    if (!std::isfinite(value)) return engine::ToString(value, {}, culture);
    // Also takes zero and negative numbers, for which the logarithm has no finite value, so
    // negative amounts are never compacted. twoCases matters only here: 0.1234 prints two decimals
    // with it and four without.
    if (value < 1.0) return engine::ToString(value, twoCases ? "0.##" : "0.####", culture);
    const int32_t exponent = ThousandsExponent(value);
    // For 1234567 the exponent is 2 and the mantissa 1.23, so the text is "1.23M" where the
    // culture writes a decimal point.
    std::string text = engine::ToString(FlooredMantissa(value, exponent), "0.##", culture);
    AppendNumberSuffix(text, exponent);
    return text;
}

std::string KV_Utility::FormatNumberNoCase(double value) {
    const engine::Culture& culture = engine::CurrentCulture();
    if (!std::isfinite(value)) return engine::ToString(value, {}, culture);
    if (value < 1.0) return engine::ToString(value, "0", culture);
    const int32_t exponent = ThousandsExponent(value);
    std::string text;
    // Decimals are kept only above 1000, so 1500 gives "1.5K". Up to and including 1000 the
    // mantissa is cut to a whole number: 12.9 gives "12", and 1000 itself has exponent 1 and gives
    // "1K".
    if (value > 1000.0) {
        text = engine::ToString(FlooredMantissa(value, exponent), "#.##", culture);
    } else {
        const double mantissa = value / std::pow(1000.0, exponent);
        text = engine::ToString(std::trunc(mantissa), "#.#", culture);
    }
    AppendNumberSuffix(text, exponent);
    return text;
}

std::string KV_Utility::FormatNumberLessDecial(double value) {
    const engine::Culture& culture = engine::CurrentCulture();
    if (!std::isfinite(value)) return engine::ToString(value, {}, culture);
    if (value < 1.0) return engine::ToString(value, "0.#", culture);
    const int32_t exponent = ThousandsExponent(value);
    // The mantissa still arrives with two decimals and the format keeps at most one of them: 1230
    // gives 1.23 and then "1.2K".
    std::string text = engine::ToString(FlooredMantissa(value, exponent), "0.#", culture);
    AppendNumberSuffix(text, exponent);
    return text;
}

bool KV_Utility::GetStoredBool(std::string_view key, bool defaultValue) {
    // Only a stored 1 reads as true; any other stored number is false. The default passes through
    // the same 1 or 0 mapping, so it comes back unchanged when it is used.
    return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void KV_Utility::SetStoredBool(std::string_view key, bool value) {
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

void KV_Utility::Log(std::string_view message, const Color& color, LogType type) {
    (void)color;
    // Returns before the message text is built, so an Assert entry costs no string work.
    if (type == LogType::Assert) return;
    std::string text = "[KV] ";
    text.append(message);
    switch (type) {
        case LogType::Error:
        case LogType::Exception:
            engine::Log::Error(text);
            break;
        case LogType::Warning:
            engine::Log::Warning(text);
            break;
        case LogType::Log:
            engine::Log::Info(text);
            break;
        case LogType::Assert:
            break;
    }
}

}  // namespace Kelvane::Utility
