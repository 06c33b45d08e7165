/*
 * Compares the level on enabling and again through a connection held only while the component is
 * enabled.
 */
#include "framework/behaviours/KV_StartFromLevel.h"

namespace Kelvane::Utility {

void KV_StartFromLevel::OnEnable() {
    // Checked at once, because a raise that came while this was disabled went unheard.
    Check();
    listening_ += engine::ConnectIfPresent<&KV_StartFromLevel::Check>(levelLoadedEvent, this);
}

void KV_StartFromLevel::OnDisable() { listening_.Clear(); }

void KV_StartFromLevel::Check() {
    const engine::IntVariable* level = currentLevel.Get();
    if (level == nullptr) return;
    // With startLevel 3, index 2 hides the targets and index 3 shows them.
    const bool show = level->Value() >= startLevel.Value();
    for (const auto& target : targetObjects)
        if (engine::GameObject* object = target.Get()) object->SetActive(show);
}

}  // namespace Kelvane::Utility
