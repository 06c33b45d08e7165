#pragma once

#include <vector>

#include "engine/assets/Asset.h"

// An authored curve of one variable: keys (time, value), evaluated by
// straight lines between neighbouring keys and held flat before the first
// and after the last. The tower's drag multiplier by column count is one.
struct AnimationCurveKey {
    float time = 0.0f;
    float value = 0.0f;
};

// A shared asset holding one authored curve. Keys are sorted by time when
// loaded (content may list them in any order).
class AnimationCurveVariable : public engine::Asset {
  public:
    std::vector<AnimationCurveKey> keys;

    // The curve at `time`; 1 for a curve without keys, so an unauthored
    // curve leaves what it multiplies unchanged.
    float Evaluate(float time) const;

    void OnLoad() override;
};
