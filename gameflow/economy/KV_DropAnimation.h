#pragma once

#include "engine/core/Runtime.h"
#include "framework/utility/KV_RoutineObject.h"
#include "gameflow/economy/KV_Drop.h"

namespace Kelvane::Economy {

// A drop animation asset: its routine animates one drop, placed and scaled
// through the drop's own Position and SetUniformScale, and runs on that
// drop's behaviour (so it stops when the drop goes back to its pool). The
// collector plays it on its own clock (scaled or unscaled frame time).
class KV_DropAnimation : public KV_RoutineObject<KV_Drop*> {
  public:
    using KV_RoutineObject<KV_Drop*>::Routine;

  protected:
    // This frame's time on the clock the collector asked for.
    static float FrameTime(bool unscaledTime) {
        return unscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    }
};

}  // namespace Kelvane::Economy
