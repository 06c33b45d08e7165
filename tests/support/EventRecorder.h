#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/atoms/AtomEvent.h"
#include "engine/core/Connection.h"

namespace testing_support {

// Labels of raises in the order they happened, shared by several recorders
// so a test can check which event's handlers ran first.
struct RaiseJournal {
    std::vector<std::string> labels;
};

// Listens to an event asset for its own lifetime and records every raise
// that reaches value handlers (every raise, for the void event), in order.
// Its connection takes the handler off on destruction, and is inert if the
// event died first.
template <class T>
class EventRecorder {
  public:
    using Stored = std::conditional_t<std::is_void_v<T>, engine::NoAtomValue, T>;

    explicit EventRecorder(engine::AtomEvent<T>& event, RaiseJournal* journal = nullptr,
                           std::string label = {})
        : journal_(journal), label_(std::move(label)), listening_(event.Connect(Handler())) {}
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    int Count() const { return count_; }
    const std::vector<Stored>& Values() const requires(!std::is_void_v<T>) { return values_; }
    // A copy: std::vector<bool> has no element to refer to.
    Stored Last() const requires(!std::is_void_v<T>) { return values_.back(); }
    void Clear() {
        count_ = 0;
        values_.clear();
    }

  private:
    engine::AtomHandler<T> Handler() {
        if constexpr (std::is_void_v<T>)
            return engine::AtomHandler<T>::template Member<&EventRecorder::OnNoValue>(this);
        else
            return engine::AtomHandler<T>::template Member<&EventRecorder::OnValue>(this);
    }
    void OnValue(engine::AtomValueArg<T> value) {
        values_.push_back(value);
        Note();
    }
    void OnNoValue() { Note(); }
    void Note() {
        ++count_;
        if (journal_ != nullptr) journal_->labels.push_back(label_);
    }

    RaiseJournal* journal_;
    std::string label_;
    int count_ = 0;
    std::vector<Stored> values_;
    engine::Connection listening_;
};

}  // namespace testing_support
