#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/atoms/AtomEvent.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace Kelvane::Utility {

// Shows its targets once `trigger` has been raised `required` times, counted
// across launches in the persistent store under `key` (one key per
// instance). Until then the targets are hidden and every raise is counted and
// stored at once; from then on the targets are shown, the component disables
// itself and never counts again.
//
// It hears the trigger from its first frame until it activates or is
// destroyed, disabled or not: a hidden panel still counts.
class KV_ActiveAfter : public engine::Behaviour {
  public:
    engine::Ref<engine::VoidEvent> trigger;
    int32_t required = 1;
    std::string key;
    std::vector<engine::Ref<engine::GameObject>> targetObjects;

    KV_ActiveAfter() = default;

    int32_t Count() const { return count_; }
    bool Activated() const { return activated_; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnTriggered();
    void SetTargetsActive(bool active);

    int32_t count_ = 0;
    bool activated_ = false;
    // OnTriggered on `trigger` while counting. The trigger is a shared asset
    // that outlives the scene, so this must go with the component: a
    // reloaded scene's new instance would otherwise share each raise with a
    // destroyed one.
    engine::Connection triggerListening_;
};

}  // namespace Kelvane::Utility
