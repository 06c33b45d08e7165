#include "gameflow/economy/KV_DropAnimationScale.h"

namespace Kelvane::Economy {

engine::Routine KV_DropAnimationScale::Routine(engine::Behaviour&, KV_Drop* drop,
                                               bool unscaledTime) {
    // A duration of 0 or less shows the curve's end at the first frame.
    const bool instant = !(duration > 0.0f);
    float t = 0.0f;
    while (t < 1.0f) {
        t = instant ? 1.0f : t + FrameTime(unscaledTime) / duration;
        drop->SetUniformScale(scaleCurve.Evaluate(t));
        co_await engine::NextFrame();
    }
}

}  // namespace Kelvane::Economy
