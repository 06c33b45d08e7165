/*
 * Writes the flag before invoking a list, so listeners read the new state.
 */
#include "gameflow/widgets/KV_ButtonEnhanced.h"

namespace Kelvane::UI {

void KV_ButtonEnhanced::SetInteractable(bool value) {
    interactable = value;
    if (value)
        onInteractable.Invoke();
    else
        onNotInteractable.Invoke();
}

}  // namespace Kelvane::UI
