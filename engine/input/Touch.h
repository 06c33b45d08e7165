#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase : int32_t { Began, Moved, Stationary, Ended, Canceled };

// One finger in one frame, as Input reports it. Positions are screen pixels
// from the bottom-left corner; `deltaPosition` is the move since the finger's
// previous frame (zero in its Began frame).
struct Touch {
    int32_t fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int32_t tapCount = 0;
};

}  // namespace engine
