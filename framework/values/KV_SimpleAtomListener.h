#pragma once

#include <vector>

#include "engine/atoms/AtomEvent.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace Kelvane {

// What both simple listeners share: forwards every raise of the events named
// by `eventReferences` to `onRaise`, a callback list bound by the scene
// builder. The two differ only in the entry type: an event asset
// (KV_SimpleAtomListener) or one of the platform's event references
// (KV_SimpleAtomReferenceListener), read through its Event().
//
// With `registeredOnlyWhenEnabled` (the default) it listens while enabled:
// Register on each enable, Unregister on each disable. Without, it listens
// from its Start to its OnDestroy, whatever its enabled flag does.
// The list is read at each Register; Unregister takes off exactly what was
// registered since the last Unregister, on the events it went on, whatever
// the list says by then.
template <class T, class TEntry>
class KV_SimpleListenerBase : public engine::Behaviour {
  public:
    using ValueType = T;

    bool registeredOnlyWhenEnabled = true;
    std::vector<TEntry> eventReferences;
    engine::AtomCallback<T> onRaise;

    // Binds onRaise on every entry that gives a present event; the others
    // are skipped.
    void Register() {
        for (const TEntry& entry : eventReferences)
            if (auto* event = EventOf(entry)) listening_ += event->Connect(Forwarder());
    }
    void Unregister() { listening_.Clear(); }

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
    template <class TEvent>
    static TEvent* EventOf(const engine::Ref<TEvent>& asset) {
        return asset.Get();
    }
    template <class TEventReference>
    static auto* EventOf(const TEventReference& reference) {
        return reference.Event();
    }

    engine::AtomHandler<T> Forwarder() {
        return engine::AtomHandler<T>::template Member<&engine::AtomCallback<T>::Invoke>(&onRaise);
    }

    engine::Connections listening_;
};

// The listener over a list of event assets. Other modules derive their own
// listeners from it for their event types.
template <class T, class TEvent>
class KV_SimpleAtomListener : public KV_SimpleListenerBase<T, engine::Ref<TEvent>> {};

}  // namespace Kelvane
