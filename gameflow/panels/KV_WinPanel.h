#pragma once

#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/panels/KV_UI_Panel.h"

namespace Kelvane::UI {

class KV_UISettings;

// The win screen. On every open it fills the scene's flags that its
// content shows: whether stars are used, one flag per star won, and whether
// the retry button shows (with stars, while not all of them were won).
// Without stars the retry button stays hidden and the star flags are left
// as they were. The game's own win screen extends it.
class KV_WinPanel : public KV_UI_Panel {
  public:
    engine::Ref<KV_UISettings> settings;
    KV_AtomBoolReference useStars;
    // Stars won in the level.
    KV_AtomIntReference starsAcquired;
    engine::Ref<engine::BoolVariableInstancer> showRetryButtonVI;
    engine::Ref<engine::BoolVariableInstancer> useStarsVI;
    // One flag per star, in order; missing entries are skipped.
    std::vector<engine::Ref<engine::BoolVariableInstancer>> stars;

    // The settings' when set.
    bool UseStars() const;

    void SetVariables();

  protected:
    void OnOpen() override { SetVariables(); }
};

}  // namespace Kelvane::UI
