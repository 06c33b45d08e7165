#pragma once

#include <string>
#include <utility>

#include "engine/assets/Asset.h"

namespace engine {

// A shared predicate over a value: an asset whose Call answers yes or no,
// for scene wiring that asks whether something may happen (a button, a
// listener). Derived assets define the test; the base decides nothing.
template <class T>
class AtomCondition : public Asset {
  public:
    using ValueType = T;

    explicit AtomCondition(std::string name = {}) : Asset(std::move(name)) {}

    virtual bool Call(T value) = 0;
};

}  // namespace engine
