#pragma once

#include <array>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::sdl {

// A 4x4 matrix in OpenGL's column-major order, for the draw passes only:
// the model itself keeps poses as positions, rotations and scales.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float At(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    const float* Data() const { return m.data(); }

    friend Mat4 operator*(const Mat4& a, const Mat4& b) {
        Mat4 r;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, column);
                r.At(row, column) = sum;
            }
        return r;
    }

    Vector3 TransformPoint(const Vector3& p) const {
        return Vector3(At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
                       At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
                       At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3));
    }

    // Translation, then rotation, then scale, as a Transform composes its
    // local pose.
    static Mat4 Trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
        const Vector3 x = rotation * Vector3(scale.x, 0.0f, 0.0f);
        const Vector3 y = rotation * Vector3(0.0f, scale.y, 0.0f);
        const Vector3 z = rotation * Vector3(0.0f, 0.0f, scale.z);
        Mat4 r;
        r.m = {x.x, x.y, x.z, 0, y.x,        y.y,        y.z,        0,
               z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
        return r;
    }

    // The view of a camera at `position` turned by `rotation`: world points
    // into the camera's axes (x right, y up, z forward), as Camera's screen
    // conversions read them.
    static Mat4 View(const Vector3& position, const Quaternion& rotation) {
        const Quaternion inverse = Quaternion::Inverse(rotation);
        const Vector3 t = inverse * (Vector3::zero - position);
        Mat4 r = Trs(Vector3::zero, inverse, Vector3::one);
        r.At(0, 3) = t.x;
        r.At(1, 3) = t.y;
        r.At(2, 3) = t.z;
        return r;
    }

    // The perspective of engine::Camera: view z is the depth along the
    // camera's forward axis, x and y land on the screen as
    // WorldToScreenPoint places them, and depths from `near` to `far` map to
    // OpenGL's -1..1.
    static Mat4 Perspective(float verticalFovDegrees, float aspect, float near, float far) {
        const float tanHalf = std::tan(verticalFovDegrees * 0.5f * 3.14159265358979f / 180.0f);
        Mat4 r;
        r.m.fill(0.0f);
        r.At(0, 0) = 1.0f / (tanHalf * aspect);
        r.At(1, 1) = 1.0f / tanHalf;
        r.At(2, 2) = (far + near) / (far - near);
        r.At(2, 3) = -2.0f * far * near / (far - near);
        r.At(3, 2) = 1.0f;
        return r;
    }

    // Pixels from the bottom-left corner to clip space.
    static Mat4 Ortho(float width, float height) {
        Mat4 r;
        r.At(0, 0) = 2.0f / width;
        r.At(1, 1) = 2.0f / height;
        r.At(2, 2) = -1.0f;
        r.At(0, 3) = -1.0f;
        r.At(1, 3) = -1.0f;
        return r;
    }

    // The 3x3 that turns normals for this model matrix (the inverse
    // transpose of its upper 3x3), column-major; the identity for a matrix
    // that cannot be inverted (a scale of 0 draws nothing anyway).
    std::array<float, 9> NormalMatrix() const {
        const float a = At(0, 0), b = At(0, 1), c = At(0, 2);
        const float d = At(1, 0), e = At(1, 1), f = At(1, 2);
        const float g = At(2, 0), h = At(2, 1), i = At(2, 2);
        const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
        if (std::fabs(det) < 1e-12f) return {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const float s = 1.0f / det;
        // The inverse's transpose is the cofactor matrix over the
        // determinant; stored column by column.
        return {(e * i - f * h) * s, (c * h - b * i) * s, (b * f - c * e) * s,
                (f * g - d * i) * s, (a * i - c * g) * s, (c * d - a * f) * s,
                (d * h - e * g) * s, (b * g - a * h) * s, (a * e - b * d) * s};
    }
};

}  // namespace engine::sdl
