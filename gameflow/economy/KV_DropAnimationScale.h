#pragma once

#include "engine/math/AnimationCurve.h"
#include "gameflow/economy/KV_DropAnimation.h"

namespace Kelvane::Economy {

// A drop's uniform scale follows `scaleCurve` over `duration` seconds of the
// collector's clock (a curve without keys holds it at 1).
class KV_DropAnimationScale : public KV_DropAnimation {
  public:
    float duration = 0.5f;
    engine::AnimationCurve scaleCurve;

    using KV_DropAnimation::Routine;
    engine::Routine Routine(engine::Behaviour& runner, KV_Drop* drop, bool unscaledTime) override;
};

}  // namespace Kelvane::Economy
