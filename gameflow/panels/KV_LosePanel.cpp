/*
 * Copies the skip-button choice into the scene's flag as the first step of each open, before
 * animations or sequences start.
 */
#include "gameflow/panels/KV_LosePanel.h"

#include "gameflow/panels/KV_UISettings.h"

namespace Kelvane::UI {

bool KV_LosePanel::ShowSkipButton() const {
    if (const KV_UISettings* shared = settings.Get()) return shared->showSkipButton;
    return showSkipButton.Value();
}

void KV_LosePanel::OnOpen() {
    if (engine::BoolVariableInstancer* flag = showSkipButtonVI.Get())
        flag->SetValue(ShowSkipButton());
}

}  // namespace Kelvane::UI
