/*
 * Copies the names in a sprite pack onto a scene's elements. Pack picks the source, the settings
 * asset or the setter's own reference, and SetPack hands its entries to helpers for toggles,
 * buttons, images and texts. Every helper passes over an empty reference, so a scene may set only
 * some of the elements.
 */
#include "gameflow/widgets/KV_UIPackSetter.h"

#include "gameflow/panels/KV_UISettings.h"
#include "gameflow/widgets/KV_ToggleButtonBehaviour.h"
#include "gameflow/widgets/KV_UIPack.h"

namespace Kelvane::UI {

namespace {

void SetSprite(const engine::Ref<engine::ui::Image>& image, const std::string& sprite) {
    if (engine::ui::Image* target = image.Get()) target->sprite = sprite;
}

void SetFonts(const std::vector<engine::Ref<engine::ui::Text>>& texts, const std::string& font) {
    for (const engine::Ref<engine::ui::Text>& text : texts)
        if (engine::ui::Text* target = text.Get()) target->font = font;
}

void SetToggle(const engine::Ref<KV_ToggleButtonBehaviour>& toggle, const std::string& onUp,
               const std::string& onDown, const std::string& offUp, const std::string& offDown) {
    // Goes through SetSprites and not the fields, so the toggle redraws its current state at once.
    // The arguments run on before off, and up before down within each.
    if (KV_ToggleButtonBehaviour* target = toggle.Get())
        target->SetSprites(onUp, onDown, offUp, offDown);
}

}  // namespace

KV_UIPack* KV_UIPackSetter::Pack() const {
    // Settings win even when their spritesPack is empty: the result is then null, with no fall
    // back to the setter's own pack, and SetPack() changes nothing.
    if (const KV_UISettings* shared = settings.Get()) return shared->spritesPack.Get();
    return pack.Get();
}

// Only stores the pack; the elements keep their look until SetPack runs.
void KV_UIPackSetter::AssignPack(KV_UIPack* value) {
    if (KV_UISettings* shared = settings.Get())
        shared->spritesPack = value;
    else
        pack = value;
}

void KV_UIPackSetter::SetPack() { SetPack(Pack()); }

void KV_UIPackSetter::SetPack(const KV_UIPack* value) {
    if (value == nullptr) return;
    const KV_UIPack& p = *value;
    // The pause toggle shows its pressed look while the game is paused.
    SetToggle(pauseButton, p.pauseButtonDown, p.pauseButtonDown, p.pauseButtonUp,
              p.pauseButtonDown);
    SetToggle(vibrationButton, p.vibrationOnUp, p.vibrationOnDown, p.vibrationOffUp,
              p.vibrationOffDown);
    SetToggle(audioButton, p.audioOnUp, p.audioOnDown, p.audioOffUp, p.audioOffDown);
    SetButton(reloadButton.Get(), p.reloadUp, p.reloadDown);
    SetButton(winContinueButton.Get(), p.winContinueUp, p.winContinueDown);
    SetButton(winRetryButton.Get(), p.winRetryUp, p.winRetryDown);
    SetButton(loseRetryButton.Get(), p.loseRetryUp, p.loseRetryDown);
    SetSprite(winImage, p.win);
    SetSprite(loseImage, p.lose);
    for (const engine::Ref<engine::ui::Image>& image : shineImages) SetSprite(image, p.shine);
    SetSprite(starsBackground, p.starsBackground);
    SetSprite(starLeft, p.starLeft);
    SetSprite(starMiddle, p.starMiddle);
    SetSprite(starRight, p.starRight);
    SetFonts(labels, p.labelFont);
    SetFonts(buttonLabels, p.buttonFont);
}

void KV_UIPackSetter::SetButton(engine::ui::Button* button, const std::string& up,
                                const std::string& down) {
    if (button == nullptr) return;
    button->spriteState.pressedSprite = down;
    // A button's up look belongs to its target graphic, not to spriteState. When that graphic is
    // missing or is not an Image the cast gives null, and only the pressed sprite changes.
    if (auto* image = dynamic_cast<engine::ui::Image*>(button->targetGraphic.Get()))
        image->sprite = up;
}

}  // namespace Kelvane::UI
