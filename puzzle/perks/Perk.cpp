/*
 * Keeps a perk's free uses in step with the persistent store, grants its starting uses once, and
 * gives derived perks a default rule to build on.
 */
#include "puzzle/perks/Perk.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

Perk::~Perk() = default;

void Perk::SetFreeUses(int32_t amount) {
    freeUses_ = std::max(amount, 0);
    engine::PersistentPrefs::SetInt(FreeUsesKey(), freeUses_);
}

void Perk::SetStartUses() {
    Kelvane::Economy::KV_Currency* owned = uses.Get();
    // The key marks the grant as done, so later calls leave the player's count alone. Without a
    // currency the key is not written, and the grant stays open for a later call.
    if (owned != nullptr && !engine::PersistentPrefs::HasKey(InitKey())) {
        engine::PersistentPrefs::SetInt(InitKey(), 1);
        int32_t granted = startFreeUses.Value();
        if (granted < 0) {
            engine::Log::Warning("Perk " + Name() + ": startFreeUses is " +
                                 std::to_string(granted) + "; granting no uses");
            // A start value of -3 grants 0, yet the key is already set, so correcting the content
            // later gives this player nothing more.
            granted = 0;
        }
        owned->SetValue(static_cast<double>(granted), true);
    }
    // A stored count below 0 was never written by the game; it is read as
    // none and left in the store as it is.
    const int32_t stored = engine::PersistentPrefs::GetInt(FreeUsesKey(), 0);
    if (stored < 0)
        engine::Log::Warning("Perk " + Name() + ": the stored free uses " + std::to_string(stored) +
                             " are negative; counting none");
    freeUses_ = std::max(stored, 0);
}

void Perk::UnlockFreeUses() { engine::PersistentPrefs::SetInt(FreeUsesUnlockedKey(), 1); }

bool Perk::FreeUsesUnlocked() const {
    // Only the key's presence counts, not the value stored under it.
    return engine::PersistentPrefs::HasKey(FreeUsesUnlockedKey());
}

bool Perk::IsAvailable() { return true; }

engine::Routine Perk::ExecuteRule(GameplayRulesManager* manager, Tower* tower,
                                  PieceDropper* dropper) {
    // Availability is asked once, when the routine reaches this line; an unavailable perk finishes
    // without doing anything.
    if (IsAvailable()) co_await ExecutePerk(manager, tower, dropper);
}

// The co_return makes this empty body a coroutine that can be awaited and ends at once.
engine::Routine Perk::ExecutePerk(GameplayRulesManager*, Tower*, PieceDropper*) { co_return; }
