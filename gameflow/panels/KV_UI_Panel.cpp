/*
 * Runs a panel's open or close as a fixed series: the subclass hook, the signal's listeners, then
 * animations, sequences and bound callbacks as the mode flags ask. No open state is kept. A hook
 * or listener may call Close from inside Open; the outer Open then still runs its remaining steps.
 */
#include "gameflow/panels/KV_UI_Panel.h"

#include <cstddef>

#include "framework/animation/KV_UtilityAnimations.h"
#include "framework/sequences/KV_Sequence.h"

namespace Kelvane::UI {

void KV_UI_Panel::OnEnable() {
    listening_ +=
        engine::ConnectIfPresent<&KV_UI_Panel::ExecuteOpenCloseRequest>(openCloseRequest, this);
    listening_ += engine::ConnectIfPresent<&KV_UI_Panel::SetOpenInQueue>(openInQueueRequest, this);
}

void KV_UI_Panel::OnDisable() { listening_.Clear(); }

void KV_UI_Panel::Open() {
    OnOpen();
    panelOpen_.Invoke();
    // The flags are tested one by one: mode 5 (Sequences 1 | Events 4) skips this step and runs
    // the next two.
    if (UseAnimations()) PopAnimations(true);
    if (UseSequences()) {
        // The opposite sequence is stopped first, so a close still under way does not work against
        // the open.
        if (Utility::KV_Sequence* sequence = closeSequence.Get()) sequence->Stop();
        if (Utility::KV_Sequence* sequence = openSequence.Get()) sequence->Play();
    }
    if (UseEvents()) onOpen.Invoke();
}

void KV_UI_Panel::Close() {
    OnClose();
    // Raised before the closing animations and sequences start, so listeners such as the panel
    // queue learn of the call to Close, not of its visual end.
    panelClose_.Invoke();
    if (UseAnimations()) PopAnimations(false);
    if (UseSequences()) {
        if (Utility::KV_Sequence* sequence = openSequence.Get()) sequence->Stop();
        if (Utility::KV_Sequence* sequence = closeSequence.Get()) sequence->Play();
    }
    if (UseEvents()) onClose.Invoke();
}

void KV_UI_Panel::ExecuteOpenCloseRequest(bool open) {
    if (open)
        Open();
    else
        Close();
}

void KV_UI_Panel::PopAnimations(bool in) {
    // A pop-in may activate objects whose callbacks run here, so the list is
    // read afresh for every entry.
    for (std::size_t i = 0; i < openCloseAnimations.size(); ++i) {
        Utility::KV_UtilityAnimations* animations = openCloseAnimations[i].Get();
        if (animations == nullptr) continue;
        if (in)
            animations->PopIn();
        else
            animations->PopOut();
    }
}

}  // namespace Kelvane::UI
