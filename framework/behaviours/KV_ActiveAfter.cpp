/*
 * Restores the stored raise count at start, then either finishes at once or connects to the
 * trigger, after which each raise runs through OnTriggered until the count reaches the threshold.
 */
#include "framework/behaviours/KV_ActiveAfter.h"

#include "engine/storage/Prefs.h"

namespace Kelvane::Utility {

void KV_ActiveAfter::Start() {
    count_ = engine::PersistentPrefs::GetInt(key, 0);
    // With required 3 and a stored count of 2, this start still hides the targets and the next
    // raise shows them.
    activated_ = count_ >= required;
    SetTargetsActive(activated_);
    if (activated_) {
        SetEnabled(false);
        return;
    }
    triggerListening_ = engine::ConnectIfPresent<&KV_ActiveAfter::OnTriggered>(trigger, this);
}

void KV_ActiveAfter::OnDestroy() { triggerListening_.Reset(); }

void KV_ActiveAfter::OnTriggered() {
    ++count_;
    engine::PersistentPrefs::SetInt(key, count_);
    if (count_ < required) return;
    // Disabling the component would not stop the counting, so the connection is dropped
    // explicitly.
    triggerListening_.Reset();
    activated_ = true;
    SetTargetsActive(true);
    SetEnabled(false);
}

void KV_ActiveAfter::SetTargetsActive(bool active) {
    for (const auto& target : targetObjects)
        if (engine::GameObject* object = target.Get()) object->SetActive(active);
}

}  // namespace Kelvane::Utility
