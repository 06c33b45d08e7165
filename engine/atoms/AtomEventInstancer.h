#pragma once

#include <memory>

#include "engine/atoms/AtomEvent.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A scene component owning this scene's own copy of an event asset: handlers
// registered on the copy hear only raises of the copy, never of the base or
// of another scene's copy. The copy starts with no handlers, is a plain
// AtomEvent<T> whatever the base's type, and dies with the component.
template <class T>
class AtomEventInstancer : public Behaviour {
  public:
    using ValueType = T;

    AtomEventInstancer() = default;

    // Names the copy; may be missing.
    Ref<AtomEvent<T>> baseEvent;

    // The per-scene event, made on first use.
    AtomEvent<T>* Event() {
        if (!copy_) {
            const AtomEvent<T>* base = baseEvent.Get();
            copy_ = std::make_unique<AtomEvent<T>>(base ? base->Name() : Name());
        }
        return copy_.get();
    }

  private:
    std::unique_ptr<AtomEvent<T>> copy_;
};

}  // namespace engine
