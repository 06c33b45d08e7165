#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/atoms/AtomEvent.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "framework/values/KV_AtomChildEvent.h"

namespace Kelvane {

// Where an event source takes its event from. Stored as a 32-bit number; a
// number outside the list makes every operation do nothing.
enum class AtomEventReferenceMode : int32_t { Event = 0, ChildEvent = 1, Instancer = 2 };

// An incoming or outgoing signal of a component: an event asset, a child
// event or the per-scene event of an event instancer, picked by `mode`.
// Every operation goes to the picked target and quietly does nothing when
// that target is missing (unset or destroyed). Nothing allocates beyond what
// the event itself does when a handler is added.
//
// In ChildEvent mode handlers go on the child itself, and both raises go
// through the child's own raise, so the main event is raised first.
//
// TEventInstancer needs `Event()` giving a pointer to its per-scene event
// (null when it has none).
template <class T, class TEvent, class TChildEvent, class TEventInstancer>
class KV_AtomEventReference {
  public:
    using ValueType = T;
    using Handler = engine::AtomHandler<T>;

    AtomEventReferenceMode mode = AtomEventReferenceMode::Event;
    engine::Ref<TEvent> eventValue;
    engine::Ref<TChildEvent> childEventValue;
    engine::Ref<TEventInstancer> eventInstancerValue;

    AtomEventReferenceMode Mode() const { return mode; }

    void Register(Handler handler) {
        WithTarget([&](auto& event) { event.Register(std::move(handler)); });
    }
    void Unregister(const Handler& handler) {
        WithTarget([&](auto& event) { event.Unregister(handler); });
    }
    // Register<&Hud::OnScore>(this), Unregister<&Hud::OnScore>(this).
    template <auto Method, class C>
    void Register(C* object) {
        Register(Handler::template Member<Method>(object));
    }
    template <auto Method, class C>
    void Unregister(C* object) {
        Unregister(Handler::template Member<Method>(object));
    }

    void Raise() {
        WithTarget([](auto& event) { event.Raise(); });
    }
    void Raise(engine::AtomValueArg<T> item) requires(!std::is_void_v<T>) {
        WithTarget([&](auto& event) { event.Raise(item); });
    }

  private:
    // Calls `action` with the picked target by its own static type, so a
    // child event's hiding raise is the one called.
    template <class F>
    void WithTarget(F&& action) const {
        switch (mode) {
            case AtomEventReferenceMode::Event:
                if (TEvent* event = eventValue.Get()) action(*event);
                return;
            case AtomEventReferenceMode::ChildEvent:
                if (TChildEvent* child = childEventValue.Get()) action(*child);
                return;
            case AtomEventReferenceMode::Instancer:
                if (TEventInstancer* instancer = eventInstancerValue.Get())
                    if (auto* event = instancer->Event()) action(*event);
                return;
            default:
                return;
        }
    }
};

class KV_AtomBoolEventReference
    : public KV_AtomEventReference<bool, engine::BoolEvent, KV_AtomBoolChildEvent,
                                   engine::BoolEventInstancer> {};
class KV_AtomIntEventReference
    : public KV_AtomEventReference<int32_t, engine::IntEvent, KV_AtomIntChildEvent,
                                   engine::IntEventInstancer> {};
class KV_AtomFloatEventReference
    : public KV_AtomEventReference<float, engine::FloatEvent, KV_AtomFloatChildEvent,
                                   engine::FloatEventInstancer> {};
class KV_AtomStringEventReference
    : public KV_AtomEventReference<std::string, engine::StringEvent, KV_AtomStringChildEvent,
                                   engine::StringEventInstancer> {};
class KV_AtomVector2EventReference
    : public KV_AtomEventReference<engine::Vector2, engine::Vector2Event, KV_AtomVector2ChildEvent,
                                   engine::Vector2EventInstancer> {};
class KV_AtomVector3EventReference
    : public KV_AtomEventReference<engine::Vector3, engine::Vector3Event, KV_AtomVector3ChildEvent,
                                   engine::Vector3EventInstancer> {};
class KV_AtomSceneObjectEventReference
    : public KV_AtomEventReference<engine::Ref<engine::GameObject>, engine::GameObjectEvent,
                                   KV_AtomSceneObjectChildEvent, engine::GameObjectEventInstancer> {
};
class KV_AtomVoidEventReference
    : public KV_AtomEventReference<void, engine::VoidEvent, KV_AtomVoidChildEvent,
                                   engine::VoidEventInstancer> {};

}  // namespace Kelvane
