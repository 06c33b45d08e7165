#pragma once

#include <string>

#include "engine/assets/Asset.h"

class HammerInstance;

// The hammer template as content: the timings and the animator trigger of
// the hammer's view. The app makes a prefab of every hammer asset, named
// after it, whose object carries a HammerInstance filled from the asset; a
// hammer perk names that prefab as its `hammerTemplate`.
class HammerAsset : public engine::Asset {
  public:
    // Seconds of one swing.
    float animationDuration = 0.8f;
    // Seconds from the start of a swing to the hit.
    float hitTime = 0.35f;
    std::string triggerName = "Hit";
    // Seconds of the hammer's pop in and out.
    float popDuration = 0.3f;

    // Copies the timings and the trigger into the hammer's view, and the pop
    // duration into its pop animations when it has them.
    void FillHammerInstance(HammerInstance& hammer) const;

    // Why authored timings cannot be used, or empty when they can.
    static std::string Problem(const HammerAsset& asset);
};
