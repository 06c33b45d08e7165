#pragma once

#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace Kelvane {

// The gate of the loading scene: waits until every process it was given has
// set its per-scene flag, showing how many have through Progress, then loads
// `sceneToLoad` in place of the current scenes. The load is asked for once;
// the scene change itself takes effect at the end of that frame.
class KV_LoadingManager : public engine::Behaviour {
  public:
    std::string sceneToLoad = "Main";
    // One flag per process to wait for. A missing flag counts as not done,
    // so a wiring slip holds the gate rather than opening it early.
    std::vector<engine::Ref<engine::BoolVariableInstancer>> processesToWait;

    KV_LoadingManager() = default;

    // The share of flags that are true, 0 to 1 (1 with nothing to wait for).
    float Progress() const { return progress_; }

    // Loads `sceneToLoad` by name, replacing the current scenes. Bound in
    // scenes too, so it does not depend on the gate.
    void LoadMainScene();

  protected:
    void Update() override;

  private:
    float progress_ = 0.0f;
    // Set once the gate asked for the load.
    bool loadRequested_ = false;
};

}  // namespace Kelvane
