#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned 2D rectangle by its corner (x, y) and its size, y up. The
// min edges are x and y, the max edges x + width and y + height (a negative
// size gives max below min, as the engines' rectangles do). `==` is exact.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return Rect(xMin, yMin, xMax - xMin, yMax - yMin);
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return Vector2(XMin(), YMin()); }
    constexpr Vector2 Max() const { return Vector2(XMax(), YMax()); }
    constexpr Vector2 Position() const { return Vector2(x, y); }
    constexpr Vector2 Size() const { return Vector2(width, height); }
    constexpr Vector2 Center() const { return Vector2(x + width / 2.0f, y + height / 2.0f); }
    // Moves the rectangle so its centre is `center`; the size stays.
    constexpr void SetCenter(const Vector2& center) {
        x = center.x - width / 2.0f;
        y = center.y - height / 2.0f;
    }

    // Min edges included, max edges excluded.
    constexpr bool Contains(const Vector2& point) const {
        return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
