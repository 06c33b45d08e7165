#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/atoms/AtomEvent.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"

namespace Kelvane {

// An event asset that raises a broad main event before itself, so whoever
// listens to the main event hears every specific event raised under it.
// Handlers may register on the child directly; they hear raises of the child
// only, never raises of the main event alone.
//
// The raise with a value hides the event asset's own: only a caller holding
// the child's type (a KV_AtomEventReference in ChildEvent mode, for one) gets
// the main event raised with the value. The raise without a value is an
// override and works through any pointer.
//
// The main event is always raised as a TEvent, never through a further
// override: should content or code name a child event (or this one) as the
// main event, it is raised as a plain event, so a loop of child events can
// never recurse.
template <class T, class TEvent>
class KV_AtomChildEvent : public engine::AtomEvent<T> {
  public:
    using Base = engine::AtomEvent<T>;
    using Base::Base;

    // The broad event, meant to be a plain event of the same value type (a
    // child event named here anyway counts as a plain one, see above).
    // Missing means the child is raised alone.
    engine::Ref<TEvent> mainEvent;

    using Base::Register;
    using Base::Unregister;

    void Raise() override {
        if (TEvent* main = mainEvent.Get()) main->TEvent::Raise();
        Base::Raise();
    }

    void Raise(engine::AtomValueArg<T> item) requires(!std::is_void_v<T>) {
        if (TEvent* main = mainEvent.Get()) main->TEvent::Raise(item);
        Base::Raise(item);
    }
};

class KV_AtomBoolChildEvent : public KV_AtomChildEvent<bool, engine::BoolEvent> {
  public:
    using KV_AtomChildEvent::KV_AtomChildEvent;
};
class KV_AtomIntChildEvent : public KV_AtomChildEvent<int32_t, engine::IntEvent> {
  public:
    using KV_AtomChildEvent::KV_AtomChildEvent;
};
class KV_AtomFloatChildEvent : public KV_AtomChildEvent<float, engine::FloatEvent> {
  public:
    using KV_AtomChildEvent::KV_AtomChildEvent;
};
class KV_AtomStringChildEvent : public KV_AtomChildEvent<std::string, engine::StringEvent> {
  public:
    using KV_AtomChildEvent::KV_AtomChildEvent;
};
class KV_AtomVector2ChildEvent : public KV_AtomChildEvent<engine::Vector2, engine::Vector2Event> {
  public:
    using KV_AtomChildEvent::KV_AtomChildEvent;
};
class KV_AtomVector3ChildEvent : public KV_AtomChildEvent<engine::Vector3, engine::Vector3Event> {
  public:
    using KV_AtomChildEvent::KV_AtomChildEvent;
};
class KV_AtomSceneObjectChildEvent
    : public KV_AtomChildEvent<engine::Ref<engine::GameObject>, engine::GameObjectEvent> {
  public:
    using KV_AtomChildEvent::KV_AtomChildEvent;
};
class KV_AtomVoidChildEvent : public KV_AtomChildEvent<void, engine::VoidEvent> {
  public:
    using KV_AtomChildEvent::KV_AtomChildEvent;
};

}  // namespace Kelvane
