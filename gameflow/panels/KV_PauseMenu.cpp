/*
 * Ties the pause button to level events and turns the menu's opening and closing into pause
 * requests. Each way of hiding the button goes through HideButton and so through the panel's
 * Close, which calls OnClose even if the menu was not open.
 */
#include "gameflow/panels/KV_PauseMenu.h"

#include "framework/animation/KV_UtilityAnimations.h"
#include "gameflow/panels/KV_UISettings.h"

namespace Kelvane::UI {

bool KV_PauseMenu::PauseGameWithMenuOpen() const {
    if (const KV_UISettings* shared = settings.Get()) return shared->pauseGameWithMenuOpen;
    return pauseGameWithMenuOpen.Value();
}

bool KV_PauseMenu::HideOnEndScreen() const {
    if (const KV_UISettings* shared = settings.Get()) return shared->hidePauseMenuOnEndScreen;
    return hideOnEndScreen.Value();
}

// Runs the whole close path at wake, including the resume request when pausing is on, so the
// fields have to be set by then.
void KV_PauseMenu::Awake() { HideButton(); }

void KV_PauseMenu::OnEnable() {
    // The base keeps its own private connections, apart from this class's listening_; without this
    // call the panel's open/close requests would go unheard.
    KV_UI_Panel::OnEnable();
    listening_ += engine::ConnectIfPresent<&KV_PauseMenu::ShowButton>(onLevelStartEvent, this);
    listening_ += engine::ConnectIfPresent<&KV_PauseMenu::HideButton>(onLevelEndEvent, this);
    listening_ += engine::ConnectIfPresent<&KV_PauseMenu::HideOnGameOver>(onGameplayEndEvent, this);
    listening_ +=
        engine::ConnectIfPresent<&KV_PauseMenu::ShowHideButton>(showHidePauseButtonRequest, this);
}

void KV_PauseMenu::OnDisable() {
    KV_UI_Panel::OnDisable();
    listening_.Clear();
}

void KV_PauseMenu::ShowButton() {
    if (Utility::KV_UtilityAnimations* button = pauseButton.Get()) button->PopIn();
}

void KV_PauseMenu::HideButton() {
    Close();
    if (Utility::KV_UtilityAnimations* button = pauseButton.Get()) button->PopOut();
}

void KV_PauseMenu::ShowHideButton(bool show) {
    if (show)
        ShowButton();
    else
        HideButton();
}

void KV_PauseMenu::HideOnGameOver() {
    if (HideOnEndScreen()) HideButton();
}

void KV_PauseMenu::OnOpen() { RequestPause(true); }

void KV_PauseMenu::OnClose() { RequestPause(false); }

void KV_PauseMenu::RequestPause(bool paused) {
    // Read afresh at open and at close, so pause and resume pair up only if the setting keeps its
    // value while the menu is open.
    if (!PauseGameWithMenuOpen()) return;
    if (engine::BoolEvent* request = gamePauseRequest.Get()) request->Raise(paused);
}

}  // namespace Kelvane::UI
