/*
 * Plays a looping sprite hint and can hide it on touch. Show resets the clock and draws the first
 * frame; Update advances the clock and redraws, both through ShowFrame. The image object's active
 * flag doubles as the playing state: Hide clears it, and Update then does nothing until the image
 * is active again.
 */
#include "gameflow/panels/KV_TutorialPanel.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "gameflow/panels/KV_TutorialType.h"
#include "gameflow/panels/KV_UISettings.h"

namespace Kelvane::UI {

KV_TutorialType* KV_TutorialPanel::TutorialType() const {
    // Once settings is set its type wins even when that is null; the panel's own type is no
    // fallback.
    if (const KV_UISettings* shared = settings.Get()) return shared->tutorialType.Get();
    return tutorialType.Get();
}

float KV_TutorialPanel::SpeedMultiplier() const {
    if (const KV_UISettings* shared = settings.Get()) return shared->tutorialSpeedMultiplier;
    return speedMultiplier.Value();
}

bool KV_TutorialPanel::ShowTutorialText() const {
    if (const KV_UISettings* shared = settings.Get()) return shared->showTutorialText;
    return showTutorialText.Value();
}

bool KV_TutorialPanel::ShowOnStart() const {
    if (const KV_UISettings* shared = settings.Get()) return shared->showTutorialOnStart;
    return showOnStart.Value();
}

bool KV_TutorialPanel::HideOnTouch() const {
    if (const KV_UISettings* shared = settings.Get()) return shared->hideTutorialOnTouch;
    return hideOnTouch.Value();
}

void KV_TutorialPanel::OnEnable() {
    listening_ += engine::ConnectIfPresent<&KV_TutorialPanel::ShowHide>(showHideRequest, this);
}

void KV_TutorialPanel::OnDisable() { listening_.Clear(); }

void KV_TutorialPanel::Start() {
    if (ShowOnStart()) Show();
}

void KV_TutorialPanel::Show() {
    time = 0.0f;
    const KV_TutorialType* type = TutorialType();
    if (engine::ui::Image* image = tutorialImage.Get()) {
        // Drawn before the object is activated, so the image does not come up with the sprite left
        // from an earlier run.
        ShowFrame();
        image->GetGameObject().SetActive(true);
    }
    if (engine::ui::Text* text = tutorialText.Get()) {
        text->text = type != nullptr ? type->GetText() : std::string();
        text->GetGameObject().SetActive(ShowTutorialText());
    }
}

void KV_TutorialPanel::Hide() {
    if (engine::ui::Image* image = tutorialImage.Get()) image->GetGameObject().SetActive(false);
    if (engine::ui::Text* text = tutorialText.Get()) text->GetGameObject().SetActive(false);
}

void KV_TutorialPanel::ShowHide(bool show) {
    if (show)
        Show();
    else
        Hide();
}

void KV_TutorialPanel::Update() {
    const engine::ui::Image* image = tutorialImage.Get();
    // Without an image neither the clock nor the touch check runs, so a hint of text alone stays
    // until Hide is called.
    if (image == nullptr || !image->GetGameObject().ActiveSelf()) return;
    // At speed 2 a frame of 0.1 s adds 0.2 s, which is 12 flip-book frames for a type at 60 fps.
    time += engine::Time::DeltaTime() * SpeedMultiplier();
    ShowFrame();
    // The count is tested before touch 0 is read. A finger already down when the hint appears is
    // past Began and does not hide it.
    if (HideOnTouch() && engine::Input::TouchCount() > 0 &&
        engine::Input::GetTouch(0).phase == engine::TouchPhase::Began)
        Hide();
}

void KV_TutorialPanel::ShowFrame() {
    engine::ui::Image* image = tutorialImage.Get();
    if (image == nullptr) return;
    const KV_TutorialType* type = TutorialType();
    const std::string* sprite = type != nullptr ? &type->GetSprite(time) : nullptr;
    // An image without a sprite would be drawn as a plain box.
    const bool hasSprite = sprite != nullptr && !sprite->empty();
    // Written only on a change, since one sprite usually lasts several updates. With no sprite the
    // old name stays, but the image is disabled.
    if (hasSprite && image->sprite != *sprite) image->sprite = *sprite;
    image->SetEnabled(hasSprite);
}

}  // namespace Kelvane::UI
