#pragma once

#include <string>
#include <utility>

#include "engine/assets/Asset.h"

namespace engine {

// A shared value that never changes while the game runs: authored in content,
// read through Value(). Game code has no way to write it.
template <class T>
class AtomConstant : public Asset {
  public:
    using ValueType = T;

    explicit AtomConstant(std::string name = {}, T value = {})
        : Asset(std::move(name)), value_(std::move(value)) {}

    virtual const T& Value() const { return value_; }

    // For the content loader and for tests that build their own constants;
    // never called while the game runs.
    void SetAuthoredValue(T value) { value_ = std::move(value); }

    // The authored value, for content registration
    // (AssetType<...>.Field("value", ValueField())).
    static constexpr T AtomConstant::*ValueField() { return &AtomConstant::value_; }

  protected:
    T value_;
};

}  // namespace engine
