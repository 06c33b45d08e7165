#pragma once

#include <cstdint>

#include "engine/math/Rect.h"

namespace engine::ui {

// Whole-unit margins on the four sides of a rectangle, as layouts and hole
// paddings author them.
struct RectOffset {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    constexpr RectOffset() = default;
    constexpr RectOffset(int32_t left_, int32_t right_, int32_t top_, int32_t bottom_)
        : left(left_), right(right_), top(top_), bottom(bottom_) {}

    // The rectangle grown by the margins, measured the way the UI toolkits
    // do with their y axis running down: x - left, y - top, width + left +
    // right, height + top + bottom. On the y-up screen that moves the
    // bottom edge down by `top` and the top edge up by `bottom`. Summed in
    // float, so no margins overflow.
    Rect Add(const Rect& rect) const {
        const float l = static_cast<float>(left), r = static_cast<float>(right);
        const float t = static_cast<float>(top), b = static_cast<float>(bottom);
        return Rect(rect.x - l, rect.y - t, rect.width + l + r, rect.height + t + b);
    }

    constexpr bool operator==(const RectOffset&) const = default;
};

}  // namespace engine::ui
