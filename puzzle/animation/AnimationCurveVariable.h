#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/AnimationCurve.h"

// A shared asset holding one authored curve (the engine's curve: straight
// lines between keys, held flat at the ends). The tower's drag multiplier by
// column count is one. Keys are sorted by time when loaded (content may list
// them in any order).
class AnimationCurveVariable : public engine::Asset, public engine::AnimationCurve {
  public:
    void OnLoad() override { SortKeys(); }
};
