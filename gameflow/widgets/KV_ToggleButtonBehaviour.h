#pragma once

#include <string>

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/values/KV_AtomReference.h"

namespace Kelvane::UI {

// A two-state button bound to a shared bool (sound, haptics, pause): a
// click flips the bool, its image shows the on or off sprite and its
// pressed sprite follows, and the scene hears OnToggleOn or OnToggleOff.
//
// While enabled it listens to its button's clicks and makes the button swap
// sprites. Scene builders set the fields before the object wakes; a button
// left unset is the one on the toggle's own object, found when the toggle is
// first enabled.
class KV_ToggleButtonBehaviour : public engine::Behaviour {
  public:
    std::string onSprite;
    std::string onPressedSprite;
    std::string offSprite;
    std::string offPressedSprite;
    KV_AtomBoolReference toggleVariable;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Button> button;
    engine::Callback<> OnToggleOn;
    engine::Callback<> OnToggleOff;

    engine::ui::Button* Button() const { return button.Get(); }
    engine::ui::Image* Image() const { return image.Get(); }

    // Flips the bool, shows it and invokes the list of the new state;
    // nothing without a bool to flip.
    void Toggle();
    // Set the bool, show it and invoke the matching list, also when the
    // value was already so.
    void SetOn();
    void SetOff();
    // Replaces the four sprites and shows the current state with them.
    void SetSprites(const std::string& onUp, const std::string& onDown, const std::string& offUp,
                    const std::string& offDown);
    // The image shows the on or off sprite and the button's pressed sprite
    // is the matching pressed one (its other state sprites kept); nothing
    // unless the button, the bool and the image are all there.
    void UpdateSprites();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    void FindButton();

    // Toggle on the button's clicks, from OnEnable to OnDisable.
    engine::Connections listening_;
};

}  // namespace Kelvane::UI
