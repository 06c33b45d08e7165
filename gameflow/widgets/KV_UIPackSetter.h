#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Kelvane::UI {

class KV_ToggleButtonBehaviour;
class KV_UIPack;
class KV_UISettings;

// Dresses a scene's standard buttons, end-screen pictures, stars and labels
// in a sprite pack: the pause, vibration and audio toggles get their state
// sprites, the reload and end-screen buttons their up and down sprites, the
// pictures and stars their sprites, the labels and button labels their
// fonts. Elements left unset are skipped. The UI settings asset, when set,
// holds the pack (KV_UISettings::ApplyPack hands its pack to the scene's
// setter).
//
// Scene builders set the elements; applying is called by the scene (or the
// settings) once they are built.
class KV_UIPackSetter : public engine::Behaviour {
  public:
    engine::Ref<KV_UISettings> settings;
    engine::Ref<KV_UIPack> pack;
    std::vector<engine::Ref<engine::ui::Text>> labels;
    std::vector<engine::Ref<engine::ui::Text>> buttonLabels;
    engine::Ref<KV_ToggleButtonBehaviour> pauseButton;
    engine::Ref<KV_ToggleButtonBehaviour> vibrationButton;
    engine::Ref<engine::ui::Button> reloadButton;
    engine::Ref<KV_ToggleButtonBehaviour> audioButton;
    engine::Ref<engine::ui::Image> winImage;
    engine::Ref<engine::ui::Image> loseImage;
    engine::Ref<engine::ui::Button> winContinueButton;
    engine::Ref<engine::ui::Button> winRetryButton;
    engine::Ref<engine::ui::Button> loseRetryButton;
    std::vector<engine::Ref<engine::ui::Image>> shineImages;
    engine::Ref<engine::ui::Image> starsBackground;
    engine::Ref<engine::ui::Image> starLeft;
    engine::Ref<engine::ui::Image> starMiddle;
    engine::Ref<engine::ui::Image> starRight;

    // The settings' pack when settings are set, else the setter's own.
    KV_UIPack* Pack() const;
    // Writes where Pack reads: the settings' pack, or the setter's own.
    void AssignPack(KV_UIPack* value);

    // Applies Pack().
    void SetPack();
    // Puts `value`'s fonts and sprites on the elements; nothing without a
    // pack.
    void SetPack(const KV_UIPack* value);
    // The button's pressed sprite becomes `down` (its other state sprites
    // kept) and its target image shows `up`.
    static void SetButton(engine::ui::Button* button, const std::string& up,
                          const std::string& down);
};

}  // namespace Kelvane::UI
