#pragma once

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "framework/values/KV_AtomReference.h"

namespace Kelvane::UI {

class KV_UISettings;

// Opens the win or the lose screen a moment after the state machine
// announces the result, and closes both when the level ends. The screens
// are opened and closed only through their open/close requests, so each
// stays a panel of its own.
//
// The delay is scaled game time, so the board's last animations play out
// first, as a delayed call by name ("OpenWinPanel", "OpenLosePanel"). A
// result that comes while the game is paused (time scale 0, which stays 0
// until the next level) waits on real time instead. A level end within the
// delay (a restart, the next level) cancels the open.
//
// While enabled it hears onLevelWinEvent, onLevelLoseEvent and onLevelEnd,
// each when set. Scene builders set the fields before the object wakes.
class KV_EndLevelMenu : public engine::Behaviour {
  public:
    engine::Ref<KV_UISettings> settings;
    KV_AtomFloatReference showWinPanelDelay{0.5f};
    KV_AtomFloatReference showLosePanelDelay{0.5f};
    engine::Ref<engine::VoidEvent> onLevelWinEvent;
    engine::Ref<engine::VoidEvent> onLevelLoseEvent;
    engine::Ref<engine::VoidEvent> onLevelEnd;
    engine::Ref<engine::BoolEvent> winScreenOpenCloseRequest;
    engine::Ref<engine::BoolEvent> loseScreenOpenCloseRequest;

    KV_EndLevelMenu();

    // Seconds from the result to its screen: the settings' when set.
    float ShowWinPanelDelay() const;
    float ShowLosePanelDelay() const;

    // Handlers of the win and lose announcements: schedule the open.
    void ShowWinPanel();
    void ShowLosePanel();
    // Raise the screen's request with true (open) or false (close), when it
    // is set.
    void OpenWinPanel();
    void OpenLosePanel();
    void CloseWinPanel();
    void CloseLosePanel();
    // Handler of the level end: cancels a scheduled open and closes both.
    void HidePanels();

    // Whether an open is scheduled and not yet done.
    bool PanelPending() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Schedule(bool win, float delay);
    engine::Routine OpenAfterRealtime(bool win, float delay);

    // The open waiting on real time, while the game is paused.
    engine::RoutineHandle realtimeOpen_;
    engine::Connections listening_;
};

}  // namespace Kelvane::UI
