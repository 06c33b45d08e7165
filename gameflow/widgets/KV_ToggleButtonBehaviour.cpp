/*
 * Keeps a button's look in step with a shared bool. Toggle, SetOn and SetOff write the bool first,
 * refresh the sprites second and invoke a callback list last, so listeners find both already
 * changed. No copy of the state is held: UpdateSprites reads the bool anew each time.
 */
#include "gameflow/widgets/KV_ToggleButtonBehaviour.h"

namespace Kelvane::UI {

void KV_ToggleButtonBehaviour::OnEnable() {
    // Found here as well as at the first frame: the first enable comes
    // before it, and a button found later would never be listened to.
    FindButton();
    if (engine::ui::Button* target = button.Get()) {
        target->transition = engine::ui::Transition::SpriteSwap;
        listening_ += target->onClick.Connect(
            engine::Delegate<>::Member<&KV_ToggleButtonBehaviour::Toggle>(this));
    }
    UpdateSprites();
}

// Drops the click connection made in OnEnable; if it stayed, enabling again would add a second one
// and a single click would flip the bool twice.
void KV_ToggleButtonBehaviour::OnDisable() { listening_.Clear(); }

void KV_ToggleButtonBehaviour::Start() {
    FindButton();
    // Shows the state again for an image or bool that was not yet set at the first enable.
    UpdateSprites();
}

void KV_ToggleButtonBehaviour::FindButton() {
    if (!button) button = GetComponent<engine::ui::Button>();
}

void KV_ToggleButtonBehaviour::Toggle() {
    if (!toggleVariable.HasSource()) return;
    toggleVariable.SetValue(!toggleVariable.Value());
    UpdateSprites();
    // Read back from the variable, so the list chosen follows the value it holds after the write.
    if (toggleVariable.Value())
        OnToggleOn.Invoke();
    else
        OnToggleOff.Invoke();
}

void KV_ToggleButtonBehaviour::SetOn() {
    toggleVariable.SetValue(true);
    UpdateSprites();
    OnToggleOn.Invoke();
}

void KV_ToggleButtonBehaviour::SetOff() {
    toggleVariable.SetValue(false);
    UpdateSprites();
    OnToggleOff.Invoke();
}

void KV_ToggleButtonBehaviour::SetSprites(const std::string& onUp, const std::string& onDown,
                                          const std::string& offUp, const std::string& offDown) {
    onSprite = onUp;
    onPressedSprite = onDown;
    offSprite = offUp;
    offPressedSprite = offDown;
    UpdateSprites();
}

void KV_ToggleButtonBehaviour::UpdateSprites() {
    engine::ui::Button* target = button.Get();
    engine::ui::Image* shown = image.Get();
    if (target == nullptr || shown == nullptr || !toggleVariable.HasSource()) return;
    const bool on = toggleVariable.Value();
    shown->sprite = on ? onSprite : offSprite;
    target->spriteState.pressedSprite = on ? onPressedSprite : offPressedSprite;
}

}  // namespace Kelvane::UI
