#pragma once

namespace engine {

// The easing curves tweens shape their progress with. Back and elastic eases
// overshoot (their value leaves 0..1 on the way); every ease maps 0 to 0 and
// 1 to 1 exactly, so a finished tween lands on its end value.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased value of progress `t`, clamped to 0..1 first.
float Evaluate(Ease ease, float t);

}  // namespace engine
