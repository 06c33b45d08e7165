/*
 * Keeps a pending life loss in two places, a member flag and a stored integer, and moves both
 * together. Three event lists drive it: one sets the mark, one pays and resets it, one resets it
 * unpaid.
 */
#include "puzzle/levelstate/PendingLoseLife.h"

#include "engine/storage/Prefs.h"
#include "gameflow/economy/KV_Currency.h"

void PendingLoseLife::OnEnable() {
    for (const engine::Ref<engine::VoidEvent>& event : setPendingEvents)
        listening_ += engine::ConnectIfPresent<&PendingLoseLife::SetPendingLife>(event, this);
    for (const engine::Ref<engine::VoidEvent>& event : applyPendingEvents)
        listening_ += engine::ConnectIfPresent<&PendingLoseLife::RemoveLifeIfPending>(event, this);
    for (const engine::Ref<engine::VoidEvent>& event : clearPendingEvents)
        listening_ += engine::ConnectIfPresent<&PendingLoseLife::ClearPending>(event, this);
}

void PendingLoseLife::OnDisable() { listening_.Clear(); }

void PendingLoseLife::SetPendingLife() {
    engine::PlayerPrefs::SetInt(kKey, 1);
    pending_ = true;
}

void PendingLoseLife::RemoveLifeIfPending() {
    // The stored mark covers a new run, where pending_ starts out false.
    const bool stored = engine::PlayerPrefs::HasKey(kKey) && engine::PlayerPrefs::GetInt(kKey) > 0;
    if (!pending_ && !stored) return;
    if (Kelvane::Economy::KV_Currency* currency = lives.Get()) currency->Pay(1.0, true, true);
    // Reset after one payment, so a second apply event charges nothing until the loss is marked
    // again.
    pending_ = false;
    engine::PlayerPrefs::SetInt(kKey, 0);
}

void PendingLoseLife::ClearPending() {
    if (engine::PlayerPrefs::HasKey(kKey)) engine::PlayerPrefs::SetInt(kKey, 0);
    pending_ = false;
}
