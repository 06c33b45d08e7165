#pragma once

#include <utility>
#include <vector>

namespace engine {

// One authored point of a curve.
struct AnimationCurveKey {
    float time = 0.0f;
    float value = 0.0f;
};

// An authored curve of one variable: keys (time, value), evaluated by
// straight lines between neighbouring keys and held flat before the first
// and after the last. Keys must be sorted by time for Evaluate; content
// loading sorts them (SortKeys), code that fills `keys` by hand keeps them in
// order or calls SortKeys itself.
struct AnimationCurve {
    std::vector<AnimationCurveKey> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<AnimationCurveKey> keys_) : keys(std::move(keys_)) {}

    // The curve at `time`; 1 for a curve without keys, so an unauthored
    // curve leaves what it multiplies unchanged.
    float Evaluate(float time) const;
    bool Empty() const { return keys.empty(); }
    // Orders the keys by time; keys of equal time keep their order.
    void SortKeys();
};

}  // namespace engine
