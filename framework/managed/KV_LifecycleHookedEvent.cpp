/*
 * Passes each lifecycle callback on to Raise together with the hook it stands for, so one
 * component can serve any of these moments, chosen by its hook setting.
 */
#include "framework/managed/KV_LifecycleHookedEvent.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Kelvane::Utility {

void KV_LifecycleHookedEvent::Awake() {
    // None of the callbacks below hands this hook to Raise, so without the warning a component set
    // to it would stay silent with no sign why.
    if (hook == Hook::EveryPhysicsStep) {
        engine::Log::Warning("KV_LifecycleHookedEvent on '" + GetGameObject().Name() +
                             "': EveryPhysicsStep never raises; the engine has no physics step");
    }
    Raise(Hook::WhenCreated);
}

void KV_LifecycleHookedEvent::OnEnable() { Raise(Hook::WhenEnabled); }

void KV_LifecycleHookedEvent::Start() { Raise(Hook::WhenStarted); }

void KV_LifecycleHookedEvent::Update() { Raise(Hook::EveryFrame); }

void KV_LifecycleHookedEvent::LateUpdate() { Raise(Hook::EveryLateFrame); }

void KV_LifecycleHookedEvent::OnDisable() { Raise(Hook::WhenDisabled); }

void KV_LifecycleHookedEvent::OnDestroy() { Raise(Hook::WhenDestroyed); }

}  // namespace Kelvane::Utility
