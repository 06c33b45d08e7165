#pragma once

#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"

namespace Kelvane::UI {

class KV_UI_Panel;

// Shows panels one after another, each once per PlayQueue: it opens the next
// panel that wants to be in a queue (OpenInQueue), waits until that panel
// closes, pauses delayBetweenPanels seconds of real time, and goes on. A
// panel that closes while it is still opening (its own open hooks close it)
// counts as closed, and so does a panel destroyed while the queue waits on
// it, so the queue never waits on a panel that will not close.
//
// Scene builders set the fields; every entry of `panels` must be set (one
// that is missing by the time the queue reaches it is skipped with a
// warning).
class KV_UI_PanelQueue : public engine::Behaviour {
  public:
    float delayBetweenPanels = 0.2f;
    bool closeActivePanelOnStopQueue = false;
    std::vector<engine::Ref<KV_UI_Panel>> panels;

    // Starts over from the first panel (stopping a queue in progress first).
    void PlayQueue();
    // Lets go of the current panel (closing it with
    // closeActivePanelOnStopQueue) and ends the queue.
    void StopQueue();
    // Closes the current panel, which lets the queue go on; nothing without
    // one.
    void ProgressQueue();

    // The panel the queue waits on, or nullptr.
    KV_UI_Panel* CurrentPanel() const { return currentPanel_.Get(); }

  protected:
    // A deactivated queue has stopped its routine: it lets go of its panel.
    void OnDisable() override;

  private:
    engine::Routine RunQueue();
    void OnPanelClosed() { panelClosed_ = true; }
    void ReleasePanel();

    engine::Ref<KV_UI_Panel> currentPanel_;
    bool panelClosed_ = false;
    // OnPanelClosed on the current panel's close signal.
    engine::Connection closeListening_;
    engine::RoutineHandle running_;
};

}  // namespace Kelvane::UI
