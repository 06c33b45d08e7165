/*
 * Builds, blends and takes apart rotations, with half angles in radians inside and degrees at the
 * interface. The conversion to Euler angles and the rotation of points use formulas that hold only
 * for unit length, so the blends and the vector-based builders normalise their results. Slerp and
 * RotateTowards leave the blending itself to SlerpUnclamped. Since q and -q are the same rotation,
 * Angle and the blends look past the sign of the dot product, which keeps them on the shorter arc.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // A tiny negative angle such as -1e-9 rounds to exactly 360 when 360 is added; this brings it
    // back to 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    const float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    const float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    const Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    // The rightmost factor acts first. EulerAngles() inverts exactly this order, so the two must
    // change together.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const float m = axis.Magnitude();
    if (m < 1e-6f) return identity;
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    // Dividing by the length here normalises the axis in the same step: 90 degrees about (0, 2, 0)
    // gives s = 0.354 and a y part of 0.707.
    const float s = std::sin(half) / m;
    return Quaternion(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return identity;
    // The order up x forward yields right in this left-handed space. Forward (1, 0, 0) with the
    // default up gives r = (0, 0, -1), trace 1 and the quaternion (0, 0.707, 0, 0.707), a turn of
    // 90 about y.
    Vector3 r = Vector3::Cross(upwards, f).Normalized();
    if (r.SqrMagnitude() == 0.0f) {
        // Forward is parallel to up: any right vector perpendicular to it works.
        r = Vector3::Cross(std::fabs(f.y) < 0.999f ? Vector3::up : Vector3::right, f).Normalized();
    }
    const Vector3 u = Vector3::Cross(f, r);
    // Basis columns r, u, f of the rotation matrix, converted to a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    // The trace equals 4w^2 - 1, so a positive one means |w| > 0.5 and s = 4w is a good divisor.
    // Otherwise the branches pick the largest diagonal entry, hence the largest of x, y and z, to
    // keep s away from zero.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = Quaternion((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s);
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = Quaternion(0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = Quaternion((m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s);
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = Quaternion((m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s);
    }
    return Normalize(q);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return identity;
    const float d = Vector3::Dot(a, b);
    if (d < -0.999999f) {
        // Opposite directions: half a turn about any perpendicular axis.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        // When `a` runs along the x axis the first cross product vanishes, so up takes the place
        // of right.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    // The cross product has length sin(angle) and 1 + d is 1 + cos(angle). Normalising the pair
    // leaves the sine and cosine of half the angle, with no trigonometric call: right to up gives
    // (0, 0, 1, 1), then (0, 0, 0.707, 0.707).
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize(Quaternion(c.x, c.y, c.z, 1.0f + d));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = Dot(a, b);
    // Rotations less than about 0.16 degrees apart count as equal, which RotateTowards relies on
    // to land exactly on its target.
    if (d > 0.999999f) return 0.0f;
    return std::acos(Mathf::Min(std::fabs(d), 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {
        end = Quaternion(-b.x, -b.y, -b.z, -b.w);
        cosTheta = -cosTheta;
    }
    float wa, wb;
    if (cosTheta > 0.9995f) {
        // Nearly the same rotation: linear blend avoids dividing by sin(~0).
        wa = 1.0f - t;
        wb = t;
    } else {
        // This is half the angle between the rotations. For a 90 degree turn theta is 45 degrees,
        // and t = 0.5 weighs both ends 0.541.
        const float theta = std::acos(cosTheta);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize(Quaternion(wa * a.x + wb * end.x, wa * a.y + wb * end.y, wa * a.z + wb * end.z,
                                wa * a.w + wb * end.w));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Normalize(Quaternion(a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                                a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegrees) {
    const float angle = Angle(from, to);
    // Also keeps the division below from dividing by zero.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float m = std::sqrt(Dot(q, q));
    if (m < Mathf::Epsilon) return identity;
    return Quaternion(q.x / m, q.y / m, q.z / m, q.w / m);
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz that pin down the angles:
    // m12 = -sin x, m02 / m22 give y, m10 / m11 give z.
    const float m12 = 2.0f * (y * z - w * x);
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ax, ay, az;
    if (std::fabs(sx) < 0.9999995f) {
        // asin yields x within -90 to 90 only, so angles may come back in another form: Euler(100,
        // 0, 0) reads as about (80, 180, 180), the same rotation.
        ax = std::asin(sx);
        ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Looking straight up or down: y and z turn about the same axis, so
        // put all of it into y.
        ax = sx > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        az = 0.0f;
    }
    return Vector3(WrapDegrees(ax * Mathf::Rad2Deg), WrapDegrees(ay * Mathf::Rad2Deg),
                   WrapDegrees(az * Mathf::Rad2Deg));
}

Vector3 operator*(const Quaternion& q, const Vector3& p) {
    // Expands the quaternion into its rotation matrix, sharing the products between the rows.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return Vector3(
        (1.0f - 2.0f * (yy + zz)) * p.x + 2.0f * (xy - wz) * p.y + 2.0f * (xz + wy) * p.z,
        2.0f * (xy + wz) * p.x + (1.0f - 2.0f * (xx + zz)) * p.y + 2.0f * (yz - wx) * p.z,
        2.0f * (xz - wy) * p.x + 2.0f * (yz + wx) * p.y + (1.0f - 2.0f * (xx + yy)) * p.z);
}

}  // namespace engine
