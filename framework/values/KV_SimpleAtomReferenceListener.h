#pragma once

#include <cstdint>
#include <string>

#include "engine/atoms/Atoms.h"
#include "framework/values/KV_SimpleAtomListener.h"

namespace Kelvane {

// The listener over a list of the platform's event references; each is read
// through its Event() at every Register and Unregister, so it may name an
// event asset, a per-scene event or a variable's change event. TEvent and
// TEventInstancer name the types a reference of TEventReference may lead to.
template <class T, class TEvent, class TEventInstancer, class TEventReference>
class KV_SimpleAtomReferenceListener : public KV_SimpleListenerBase<T, TEventReference> {};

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
