/*
 * Finds the segment holding a time by a linear scan over keys that SortKeys has put in order, then
 * interpolates within it.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cstddef>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 1.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimationCurveKey& next = keys[i];
        if (time > next.time) continue;
        const AnimationCurveKey& previous = keys[i - 1];
        const float span = next.time - previous.time;
        if (span <= 0.0f) return next.value;
        return previous.value + (next.value - previous.value) * ((time - previous.time) / span);
    }
    // Reached when `time` is NaN and there is one key: both end tests fail and the loop has no
    // segment.
    return keys.back().value;
}

void AnimationCurve::SortKeys() {
    // Stable, since the order of equal-time keys decides which value a jump starts from.
    std::stable_sort(
        keys.begin(), keys.end(),
        [](const AnimationCurveKey& a, const AnimationCurveKey& b) { return a.time < b.time; });
}

}  // namespace engine
