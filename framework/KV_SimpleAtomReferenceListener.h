#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/atoms/AtomEvent.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace Kelvane {

// Forwards every raise of a list of the platform's event references to
// `onRaise`, a callback list bound by the scene builder. Each reference is
// read through its Event() at every Register and Unregister, so it may name
// an event asset, a per-scene event or a variable's change event.
//
// Lifecycle as KV_SimpleAtomListener: with `registeredOnlyWhenEnabled` (the
// default) it listens while enabled, else from Start to OnDestroy. List
// changes between Register and Unregister are not tracked.
template <class T, class TEvent, class TEventInstancer, class TEventReference>
class KV_SimpleAtomReferenceListener : public engine::Behaviour {
  public:
    using ValueType = T;

    bool registeredOnlyWhenEnabled = true;
    std::vector<TEventReference> eventReferences;
    engine::AtomCallback<T> onRaise;

    KV_SimpleAtomReferenceListener() = default;

    // Binds onRaise on the event of every reference that gives a present
    // one; the others are skipped.
    void Register() {
        for (const TEventReference& reference : eventReferences)
            if (auto* event = reference.Event()) event->Register(Forwarder());
    }
    // Unbinds with a handler equal to the one Register bound.
    void Unregister() {
        for (const TEventReference& reference : eventReferences)
            if (auto* event = reference.Event()) event->Unregister(Forwarder());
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

class KV_SimpleBoolListener
    : public KV_SimpleAtomReferenceListener<bool, engine::BoolEvent, engine::BoolEventInstancer,
                                            engine::BoolEventReference> {};
class KV_SimpleIntListener
    : public KV_SimpleAtomReferenceListener<int32_t, engine::IntEvent, engine::IntEventInstancer,
                                            engine::IntEventReference> {};
class KV_SimpleFloatListener
    : public KV_SimpleAtomReferenceListener<float, engine::FloatEvent, engine::FloatEventInstancer,
                                            engine::FloatEventReference> {};
class KV_SimpleStringListener
    : public KV_SimpleAtomReferenceListener<std::string, engine::StringEvent,
                                            engine::StringEventInstancer,
                                            engine::StringEventReference> {};
class KV_SimpleVector2Listener
    : public KV_SimpleAtomReferenceListener<engine::Vector2, engine::Vector2Event,
                                            engine::Vector2EventInstancer,
                                            engine::Vector2EventReference> {};
class KV_SimpleVector3Listener
    : public KV_SimpleAtomReferenceListener<engine::Vector3, engine::Vector3Event,
                                            engine::Vector3EventInstancer,
                                            engine::Vector3EventReference> {};
class KV_SimpleSceneObjectListener
    : public KV_SimpleAtomReferenceListener<
          engine::Ref<engine::GameObject>, engine::GameObjectEvent,
          engine::GameObjectEventInstancer, engine::GameObjectEventReference> {};
class KV_SimpleVoidListener
    : public KV_SimpleAtomReferenceListener<void, engine::VoidEvent, engine::VoidEventInstancer,
                                            engine::VoidEventReference> {};

}  // namespace Kelvane
