#pragma once

#include <cstdint>

#include "engine/core/Delegate.h"
#include "engine/scene/Behaviour.h"

namespace Kelvane::Utility {

// Raises `onHook`, a callback list bound by the scene builder, at the one
// lifecycle moment of its object chosen in `hook`.
class KV_LifecycleHookedEvent : public engine::Behaviour {
  public:
    enum class Hook : int32_t {
        // When the object is first created in the scene (Awake).
        WhenCreated = 0,
        WhenEnabled = 1,
        // Before its first frame (Start).
        WhenStarted = 2,
        EveryFrame = 3,
        // The engine runs no physics, so there is no physics step to hook:
        // this choice never raises (and says so once, when the object wakes).
        EveryPhysicsStep = 4,
        // Each frame after all per-frame work (LateUpdate).
        EveryLateFrame = 5,
        WhenDisabled = 6,
        WhenDestroyed = 7,
    };

    Hook hook = Hook::WhenCreated;
    engine::Callback<> onHook;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Raise(Hook moment) {
        if (hook == moment) onHook.Invoke();
    }
};

}  // namespace Kelvane::Utility
