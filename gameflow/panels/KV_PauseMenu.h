#pragma once

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/panels/KV_UI_Panel.h"

namespace Kelvane::Utility {
class KV_UtilityAnimations;
}

namespace Kelvane::UI {

class KV_UISettings;

// The pause menu and its pause button. The button starts hidden, pops in at
// each level start and out at each level end (and at the end of gameplay
// when HideOnEndScreen holds); hiding it closes the menu. With
// PauseGameWithMenuOpen, opening the menu asks the state machine to pause
// and closing it to resume; the state machine ignores the resume outside
// Playing and Paused, as when the button goes at a level end.
//
// While enabled it hears, each when set, onLevelStartEvent, onLevelEndEvent,
// onGameplayEndEvent and showHidePauseButtonRequest, besides the panel's own
// requests. Scene builders set the fields before the object wakes.
class KV_PauseMenu : public KV_UI_Panel {
  public:
    engine::Ref<KV_UISettings> settings;
    KV_AtomBoolReference pauseGameWithMenuOpen;
    KV_AtomBoolReference hideOnEndScreen;
    engine::Ref<Utility::KV_UtilityAnimations> pauseButton;
    engine::Ref<engine::BoolEvent> showHidePauseButtonRequest;
    engine::Ref<engine::VoidEvent> onLevelStartEvent;
    engine::Ref<engine::VoidEvent> onLevelEndEvent;
    engine::Ref<engine::VoidEvent> onGameplayEndEvent;
    // The state machine's pause request.
    engine::Ref<engine::BoolEvent> gamePauseRequest;

    // The settings' when set.
    bool PauseGameWithMenuOpen() const;
    bool HideOnEndScreen() const;

    void ShowButton();
    void HideButton();
    void ShowHideButton(bool show);
    void HideOnGameOver();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnOpen() override;
    void OnClose() override;

  private:
    void RequestPause(bool paused);

    // The menu's own handlers, beside the panel's.
    engine::Connections listening_;
};

}  // namespace Kelvane::UI
