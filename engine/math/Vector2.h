/*
 * Provides the 2D vector arithmetic that Rect and the random circle points build on. The
 * operations return new vectors, and only the compound assignments change the one they are called
 * on. Lengths are compared squared where possible, so the square root is taken only when a real
 * length is needed.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// A 2D float vector. `==` is approximate, as in the game engines: two vectors
// are equal when the squared length of their difference is below 1e-10.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // The constants are only declared here, because the type is still incomplete inside its own
    // body; their values follow the struct.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector in this direction, or zero for (nearly) zero vectors.
    Vector2 Normalized() const {
        // The result is either of unit length or exactly zero, so callers can test for failure by
        // comparing with 0. The cutoff is a length of 1e-5.
        const float m = Magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) {
        return Vector2(a.x - b.x, a.y - b.y).Magnitude();
    }
    // `t` is clamped to [0, 1].
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        // A `t` outside [0, 1] extrapolates: from (0, 0) to (1, 1), t = 2 gives (2, 2). At t = 1
        // rounding may leave the result slightly off `b`.
        return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
        const float dx = target.x - current.x, dy = target.y - current.y;
        const float sq = dx * dx + dy * dy;
        // Returning the target itself prevents overshoot and makes arrival exact, and the zero
        // test avoids dividing by zero below. A negative `maxDelta` never arrives and moves away
        // from the target.
        if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
        const float d = std::sqrt(sq);
        // From (0, 0) towards (3, 4) the distance is 5, so a `maxDelta` of 1 gives (0.6, 0.8).
        return Vector2(current.x + dx / d * maxDelta, current.y + dy / d * maxDelta);
    }
    // Component-wise product.
    static Vector2 Scale(const Vector2& a, const Vector2& b) {
        return Vector2(a.x * b.x, a.y * b.y);
    }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can take the cosine of parallel vectors slightly beyond 1, and acos would then
        // return NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
    static Vector2 Min(const Vector2& a, const Vector2& b) {
        return Vector2(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y));
    }
    static Vector2 Max(const Vector2& a, const Vector2& b) {
        return Vector2(Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y));
    }

    Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // `s` is a copy, so `v *= v.x` scales both components by the old x.
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

inline Vector2 operator+(const Vector2& a, const Vector2& b) {
    return Vector2(a.x + b.x, a.y + b.y);
}
inline Vector2 operator-(const Vector2& a, const Vector2& b) {
    return Vector2(a.x - b.x, a.y - b.y);
}
inline Vector2 operator-(const Vector2& a) { return Vector2(-a.x, -a.y); }
inline Vector2 operator*(const Vector2& a, float s) { return Vector2(a.x * s, a.y * s); }
inline Vector2 operator*(float s, const Vector2& a) { return Vector2(a.x * s, a.y * s); }
inline Vector2 operator/(const Vector2& a, float s) { return Vector2(a.x / s, a.y / s); }
// Closeness does not carry over: x values of 0, 0.000008 and 0.000016 are equal in neighbouring
// pairs, but the first and last are not. A vector holding NaN is unequal even to itself.
inline bool operator==(const Vector2& a, const Vector2& b) {
    return (a - b).SqrMagnitude() < 9.99999944e-11f;
}
inline bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

}  // namespace engine
