/*
 * Turns a win or loss event into a delayed request to open the matching screen. ShowWinPanel and
 * ShowLosePanel look up their delay and hand it to Schedule, which picks one of two timers: a call
 * by name while time runs, or a coroutine on real time while it stands still. Both end in
 * OpenWinPanel or OpenLosePanel, so cancelling or querying a pending open has to cover both
 * timers.
 */
#include "gameflow/panels/KV_EndLevelMenu.h"

#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"
#include "gameflow/panels/KV_UISettings.h"

namespace Kelvane::UI {

namespace {

constexpr const char* kOpenWinPanel = "OpenWinPanel";
constexpr const char* kOpenLosePanel = "OpenLosePanel";

void RaiseIfSet(const engine::Ref<engine::BoolEvent>& event, bool value) {
    if (engine::BoolEvent* target = event.Get()) target->Raise(value);
}

}  // namespace

KV_EndLevelMenu::KV_EndLevelMenu() {
    RegisterInvokable(kOpenWinPanel, &KV_EndLevelMenu::OpenWinPanel);
    RegisterInvokable(kOpenLosePanel, &KV_EndLevelMenu::OpenLosePanel);
}

void KV_EndLevelMenu::OnEnable() {
    listening_ += engine::ConnectIfPresent<&KV_EndLevelMenu::ShowWinPanel>(onLevelWinEvent, this);
    listening_ += engine::ConnectIfPresent<&KV_EndLevelMenu::ShowLosePanel>(onLevelLoseEvent, this);
    listening_ += engine::ConnectIfPresent<&KV_EndLevelMenu::HidePanels>(onLevelEnd, this);
}

void KV_EndLevelMenu::OnDisable() { listening_.Clear(); }

float KV_EndLevelMenu::ShowWinPanelDelay() const {
    if (const KV_UISettings* shared = settings.Get()) return shared->showWinPanelDelay.Value();
    return showWinPanelDelay.Value();
}

float KV_EndLevelMenu::ShowLosePanelDelay() const {
    if (const KV_UISettings* shared = settings.Get()) return shared->showLosePanelDelay.Value();
    return showLosePanelDelay.Value();
}

void KV_EndLevelMenu::ShowWinPanel() { Schedule(true, ShowWinPanelDelay()); }

void KV_EndLevelMenu::ShowLosePanel() { Schedule(false, ShowLosePanelDelay()); }

void KV_EndLevelMenu::Schedule(bool win, float delay) {
    // A call by name counts scaled time and would not come due at scale 0. The scale is read once,
    // here: a pause that begins later holds the call back until time runs again.
    if (engine::Time::TimeScale() > 0.0f) {
        Invoke(win ? kOpenWinPanel : kOpenLosePanel, delay);
        return;
    }
    // One handle holds the realtime wait, so a second result during a pause replaces the first
    // instead of opening two screens.
    StopCoroutine(realtimeOpen_);
    realtimeOpen_ = StartCoroutine(OpenAfterRealtime(win, delay));
}

engine::Routine KV_EndLevelMenu::OpenAfterRealtime(bool win, float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    if (win)
        OpenWinPanel();
    else
        OpenLosePanel();
}

void KV_EndLevelMenu::OpenWinPanel() { RaiseIfSet(winScreenOpenCloseRequest, true); }

void KV_EndLevelMenu::OpenLosePanel() { RaiseIfSet(loseScreenOpenCloseRequest, true); }

void KV_EndLevelMenu::CloseWinPanel() { RaiseIfSet(winScreenOpenCloseRequest, false); }

void KV_EndLevelMenu::CloseLosePanel() { RaiseIfSet(loseScreenOpenCloseRequest, false); }

void KV_EndLevelMenu::HidePanels() {
    // Cancel on both timers before closing: an open left pending would raise true after the false
    // below and bring the screen back.
    CancelInvoke(kOpenWinPanel);
    CancelInvoke(kOpenLosePanel);
    StopCoroutine(realtimeOpen_);
    realtimeOpen_ = {};
    CloseWinPanel();
    CloseLosePanel();
}

bool KV_EndLevelMenu::PanelPending() const {
    return IsInvoking(kOpenWinPanel) || IsInvoking(kOpenLosePanel) || realtimeOpen_.IsRunning();
}

}  // namespace Kelvane::UI
