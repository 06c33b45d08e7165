/*
 * Supplies the 3D vector arithmetic under the rays, planes and quaternions. It follows the pattern
 * of Vector2, with operations that return new vectors and compound assignments that change their
 * left side. Cross and the axis constants together fix the handedness of the space, so rotation
 * code depends on their signs and argument order. Near-zero input to Normalized, Angle and Project
 * gives a zero result rather than a division by a tiny number.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// A 3D float vector in a left-handed, Y-up space: +x right, +y up, +z forward.
// `==` is approximate, as in the game engines: two vectors are equal when the
// squared length of their difference is below 1e-10.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Declared here and defined after the struct, since a constant of the type needs the complete
    // type.
    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;

    constexpr Vector3() = default;
    // `z` may be left out, which puts the point in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a 2D vector does not slip unnoticed into 3D arithmetic.
    constexpr explicit Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

    // Drops z.
    constexpr Vector2 XY() const { return Vector2(x, y); }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector in this direction, or zero for (nearly) zero vectors.
    Vector3 Normalized() const {
        // A too short input gives exactly zero, which Quaternion's LookRotation and FromToRotation
        // test for with SqrMagnitude() == 0.
        const float m = Magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }

    static float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // With these axes right x up = forward, up x forward = right and forward x right = up.
    // Swapping the arguments flips the sign, and parallel vectors give zero.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).Magnitude();
    }
    // `t` is clamped to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        // Neither end is clamped: t = -1 gives the point as far behind `a` as `b` is ahead of it.
        return Vector3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        const float dx = target.x - current.x, dy = target.y - current.y, dz = target.z - current.z;
        const float sq = dx * dx + dy * dy + dz * dz;
        // A target within reach is returned unchanged, so repeated steps end exactly on it instead
        // of swinging around it. The zero test also covers a negative `maxDelta`, where the
        // division by the distance would otherwise fail.
        if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
        const float d = std::sqrt(sq);
        // From the origin towards (2, 3, 6) the distance is 7, so a `maxDelta` of 3.5 gives (1,
        // 1.5, 3).
        return Vector3(current.x + dx / d * maxDelta, current.y + dy / d * maxDelta,
                       current.z + dz / d * maxDelta);
    }
    // Component-wise product.
    static Vector3 Scale(const Vector3& a, const Vector3& b) {
        return Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
    }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        // One square root of the product replaces two separate lengths. Neither input needs to be
        // normalised: (2, 0, 0) and (0, 3, 0) have denom 6 and dot 0, giving 90.
        const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // The clamp keeps rounding errors out of acos, which is undefined beyond -1 and 1.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        const float sq = v.SqrMagnitude();
        // Short vectors come back untouched, without a square root. Past this test the length is
        // above zero, so the division is defined: (3, 4, 0) limited to 2 becomes (1.2, 1.6, 0).
        if (sq <= maxLength * maxLength) return v;
        const float m = std::sqrt(sq);
        return Vector3(v.x / m * maxLength, v.y / m * maxLength, v.z / m * maxLength);
    }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float sq = Dot(onNormal, onNormal);
        if (sq < Mathf::Epsilon) return Vector3();
        // Dividing by the squared length means `onNormal` can have any length. Projecting (2, 3,
        // 0) onto (0, 2, 0) gives d = 6 / 4 = 1.5 and the result (0, 3, 0).
        const float d = Dot(v, onNormal) / sq;
        return Vector3(onNormal.x * d, onNormal.y * d, onNormal.z * d);
    }
    // With Max this gives the corners of the box around two points, whichever way round they are
    // passed.
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return Vector3(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z));
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return Vector3(Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z));
    }

    Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Since `s` is passed by value, `v /= v.x` divides y and z by the original x, not by the 1
    // just stored.
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

inline Vector3 operator+(const Vector3& a, const Vector3& b) {
    return Vector3(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline Vector3 operator-(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline Vector3 operator-(const Vector3& a) { return Vector3(-a.x, -a.y, -a.z); }
inline Vector3 operator*(const Vector3& a, float s) { return Vector3(a.x * s, a.y * s, a.z * s); }
inline Vector3 operator*(float s, const Vector3& a) { return Vector3(a.x * s, a.y * s, a.z * s); }
inline Vector3 operator/(const Vector3& a, float s) { return Vector3(a.x / s, a.y / s, a.z / s); }
// The tolerance is an absolute distance of about 1e-5, whatever the size of the vectors. Being
// approximate, the comparison is no basis for hashing or for ordered keys.
inline bool operator==(const Vector3& a, const Vector3& b) {
    return (a - b).SqrMagnitude() < 9.99999944e-11f;
}
// Defined through ==, so the two cannot disagree, and a vector with a NaN component is unequal to
// everything.
inline bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

}  // namespace engine
