#pragma once

#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/panels/KV_UI_Panel.h"

namespace Kelvane::UI {

class KV_UISettings;

// The lose screen. On every open it sets the scene's flag that decides
// whether its skip button shows. The game's own lose screen extends it.
class KV_LosePanel : public KV_UI_Panel {
  public:
    engine::Ref<KV_UISettings> settings;
    KV_AtomBoolReference showSkipButton;
    engine::Ref<engine::BoolVariableInstancer> showSkipButtonVI;

    // The settings' when set.
    bool ShowSkipButton() const;

  protected:
    void OnOpen() override;
};

}  // namespace Kelvane::UI
