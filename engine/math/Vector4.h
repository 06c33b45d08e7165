#pragma once

#include <cmath>

namespace engine {

// A 4D float vector (shader values, packed parameters). `==` is approximate:
// the squared length of the difference is below 1e-10.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f)
        : x(x_), y(y_), z(z_), w(w_) {}

    float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
};

inline Vector4 operator+(const Vector4& a, const Vector4& b) {
    return Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline Vector4 operator-(const Vector4& a, const Vector4& b) {
    return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline Vector4 operator*(const Vector4& a, float s) {
    return Vector4(a.x * s, a.y * s, a.z * s, a.w * s);
}
inline bool operator==(const Vector4& a, const Vector4& b) {
    return (a - b).SqrMagnitude() < 9.99999944e-11f;
}
inline bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

}  // namespace engine
