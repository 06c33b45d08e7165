#pragma once

#include <string>
#include <utility>

#include "engine/assets/Asset.h"
#include "engine/atoms/AtomEvent.h"
#include "engine/atoms/AtomValue.h"

namespace engine {

// A shared value of T that any component may read and write, with change
// events that it owns itself (they live and die with the variable, so they
// are always there to register on).
//
// SetValue raises only when the value actually changes (AtomValueEquals):
// first Changed with the new value, then ChangedWithHistory with
// {new, previous}. Both raise while Value() already reads the new value.
// Changed is raised with a reference to the held value, so when a handler
// writes the variable again, the handlers still to run in the outer raise
// hear the newest value.
//
// The value starts as the initial value and goes back to it whenever the
// asset is loaded (OnLoad) or reset, without raising anything.
template <class T>
class AtomVariable : public Asset {
  public:
    using ValueType = T;
    using ChangedEvent = AtomEvent<T>;
    using ChangedWithHistoryEvent = AtomEvent<AtomPair<T>>;

    explicit AtomVariable(std::string name = {}, T initialValue = {})
        : Asset(std::move(name)),
          initialValue_(std::move(initialValue)),
          value_(initialValue_),
          oldValue_(initialValue_) {}

    virtual const T& Value() const { return value_; }

    virtual void SetValue(const T& value) {
        if (AtomValueEquals(value_, value)) return;
        // oldValue_ is never handed out, so `value` cannot alias it.
        oldValue_ = value_;
        value_ = value;
        changed_.Raise(value_);
        if (changedWithHistory_.HandlerCount() != 0) {
            history_.Item1 = value_;
            history_.Item2 = oldValue_;
            changedWithHistory_.Raise(history_);
        }
    }

    bool ValueEquals(const T& other) const { return AtomValueEquals(Value(), other); }

    const T& InitialValue() const { return initialValue_; }
    // The authored start value; the held value is left as it is until the
    // next load or reset.
    void SetInitialValue(T value) { initialValue_ = std::move(value); }

    // Puts the initial value back. With `raiseEvents` it goes through
    // SetValue (so overrides and change events run); without, it is stored
    // silently.
    void ResetValue(bool raiseEvents = false) {
        if (raiseEvents) {
            SetValue(initialValue_);
        } else {
            value_ = initialValue_;
            oldValue_ = initialValue_;
        }
    }

    ChangedEvent& Changed() { return changed_; }
    ChangedWithHistoryEvent& ChangedWithHistory() { return changedWithHistory_; }

    void OnLoad() override { ResetValue(false); }

    // The authored start value, for content registration
    // (AssetType<...>.Field("initialValue", InitialValueField())).
    static constexpr T AtomVariable::*InitialValueField() { return &AtomVariable::initialValue_; }

  protected:
    T initialValue_;
    T value_;

  private:
    T oldValue_;
    AtomPair<T> history_;
    ChangedEvent changed_;
    ChangedWithHistoryEvent changedWithHistory_;
};

}  // namespace engine
