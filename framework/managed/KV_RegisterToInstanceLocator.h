#pragma once

#include <typeindex>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"

namespace Kelvane::Utility {

// Registers `component` in the instance locator under the component's
// run-time type while this behaviour is enabled, and removes that entry
// when it is disabled. The scene builder sets `component`.
class KV_RegisterToInstanceLocator : public engine::Behaviour {
  public:
    engine::Ref<engine::Component> component;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // What OnEnable registered, so OnDisable removes that same key even if
    // `component` was changed in between.
    std::type_index key_{typeid(void)};
    engine::Ref<engine::Object> registered_;
    bool holdsEntry_ = false;
};

}  // namespace Kelvane::Utility
