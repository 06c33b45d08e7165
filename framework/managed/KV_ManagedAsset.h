#pragma once

#include "engine/assets/Asset.h"

namespace Kelvane::Utility {

// Base of the managers that live in data assets rather than in scenes (the
// lives store, the daily calendars, the achievements, the timed missions).
// The managed-asset runner of the main scene calls the hooks: OnEnablePlay
// once when play starts, OnUpdate every frame for assets with linkToUpdate,
// OnDisablePlay when the runner goes (normally at app exit). The asset
// database owns the asset; the runner holds it by Ref.
class KV_ManagedAsset : public engine::Asset {
  public:
    // The asset wants the per-frame tick.
    bool linkToUpdate = false;

    // All three do nothing here.
    virtual void OnEnablePlay();
    virtual void OnDisablePlay();
    // `deltaTime` is the frame's unscaled time in seconds, so the tick keeps
    // running while the game's time scale is 0.
    virtual void OnUpdate(float deltaTime);
};

}  // namespace Kelvane::Utility
