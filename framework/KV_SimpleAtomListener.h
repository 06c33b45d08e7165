#pragma once

#include <vector>

#include "engine/atoms/AtomEvent.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace Kelvane {

// Forwards every raise of a list of event assets to `onRaise`, a callback
// list bound by the scene builder. Other modules derive their own listeners
// from it for their event types.
//
// With `registeredOnlyWhenEnabled` (the default) it listens while enabled:
// Register on each enable, Unregister on each disable. Without, it listens
// from its Start to its OnDestroy, whatever its enabled flag does.
// The list is read at each Register and Unregister; changes made in between
// are not tracked.
template <class T, class TEvent>
class KV_SimpleAtomListener : public engine::Behaviour {
  public:
    using ValueType = T;

    bool registeredOnlyWhenEnabled = true;
    std::vector<engine::Ref<TEvent>> eventReferences;
    engine::AtomCallback<T> onRaise;

    KV_SimpleAtomListener() = default;

    // Binds onRaise on every present event of the list; missing ones are
    // skipped.
    void Register() {
        for (const engine::Ref<TEvent>& reference : eventReferences)
            if (TEvent* event = reference.Get()) event->Register(Forwarder());
    }
    // Unbinds with a handler equal to the one Register bound (same callback
    // list, same operation).
    void Unregister() {
        for (const engine::Ref<TEvent>& reference : eventReferences)
            if (TEvent* event = reference.Get()) event->Unregister(Forwarder());
    }

  protected:
    void OnEnable() override {
        if (registeredOnlyWhenEnabled) Register();
    }
    void OnDisable() override {
        if (registeredOnlyWhenEnabled) Unregister();
    }
    void Start() override {
        if (!registeredOnlyWhenEnabled) Register();
    }
    void OnDestroy() override {
        if (!registeredOnlyWhenEnabled) Unregister();
    }

  private:
    engine::AtomHandler<T> Forwarder() {
        return engine::AtomHandler<T>::template Member<&engine::AtomCallback<T>::Invoke>(&onRaise);
    }
};

}  // namespace Kelvane
