#pragma once

#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/panels/KV_TutorialType.h"
#include "gameflow/widgets/KV_UIPack.h"

namespace Kelvane::UI {

// One shared set of values for the in-level interface: a component of the
// end-level menu, the win, lose and pause panels, the level label and the
// tutorial panel that has this asset in its `settings` reads each value it
// overrides from here instead of from its own field of the same meaning.
class KV_UISettings : public engine::Asset {
  public:
    bool pauseGameWithMenuOpen = false;
    bool hidePauseMenuOnEndScreen = false;
    bool useStars = false;
    bool showSkipButton = false;
    // Seconds of game time from the win or loss to its panel.
    KV_AtomFloatReference showWinPanelDelay{0.5f};
    KV_AtomFloatReference showLosePanelDelay{0.5f};
    std::string levelLabelText = "lvl";
    bool hideLevelLabelOnEndScreen = false;
    engine::Ref<KV_TutorialType> tutorialType;
    float tutorialSpeedMultiplier = 1.0f;
    bool showTutorialText = false;
    bool showTutorialOnStart = false;
    bool hideTutorialOnTouch = false;
    engine::Ref<KV_UIPack> spritesPack;

    // Hands spritesPack to the loaded scenes' pack setter, when there is one
    // (KV_UIPackSetter::SetPack). Called once the scene's elements are built.
    void ApplyPack() const;
};

}  // namespace Kelvane::UI
