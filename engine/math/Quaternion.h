#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion (x, y, z, w) in the left-handed, Y-up space
// of Vector3. Euler angles are in degrees and apply about z first, then x,
// then y (roll, pitch, yaw), so Euler(x, y, z) == AngleAxis(y, up) *
// AngleAxis(x, right) * AngleAxis(z, forward). A positive angle about an axis
// turns clockwise when looking along the axis: +90 about y turns forward
// into right. `==` is approximate: the rotations' dot product exceeds 1 - 1e-6.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static const Quaternion identity;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) {
        return Euler(degrees.x, degrees.y, degrees.z);
    }
    // `angle` degrees about `axis` (normalised here; a zero axis gives identity).
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // The rotation whose forward is `forward` and whose up is as close to
    // `upwards` as possible; identity for a zero forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    // The shortest rotation that turns `from` into `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // The opposite rotation (the conjugate; rotations here are unit length).
    static Quaternion Inverse(const Quaternion& q) { return Quaternion(-q.x, -q.y, -q.z, q.w); }
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc; `t` clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc; `t` clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // Turns `from` towards `to` by at most `maxDegrees`.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    static Quaternion Normalize(const Quaternion& q);

    Quaternion Normalized() const { return Normalize(*this); }
    // Euler angles in degrees, each in [0, 360), such that
    // Euler(EulerAngles()) is this rotation.
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees) { *this = Euler(degrees); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Applies `b` first, then `a`.
inline Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return Quaternion(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                      a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                      a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

// Rotates a point.
Vector3 operator*(const Quaternion& rotation, const Vector3& point);

inline bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 0.999999f;
}
inline bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace engine
