#pragma once

#include "engine/core/Delegate.h"
#include "engine/ui/Selectable.h"

namespace Kelvane::UI {

// A button that also reports its interactable state. Presses come through
// the engine button's own onPointerDown and onPointerUp lists, invoked after
// its own handling of the press and only while it is interactable; code that
// locks and unlocks the button goes through SetInteractable so the scene
// hears the change (a greyed label, a lock icon).
class KV_ButtonEnhanced : public engine::ui::Button {
  public:
    engine::Callback<> onInteractable;
    engine::Callback<> onNotInteractable;

    // Sets the button's interactable state, then invokes onInteractable or
    // onNotInteractable (also when the state did not change).
    void SetInteractable(bool value);
};

}  // namespace Kelvane::UI
