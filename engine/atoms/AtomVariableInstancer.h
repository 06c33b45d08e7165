#pragma once

#include <memory>
#include <utility>

#include "engine/atoms/AtomEvent.h"
#include "engine/atoms/AtomValue.h"
#include "engine/atoms/AtomVariable.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A scene component owning this scene's own copy of a shared variable: every
// instancer starts from the base variable's initial value (the zero value
// without a base) and keeps its value to itself, so two scenes, or two
// objects of one scene, never share it. The copy and its change events die
// with the component.
//
// The copy is a plain AtomVariable<T> even when the base is of a derived
// type: overrides of the base are not carried over.
template <class T>
class AtomVariableInstancer : public Behaviour {
  public:
    using ValueType = T;

    AtomVariableInstancer() = default;

    // Set by the scene builder; read once, when the copy is made.
    Ref<AtomVariable<T>> baseVariable;

    // Before the copy exists this is the value it will start from.
    const T& Value() const {
        if (copy_) return copy_->Value();
        if (const AtomVariable<T>* base = baseVariable.Get()) return base->InitialValue();
        return AtomZeroValue<T>();
    }
    void SetValue(const T& value) { Variable().SetValue(value); }

    // The per-scene copy, made on first use from the base assigned then.
    AtomVariable<T>& Variable() {
        if (!copy_) {
            const AtomVariable<T>* base = baseVariable.Get();
            copy_ = std::make_unique<AtomVariable<T>>(base ? base->Name() : Name(),
                                                      base ? base->InitialValue() : T{});
        }
        return *copy_;
    }
    AtomEvent<T>& Changed() { return Variable().Changed(); }
    AtomEvent<AtomPair<T>>& ChangedWithHistory() { return Variable().ChangedWithHistory(); }

  private:
    std::unique_ptr<AtomVariable<T>> copy_;
};

}  // namespace engine
