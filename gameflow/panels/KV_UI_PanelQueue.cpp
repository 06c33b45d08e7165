/*
 * Opens the listed panels in turn from a coroutine that waits on the current panel's close signal.
 * RunQueue takes hold of a panel and listens to it, OnPanelClosed sets the flag the wait tests,
 * and ReleasePanel clears panel, flag and connection together.
 */
#include "gameflow/panels/KV_UI_PanelQueue.h"

#include <cstddef>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/routine/Waits.h"
#include "gameflow/panels/KV_UI_Panel.h"

namespace Kelvane::UI {

void KV_UI_PanelQueue::PlayQueue() {
    StopQueue();
    running_ = StartCoroutine(RunQueue());
}

void KV_UI_PanelQueue::StopQueue() {
    if (KV_UI_Panel* panel = currentPanel_.Get()) {
        // Disconnected first, so the Close below does not report back to a queue that is being
        // stopped.
        closeListening_.Reset();
        if (closeActivePanelOnStopQueue) panel->Close();
    }
    ReleasePanel();
    StopCoroutine(running_);
    running_ = {};
}

void KV_UI_PanelQueue::ProgressQueue() {
    if (KV_UI_Panel* panel = currentPanel_.Get()) panel->Close();
}

// Only lets go: the panel stays as it is, whatever closeActivePanelOnStopQueue says.
void KV_UI_PanelQueue::OnDisable() { ReleasePanel(); }

void KV_UI_PanelQueue::ReleasePanel() {
    closeListening_.Reset();
    currentPanel_.Reset();
    panelClosed_ = false;
}

engine::Routine KV_UI_PanelQueue::RunQueue() {
    for (std::size_t i = 0; i < panels.size(); ++i) {
        KV_UI_Panel* panel = panels[i].Get();
        if (panel == nullptr) {
            engine::Log::Warning("KV_UI_PanelQueue '" + GetGameObject().Name() + "': panel " +
                                 std::to_string(i) + " is missing; skipped");
            continue;
        }
        // Asked when the panel's turn comes, so it can still join or drop out while an earlier one
        // shows.
        if (!panel->OpenInQueue()) continue;

        currentPanel_ = engine::Ref<KV_UI_Panel>(panel);
        panelClosed_ = false;
        // Listening before the open: a panel may close itself while it opens.
        closeListening_ = panel->OnPanelClose().Connect(
            engine::Delegate<>::Member<&KV_UI_PanelQueue::OnPanelClosed>(this));
        panel->Open();
        co_await engine::WaitUntil([this] { return panelClosed_ || !currentPanel_; });
        ReleasePanel();

        // Real time, so a paused game does not hold up the queue. Skipped panels add no delay.
        co_await engine::WaitForSecondsRealtime(delayBetweenPanels);
    }
}

}  // namespace Kelvane::UI
